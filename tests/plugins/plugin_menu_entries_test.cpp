// The plug-ins' entries in the pop-up menus, and run-time ids mapped back to
// their entries.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compat/CMenu.h"
#include "compat/menus.h"
#include "interfaces/unknown_interface.h"
#include "platform/ktmenu_class.h"
#include "platform/plugin_menu_items.h"
#include "plugins/plugin_menu_entries.h"
#include "plugins/plugin_registry.h"
#include "plugins/plugin_runners.h"
#include "support/expect_zolve_error.h"

namespace {

// Fixture that empties the plug-in registries and the run log before and after each test, so
// entries added by one test never reach the next. TearDown also installs a null hook into
// append_plugin_menu_items, undoing any install_plugin_menu_seams call.
class plugin_menus : public ::testing::Test {
protected:
    void SetUp() override
    {
        clear_plugin_registries();
        clear_plugin_run_log();
    }
    void TearDown() override
    {
        clear_plugin_registries();
        clear_plugin_run_log();
        append_plugin_menu_items.install(nullptr);
    }

    // Appends one entry to the chosen list. flags[0] is 1 for shown and 0 for hidden, and the
    // tests expect hidden custom-information entries to stay out of the pop-ups while still being
    // reachable by id.
    static void add(plugin_list_kind kind, int32_t id, const char* name, bool shown = true)
    {
        plugin_entry entry;
        entry.command_id = id;
        entry.name = name;
        entry.flags[0] = shown ? 1 : 0;
        plugin_list(kind).append(entry);
    }

    static std::vector<std::string> run(uint16_t id, int32_t bits = 0)
    {
        // The log is cleared first, so the result holds only what this one dispatch ran; an empty
        // vector means no entry answered the id.
        clear_plugin_run_log();
        run_plugin_command(id, bits);
        return plugin_run_log();
    }
};

// "text:id" of every item of a menu, pop-ups as "text>".
std::vector<std::string> items_of(CMenu* menu)
{
    // The separator state is tested before the id, so a separator is written as "-" whatever its
    // id is. An id of -1 is taken as a pop-up and shown as "text>"; any other item is shown as
    // "text:id".
    std::vector<std::string> items;
    for (int i = 0; i < menu->GetMenuItemCount(); ++i) {
        std::string text;
        menu->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        const UINT id = menu->GetMenuItemID(i);
        if (menu->GetMenuState(static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR)
            items.push_back("-");
        else if (id == static_cast<UINT>(-1))
            items.push_back(text + ">");
        else
            items.push_back(text + ":" + std::to_string(id));
    }
    return items;
}

std::string last_item(CMenu* menu)
{
    std::vector<std::string> items = items_of(menu);
    // An empty menu gives "", so a comparison fails plainly instead of calling back() on an empty
    // vector.
    return items.empty() ? "" : items.back();
}

}  // namespace

// The entries sit four ids apart, and any id from an entry's id up to id+3 reaches it: 60007 runs
// the importer at 60004. 60003 lies below the first entry and 60024 lies past the last one at
// 60020, so neither runs anything.
TEST_F(plugin_menus, an_id_reaches_the_entry_whatever_its_two_low_bits)
{
    add(plugin_list_kind::importers, 60004, "Importer");
    add(plugin_list_kind::custom_infos, 60008, "Info", false);
    add(plugin_list_kind::exporters, 60012, "Exporter");
    add(plugin_list_kind::plugin_commands, 60016, "Command");
    add(plugin_list_kind::image_windows, 60020, "Image window");
    struct id_case {
        uint16_t id;
        int32_t bits;
        std::vector<std::string> runs;
    };
    // Each case gives the id dispatched, the bits passed along and the log lines expected. For
    // custom information, the log also shows the bits and the id's offset from the entry: 60011 −
    // 60008 = 3 gives "custom_info 0 16 3".
    const id_case cases[] = {
        {60000, 0, {}},
        {60003, 8, {}},
        {60004, 0, {"importer 0"}},
        {60007, 4, {"importer 0"}},
        // A custom-information entry not shown in menus is still reached.
        {60008, 4, {"custom_info 0 4 0"}},
        {60009, 4, {"custom_info 0 4 1"}},
        {60010, 0, {"custom_info 0 0 2"}},
        {60011, 16, {"custom_info 0 16 3"}},
        {60013, 0, {"exporter 0"}},
        {60018, 9, {"plugin_command 0 9"}},
        {60020, 1, {"image_window 0 1"}},
        {60024, 0, {}},
        {60999, 0, {}},
    };
    for (const id_case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(run(c.id, c.bits), c.runs);
    }
}

// The id 60104 is in both modifiers and browsers, and the modifier is expected to win. 60105
// reaches it through its low bits, and it is logged as index 1, its place within modifiers. At
// 60108 the exporter is expected before the creator.
TEST_F(plugin_menus, the_first_list_in_lookup_order_wins_and_indexes_count_in_the_list)
{
    add(plugin_list_kind::modifiers, 60100, "M0");
    add(plugin_list_kind::modifiers, 60104, "M1");
    add(plugin_list_kind::browsers, 60104, "B0");
    add(plugin_list_kind::exporters, 60108, "E0");
    add(plugin_list_kind::creators, 60108, "C0");
    EXPECT_EQ(run(60105, 2), std::vector<std::string>{"modifier 1 2"});
    EXPECT_EQ(run(60108, 2), std::vector<std::string>{"exporter 0"});
}

TEST_F(plugin_menus, the_modelling_window_pop_up_gets_creators_modifiers_and_shown_custom_info)
{
    add(plugin_list_kind::creators, 60004, "Star");
    add(plugin_list_kind::modifiers, 60008, "Twist");
    add(plugin_list_kind::custom_infos, 60012, "Shown");
    add(plugin_list_kind::custom_infos, 60016, "Hidden", false);
    add(plugin_list_kind::figure_popups, 60020, "Extra");
    // The two append calls together must add exactly one item to the top-level menu.
    ktmenu_class menu;
    menu.load(165);
    const int before = menu.item_count();
    menu.begin_append();
    append_figure_popup_entries(&menu);
    add_figure_popup_plugin_entries(&menu);
    CMenu* popup = menu.first_popup();
    EXPECT_EQ(menu.item_count(), before + 1);
    EXPECT_EQ(last_item(popup), "Extra:60020");
    // Creators are expected at the end of sub-menu 0 and modifiers at the end of sub-menu 6, while
    // figure pop-up entries go at the end of the pop-up itself.
    EXPECT_EQ(last_item(popup->GetSubMenu(0)), "Star:60004");
    EXPECT_EQ(last_item(popup->GetSubMenu(6)), "Twist:60008");
    // The placeholder separator went.
    EXPECT_EQ(items_of(popup->GetSubMenu(11)), std::vector<std::string>{"Shown:60012"});
}

// The two calls are made in the opposite order from the modelling-window test. Shown
// custom-information entries must fill sub-menu 8 in list order, skipping the hidden one, and
// browser entries must end the pop-up.
TEST_F(plugin_menus, the_browser_pop_up_gets_the_shown_custom_info_entries)
{
    add(plugin_list_kind::custom_infos, 60004, "A");
    add(plugin_list_kind::custom_infos, 60008, "Hidden", false);
    add(plugin_list_kind::custom_infos, 60012, "B");
    add(plugin_list_kind::browsers, 60016, "Browse");
    ktmenu_class menu;
    menu.load(166);
    menu.begin_append();
    add_browser_popup_plugin_entries(&menu);
    append_browser_entries(&menu);
    CMenu* popup = menu.first_popup();
    EXPECT_EQ(items_of(popup->GetSubMenu(8)), (std::vector<std::string>{"A:60004", "B:60012"}));
    EXPECT_EQ(last_item(popup), "Browse:60016");
}

// Once install_plugin_menu_seams has run, append_plugin_menu_items must append each kind's list to
// the end of the first pop-up of a fresh image-box menu.
TEST_F(plugin_menus, the_toolkit_menus_take_their_lists_through_the_seam)
{
    add(plugin_list_kind::image_boxes, 60004, "Sharpen");
    add(plugin_list_kind::creators, 60008, "Star");
    add(plugin_list_kind::modifiers, 60012, "Twist");
    install_plugin_menu_seams();
    struct seam_case {
        plugin_item_kind kind;
        const char* last;
    };
    const seam_case cases[] = {
        {plugin_image_boxes, "Sharpen:60004"},
        {plugin_creators, "Star:60008"},
        {plugin_modifiers, "Twist:60012"},
    };
    for (const seam_case& c : cases) {
        SCOPED_TRACE(c.last);
        ktmenu_class menu;
        menu.load(image_box_menu_id);
        menu.begin_append();
        append_plugin_menu_items(&menu, c.kind);
        EXPECT_EQ(last_item(menu.first_popup()), c.last);
    }
}

// A menu lacking the expected pop-ups must make both fillers throw zolve_error.
// fill_main_menu(nullptr) is expected to raise error 414 from "ktresources" at 794.
TEST_F(plugin_menus, a_menu_without_the_pop_ups_is_refused)
{
    ktmenu_class image_box_menu;
    image_box_menu.load(image_box_menu_id);
    EXPECT_THROW(add_figure_popup_plugin_entries(&image_box_menu), zolve_error);
    EXPECT_THROW(add_browser_popup_plugin_entries(&image_box_menu), zolve_error);
    // The main menu's steps name their line.
    expect_zolve_error(414, "ktresources", 794, [] { fill_main_menu(nullptr); });
}

// The count starts at 1 through AddRef. set_component raises it to 2 and the copy raises it to 3,
// while the module pointer is shared with count 2. Appending to a list makes 4, clearing the
// registries drops it to 3, and leaving the scope releases both entries, back to 1.
TEST_F(plugin_menus, copies_of_an_entry_share_the_module_and_reference_the_component)
{
    struct counted_component : unknown_interface {
    } component;
    component.AddRef();
    {
        plugin_entry entry;
        entry.module = new ktdll_class("module", plugin_entry_points{});
        entry.set_component(&component);
        EXPECT_EQ(component.reference_count(), 2);
        plugin_entry copy(entry);
        EXPECT_EQ(component.reference_count(), 3);
        EXPECT_EQ(copy.module.get(), entry.module.get());
        EXPECT_EQ(entry.module->reference_count, 2);
        plugin_list(plugin_list_kind::creators).append(copy);
        EXPECT_EQ(component.reference_count(), 4);
        clear_plugin_registries();
        EXPECT_EQ(component.reference_count(), 3);
    }
    EXPECT_EQ(component.reference_count(), 1);
}
