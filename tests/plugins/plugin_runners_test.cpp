// Running registered components: the shared skeleton (no figure, version,
// creation, errors once), the creator's open-creation guard and the cleared
// history, and File > Export > DXF end to end through the scripted dialogs.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "compat/CFileDialog.h"
#include "compat/automation.h"
#include "compat/headless_message_box_sink.h"
#include "compat/modal_loop.h"
#include "compat/controls/button.h"
#include "compat/message_box.h"
#include "compat/message_loop.h"
#include "compat/window_attributes.h"
#include "compat/window_tree.h"
#include "files/chunk_text_form.h"
#include "files/preference_records.h"
#include "files/shape_records.h"
#include "foundation/errors.h"
#include "foundation/string_table.h"
#include "interfaces/attribute_editor_interface.h"
#include "interfaces/creator_interface.h"
#include "interfaces/exporter_interface.h"
#include "interfaces/image_box_interface.h"
#include "interfaces/image_interface.h"
#include "interfaces/interface_factories.h"
#include "interfaces/scene_interface.h"
#include "platform/image_box_class.h"
#include "platform/offscreen_class.h"
#include "platform/window_class.h"
#include "plugins/ktdll_class.h"
#include "plugins/ktplugin_dialog_class.h"
#include "plugins/plugin_kinds.h"
#include "plugins/plugin_registry.h"
#include "plugins/plugin_runners.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/sphere_class.h"
#include "support/ezdxf_reading.h"
#include "support/script_capture.h"
#include "support/test_data.h"
#include "tools/plugin_handler_class.h"

// mouse_creator.so counts its library constructor [0] and destructor [1] runs here.
extern "C" {
// Exported with default visibility so the separately built mouse creator module can reach these
// counters; the last test zeroes both before registering the module and reads them after the run
// and after the tool is gone.
__attribute__((visibility("default"))) int32_t mouse_creator_library_runs[2];
}

namespace {

// A module built into the test: one creator whose version and behaviour the
// tests set.
int32_t module_version = 25;
// Counts test_create calls, that is components made from the module, as opposed to
// test_creator::calls, which counts create runs; SetUp zeroes both.
int32_t created = 0;
// When true, each create run adds a sphere inside a begin/end creating pair so the figure really
// changes; SetUp sets it back to false.
bool creator_makes_sphere = false;

// Creator whose can_create and accept_hook always return true, so whatever stops a run in these
// tests comes from the runner, not from the component.
class test_creator : public creator_interface {
public:
    void create(scene_interface* scene, void*) override
    {
        // Only with the flag set does a run alter the scene; the history test needs that change
        // for the runner to clear the undo steps.
        if (creator_makes_sphere) {
            scene->begin_creating();
            scene->create_sphere("Made", vec3(0, 0, 0), 1.0f);
            scene->end_creating();
        }
        // Counted whether or not a sphere was made, so a run refused before create leaves this at
        // zero.
        ++calls;
    }
    bool can_create(scene_interface*, void*) override { return true; }
    int32_t get_property_type(int32_t, void*) override { return 0; }
    void* get_dialog_id(void*) override { return nullptr; }
    bool accept_hook(void*) override { return true; }
    static int calls;
};
int test_creator::calls = 0;

extern "C" {
// Reads module_version at call time, so a test that lowers it from 25 to 24 after registration
// makes only the later run see the other version.
int32_t test_version(void*)
{
    return module_version;
}
// Answers only the creator kind, so registration puts this module's one component in the creator
// list and nowhere else.
int32_t test_has_interface(const GUID& kind, void*)
{
    return kind == creator_kind ? 1 : 0;
}
const char* test_name(const GUID&, int32_t, zolve_interface*, void*)
{
    return "Test Creator";
}
// The id run_plugin_by_id(777) finds; 778 belongs to the filter module and is not registered in
// the creator tests.
int32_t test_id(const GUID&, int32_t, void*)
{
    return 777;
}
uint8_t test_resident(const GUID&, int32_t, void*)
{
    return 0;
}
// Makes a fresh test_creator on every call and hands it back through component with the one
// reference taken here; each call bumps created.
void test_create(const GUID&, int32_t, plugin_interface** component, zolve_interface*, void*)
{
    ++created;
    auto* made = new test_creator;
    made->AddRef();
    *component = made;
}
}

// A module with one image-box filter that paints the corner pixel red.
int32_t filtered = 0;

// Filter that writes one pixel through the image interface, so the test can read the effect
// straight off the box's offscreen picture.
class test_filter : public image_box_interface {
public:
    void filter_image(image_interface* image, void*) override
    {
        // The test later expects the low 24 bits of pixel (0, 0) to read 0xFF0000 after this
        // write.
        const uint8_t red[4] = {0, 0, 255, 255};
        image->set_pixel(0, 0, red);
        // Not reset by SetUp; the image box test zeroes it itself.
        ++filtered;
    }
};

extern "C" {
int32_t filter_has_interface(const GUID& kind, void*)
{
    return kind == image_box_kind ? 1 : 0;
}
// Also used as the editor module's id; no test registers both the filter and the editor modules.
int32_t filter_id(const GUID&, int32_t, void*)
{
    return 778;
}
void filter_create(const GUID&, int32_t, plugin_interface** component, zolve_interface*, void*)
{
    auto* made = new test_filter;
    made->AddRef();
    *component = made;
}
}

// A module with one attribute editor that notes what it was asked to edit.
struct editor_answers {
    // What the three applies_to methods answer; all false by default, which the empty-braced cases
    // rely on.
    bool shapes = false, light = false, camera = false;
};
// Set before each run or registration so the component's answers can be varied per case.
editor_answers applies;
// One entry per edit call, in call order; cleared before each case.
std::vector<std::string> edits;

class test_editor : public attribute_editor_interface {
public:
    void edit_shape_attribute(shape_interface* shape, void*) override
    {
        // Records whether the runner passed a shape at all, so a run with no selection is told
        // apart from no call.
        edits.push_back(shape ? "shape" : "no shape");
    }
    void edit_distant_light_attribute(distant_light_interface*, int32_t index, void*) override
    {
        edits.push_back("light " + std::to_string(index));
    }
    void edit_camera_attribute(camera_interface*, int32_t index, void*) override
    {
        edits.push_back("camera " + std::to_string(index));
    }
    // The comma expression logs the question before returning the configured answer, so
    // registration can be checked for both the order of asking and the flags it stores.
    bool applies_to_shapes(void*) override { return asked.push_back("shapes"), applies.shapes; }
    bool applies_to_distant_light(void*) override { return asked.push_back("light"), applies.light; }
    bool applies_to_camera(void*) override { return asked.push_back("camera"), applies.camera; }
    static std::vector<std::string> asked;
};
std::vector<std::string> test_editor::asked;

extern "C" {
int32_t editor_has_interface(const GUID& kind, void*)
{
    return kind == attribute_kind ? 1 : 0;
}
void editor_create(const GUID&, int32_t, plugin_interface** component, zolve_interface*, void*)
{
    auto* made = new test_editor;
    made->AddRef();
    *component = made;
}
}

// Each test gets a fresh figure that counts as open only after open() appends it to
// open_figure_list.
struct plugin_runners_test : ::testing::Test {
    figure_class figure;

    // Resets everything the runners and modules share: automation, strings, registries, the
    // message box sink with its echo off, the creator globals and the open figure list; filtered,
    // edits and applies are left to the tests that use them.
    void SetUp() override
    {
        reset_automation();
        load_string_table();
        install_shape_record_writer();
        clear_plugin_registries();
        headless_message_box_sink::instance().clear();
        headless_message_box_sink::instance().set_echo(false);
        module_version = 25;
        created = 0;
        test_creator::calls = 0;
        creator_makes_sphere = false;
        // With the list empty no figure is open, which the first test relies on to see a run do
        // nothing.
        open_figure_list.clear();
    }
    // Undoes the global state and the modal and file dialog scripts a test may have left, so a
    // leftover scripted answer cannot reach a later test's dialog; echo is turned back on.
    void TearDown() override
    {
        open_figure_list.clear();
        clear_plugin_registries();
        clear_file_dialog_script();
        clear_modal_script();
        headless_message_box_sink::instance().set_echo(true);
        reset_automation();
    }
    // A module of one component made for each run, of the kind the entry
    // points answer; it lands in the list given.
    static void register_module(const char* name, create_interface_entry create, has_interface_entry has,
                                get_id_entry id, list_template<plugin_entry>& list)
    {
        // Entry table for an in-test module: the kind, creation and id entries vary per module,
        // the name, version and resident entries are shared.
        plugin_entry_points table;
        table.create_interface = create;
        table.has_interface = has;
        table.get_name = test_name;
        table.get_interface_version = test_version;
        table.get_id = id;
        table.is_resident = test_resident;
        // The module is kept in a shared pointer while register_plugin_module reads its entry
        // points.
        shared_pointer_template<ktdll_class> module(new ktdll_class(name, table));
        register_plugin_module(module.get(), true);
        // Registries were cleared in SetUp, so the list named by the caller must now hold exactly
        // this module's one component.
        ASSERT_EQ(list.count, 1);
    }
    void register_test_module()
    {
        register_module("test module", test_create, test_has_interface, test_id, creator_entries());
    }
    void register_filter_module()
    {
        register_module("filter module", filter_create, filter_has_interface, filter_id, image_box_entries());
    }
    void register_editor_module()
    {
        // Reuses filter_id, so the editor's id is 778 as well.
        register_module("editor module", editor_create, editor_has_interface, filter_id, attribute_entries());
    }
    // Runners act on an open figure, so tests call this before a run that needs one.
    void open() { open_figure_list.append(&figure); }
    static std::string last_box() { return headless_message_box_sink::instance().last_text(); }
};

}  // namespace

// No figure was opened, so the run returns before making a component and shows no box.
TEST_F(plugin_runners_test, without_an_open_figure_a_menu_run_does_nothing)
{
    register_test_module();
    run_creator(0, 0);
    EXPECT_EQ(created, 0);
    EXPECT_TRUE(headless_message_box_sink::instance().shown().empty());
}

// A version other than 25 fails the check at run time: one box, a quiet_error, and no component
// made.
TEST_F(plugin_runners_test, a_module_answering_another_version_is_reported_once_and_nothing_runs)
{
    register_test_module();
    open();
    // Changed after registration, so only the run sees the other version.
    module_version = 24;
    ::testing::internal::CaptureStderr();
    EXPECT_THROW(run_creator(0, 0), quiet_error);
    const std::string logged = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(created, 0);
    ASSERT_EQ(headless_message_box_sink::instance().shown().size(), 1u);
    EXPECT_NE(last_box().find("Version mismatch."), std::string::npos) << last_box();
    // Where it failed goes to standard error, not into the box.
    EXPECT_NE(logged.find("zolve0 611"), std::string::npos) << logged;
    // The box carries only the message; the location string goes to standard error alone.
    EXPECT_EQ(last_box().find("zolve0 611"), std::string::npos) << last_box();
}

// A creation left open on the figure's scene makes run_creator refuse; the scene is closed and
// released afterwards so the figure ends as it began.
TEST_F(plugin_runners_test, a_creator_run_during_an_open_creation_is_refused_and_creates_nothing)
{
    register_test_module();
    open();
    scene_interface* scene = make_scene_interface(&figure);
    scene->begin_creating();
    ::testing::internal::CaptureStderr();
    EXPECT_THROW(run_creator(0, 0), quiet_error);
    const std::string logged = ::testing::internal::GetCapturedStderr();
    // Zero proves the refusal comes before create is reached.
    EXPECT_EQ(test_creator::calls, 0);
    EXPECT_NE(logged.find("zolve0 632"), std::string::npos) << logged;
    scene->end_creating();
    scene->Release();
}

// A creator run that changed the figure clears the whole undo history, including steps made before
// the run.
TEST_F(plugin_runners_test, a_creator_that_changed_the_figure_leaves_the_history_cleared)
{
    register_test_module();
    open();
    {
        scene_interface* scene = make_scene_interface(&figure);
        scene->begin_creating();
        scene->create_sphere("Before", vec3(0, 0, 0), 1.0f);
        scene->end_creating();
        scene->Release();
    }
    // Ensures there is history to lose; a zero count after the run would prove nothing otherwise.
    ASSERT_GT(figure.undo_manager.step_count(), 0);
    creator_makes_sphere = true;
    run_creator(0, 0);
    EXPECT_EQ(test_creator::calls, 1);
    EXPECT_EQ(figure.undo_manager.step_count(), 0);
    EXPECT_TRUE(headless_message_box_sink::instance().shown().empty()) << last_box();
}

// Lookup by id: 778 matches no registered component here, so nothing is made; 777 is the creator,
// which runs once.
TEST_F(plugin_runners_test, by_id_runs_the_first_match_and_an_unknown_id_nothing)
{
    register_test_module();
    open();
    run_plugin_by_id(778, 0);
    EXPECT_EQ(created, 0);
    run_plugin_by_id(777, 0);
    EXPECT_EQ(test_creator::calls, 1);
}

// File > Export > DXF: the Export dialog, the DXF options with Block and
// Long Name ticked, a path typed in the Save dialog; the script records it.
TEST_F(plugin_runners_test, the_dxf_export_runs_through_its_dialogs_to_a_file_and_is_recorded)
{
    // Registers the built-in components, among them the DXF exporter found by id below.
    register_plugins();
    open();
    polygon_mesh_data data;
    // Eight cube corners: bit 0 of i picks x, bit 1 picks y, bit 2 picks z, each -1 or 1; for
    // example i = 5 gives (1, -1, 1).
    for (int i = 0; i < 8; ++i)
        data.vertices.append(mesh_vertex(vec3(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f), 1.0f));
    // Six quads over those corner numbers, one per side; {0, 1, 3, 2} joins the four corners whose
    // bit 2 is clear, all at z = -1.
    const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (const auto& corners : faces) {
        polygon_mesh_face face;
        for (int c : corners)
            face.vertex_number.push_back(c);
        data.add_face(face);
    }
    figure.root_part->insert_child(new polygon_mesh_class(&figure, data), -1);
    // The prefix check below expects CR LF line ends in the written file.
    set_text_line_end_mode(1);
    // Exports the whole scene, so the mesh is written without being selected.
    export_settings.whole_scene = 1;

    std::vector<std::string> titles;
    auto title_of = [](HWND window) {
        char text[128] = {};
        GetWindowTextA(window, text, sizeof text);
        return std::string(text);
    };
    // First scripted modal step: records the Export dialog's title and closes it with IDOK.
    push_modal_step([&](HWND window) {
        titles.push_back(title_of(window));
        return IDOK;
    });
    // Second step, for the DXF options: ticks value controls 2 and 4, presses OK by sending its
    // click command to the dialog, then returns -1.
    push_modal_step([&](HWND window) {
        titles.push_back(title_of(window));
        SendMessageA(plugin_dialog_value_control(window, 2), BM_SETCHECK, BST_CHECKED, 0);
        SendMessageA(plugin_dialog_value_control(window, 4), BM_SETCHECK, BST_CHECKED, 0);
        SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(window, IDOK)));
        return -1;
    });
    // The process id in the name keeps concurrent test processes from writing the same file.
    const std::string path = testing::TempDir() + "plugin_runners_test_" + std::to_string(getpid()) + ".dxf";
    // The Save dialog answers with this path.
    script_file_dialog_answer(path.c_str());
    script_capture capture;
    // run_exporter takes an index into the exporter list, so it is found from the entry's id by
    // pointer difference.
    const plugin_entry* dxf = find_entry_by_id(exporter_entries(), 269067015);
    ASSERT_NE(dxf, nullptr);
    // A quiet_error means a box was shown; the failure message carries its text.
    try {
        run_exporter(static_cast<int32_t>(dxf - &exporter_entries()[0]));
    } catch (const quiet_error&) {
        ADD_FAILURE() << last_box();
    }

    // Exactly two modal dialogs came up, in this order.
    EXPECT_EQ(titles, (std::vector<std::string>{"Export", "Properties"}));
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string written = text.str();
    // rfind from position 0 is a prefix test: the file must open with the BLOCKS section, as
    // ticking Block asks.
    EXPECT_EQ(written.rfind("  0\r\nSECTION\r\n  2\r\nBLOCKS\r\n", 0), 0u) << written.substr(0, 80);
    EXPECT_NE(written.find("INSERT"), std::string::npos);
    // The written file must also load with ezdxf.
    read_with_ezdxf(path);
    // The script records the export once, with the path as its text.
    ASSERT_EQ(capture.operations(), std::vector<std::string>{"export_dxf"});
    EXPECT_EQ(capture.texts()[0], path);
    EXPECT_TRUE(headless_message_box_sink::instance().shown().empty()) << last_box();
    std::remove(path.c_str());
}

// The built-ins without parameters run from their menu entries: their
// parameter dialog is passed over (the interface's default parameter
// operations raise 940, which stopped them with a box before they read or
// wrote anything).
TEST_F(plugin_runners_test, the_epsf_import_runs_from_its_menu_entry_into_a_new_part_and_is_recorded)
{
    register_plugins();
    open();
    const int32_t shapes_before = figure.root_part->child_count();
    script_file_dialog_answer((test_data_folder() + "/eps/square_and_curve.ai").c_str());
    script_capture capture;
    // Found by id and turned into a list index, as for the DXF exporter.
    const plugin_entry* epsf = find_entry_by_id(importer_entries(), 272212743);
    ASSERT_NE(epsf, nullptr);
    try {
        run_importer(static_cast<int32_t>(epsf - &importer_entries()[0]));
    } catch (const quiet_error&) {
        ADD_FAILURE() << last_box();
    }
    EXPECT_TRUE(headless_message_box_sink::instance().shown().empty()) << last_box();
    // The imported paths arrive as one new child of the root part.
    EXPECT_EQ(figure.root_part->child_count(), shapes_before + 1);
    EXPECT_EQ(capture.operations(), std::vector<std::string>{"import_epsf"});
}

// Plain PostScript holds no Illustrator paths: a box names the file, and
// the document keeps its shapes, its undo steps and its modified mark.
TEST_F(plugin_runners_test, an_epsf_import_without_paths_says_so_and_changes_nothing)
{
    register_plugins();
    open();
    // Cleared first so is_modified reads false at the end only if the import left the mark alone.
    figure.clear_modified();
    const int32_t shapes_before = figure.root_part->child_count();
    const bool could_undo = figure.undo_manager.can_undo();
    const std::string path = test_data_folder() + "/eps/plain_postscript.ps";
    script_file_dialog_answer(path.c_str());
    script_capture capture;
    const plugin_entry* epsf = find_entry_by_id(importer_entries(), 272212743);
    ASSERT_NE(epsf, nullptr);
    try {
        run_importer(static_cast<int32_t>(epsf - &importer_entries()[0]));
    } catch (const quiet_error&) {
    }
    ASSERT_EQ(headless_message_box_sink::instance().shown().size(), 1u);
    EXPECT_NE(last_box().find(path + " holds no Illustrator paths."), std::string::npos) << last_box();
    EXPECT_EQ(figure.root_part->child_count(), shapes_before);
    EXPECT_EQ(figure.undo_manager.can_undo(), could_undo);
    EXPECT_FALSE(figure.is_modified());
    // A refused import records nothing.
    EXPECT_TRUE(capture.operations().empty());
}

TEST_F(plugin_runners_test, the_rib_and_animation_master_exports_run_from_their_menu_entries_to_a_file)
{
    register_plugins();
    open();
    figure.root_part->insert_child(new sphere_class(&figure), -1);
    export_settings.whole_scene = 1;
    // Two exporters, each run through the same steps; SCOPED_TRACE names the extension in any
    // failure.
    for (const auto& [id, extension] : {std::pair<int32_t, const char*>{271164167, "rib"}, {270115591, "seg"}}) {
        SCOPED_TRACE(extension);
        headless_message_box_sink::instance().clear();
        std::vector<std::string> titles;
        // One scripted step per pass: only the Export dialog comes up, and it is closed with IDOK.
        push_modal_step([&](HWND window) {
            char text[128] = {};
            GetWindowTextA(window, text, sizeof text);
            titles.push_back(text);
            return IDOK;
        });
        const std::string path = testing::TempDir() + "plugin_runners_test_" + std::to_string(getpid()) + "." +
                                 extension;
        // Removes any stale file so the size check sees only this pass's output.
        std::remove(path.c_str());
        script_file_dialog_answer(path.c_str());
        const plugin_entry* entry = find_entry_by_id(exporter_entries(), id);
        ASSERT_NE(entry, nullptr);
        try {
            run_exporter(static_cast<int32_t>(entry - &exporter_entries()[0]));
        } catch (const quiet_error&) {
            ADD_FAILURE() << last_box();
        }
        EXPECT_TRUE(headless_message_box_sink::instance().shown().empty()) << last_box();
        EXPECT_EQ(titles, std::vector<std::string>{"Export"});
        // Opened at the end, so tellg gives the size; a missing file gives -1 and fails the check.
        std::ifstream written(path, std::ios::binary | std::ios::ate);
        EXPECT_GT(static_cast<long>(written.tellg()), 0L);
        std::remove(path.c_str());
        // Clears both scripts so the next pass starts with none left over.
        clear_modal_script();
        clear_file_dialog_script();
    }
}

// An image-box filter works in place on the active box's picture, from its
// menu entry or by id; with no active box nothing runs.
TEST_F(plugin_runners_test, an_image_box_filter_changes_the_active_boxs_picture)
{
    register_filter_module();
    // Zeroed here since SetUp does not.
    filtered = 0;
    std::unique_ptr<window_class> top(new window_class(0, nullptr));
    auto* box = new image_box_class(top.get(), 0, 10, 10, 30, 20);
    box->set_accepts_files(true);
    // The check reads pixels off the box's picture, so it must be an offscreen_class.
    auto* picture = dynamic_cast<offscreen_class*>(box->picture);
    ASSERT_NE(picture, nullptr);
    const uint32_t before = picture->get_pixel(0, 0);

    // No box is active yet, so the run does nothing and the corner keeps its value.
    run_image_box_entry(0, 0);
    EXPECT_EQ(filtered, 0);
    EXPECT_EQ(picture->get_pixel(0, 0), before);

    box->make_active();
    run_image_box_entry(0, 0);
    EXPECT_EQ(filtered, 1);
    // Only the low 24 bits are compared; the fourth byte is not checked.
    EXPECT_EQ(picture->get_pixel(0, 0) & 0xFFFFFFu, 0xFF0000u);
    // Pixel (1, 0) still equals what (0, 0) held before, so only the corner changed.
    EXPECT_EQ(picture->get_pixel(1, 0), before);
    // The id finds the same filter and runs it on the active box again.
    run_plugin_by_id(778, 0);
    EXPECT_EQ(filtered, 2);
    EXPECT_TRUE(headless_message_box_sink::instance().shown().empty()) << last_box();
    // Leaves no active box behind for later tests.
    image_box_class::clear_active(false);
}

// An attribute run edits what its target names; automatic (-1) asks the
// component shapes first, then the distant light, then the camera. No
// selected shape or nothing applying: nothing is edited.
TEST_F(plugin_runners_test, an_attribute_run_edits_the_target_it_names_or_the_first_that_applies)
{
    register_editor_module();
    open();
    auto* sphere = new sphere_class(&figure);
    figure.root_part->insert_child(sphere, -1);
    // Explicit targets 0, 1 and 2 edit regardless of the answers; 0 needs a selected shape. Target
    // -1 takes the first answer that is true: {false, true, true} edits the light, and {true,
    // false, false} with nothing selected edits nothing.
    const struct {
        int32_t target;
        editor_answers answers;
        bool selected;
        const char* edited;  // empty: nothing
    } cases[] = {
        {0, {}, true, "shape"},
        {0, {}, false, ""},
        {1, {}, false, "light 0"},
        {2, {}, false, "camera 0"},
        {-1, {true, true, true}, true, "shape"},
        {-1, {false, true, true}, true, "light 0"},
        {-1, {false, false, true}, true, "camera 0"},
        {-1, {true, false, false}, false, ""},
        {-1, {}, true, ""},
    };
    for (const auto& c : cases) {
        edits.clear();
        applies = c.answers;
        figure.selection.clear();
        if (c.selected)
            figure.selection.append(sphere);
        // The third argument is the target: 0 shape, 1 distant light, 2 camera, -1 automatic.
        run_custom_info_entry(0, 0, c.target);
        // An empty edited string in the table means the log must be empty.
        EXPECT_EQ(edits, c.edited[0] ? std::vector<std::string>{c.edited} : std::vector<std::string>{})
            << "target " << c.target << (c.selected ? ", selected" : "");
    }
    EXPECT_TRUE(headless_message_box_sink::instance().shown().empty()) << last_box();
    // Any other target is refused, once.
    edits.clear();
    // Target 3 goes through run_attribute, which must throw and show one box.
    try {
        run_attribute(0, 0, 3);
        ADD_FAILURE() << "target 3 was taken";
    } catch (const quiet_error&) {
    }
    EXPECT_TRUE(edits.empty());
    EXPECT_EQ(headless_message_box_sink::instance().shown().size(), 1u);
    figure.selection.clear();
}

// Registration asks an editing component, in this order, whether it applies
// to shapes, to the distant light and to the camera, and lists the answers.
TEST_F(plugin_runners_test, an_attribute_component_registers_with_its_three_answers_asked_in_order)
{
    const editor_answers cases[] = {{true, false, true}, {false, true, false}, {false, false, false}};
    for (const editor_answers& answers : cases) {
        SCOPED_TRACE(testing::Message() << answers.shapes << answers.light << answers.camera);
        // Cleared each pass so the editor's entry is the only one, at index 0.
        clear_plugin_registries();
        applies = answers;
        test_editor::asked.clear();
        register_editor_module();
        // All three questions are asked, in this order, whatever the earlier answers were.
        EXPECT_EQ(test_editor::asked, (std::vector<std::string>{"shapes", "light", "camera"}));
        const plugin_entry& entry = attribute_entries()[0];
        // Each answer is stored as 1 or 0 in the matching flag slot.
        EXPECT_EQ(entry.flags[0], answers.shapes ? 1 : 0);
        EXPECT_EQ(entry.flags[1], answers.light ? 1 : 0);
        EXPECT_EQ(entry.flags[2], answers.camera ? 1 : 0);
    }
}

// The tool a run of a mouse creator installs holds one load of the creator's
// module file: the module stays open after the run and closes after the tool.
TEST_F(plugin_runners_test, a_mouse_creators_tool_keeps_its_module_loaded_until_the_tool_goes)
{
    // Zeroed so the counts below start from this test.
    mouse_creator_library_runs[0] = mouse_creator_library_runs[1] = 0;
    const char* path = MOUSE_CREATOR_MODULE;
    register_plugin_files(&path, 1);
    ASSERT_EQ(creator_entries().count, 1);
    // Kept to read the load count after the figure, and so the tool, is gone.
    ktdll_class* module = creator_entries()[0].module.get();
    {
        // The figure lives in this block so leaving it destroys the tool the run installs.
        figure_class drawn;
        open_figure_list.append(&drawn);
        run_creator(0, 0);
        // The run installs a plugin_handler_class as the figure's click handler.
        ASSERT_NE(dynamic_cast<plugin_handler_class*>(drawn.current_click_handler.get()), nullptr);
        // The tool holds one load of the module file.
        EXPECT_EQ(module->load_count(), 1);
        // The constructor ran at registration and again when the run loaded the module; the
        // destructor only once, after registration's load.
        EXPECT_EQ(mouse_creator_library_runs[0], 2);  // registration, then the run
        EXPECT_EQ(mouse_creator_library_runs[1], 1);
    }  // the tool goes with its figure, its component before the module
    // Leaving the block released the tool's load, and the destructor ran a second time.
    EXPECT_EQ(module->load_count(), 0);
    EXPECT_EQ(mouse_creator_library_runs[1], 2);
    EXPECT_TRUE(headless_message_box_sink::instance().shown().empty()) << last_box();
}
