// Scripts read and set the modelling window's options of the active figure,
// ask after the active shape, swap the selection with the memory list, check
// the abort key, and save and load the single-setting files by path.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <typeinfo>

#include "foundation/abort_request.h"
#include "foundation/errors.h"
#include "foundation/matrix_builders.h"
#include "foundation/preference_values.h"
#include "foundation/vec3.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/root_service_hooks.h"
#include "scene/figure_class.h"
#include "scene/joint_class.h"
#include "scene/part_class.h"
#include "scene/shape_list.h"
#include "scene/sphere_class.h"
#include "scene/texture_class.h"
#include "script/script_interface.h"
#include "script/script_interface_execution.h"
#include "shell/install_root_services.h"
#include "support/expect_zolve_error.h"
#include "support/part_tree.h"

namespace {

// Compares each component within 1e-4, which allows for values that went through a unit conversion
// or a matrix.
void expect_near(const vec3& got, const vec3& expected)
{
    EXPECT_NEAR(got.x, expected.x, 1e-4f);
    EXPECT_NEAR(got.y, expected.y, 1e-4f);
    EXPECT_NEAR(got.z, expected.z, 1e-4f);
}

// Reports whether the path can be opened for reading; the handle is closed at once.
bool file_exists(const std::string& path)
{
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        std::fclose(file);
        return true;
    }
    return false;
}

// Each test runs on a fresh active figure with the execute bit set. The destructor restores the
// mode word and the preference unit that the tests may change.
struct script_modes : ::testing::Test, part_tree_builder {
    figure_class figure;  // the active figure while it lives
    interface_pointer_template<script_interface> script{make_script_interface()};
    int32_t saved_mode = script_mode;
    int32_t saved_unit = preference_values.unit;  // a unit set is the next figure's too

    script_modes()
    {
        owner = &figure;
        script_mode = script_mode_execute;
    }
    ~script_modes() override
    {
        script_mode = saved_mode;
        preference_values.unit = saved_unit;
    }
    part_class* root() { return figure.root_part.get(); }
    void select(shape_class* shape) { figure.selection = shape_list::from_shape(shape); }
    // Setting unit 1 makes script values a tenth of the scene's stored values: the cursor test
    // below stores 100 for a script value of 10.
    void centimetres() { figure.settings.units[0].unit = 1; }
};

}  // namespace

// ---- Scene modes

TEST_F(script_modes, the_unit_changes_only_when_executing_and_is_read_in_every_mode)
{
    // Under the execute bit, the new unit is kept and read back.
    script->set_display_unit(2);
    EXPECT_EQ(script->get_display_unit(), 2);
    script_mode = script_mode_record;
    // With only the record bit, the setter is ignored while the getter still reads 2.
    script->set_display_unit(4);
    EXPECT_EQ(script->get_display_unit(), 2);
    // After being set in record mode, the flag reads false.
    script->set_reserved_flag(1);
    EXPECT_FALSE(script->get_reserved_flag());
}

TEST_F(script_modes, the_cursor_is_placed_and_read_in_the_display_unit)
{
    centimetres();
    // In centimetres, the script's 10 is stored by the scene as 100 and read back by the script as
    // 10.
    script->place_cursor(vec3{10, 0, 0});
    vec3 stored;
    interface_pointer_template<scene_interface> scene(active_scene_interface());
    scene->get_cursor_position(&stored);
    expect_near(stored, {100, 0, 0});
    vec3 out;
    // The getter fills the caller's vector and returns that same pointer.
    EXPECT_EQ(script->get_cursor_position(&out), &out);
    expect_near(out, {10, 0, 0});
}

TEST_F(script_modes, the_window_switches_pass_to_the_scene)
{
    using setter = void (script_interface::*)(bool, void*);
    using getter = bool (script_interface::*)(void*);
    // Each row pairs a switch's setter with its getter as member pointers, so one loop checks all
    // four switches.
    const struct {
        const char* name;
        setter set;
        getter get;
    } cases[] = {
        {"snap", &script_interface::set_snap_enabled, &script_interface::is_snap_enabled},
        {"grid", &script_interface::set_grid_shown, &script_interface::is_grid_shown},
        {"large cursor", &script_interface::set_large_cursor_enabled,
         &script_interface::is_large_cursor_enabled},
        {"template", &script_interface::set_template_shown, &script_interface::is_template_shown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Under the execute bit, both values must reach the scene and come back from the getter.
        for (bool on : {true, false}) {
            (script.get()->*c.set)(on, nullptr);
            EXPECT_EQ((script.get()->*c.get)(nullptr), on);
        }
        const bool before = (script.get()->*c.get)(nullptr);
        // Under the record scope, the opposite value is dropped, so the getter still reports the
        // value from before.
        script_mode_scope recording(script_mode_record);
        (script.get()->*c.set)(!before, nullptr);
        EXPECT_EQ((script.get()->*c.get)(nullptr), before);
    }
}

// ---- The active shape

TEST_F(script_modes, the_active_shape_answers_its_facts)
{
    centimetres();
    part_class* holder = add_part(root(), "holder");
    // The holder's translation puts the ball 100 scene units along x, which reads as 10 in
    // centimetres: the position includes the parent's transformation.
    holder->transformation = translation_matrix(vec3{100, 0, 0});
    sphere_class* ball = add_sphere(holder, "ball");
    select(ball);
    vec3 position;
    EXPECT_EQ(script->shape_get_position(&position), &position);
    expect_near(position, {10, 0, 0});
    EXPECT_EQ(script->shape_get_shape(), ball);
    EXPECT_EQ(script->shape_get_index(), 2);  // root 0, holder 1
    EXPECT_EQ(script->shape_get_kind(), ball->kind());
    // A sphere is not a part, so the part getter's cast throws std::bad_cast.
    EXPECT_THROW(script->part_get_part_kind(), std::bad_cast);

    select(holder);
    EXPECT_EQ(script->part_get_part_kind(), 0);
    script->part_set_open(true);
    EXPECT_TRUE(script->part_is_open());
    // Closing all parts also closes the holder that was opened just before.
    script->part_close_all();
    EXPECT_FALSE(script->part_is_open());

    figure.selection.clear();
    // With nothing selected, the error comes from the list's location rather than the script's.
    expect_zolve_error_in(414, "source/listtemplate", [&] { script->shape_get_kind(); });
}

TEST_F(script_modes, the_listing_flag_and_point_selection_are_the_shapes_own)
{
    sphere_class* ball = add_sphere(root(), "ball");
    select(ball);
    // The flag lives on the shape itself, so the script setter and a direct read of the field must
    // agree.
    ball->listed = 1;
    script->shape_set_listed(false);
    EXPECT_EQ(ball->listed, 0);
    EXPECT_FALSE(script->shape_is_listed());
    script->shape_set_points_selectable(false);
    EXPECT_FALSE(script->shape_are_points_selectable());
    // With only the record bit, both setters are ignored and both getters keep reporting false.
    script_mode = script_mode_record;
    script->shape_set_listed(true);
    script->shape_set_points_selectable(true);
    EXPECT_FALSE(script->shape_is_listed());
    EXPECT_FALSE(script->shape_are_points_selectable());
}

TEST_F(script_modes, the_selection_forwarders_select_through_the_table)
{
    sphere_class* a = add_sphere(root(), "a");
    sphere_class* b = add_sphere(root(), "b");
    script->select_shape_pointer(b);
    EXPECT_EQ(figure.first_selected(), b);
    // Index 1 is a, because the root counts as 0.
    script->select_shape_index(1);
    EXPECT_EQ(figure.first_selected(), a);
    shape_class* both[] = {b, a};
    // The pointers are selected in the order given, so b comes first although a was made first.
    script->select_shape_pointers(2, both);
    ASSERT_EQ(figure.selection.count, 2);
    EXPECT_EQ(figure.selection.unchecked(0), b);
    EXPECT_TRUE(script->contains_shape(a));
    EXPECT_EQ(script->first_selected_shape(), b);
    EXPECT_EQ(script->next_selected_shape(), a);
    EXPECT_EQ(script->next_selected_shape(), nullptr);
}

// ---- The selection and the memory list

struct swap_test : script_modes {
    sphere_class* a = nullptr;
    sphere_class* b = nullptr;
    sphere_class* kept = nullptr;
    swap_test()
    {
        a = add_sphere(root(), "a");
        b = add_sphere(root(), "b");
        kept = add_sphere(root(), "kept");
        // The memory list starts with kept alone, and the selection holds a and then b.
        figure.shape_stack = shape_list::from_shape(kept);
        figure.selection = shape_list::from_shape(a);
        figure.selection.append(b);
    }
};

TEST_F(swap_test, two_swaps_return_to_the_selection_from_before)
{
    // One swap exchanges the two lists, so kept becomes the selection.
    script->swap_selection_and_memory();
    ASSERT_EQ(figure.selection.count, 1);
    EXPECT_EQ(figure.selection.unchecked(0), kept);
    script->swap_selection_and_memory();
    ASSERT_EQ(figure.selection.count, 2);
    EXPECT_EQ(figure.selection.unchecked(0), a);
    EXPECT_EQ(figure.selection.unchecked(1), b);
}

TEST_F(swap_test, an_empty_memory_list_raises_414_and_changes_nothing)
{
    figure.shape_stack.clear();
    // An empty memory list is refused with 414 before the selection is touched.
    expect_zolve_error_in(414, "source/scriptinterface", [&] { script->swap_selection_and_memory(); });
    EXPECT_EQ(figure.selection.count, 2);
}

TEST_F(swap_test, a_kept_shape_deleted_since_is_not_selected_again)
{
    script->swap_selection_and_memory();
    // Unlinking a removes it from the figure while the held memory still names it.
    a->unlink();  // the swap still holds it
    script->swap_selection_and_memory();
    // The second swap drops the unlinked a, so only b comes back.
    ASSERT_EQ(figure.selection.count, 1);
    EXPECT_EQ(figure.selection.unchecked(0), b);
}

TEST_F(swap_test, a_swap_on_another_figure_raises_414)
{
    script->swap_selection_and_memory();
    {
        figure_class other;  // active while it lives
        // The builder adds shapes to other, which is the active figure inside this block.
        part_tree_builder builder{&other};
        sphere_class* there = builder.add_sphere(other.root_part.get(), "there");
        other.shape_stack = shape_list::from_shape(there);
        const shape_list before = other.selection;
        // A swap begun on figure is refused while other is active, and other's selection keeps its
        // old content instead of taking there.
        expect_zolve_error_in(414, "source/scriptinterface", [&] { script->swap_selection_and_memory(); });
        ASSERT_EQ(other.selection.count, before.count);
        EXPECT_NE(other.selection.unchecked(0), there);
    }
    // Once other is gone, figure is active again, and the swap still returns a and b.
    script->swap_selection_and_memory();
    ASSERT_EQ(figure.selection.count, 2);
    EXPECT_EQ(figure.selection.unchecked(0), a);
}

// ---- Execute-only checks and the abort key

TEST_F(script_modes, require_execute_mode_and_the_abort_key_need_the_execute_bit)
{
    // Modes 0 and 2 lack the execute bit, so each execute-only call raises 414.
    for (int32_t mode : {0, 2}) {
        SCOPED_TRACE(mode);
        script_mode_scope scope(mode);
        expect_zolve_error_in(414, "source/scriptinterface", [&] { script->require_execute_mode(0); });
        expect_zolve_error_in(414, "source/scriptinterface", [&] { script->get_ignore_abort_key(); });
        expect_zolve_error_in(414, "source/scriptinterface", [&] { script->set_ignore_abort_key(false); });
        expect_zolve_error_in(414, "source/scriptinterface", [&] { script->check_abort_key(); });
    }
    // Modes 1 and 3 carry the execute bit, so the check passes without raising.
    for (int32_t mode : {1, 3}) {
        script_mode_scope scope(mode);
        script->require_execute_mode(0);
    }
    // get_pi must return pi exactly as the double literal, with no float rounding.
    EXPECT_EQ(script->get_pi(), 3.141592653589793);
}

TEST_F(script_modes, the_abort_key_is_seen_only_once_it_is_not_ignored)
{
    request_abort();
    // The abort key starts ignored, so a pending request is not seen.
    EXPECT_TRUE(script->get_ignore_abort_key());
    EXPECT_FALSE(script->check_abort_key());
    script->set_ignore_abort_key(false);
    EXPECT_TRUE(script->check_abort_key());
    clear_abort_request();
    EXPECT_FALSE(script->check_abort_key());
    // Ignoring is switched back on, so later tests start from the same state.
    script->set_ignore_abort_key(true);
}

// ---- Settings files by path

struct script_setting_files : script_modes {
    // The hooks in place before the test are saved, so the destructor can reinstall them after
    // install_root_services replaces them.
    root_service_hooks saved_hooks = installed_root_service_hooks();
    script_setting_files() { install_root_services(); }
    ~script_setting_files() override { install_root_service_hooks(saved_hooks); }
    // Paths go under the test framework's temporary directory.
    static std::string temp(const char* name) { return ::testing::TempDir() + name; }
};

TEST_F(script_setting_files, a_loaded_surface_changes_only_the_shape_that_shared_its_parents)
{
    const std::string path = temp("script_modes_surface.sfc");
    part_class* holder = add_part(root(), "holder");
    // holder gets a surface of its own, while inner, added later, has none and relies on its
    // parent's.
    holder->new_surface();
    holder->surface->specular_color = rgb{0.25f, 0.5f, 0.75f};
    sphere_class* inner = add_sphere(holder, "inner");
    select(holder);
    script->surface_save_to_file(path.c_str());
    // Changing the holder after the save lets the test tell the file's colour apart from the live
    // one.
    holder->surface->specular_color = rgb{1, 1, 1};

    select(inner);
    ASSERT_EQ(inner->surface.get(), nullptr);
    // Loading onto inner gives it its own surface with the saved colour, while holder keeps the
    // white set after the save.
    script->surface_load_from_file(path.c_str());
    ASSERT_NE(inner->surface.get(), nullptr);
    EXPECT_EQ(inner->surface->specular_color.y, 0.5f);
    EXPECT_EQ(holder->surface->specular_color.y, 1.0f);
}

TEST_F(script_setting_files, without_the_execute_bit_no_file_is_touched)
{
    const std::string path = temp("script_modes_files");
    // The file is removed first, so one left behind by an earlier run cannot pass the check.
    std::remove(path.c_str());
    // With only the record bit, none of the four savers writes a file.
    script_mode = script_mode_record;
    script->save_color_list(path.c_str());
    script->save_shortcuts(path.c_str());
    script->save_camera(path.c_str());
    script->surface_save_to_file(path.c_str());
    EXPECT_FALSE(file_exists(path));
    script_mode = script_mode_execute;
    script->save_shortcuts(path.c_str());
    EXPECT_TRUE(file_exists(path));
}

TEST_F(script_setting_files, the_camera_file_round_trips_by_path)
{
    const std::string path = temp("script_modes_camera.cmr");
    script->save_camera(path.c_str());
    EXPECT_TRUE(file_exists(path));
    // The test checks only that the saved file loads without raising.
    script->load_camera(path.c_str());
}

TEST_F(script_setting_files, motion_files_end_in_an_error_for_every_shape)
{
    const std::string path = temp("script_modes_motion");
    select(add_sphere(root(), "ball"));
    // A sphere fails the cast with std::bad_cast.
    EXPECT_THROW(script->forwarder_158(path.c_str()), std::bad_cast);
    select(add_part(root(), "plain"));
    // A part without a joint is refused by the script with 414.
    expect_zolve_error_in(414, "source/scriptinterface", [&] { script->forwarder_159(path.c_str()); });
    part_class* jointed = add_part(root(), "jointed");
    // With a rotator joint, the call gets past the script's checks and fails with 940 in the
    // motion interface.
    jointed->joint.set_type(false, joint_rotator);
    select(jointed);
    expect_zolve_error_in(940, "source/motioninterface", [&] { script->forwarder_158(path.c_str()); });
}

TEST(script_setting_files_without_a_figure, the_root_raises_414)
{
    // As in the script interface tests, the open figure list is emptied so no figure is active,
    // and is restored at the end.
    const list_template<figure_class*> open = open_figure_list;
    open_figure_list.clear();
    script_mode_scope executing(script_mode_execute);
    interface_pointer_template<script_interface> script{make_script_interface()};
    expect_zolve_error_in(414, "source/zolveinterface", [&] { script->save_camera("x.cmr"); });
    open_figure_list = open;
}
