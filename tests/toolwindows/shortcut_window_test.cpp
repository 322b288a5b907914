// Keyboard shortcuts headless: the action table against the shortcut menu,
// run_shortcut and its mode word, the Shortcut window's keys and bindings
// from the menu, a plug-in command run by key, and shortcut files.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "compat/CFileDialog.h"
#include "compat/CMenu.h"
#include "compat/menus.h"
#include "compat/automation.h"
#include "compat/headless_message_box_sink.h"
#include "compat/keyboard.h"
#include "compat/modal_loop.h"
#include "compat/popup_menu_tracking.h"
#include "files/preferences/shortcut_table.h"
#include "foundation/errors.h"
#include "foundation/ktthread_class.h"
#include "foundation/memory_stream_class.h"
#include "foundation/string_table.h"
#include "platform/command_state_buffer.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/ktmenu_class.h"
#include "platform/platform_hooks.h"
#include "platform/tool_window_table.h"
#include "platform/toolkit_hooks.h"
#include "interfaces/root_service_hooks.h"
#include "plugins/ktdll_class.h"
#include "plugins/plugin_registry.h"
#include "resources/menu_resources.h"
#include "scene/figure_class.h"
#include "script/script_interface.h"
#include "shell/command_seams.h"
#include "shell/install_model_seams.h"
#include "shell/install_root_services.h"
#include "shell/command_state.h"
#include "shell/dispatch_command.h"
#include "support/expect_zolve_error.h"
#include "support/modified_document.h"
#include "support/expect_zolve_error.h"
#include "support/script_capture.h"
#include "toolwindows/color_window/color_window.h"
#include "toolwindows/light_window/light_window.h"
#include "toolwindows/tool_window_commands.h"
#include "toolwindows/preview_sphere_table.h"
#include "toolwindows/shortcut_actions.h"
#include "toolwindows/shortcut_window.h"
#include "toolwindows/tool_window_creators.h"

namespace {

// Indexes into shortcut_key_table and the window's keys: the letters a to z take 0 to 25 (a 0, d
// 3, g 6, s 18, x 23, z 25), 1 is 26, and Tab is 51, the last of the 52 keys.
constexpr int32_t key_a = 0, key_d = 3, key_g = 6, key_s = 18, key_x = 23, key_z = 25, key_1 = 26, key_tab = 51;

// Commands the shortcuts hand on, with the mode word and bits each saw;
// the rest reach the executor.
struct dispatched {
    uint32_t id;
    uint32_t bits;
    // The value script_mode had when the command was dispatched, so tests can see the mode word
    // while an action runs.
    int32_t mode;
};
// A function-local static shared by the free dispatcher and the tests; SetUp clears it.
std::vector<dispatched>& dispatch_log()
{
    static std::vector<dispatched> log;
    return log;
}
// When set, the dispatcher throws error 414 after logging, so the restore of script_mode on a
// throw can be checked.
bool throw_on_dispatch = false;

// Installed as command_dispatcher in SetUp. It logs every id with its bits and the current
// script_mode and optionally throws. An id that is a shortcut row's item id, or 61000 and above,
// is passed on to dispatch_command (narrowed to 16 bits), so bindings chosen from the shortcut
// menu take effect. Any other id is reported as handled without running.
bool counting_dispatcher(uint32_t id, uint32_t bits)
{
    dispatch_log().push_back({id, bits, script_mode});
    if (throw_on_dispatch)
        throw zolve_error(414, "shortcut_window_test", 1);
    // Bindings chosen from the menu go on to the executor.
    if (shortcut_action_of_item(static_cast<int32_t>(id)) || id >= 61000)
        return dispatch_command(static_cast<uint16_t>(id), static_cast<int32_t>(bits));
    return true;
}

// Builds the text the window shows for a key from its record's action, value and file; a null text
// becomes "<null>" so it can be compared as a std::string.
std::string text_of_key(int32_t key)
{
    const shortcut_key_record& record = shortcut_key_table[key];
    const char* text = shortcut_action_text(record.action, record.value, record.file);
    return text ? text : "<null>";
}

// TearDown puts back the real command seams, clears the scripted menu, file-dialog and modal
// answers, and deletes windows and plugins. It empties open_figure_list before deleting the
// figure; figure may still be null, which delete accepts.
struct shortcut_test : ::testing::Test {
    figure_class* figure = nullptr;
    modified_document document;

    void SetUp() override
    {
        reset_automation();
        adopt_main_thread();
        load_string_table();
        create_shared_fonts();
        create_pattern_brushes();
        install_toolkit_hooks();
        clear_plugin_registries();
        headless_message_box_sink::instance().clear();
        dispatch_log().clear();
        throw_on_dispatch = false;
        command_dispatcher.install(counting_dispatcher);
    }
    void TearDown() override
    {
        install_command_seams();
        clear_menu_script();
        clear_file_dialog_script();
        clear_modal_script();
        delete_tool_windows();
        clear_plugin_registries();
        open_figure_list.clear();
        delete figure;
        reset_automation();
    }
    // Places the window's client area at (40,40), shows it and drains messages, so the key
    // controls have positions before any click. The ASSERT returns from this helper only, not from
    // the test.
    void make_window()
    {
        create_shortcut_window();
        ASSERT_NE(shortcut_window, nullptr);
        shortcut_window->move_client_to(40, 40);
        shortcut_window->show();
        run_until_idle();
    }
    void open_figure()
    {
        figure = new figure_class;
        figure->document = &document;
        open_figure_list.append(figure);
    }
    // Clicks a key's control with the menu's choice queued.
    void choose(int32_t key, uint32_t item)
    {
        control_class* control = shortcut_window->keys[key];
        push_menu_choice(item);
        inject_click(shortcut_window->host_window(), control->left + 20, control->top + 7);
        run_until_idle();
        ASSERT_FALSE(menu_tracking_log().empty());
        EXPECT_EQ(menu_tracking_log().back().chosen, item);
    }
    std::vector<uint32_t> ids() const
    {
        std::vector<uint32_t> out;
        for (const dispatched& d : dispatch_log())
            out.push_back(d.id);
        return out;
    }
};

// The menu resource's items under its "Shortcut" pop-up, by id, with the
// text of each and the pop-up that holds it.
struct menu_item {
    uint16_t id;
    std::string text;
    std::string section;
};
// Walks the flat resource in order. Each depth-1 pop-up of the shortcut menu becomes the current
// section; commands at depth 1 get an empty section, and deeper ones get the last depth-1 pop-up's
// text. This relies on each pop-up coming before its items.
std::vector<menu_item> shortcut_menu_items()
{
    std::vector<menu_item> items;
    std::string section;
    for (std::size_t i = 0; i < program_menu_resource_item_count; ++i) {
        const menu_resource_item& item = program_menu_resource_items[i];
        if (item.menu != shortcut_menu_id)
            continue;
        if (item.kind == menu_resource_item::kind_popup && item.depth == 1)
            section = item.text;
        if (item.kind == menu_resource_item::kind_command)
            items.push_back({item.command, item.text, item.depth == 1 ? "" : section});
    }
    return items;
}

// Indexed by the integer value of shortcut_section, so the order must follow that enumeration.
const char* const section_names[] = {"None", "File", "Edit", "View", "Tools", "Figure", "Special", "Camera",
                                     "Distant Light", "Color", "Background", "Surface", "Browser", "Correction",
                                     "Backdrop", "Skin", "Motion"};

}  // namespace

// Every row must have a unique code and item id, a code that is 0 or in 2..shortcut_action_last
// and is neither the plugin nor the script-file code, and both lookups must return the row itself.
// 414 distinct codes are expected.
TEST(shortcut_action_table, every_code_and_item_id_is_listed_once_and_the_menu_holds_each_item)
{
    std::set<int32_t> codes, item_ids;
    for (std::size_t i = 0; i < shortcut_action_row_count; ++i) {
        const shortcut_action_row& row = shortcut_action_rows[i];
        EXPECT_TRUE(codes.insert(row.code).second) << "code " << row.code;
        EXPECT_TRUE(item_ids.insert(row.item_id).second) << "item " << row.item_id;
        EXPECT_TRUE(row.code == 0 || (row.code >= 2 && row.code <= shortcut_action_last)) << row.code;
        EXPECT_NE(row.code, shortcut_plugin_command);
        EXPECT_NE(row.code, shortcut_script_file);
        EXPECT_EQ(shortcut_action_of_code(row.code), &row);
        EXPECT_EQ(shortcut_action_of_item(row.item_id), &row);
    }
    EXPECT_EQ(codes.size(), 414u);

    // Each menu item is one row's, with the row's text less its section,
    // under the row's section; the placeholders and View > Figure have none.
    std::set<int32_t> in_menu;
    for (const menu_item& item : shortcut_menu_items()) {
        if (item.id == 33338 || item.id == 33339 || item.id == 33010)
            continue;
        const shortcut_action_row* row = shortcut_action_of_item(item.id);
        ASSERT_NE(row, nullptr) << item.id;
        EXPECT_TRUE(in_menu.insert(item.id).second) << item.id;
        const std::string section = section_names[static_cast<int>(row->section)];
        EXPECT_EQ(item.section, row->section == shortcut_section::none ? "" : section) << item.id;
        // Uses item_text when the row has one. Otherwise it uses the whole text for the none
        // section, or the text less its "Section : " prefix, which is section length plus 3. For
        // "Special : Render", 7 + 3 = 10 gives "Render".
        const std::string expected = row->item_text                          ? row->item_text
                                     : row->section == shortcut_section::none ? row->text
                                                                              : std::string(row->text).substr(section.size() + 3);
        EXPECT_EQ(item.text, expected) << item.id;
    }
    // A row's in_menu flag must match whether its item was found in the menu.
    for (std::size_t i = 0; i < shortcut_action_row_count; ++i)
        EXPECT_EQ(in_menu.count(shortcut_action_rows[i].item_id), shortcut_action_rows[i].in_menu ? 1u : 0u)
            << shortcut_action_rows[i].code;

    // Rows whose texts are kept as they stand.
    EXPECT_STREQ(shortcut_action_of_code(121)->text, "Figure : Unit : food");
    EXPECT_STREQ(shortcut_action_of_code(121)->item_text, "Unit : foot");
    EXPECT_STREQ(shortcut_action_of_code(160)->item_text, "Eye && Target");
    EXPECT_EQ(shortcut_action_of_item(32978)->code, 4);
    EXPECT_EQ(shortcut_action_of_item(32980)->code, 7);
    EXPECT_EQ(shortcut_action_of_code(115), nullptr);
}

// Codes without a row (0, 1, 115, 483, -5) and the plugin and script-file codes return false and
// dispatch nothing. A handled code dispatches exactly one command with the bits unchanged. Code
// 156 picks its command from the bits: 0 gives 32802, 8 gives 184, and 4 or 12 give 183, so 4 wins
// over 8.
TEST_F(shortcut_test, run_shortcut_hands_commands_on_with_the_bits_and_answers_false_without_a_row)
{
    struct {
        int32_t code;
        uint32_t bits;
        bool handled;
        uint32_t command;  // 0: none handed on
    } const cases[] = {
        {0, 0, false, 0},
        {1, 0, false, 0},
        {115, 0, false, 0},
        {483, 0, false, 0},
        {-5, 0, false, 0},
        {shortcut_plugin_command, 0, false, 0},
        {shortcut_script_file, 0, false, 0},
        {136, 0x10, true, 32844},
        {455, 0, true, 0},  // Surface : Texture : Specular 1 is command 0
        {156, 0, true, 32802},
        {156, 8, true, 184},
        {156, 4, true, 183},
        {156, 12, true, 183},
        {408, 0, true, 184},
    };
    for (const auto& c : cases) {
        dispatch_log().clear();
        EXPECT_EQ(run_shortcut(c.code, c.bits), c.handled) << c.code;
        if (!c.handled) {
            EXPECT_TRUE(dispatch_log().empty()) << c.code;
            continue;
        }
        ASSERT_EQ(dispatch_log().size(), 1u) << c.code;
        EXPECT_EQ(dispatch_log()[0].id, c.command) << c.code;
        EXPECT_EQ(dispatch_log()[0].bits, c.bits) << c.code;
    }
}

// The dispatcher logs script_mode as 3 during each action, and the caller's value (1, then 2) is
// back afterwards, whether the action returned or threw.
TEST_F(shortcut_test, the_mode_word_reads_3_during_an_action_and_its_old_value_after_also_on_a_throw)
{
    script_mode = 1;
    EXPECT_TRUE(run_shortcut(138, 0));
    ASSERT_EQ(dispatch_log().size(), 1u);
    EXPECT_EQ(dispatch_log()[0].mode, 3);
    EXPECT_EQ(script_mode, 1);
    throw_on_dispatch = true;
    script_mode = 2;
    EXPECT_THROW(run_shortcut(156, 8), zolve_error);
    EXPECT_EQ(dispatch_log()[1].mode, 3);
    EXPECT_EQ(script_mode, 2);
    // The words of the special and control rows are restored the same way.
    throw_on_dispatch = false;
    EXPECT_TRUE(run_shortcut(352, 0));  // Quick Rendering without a document: nothing
    EXPECT_EQ(script_mode, 2);
    // File : Save without a document raises the script's 414.
    ASSERT_EQ(active_figure(), nullptr);
    expect_zolve_error_in(414, "source/zolveinterface", [] { run_shortcut(5, 0); });
    EXPECT_EQ(script_mode, 2);
    // Leaves script_mode at 1, the value this test started by setting.
    script_mode = 1;
}

// The key d is bound to 156 before the window exists, yet it reads "None" afterwards, so creating
// the window resets the table to its defaults: a is Large Cursor, g is Grid, s is Snap, and every
// other key is None.
TEST_F(shortcut_test, the_window_starts_with_a_g_and_s_bound_and_x_and_z_disabled)
{
    shortcut_key_table[key_d].action = 156;
    make_window();
    char title[64] = {};
    shortcut_window->get_title(title);
    EXPECT_STREQ(title, "Shortcut");
    EXPECT_EQ(shortcut_window->client_rect().height(), 385);
    ASSERT_EQ(shortcut_window->keys.count, 52);
    for (int32_t key = 0; key < 52; ++key) {
        const std::string expected = key == key_a   ? "Figure : Large Cursor"
                                     : key == key_g ? "Figure : Grid"
                                     : key == key_s ? "Figure : Snap"
                                                    : "None";
        EXPECT_EQ(text_of_key(key), expected) << key;
        EXPECT_EQ(shortcut_window->keys[key]->id, key);
        EXPECT_EQ(shortcut_window->keys[key]->enabled, key == key_x || key == key_z ? 0 : 1) << key;
    }
    // Two columns: letters and Tab on the left; digits and F keys right of them.
    const auto& keys = shortcut_window->keys;
    EXPECT_EQ(keys[key_tab]->left, keys[key_a]->left);
    EXPECT_EQ(keys[key_tab]->top, 367);
    // The 1 key starts to the right of z's right edge, which puts it in a separate column. The
    // client width ends 2 pixels past key 50's right edge.
    EXPECT_GT(keys[key_1]->left, keys[key_z]->left + keys[key_z]->width);
    EXPECT_EQ(keys[36]->top, 157);
    EXPECT_EQ(shortcut_window->client_rect().width(), keys[50]->left + keys[50]->width + 2);
    // A click on a disabled key opens no menu.
    open_figure();
    shortcut_window->show();
    // With the menu script cleared, an empty tracking log shows that no pop-up was opened.
    clear_menu_script();
    inject_click(shortcut_window->host_window(), keys[key_x]->left + 20, keys[key_x]->top + 7);
    run_until_idle();
    EXPECT_TRUE(menu_tracking_log().empty());
}

TEST_F(shortcut_test, a_key_bound_from_the_menu_runs_its_action_with_the_bits_of_the_press)
{
    open_figure();  // tool windows show only with a document
    make_window();
    // Item 33118 binds action 156. Shift+D then dispatches 184, the same command that
    // run_shortcut(156, 8) gives.
    choose(key_d, 33118);  // Special : Render
    EXPECT_EQ(shortcut_key_table[key_d].action, 156);
    EXPECT_EQ(current_shortcut_key, key_d);
    EXPECT_EQ(text_of_key(key_d), "Special : Render");
    dispatch_log().clear();
    inject_key('D', {VK_SHIFT});
    run_until_idle();
    EXPECT_EQ(ids(), std::vector<uint32_t>{184});
    // None binds 0, and the key is not taken any more.
    choose(key_d, 32961);
    EXPECT_EQ(shortcut_key_table[key_d].action, 0);
    EXPECT_FALSE(run_shortcut_key(key_d, 0));
    // X and Z never run, nor anything while X is held.
    shortcut_key_table[key_x].action = 138;
    dispatch_log().clear();
    inject_key('X');
    inject_key('G', {'X'});
    run_until_idle();
    EXPECT_TRUE(dispatch_log().empty());
}

// After make_window the defaults hold. None's item 32961 counts as bound because most keys hold
// action 0.
TEST_F(shortcut_test, menu_items_show_checked_while_a_key_holds_their_action)
{
    make_window();
    for (auto [item, checked] : {std::pair{33114, true}, {33118, false}, {32961, true}}) {
        command_state_buffer state;
        // Accepts either a true return or a buffer marked enabled.
        EXPECT_TRUE(command_state(static_cast<uint16_t>(item), &state) || state.enabled);
        EXPECT_EQ(state.checked, checked ? 1 : 0) << item;
        EXPECT_EQ(shortcut_action_bound(item), checked);
    }
    EXPECT_FALSE(shortcut_action_bound(40027));
    EXPECT_FALSE(shortcut_menu_command(40027));
}

// Loads a test module whose exported counter reports how often its command ran. The menu item for
// the command is its command_id + 1000. Choosing that item stores the plugin action with the
// entry's id, not its command id, and pressing 1 raises the counter by one.
TEST_F(shortcut_test, a_plugin_command_bound_to_a_key_runs_by_its_id_and_a_removed_one_shows_not_found)
{
    shared_pointer_template<ktdll_class> module(new ktdll_class(file_path_class(SHORTCUT_COMMAND_MODULE), 0));
    register_plugin_module(module.get(), false);
    ASSERT_EQ(command_entries().count, 1);
    module_load_guard loaded(*module);  // the run count lives while the module stays loaded
    const plugin_entry& entry = command_entries()[0];
    auto runs = reinterpret_cast<int32_t (*)()>(module->find_export("shortcut_command_runs"));
    ASSERT_NE(runs, nullptr);
    open_figure();
    make_window();

    // The Plugin sub-menu holds the command at its id + 1000.
    CMenu* popup = shortcut_window->menu->first_popup();
    // Position 18 of the 19 items is the Plugin sub-menu.
    EXPECT_EQ(popup->GetMenuItemCount(), 19);  // Script gone, Plugin kept
    std::string text;
    popup->GetSubMenu(18)->GetMenuString(0, text, MF_BYPOSITION);
    EXPECT_EQ(text, "Plugins : Counted Command");
    EXPECT_EQ(popup->GetSubMenu(18)->GetMenuItemID(0), static_cast<UINT>(entry.command_id + 1000));
    EXPECT_EQ(popup->GetSubMenu(18)->GetMenuItemCount(), 1);

    choose(key_1, static_cast<uint32_t>(entry.command_id + 1000));
    EXPECT_EQ(shortcut_key_table[key_1].action, shortcut_plugin_command);
    EXPECT_EQ(shortcut_key_table[key_1].value, entry.id);
    EXPECT_EQ(text_of_key(key_1), "Plugins : Counted Command");
    EXPECT_TRUE(dynamic_shortcut_bound(entry.command_id));
    command_state_buffer state;
    command_state(static_cast<uint16_t>(entry.command_id + 1000), &state);
    EXPECT_EQ(state.checked, 1);

    const int32_t before = runs();
    inject_key('1');
    run_until_idle();
    EXPECT_EQ(runs(), before + 1);

    // An id no list holds: the key shows it, runs nothing, reports nothing and is taken.
    shortcut_key_table[key_1].value = entry.id + 77;
    EXPECT_EQ(text_of_key(key_1), "Plugin Not Found");
    EXPECT_TRUE(run_shortcut_key(key_1, 0));
    EXPECT_EQ(runs(), before + 1);
    EXPECT_TRUE(headless_message_box_sink::instance().shown().empty());
    EXPECT_FALSE(dynamic_shortcut_bound(entry.command_id));
}

// The only plugins registered are in the browser and custom-info lists, so the pop-up ends at
// Motion with 18 items.
TEST_F(shortcut_test, without_menu_plugins_the_plugin_submenu_is_gone)
{
    register_plugin_entry(plugin_list_kind::browsers, "Browser Only").id = 501;
    register_plugin_entry(plugin_list_kind::custom_infos, "Attribute Only").id = 502;
    make_window();
    CMenu* popup = shortcut_window->menu->first_popup();
    EXPECT_EQ(popup->GetMenuItemCount(), 18);
    std::string last;
    popup->GetMenuString(17, last, MF_BYPOSITION);
    EXPECT_EQ(last, "Motion");
    // An attribute entry can still be bound by its id, and shows checked.
    const plugin_entry& attribute = attribute_entries()[0];
    // shortcut_dynamic_menu_command binds to current_shortcut_key, set here to key 5. 60996
    // matches no entry, so it returns false.
    current_shortcut_key = 5;
    EXPECT_TRUE(shortcut_dynamic_menu_command(attribute.command_id));
    EXPECT_EQ(text_of_key(5), "Plugins : Attribute Only");
    EXPECT_TRUE(dynamic_shortcut_bound(attribute.command_id));
    EXPECT_FALSE(shortcut_dynamic_menu_command(60996));
}

TEST_F(shortcut_test, save_then_load_restores_every_binding_and_a_script_key_runs_nothing)
{
    make_window();
    // Gives each key the code of row key + 1. Key 7 then gets a plugin id, and key 8 a script file
    // whose text shows just the file name. The script-file key is not taken by run_shortcut_key,
    // unlike an unfound plugin.
    for (int32_t key = 0; key < 52; ++key)
        shortcut_key_table[key].action = static_cast<int32_t>(shortcut_action_rows[key + 1].code);
    shortcut_key_table[7] = shortcut_key_record{shortcut_plugin_command, 4242, {}};
    shortcut_key_table[8].action = shortcut_script_file;
    shortcut_key_table[8].file.path.set("C:\\scripts\\Walk.zsc");
    EXPECT_EQ(text_of_key(8), "Script : Walk.zsc");
    EXPECT_FALSE(run_shortcut_key(8, 0));
    // The table as it was before saving, to compare against after the load.
    std::vector<shortcut_key_record> saved(std::begin(shortcut_key_table), std::end(shortcut_key_table));

    const std::string path = testing::TempDir() + "keys.sct";
    // Removes a file left by an earlier run.
    std::remove(path.c_str());
    script_capture script;
    script_mode = 1;
    // Load... is made before Save...
    script_file_dialog_answer(path.c_str());
    // Save writes the table to the path answered by the scripted dialog and leaves script_mode at
    // 1.
    static_cast<push_button_class*>(shortcut_window->controls[53])->press();
    EXPECT_EQ(script_mode, 1);

    // The table is emptied so that only the load can bring the bindings back.
    for (shortcut_key_record& record : shortcut_key_table)
        record = shortcut_key_record{};
    script_file_dialog_answer(path.c_str());
    static_cast<push_button_class*>(shortcut_window->controls[52])->press();
    for (int32_t key = 0; key < 52; ++key) {
        EXPECT_EQ(shortcut_key_table[key].action, saved[key].action) << key;
        if (saved[key].action == shortcut_plugin_command) {
            EXPECT_EQ(shortcut_key_table[key].value, saved[key].value);
        }
        EXPECT_STREQ(shortcut_key_table[key].file.path.c_str(), saved[key].file.path.c_str()) << key;
    }
    const std::vector<std::string> operations = script_capture::operations();
    EXPECT_NE(std::find(operations.begin(), operations.end(), "save_shortcuts"), operations.end());
    EXPECT_NE(std::find(operations.begin(), operations.end(), "load_shortcuts"), operations.end());

    // A cancelled dialog changes nothing and leaves the mode word.
    script_file_dialog_cancel();
    // A cancelled Load dialog throws abort_error and leaves the table as it was; key 7 still holds
    // 4242.
    EXPECT_THROW(static_cast<push_button_class*>(shortcut_window->controls[52])->press(), abort_error);
    EXPECT_EQ(script_mode, 1);
    EXPECT_EQ(shortcut_key_table[7].value, 4242);
    std::remove(path.c_str());
}

// What the program cannot carry out is not offered, and a key a stored table
// still binds to it says so; Close runs the script interface's operation.
TEST_F(shortcut_test, entries_without_a_command_here_are_not_offered_and_say_so_when_run)
{
    make_window();
    CMenu* popup = shortcut_window->menu->first_popup();
    // GetMenuState returns (UINT)-1 for an item the menu does not hold.
    for (int32_t item : {33022, 33119, 33474, 32980}) {
        UINT state = popup->GetMenuState(static_cast<UINT>(item), MF_BYCOMMAND);
        EXPECT_EQ(state, static_cast<UINT>(-1)) << item;
    }
    EXPECT_NE(popup->GetMenuState(33021, MF_BYCOMMAND), static_cast<UINT>(-1));  // View : Shortcut stays

    headless_message_box_sink::instance().set_echo(false);
    // These codes are still reported as handled but dispatch nothing. The message names the row's
    // text and says "not available".
    for (int32_t code : {371, 157, 437, 7}) {
        SCOPED_TRACE(code);
        headless_message_box_sink::instance().clear();
        dispatch_log().clear();
        EXPECT_TRUE(run_shortcut(code, 0));
        EXPECT_TRUE(dispatch_log().empty());
        const std::string text = headless_message_box_sink::instance().last_text();
        EXPECT_NE(text.find(shortcut_action_of_code(code)->text), std::string::npos) << text;
        EXPECT_NE(text.find("not available"), std::string::npos) << text;
    }
    headless_message_box_sink::instance().set_echo(true);
}

// Records each command passed to the route_command hook installed below.
std::vector<int32_t>& routed_commands()
{
    static std::vector<int32_t> routed;
    return routed;
}

TEST_F(shortcut_test, file_close_starts_a_new_document)
{
    const root_service_hooks saved = installed_root_service_hooks();
    root_service_hooks hooks = saved;
    // Returns 1 for every routed command.
    hooks.route_command = [](int32_t command) {
        routed_commands().push_back(command);
        return int32_t(1);
    };
    install_root_service_hooks(hooks);
    routed_commands().clear();
    open_figure();
    // Code 4 routes a single command, 57600, through the root's services.
    EXPECT_TRUE(run_shortcut(4, 0));  // File : Close: New, with the offer to save
    EXPECT_EQ(routed_commands(), std::vector<int32_t>{57600});
    EXPECT_EQ(script_mode, 1);
    install_root_service_hooks(saved);
}

TEST_F(shortcut_test, closing_hides_the_window_and_records_it)
{
    make_window();
    script_capture script;
    // close returns false and the window object survives; the only recorded operation is
    // show_shortcut_window.
    EXPECT_FALSE(shortcut_window->close());
    EXPECT_NE(shortcut_window, nullptr);
    EXPECT_EQ(script_capture::operations(), std::vector<std::string>{"show_shortcut_window"});
}

// Next (195) adds one and Previous (194) subtracts one from the current light. Previous from light
// 1 passes 0 to the setter, which keeps light 1.
TEST_F(shortcut_test, step_rows_move_the_distant_light_by_one_and_the_setter_decides_past_the_first)
{
    // As the program installs them: the root's services, then the windows'.
    const root_service_hooks saved = installed_root_service_hooks();
    install_root_services();
    install_light_window_operations();
    build_preview_sphere_table();
    open_figure();
    create_distant_light_window();
    script_interface& script = global_script_interface();
    script.set_distant_light(1);
    ASSERT_EQ(script.get_distant_light(), 1);
    EXPECT_TRUE(run_shortcut(195, 0));  // Distant Light : Next
    EXPECT_EQ(script.get_distant_light(), 2);
    EXPECT_TRUE(run_shortcut(195, 0));
    EXPECT_EQ(script.get_distant_light(), 3);
    EXPECT_TRUE(run_shortcut(194, 0));  // Distant Light : Previous
    EXPECT_EQ(script.get_distant_light(), 2);
    // Before the first light the setter gets 0: it keeps the first.
    script.set_distant_light(1);
    EXPECT_TRUE(run_shortcut(194, 0));
    EXPECT_EQ(script.get_distant_light(), 1);
    EXPECT_EQ(script_mode, 1);
    // Puts back the saved hooks and the model seams that install_root_services and
    // install_light_window_operations replaced.
    install_root_service_hooks(saved);
    install_model_seams();
}

TEST_F(shortcut_test, control_rows_reach_the_colour_window_and_skip_it_while_it_is_missing)
{
    // Code 212 is handled even when no colour window exists.
    EXPECT_TRUE(run_shortcut(212, 0));  // Color : G without the window: nothing, still handled
    open_figure();
    create_color_window();
    ASSERT_NE(color_window, nullptr);
    color_window->show();
    run_until_idle();
    // The colour sliders take no typed digits: each opens its value dialog
    // (answered by nobody here, so cancelled).
    for (int32_t code = 211; code <= 219; ++code) {
        ASSERT_FALSE(color_window->sliders[code - 211]->accepts_typing);
        const std::size_t dialogs = modal_log().size();
        EXPECT_TRUE(run_shortcut(code, 0));
        EXPECT_EQ(modal_log().size(), dialogs + 1) << code;
    }
}
