// Registration of plug-in modules: the six built-ins at start-up, module
// files opened with dlopen after them, and the module object's load count.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "compat/headless_message_box_sink.h"
#include "compat/special_folders.h"
#include "foundation/scratch_folder.h"
#include "interfaces/plugin_interface.h"
#include "interfaces/unknown_interface.h"
#include "interfaces/zolve_interface.h"
#include "platform/platform_services.h"
#include "plugins/builtin/builtin_plugins.h"
#include "plugins/ktdll_class.h"
#include "plugins/plugin_kinds.h"
#include "plugins/plugin_registry.h"
#include "plugins/plugin_scanner_class.h"
#include "support/expect_zolve_error.h"

// Each probe module counts its library constructor [0] and destructor [1] runs here.
extern "C" {
// Declared extern "C" with default visibility, so each counter is exported under its plain name
// for the probe modules to resolve.
__attribute__((visibility("default"))) int32_t plain_probe_library_runs[2];
__attribute__((visibility("default"))) int32_t decorated_probe_library_runs[2];
__attribute__((visibility("default"))) int32_t old_version_probe_library_runs[2];
__attribute__((visibility("default"))) int32_t resident_probe_library_runs[2];
__attribute__((visibility("default"))) int32_t broken_probe_library_runs[2];
}

namespace {

// A snapshot of an entry's name, id and command id, comparable with EXPECT_EQ through the
// operator== below.
struct listed {
    std::string name;
    int32_t id;
    int32_t command;
};

std::vector<listed> listing(list_template<plugin_entry>& list)
{
    std::vector<listed> out;
    // The name is copied as text, so the snapshot stays valid after the registries are cleared.
    for (const plugin_entry& entry : list)
        out.push_back({entry.name.c_str(), entry.id, entry.command_id});
    return out;
}

bool operator==(const listed& a, const listed& b)
{
    return a.name == b.name && a.id == b.id && a.command == b.command;
}

std::vector<std::string> module_names()
{
    std::vector<std::string> names;
    for (const shared_pointer_template<ktdll_class>& module : plugin_modules())
        names.push_back(module->name.c_str());
    return names;
}

// The counters are globals that outlive each test, and a probe library bumps them whenever it is
// opened or closed, so each test zeroes them before counting.
void clear_runs()
{
    for (int32_t* runs : {plain_probe_library_runs, decorated_probe_library_runs, old_version_probe_library_runs,
                          resident_probe_library_runs, broken_probe_library_runs})
        runs[0] = runs[1] = 0;
}

// SetUp restarts the dynamic command ids, so each test sees the same sequence: the first built-in
// gets 60004. Message boxes are collected silently during a test and echoed again afterwards.
// live_at_start_ is the baseline against which leaked interfaces are counted.
class plugin_registration : public ::testing::Test {
protected:
    void SetUp() override
    {
        clear_plugin_registries();
        restart_dynamic_command_ids();
        clear_runs();
        boxes().clear();
        boxes().set_echo(false);
        live_at_start_ = live_interface_count();
    }
    void TearDown() override
    {
        clear_plugin_registries();
        restart_dynamic_command_ids();
        boxes().clear();
        boxes().set_echo(true);
    }
    static headless_message_box_sink& boxes() { return headless_message_box_sink::instance(); }
    static void register_files(std::initializer_list<const char*> paths)
    {
        // Passes the list's pointer and length on as a raw array.
        register_plugin_files(paths.begin(), static_cast<int32_t>(paths.size()));
    }

    int32_t live_at_start_ = 0;
};

// The built-ins register in a fixed order, and command ids are handed out four apart: finishbeep
// gets 60004, dxf 60008, rib 60012, animas 60016, epsf 60020 and star 60024. Only the effector,
// exporter and importer lists fill.
TEST_F(plugin_registration, the_six_built_ins_fill_three_lists_in_order)
{
    register_plugins();
    EXPECT_EQ(listing(exporter_entries()), (std::vector<listed>{{"DXF", 269067015, 60008},
                                                                {"RIB", 271164167, 60012},
                                                                {"Animation Master", 270115591, 60016}}));
    EXPECT_EQ(listing(importer_entries()), (std::vector<listed>{{"EPSF", 272212743, 60020}}));
    EXPECT_EQ(listing(effector_entries()), (std::vector<listed>{{"Finishing beep...", 808297088, 60004},
                                                                {"Stars", 274309895, 60024}}));
    for (list_template<plugin_entry>* empty :
         {&creator_entries(), &modifier_entries(), &renderer_entries(), &attribute_entries(), &command_entries(),
          &image_box_entries(), &figure_entries(), &browser_entries(), &rendering_image_entries()})
        EXPECT_TRUE(empty->empty());
    EXPECT_TRUE(plugin_registry().empty());
    EXPECT_EQ(module_names(), (std::vector<std::string>{"embeded finishbeep", "embeded dxf_exporter",
                                                         "embeded rib_exporter", "embeded animas_exporter",
                                                         "embeded epsf_importer", "embeded star_effector"}));
    const plugin_entry& dxf = exporter_entries()[0];
    EXPECT_EQ(dxf.index, 0);
    EXPECT_EQ(dxf.component, nullptr);
    EXPECT_EQ((std::vector<int>(dxf.flags, dxf.flags + 4)), (std::vector<int>{1, 1, 1, 0}));
    // The module list follows the built-in order, so dxf's module is the second one.
    EXPECT_EQ(dxf.module->name, plugin_modules()[1]->name);

    // A second call must add nothing: the counts stay 3 and 6, and no message box appears.
    register_plugins();
    EXPECT_EQ(exporter_entries().count, 3);
    EXPECT_EQ(plugin_modules().count, 6);
    EXPECT_TRUE(boxes().shown().empty());
}

TEST_F(plugin_registration, entries_are_found_by_id_and_by_command)
{
    register_plugins();
    // Lookups search only the list given. EPSF's id is not found among the exporters, and 60008
    // (dxf's command) is not found among the effectors.
    EXPECT_EQ(find_entry_by_id(exporter_entries(), 271164167), &exporter_entries()[1]);
    EXPECT_EQ(find_entry_by_command(exporter_entries(), 60016), &exporter_entries()[2]);
    EXPECT_EQ(find_entry_by_id(exporter_entries(), 272212743), nullptr);
    EXPECT_EQ(find_entry_by_command(effector_entries(), 60008), nullptr);
}

// A root whose language and build a test chooses.
class chosen_root : public zolve_interface {
public:
    // Read by is_japanese_ui; the built-ins' get_name chooses its text by this value.
    bool japanese = false;
    // Returned as the host build; epsf_importer compares it with 25003.
    int32_t build = interface_build_number;
    bool is_japanese_ui(void*) override { return japanese; }
    int32_t get_build_number(void*) override { return build; }
};

// Of the twelve kinds, each built-in must answer has_interface with 1 only for its own kind. It
// must report interface version 25, not be resident, and create a component with one reference and
// plugin build 32428, even for index 7.
TEST_F(plugin_registration, built_in_entry_points_answer_their_kind_id_and_name)
{
    struct row {
        const char* name;
        const plugin_entry_points& table;
        const GUID& kind;
        int32_t id;
    };
    const row rows[] = {
        {"finishbeep", builtin_plugins[0].entry_points, effector_kind, 808297088},
        {"dxf_exporter", builtin_plugins[1].entry_points, exporter_kind, 269067015},
        {"rib_exporter", builtin_plugins[2].entry_points, exporter_kind, 271164167},
        {"animas_exporter", builtin_plugins[3].entry_points, exporter_kind, 270115591},
        {"epsf_importer", builtin_plugins[4].entry_points, importer_kind, 272212743},
        {"star_effector", builtin_plugins[5].entry_points, effector_kind, 274309895},
    };
    const GUID kinds[] = {creator_kind, importer_kind, exporter_kind, modifier_kind, effector_kind, renderer_kind,
                          attribute_kind, command_kind, image_box_kind, figure_kind, browser_kind,
                          rendering_image_kind};
    chosen_root root;
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // &r - rows is the row's position, which must match the built-in's place in
        // builtin_plugins.
        EXPECT_STREQ(builtin_plugins[&r - rows].name, r.name);
        for (const GUID& kind : kinds)
            EXPECT_EQ(r.table.has_interface(kind, nullptr), kind == r.kind ? 1 : 0);
        EXPECT_EQ(r.table.get_id(r.kind, 0, nullptr), r.id);
        EXPECT_EQ(r.table.get_interface_version(nullptr), 25);
        EXPECT_EQ(r.table.is_resident(r.kind, 0, nullptr), 0);
        plugin_interface* component = nullptr;
        r.table.create_interface(r.kind, 7, &component, &root, nullptr);
        ASSERT_NE(component, nullptr);
        EXPECT_EQ(component->reference_count(), 1);
        EXPECT_EQ(get_plugin_build_number(component), 32428);
        component->Release();
    }
    // The index is not looked at.
    EXPECT_EQ(dxf_exporter::has_interface(exporter_kind, nullptr), 1);
    EXPECT_EQ(dxf_exporter::has_interface(importer_kind, nullptr), 0);
    // Index 3 must give the same id as index 0.
    EXPECT_EQ(dxf_exporter::get_id(exporter_kind, 3, nullptr), 269067015);
    EXPECT_EQ(star_effector::is_debug(nullptr), 0);
    EXPECT_EQ(epsf_importer::is_debug(nullptr), 0);
    // Only the root lives on.
    EXPECT_EQ(live_interface_count(), live_at_start_ + 1);
}

TEST_F(plugin_registration, names_follow_the_roots_language_where_they_have_two)
{
    chosen_root root;
    // Only finishbeep and star_effector change their names with the root's language; the exporters
    // and the importer keep one name.
    EXPECT_STREQ(finishbeep::get_name(effector_kind, 0, &root, nullptr), "Finishing beep...");
    EXPECT_STREQ(star_effector::get_name(effector_kind, 0, &root, nullptr), "Stars");
    EXPECT_STREQ(dxf_exporter::get_name(exporter_kind, 0, &root, nullptr), "DXF");
    root.japanese = true;
    EXPECT_STREQ(finishbeep::get_name(effector_kind, 0, &root, nullptr), "完了ビープ...");
    EXPECT_STREQ(star_effector::get_name(effector_kind, 0, &root, nullptr), "スター");
    EXPECT_STREQ(dxf_exporter::get_name(exporter_kind, 0, &root, nullptr), "DXF");
    EXPECT_STREQ(rib_exporter::get_name(exporter_kind, 0, &root, nullptr), "RIB");
    EXPECT_STREQ(epsf_importer::get_name(importer_kind, 0, &root, nullptr), "EPSF");
}

// 25002 is the last refused build and 25003 the first accepted. A refusal throws importer_error,
// whose what() is "error", and leaves the component pointer null.
TEST_F(plugin_registration, the_epsf_importer_refuses_a_host_older_than_25003)
{
    chosen_root root;
    plugin_interface* component = nullptr;
    root.build = 25002;
    try {
        epsf_importer::create_interface(importer_kind, 0, &component, &root, nullptr);
        ADD_FAILURE() << "no error";
    } catch (const epsf_importer::importer_error& error) {
        EXPECT_STREQ(error.what(), "error");
    }
    EXPECT_EQ(component, nullptr);
    root.build = 25003;
    epsf_importer::create_interface(importer_kind, 0, &component, &root, nullptr);
    ASSERT_NE(component, nullptr);
    component->Release();
}

TEST_F(plugin_registration, a_module_file_registers_after_the_built_ins_plain_or_decorated)
{
    // Probe entries follow the built-ins, which took 60004 to 60024. plain_probe gets 60028 and
    // 60032, and decorated_probe gets 60036 and 60040, so the lists and modules grow in file
    // order.
    register_plugins();
    register_files({PLAIN_PROBE_MODULE, DECORATED_PROBE_MODULE});
    EXPECT_EQ(listing(creator_entries()), (std::vector<listed>{{"plain_probe creator", 1001, 60028},
                                                               {"decorated_probe creator", 2001, 60036}}));
    EXPECT_EQ(listing(exporter_entries()).back(), (listed{"decorated_probe exporter", 2002, 60040}));
    EXPECT_EQ(listing(exporter_entries())[3], (listed{"plain_probe exporter", 1002, 60032}));
    EXPECT_EQ(module_names().back(), "decorated_probe.so");
    EXPECT_EQ(module_names()[6], "plain_probe.so");
    // Each loaded once for its registration and unloaded after it; the
    // names were copied before.
    for (int32_t* runs : {plain_probe_library_runs, decorated_probe_library_runs}) {
        EXPECT_EQ(runs[0], 1);
        EXPECT_EQ(runs[1], 1);
    }
    // After registration the module is left unloaded, with count 0 and no handle. The name read
    // below proves it was copied out before the unload.
    EXPECT_EQ(plugin_modules()[6]->load_count(), 0);
    EXPECT_EQ(plugin_modules()[6]->handle, nullptr);
    EXPECT_STREQ(creator_entries()[0].name.c_str(), "plain_probe creator");
    EXPECT_TRUE(boxes().shown().empty());
}

TEST_F(plugin_registration, a_module_for_another_interface_version_is_skipped_without_a_message)
{
    // A module built for another interface version must add no module, no entry and no message.
    // Its library must still have been closed once.
    register_files({OLD_VERSION_PROBE_MODULE});
    EXPECT_TRUE(plugin_modules().empty());
    EXPECT_TRUE(exporter_entries().empty());
    EXPECT_TRUE(boxes().shown().empty());
    EXPECT_EQ(old_version_probe_library_runs[1], 1);
}

TEST_F(plugin_registration, a_failing_module_is_reported_once_and_the_next_still_registers)
{
    ::testing::internal::CaptureStderr();
    // Only the middle module fails, and the modules on either side must still register. The one
    // box must omit the "ktdll 122" location, which goes to standard error. The broken library's
    // constructor and destructor must each have run once.
    register_files({PLAIN_PROBE_MODULE, BROKEN_PROBE_MODULE, DECORATED_PROBE_MODULE});
    // Where it failed goes to standard error, not into the box.
    const std::string logged = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(boxes().shown().size(), 1u);
    EXPECT_NE(logged.find("ktdll 122"), std::string::npos) << logged;
    EXPECT_EQ(boxes().last_text().find("ktdll 122"), std::string::npos) << boxes().last_text();
    EXPECT_EQ(module_names(), (std::vector<std::string>{"plain_probe.so", "decorated_probe.so"}));
    EXPECT_EQ(exporter_entries().count, 2);
    // The failed lookup's load was undone.
    EXPECT_EQ(broken_probe_library_runs[0], 1);
    EXPECT_EQ(broken_probe_library_runs[1], 1);
}

TEST_F(plugin_registration, a_resident_component_is_created_at_once_and_keeps_its_module_loaded)
{
    // A resident component is expected in plugin_registry under the file name, with its component
    // shared by the command entry (two references). The module stays resident and loaded, with its
    // library never closed. Clearing the registries must release the one extra live interface.
    register_files({RESIDENT_PROBE_MODULE});
    ASSERT_EQ(plugin_registry().count, 1);
    EXPECT_STREQ(plugin_registry()[0].name.c_str(), "resident_probe.so");
    ASSERT_EQ(command_entries().count, 1);
    const plugin_entry& entry = command_entries()[0];
    EXPECT_EQ(entry.component, plugin_registry()[0].component);
    EXPECT_EQ(entry.component->reference_count(), 2);
    EXPECT_EQ(entry.id, 4003);
    ktdll_class& module = *plugin_modules()[0];
    EXPECT_EQ(module.resident, 1);
    EXPECT_EQ(module.load_count(), 1);
    EXPECT_EQ(module.component_lists[static_cast<int32_t>(component_group::others)].count, 1);
    EXPECT_EQ(resident_probe_library_runs[0], 1);
    EXPECT_EQ(resident_probe_library_runs[1], 0);
    EXPECT_EQ(live_interface_count(), live_at_start_ + 1);
    clear_plugin_registries();
    EXPECT_EQ(live_interface_count(), live_at_start_);
}

TEST_F(plugin_registration, ids_past_60996_are_not_handed_out_and_one_message_says_so)
{
    // Each call uses up an id. The loop stops after 60992 is returned, so the next id handed out
    // is 60996.
    while (next_dynamic_command_id() < 60992) {
    }
    // plain_probe's creator takes 60996, the last id handed out. Its exporter and both of
    // decorated_probe's entries get none, and one message mentioning "limit" must appear.
    register_files({PLAIN_PROBE_MODULE, DECORATED_PROBE_MODULE});
    EXPECT_EQ(listing(creator_entries()), (std::vector<listed>{{"plain_probe creator", 1001, 60996}}));
    EXPECT_TRUE(exporter_entries().empty());
    ASSERT_EQ(boxes().shown().size(), 1u);
    EXPECT_NE(boxes().last_text().find("limit"), std::string::npos) << boxes().last_text();
}

TEST(ktdll_class, loads_nest_and_the_last_unload_closes_the_library)
{
    clear_runs();
    // Constructing from a file path must not open the library: find_export gives null until load.
    ktdll_class module(file_path_class(PLAIN_PROBE_MODULE), 0);
    EXPECT_EQ(module.name, "plain_probe.so");
    EXPECT_EQ(module.find_export("get_id"), nullptr);
    // Loads nest. The first unload must keep the library open and the table filled; the second
    // must close the library, running its destructor once, and null the table and the handle.
    module.load();
    module.load();
    EXPECT_EQ(module.load_count(), 2);
    EXPECT_NE(module.entries.get_id, nullptr);
    EXPECT_NE(module.find_export("get_id"), nullptr);
    module.unload();
    EXPECT_EQ(plain_probe_library_runs[1], 0);
    EXPECT_NE(module.entries.has_interface, nullptr);
    module.unload();
    EXPECT_EQ(plain_probe_library_runs[0], 1);
    EXPECT_EQ(plain_probe_library_runs[1], 1);
    EXPECT_EQ(module.entries.has_interface, nullptr);
    EXPECT_EQ(module.handle, nullptr);
    // Unloads without a load are ignored.
    module.unload();
    EXPECT_EQ(module.load_count(), 0);
}

TEST(ktdll_class, the_name_is_what_follows_the_last_separator)
{
    // The name is cut after the last '/' or '\\', whichever comes later: "/a/b\\c.so" gives
    // "c.so". The second constructor argument is kept as file_stamp.
    EXPECT_EQ(ktdll_class(file_path_class("/a/b\\c.so"), 0).name, "c.so");
    EXPECT_EQ(ktdll_class(file_path_class("c:\\plugins\\x.so"), 0).name, "x.so");
    EXPECT_EQ(ktdll_class(file_path_class("/plugins/y.so"), 7).file_stamp, 7u);
}

TEST(ktdll_class, a_missing_library_is_414_at_line_91)
{
    ktdll_class module(file_path_class("/nonexistent/missing.so"), 0);
    // A missing file must raise 414 from "ktdll" at 91 and leave the count at 0. module_load_guard
    // must raise the same error from its constructor.
    expect_zolve_error(414, "ktdll", 91, [&] { module.load(); });
    EXPECT_EQ(module.load_count(), 0);
    expect_zolve_error(414, "ktdll", 91, [&] { module_load_guard guard(module); });
}

TEST(ktdll_class, a_built_in_module_keeps_its_table_through_loads_and_unloads)
{
    // A built-in module has no library file: its table must survive loads and unloads, and unloads
    // beyond the count are ignored.
    ktdll_class module(builtin_plugins[1].name, builtin_plugins[1].entry_points);
    EXPECT_EQ(module.name, "embeded dxf_exporter");
    module.unload();
    module.load();
    module.unload();
    module.unload();
    EXPECT_EQ(module.load_count(), 0);
    EXPECT_EQ(module.entries.get_id, builtin_plugins[1].entry_points.get_id);
    EXPECT_EQ(module.entries.get_name, &dxf_exporter::get_name);
}

// The renderer thread loads effector modules while the interface thread
// runs plug-ins of the same module.
TEST(ktdll_class, loads_from_several_threads_keep_the_count)
{
    clear_runs();
    ktdll_class module(file_path_class(PLAIN_PROBE_MODULE), 0);
    // This first load holds the count above zero, so the library must never be closed while the
    // threads run.
    module.load();
    std::vector<std::thread> threads;
    // Each iteration does load, unload, load, a net gain of one, so four threads of 20000
    // iterations end at 1 + 80000. The library must have been opened only once.
    for (int32_t t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int32_t i = 0; i < 20000; ++i) {
                module.load();
                module.unload();
                module.load();
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(module.load_count(), 1 + 4 * 20000);
    EXPECT_EQ(plain_probe_library_runs[0], 1);
    // Unloading down to zero must close the library exactly once.
    while (module.load_count() > 0)
        module.unload();
    EXPECT_EQ(plain_probe_library_runs[1], 1);
}

TEST(plugin_scanner, loads_only_module_files_no_one_else_could_have_changed)
{
    scratch_folder scratch;
    const std::string folder = scratch.file("plugins");
    const std::string open_folder = scratch.file("open");
    ::mkdir(folder.c_str(), 0755);
    ::mkdir(open_folder.c_str(), 0755);
    // The modes set below cover group-writable (0664), other-writable (0646) and a 0777 folder. A
    // symbolic link and a folder named like a module are added alongside.
    for (const std::string& path : {folder + "/ok.so", folder + "/shared.so", folder + "/open.so",
                                    folder + "/notes.txt", folder + "/theirs.so", open_folder + "/ok.so"})
        std::fclose(std::fopen(path.c_str(), "w"));
    ::chmod((folder + "/ok.so").c_str(), 0755);
    ::chmod((folder + "/shared.so").c_str(), 0664);
    ::chmod((folder + "/open.so").c_str(), 0646);
    ::chmod((folder + "/theirs.so").c_str(), 0644);
    ::chmod(open_folder.c_str(), 0777);
    ::symlink((folder + "/ok.so").c_str(), (folder + "/link.so").c_str());
    ::mkdir((folder + "/sub.so").c_str(), 0755);
    // Only the super-user can give a file away (nobody's id).
    const bool can_give_away = ::geteuid() == 0 && ::chown((folder + "/theirs.so").c_str(), 65534, 65534) == 0;
    struct row {
        std::string path;
        const char* why;  // empty: loaded
    };
    const row rows[] = {
        {folder + "/ok.so", ""},
        {folder + "/shared.so", "it may be written by its group"},
        {folder + "/open.so", "it may be written by other users"},
        {folder + "/link.so", "it is a link, not a regular file"},
        {folder + "/sub.so", "it is not a regular file"},
        {open_folder + "/ok.so", "its folder may be written by other users"},
        {folder + "/absent.so", "it cannot be read"},
        {"ok.so", "its path is not absolute"},
        {folder + "/theirs.so", can_give_away ? "it belongs to another user" : ""},
    };
    for (const row& r : rows) {
        EXPECT_EQ(plugin_file_refusal(r.path.c_str()), r.why) << r.path;
        // An empty reason must go with a safe file, and any reason with an unsafe one.
        EXPECT_EQ(plugin_file_is_safe(r.path.c_str()), !*r.why) << r.path;
    }
    // notes.txt gives no reason yet is not safe, so plugin_file_is_safe must reject more than
    // plugin_file_refusal names.
    EXPECT_EQ(plugin_file_refusal((folder + "/notes.txt").c_str()), "");
    EXPECT_FALSE(plugin_file_is_safe((folder + "/notes.txt").c_str()));
    // A folder of another owner is refused as such a file is.
    if (can_give_away) {
        ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
        EXPECT_EQ(plugin_file_refusal((folder + "/ok.so").c_str()), "its folder belongs to another user");
    }
}

// The start-up scan: both folders, the example creator registered after the
// built-ins, and the modules left out named with why in one report.
TEST_F(plugin_registration, the_folder_scan_registers_the_example_and_names_what_it_left_out)
{
    // One folder is beside the program and one is under the configuration folder. Only the 0755
    // sphere module may register; it takes 60028 after the built-ins, making seven modules. The
    // others must each appear in the report, one line apiece.
    scratch_configuration configuration;
    scratch_folder program;
    set_program_folder(program.path.c_str());
    const std::string beside = program.file("plugins");
    const std::string users = configuration.folder.file("zolve/plugins");
    std::filesystem::create_directories(beside);
    std::filesystem::create_directories(users);
    ::chmod(beside.c_str(), 0755);
    ::chmod(users.c_str(), 0700);
    const auto copy = [](const char* from, const std::string& to, mode_t mode) {
        std::filesystem::copy_file(from, to);
        ::chmod(to.c_str(), mode);
    };
    copy(SPHERE_CREATOR_MODULE, beside + "/sphere_creator.so", 0755);
    copy(SPHERE_CREATOR_MODULE, users + "/open_sphere.so", 0777);
    copy(OLD_VERSION_PROBE_MODULE, users + "/old.so", 0644);
    copy(BROKEN_PROBE_MODULE, users + "/broken.so", 0644);
    std::ofstream(users + "/text.so") << "not a module";
    // Not a module file: passed over without a word.
    std::ofstream(users + "/readme.txt") << "notes";

    register_plugins();
    scan_plugin_folders();
    // The program folder is reset so later tests do not scan it.
    set_program_folder(nullptr);

    EXPECT_EQ(listing(creator_entries()), (std::vector<listed>{{"Example Sphere", 0x5e0001, 60028}}));
    EXPECT_EQ(plugin_modules().count, 7);
    EXPECT_EQ(module_names().back(), "sphere_creator.so");
    EXPECT_EQ(broken_probe_library_runs[0], 1);
    // Nothing showed during the scan: the report waits for the first screen.
    EXPECT_TRUE(boxes().shown().empty()) << boxes().last_text();
    // The report is handed over once; a second take must give "".
    const std::string report = take_plugin_scan_report();
    EXPECT_EQ(report, "These plug-in modules were not loaded:\n\n" + users +
                          "/broken.so: it does not export the entry point get_id.\n" + users +
                          "/old.so: it was made for plug-in interface version 24, this program loads version 25.\n" +
                          users + "/open_sphere.so: it may be written by other users.\n" + users +
                          "/text.so: it could not be loaded (file too short).");
    EXPECT_EQ(take_plugin_scan_report(), "");
}

// Absent folders: nothing registered, nothing to report.
TEST_F(plugin_registration, the_folder_scan_of_absent_folders_finds_nothing)
{
    scratch_configuration configuration;
    scratch_folder program;
    set_program_folder(program.path.c_str());
    register_plugins();
    scan_plugin_folders();
    set_program_folder(nullptr);
    // Only the six built-in modules must remain, with an empty report.
    EXPECT_EQ(plugin_modules().count, 6);
    EXPECT_EQ(take_plugin_scan_report(), "");
}

// The program file exports the built-in plug-ins' entry points.
TEST(plugin_exports, the_program_exports_the_41_entry_points)
{
    // With -D and -C, nm lists the dynamic symbols demangled, one per line as "address type
    // name(arguments)". The name starts after the second space and runs up to '('.
    const std::string command = std::string("nm -D --defined-only -C '") + PROGRAM_FILE + "'";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::set<std::string> exported;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe)) {
        std::string text(line);
        const size_t name = text.find(' ', text.find(' ') + 1);
        const size_t arguments = text.find('(');
        if (name != std::string::npos && arguments != std::string::npos)
            exported.insert(text.substr(name + 1, arguments - name - 1));
    }
    // nm must exit with status 0; pclose returns its status.
    ASSERT_EQ(pclose(pipe), 0);
    std::vector<std::string> missing;
    int32_t found = 0;
    for (const char* plugin :
         {"finishbeep", "star_effector", "dxf_exporter", "rib_exporter", "animas_exporter", "epsf_importer"})
        for (const char* entry : {"has_interface", "get_name", "get_id", "create_interface",
                                  "get_interface_version", "is_resident", "is_debug"}) {
            const std::string name = std::string(plugin) + "::" + entry;
            // Six plug-ins times seven entry points make 42 names. finishbeep::is_debug is not
            // required, and the count of 41 below fails if it is exported.
            const bool expected = std::string(entry) != "is_debug" || std::string(plugin) != "finishbeep";
            if (exported.count(name))
                ++found;
            else if (expected)
                missing.push_back(name);
        }
    // gtest streams the message only when the check fails, so front() is reached only when missing
    // holds a name.
    EXPECT_TRUE(missing.empty()) << missing.front();
    EXPECT_EQ(found, 41);
}

}  // namespace
