// The plug-ins' entries in the running program's menu bar, and the bar's tidying.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compat/CMenu.h"
#include "compat/CWnd.h"
#include "compat/menus.h"
#include "compat/popup_menu_tracking.h"
#include "compat/message_loop.h"
#include "compat/automation.h"
#include "platform/program_state.h"
#include "plugins/plugin_menu_entries.h"
#include "plugins/plugin_registry.h"
#include "plugins/plugin_runners.h"
#include "shell_test_support.h"

namespace {

// Every test here starts the program itself, so SetUp and TearDown both empty the plug-in lists
// and the run log. That way entries appended by one test, or log lines it caused, never reach the
// next test's start or checks.
class plugin_menu_bar : public started_program {
protected:
    void SetUp() override
    {
        started_program::SetUp();
        // Emptied after the base set-up and before any add(), so the lists hold only the entries
        // the test itself appends.
        clear_plugin_registries();
        clear_plugin_run_log();
    }
    void TearDown() override
    {
        // Cleared again once the base teardown has run, so no entry or log line outlives this
        // test.
        started_program::TearDown();
        clear_plugin_registries();
        clear_plugin_run_log();
    }

    // Appends one entry of the given kind with that command id and name. flags[0] is 1 in each
    // entry made this way, and every other field keeps its default value.
    static void add(plugin_list_kind kind, int32_t id, const char* name)
    {
        plugin_entry entry;
        entry.command_id = id;
        entry.name = name;
        entry.flags[0] = 1;
        plugin_list(kind).append(entry);
    }

    // Asks the main frame for its menu on each call rather than keeping a pointer, so it always
    // reads the bar as it is now.
    CMenu* bar() const { return application->m_pMainWnd->GetMenu(); }

    // Collects the text of each top-level item in position order, & markers included, so the first
    // entry is "&File".
    std::vector<std::string> bar_titles() const
    {
        std::vector<std::string> titles;
        for (int i = 0; i < bar()->GetMenuItemCount(); ++i) {
            std::string text;
            bar()->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
            titles.push_back(text);
        }
        return titles;
    }

    // Position is zero-based. The tests usually count it back from GetMenuItemCount(), for
    // instance 10 items and from_end 2 give position 8, the second to last.
    static std::string item_text(CMenu* menu, int position)
    {
        std::string text;
        menu->GetMenuString(static_cast<UINT>(position), text, MF_BYPOSITION);
        return text;
    }
};

}  // namespace

TEST_F(plugin_menu_bar, without_plug_in_commands_the_bar_has_no_scripts_and_no_plugins_menu)
{
    ASSERT_TRUE(start());
    EXPECT_EQ(bar_titles(),
              (std::vector<std::string>{"&File", "&Edit", "&View", "&Tools", "Fi&gure", "&Special", "&Help"}));
    // GetMenuState answers (UINT)-1 when it finds no item with that id, so none of these four
    // commands may be on the bar.
    for (UINT id : {32926u, 33386u, 33368u, 32947u}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(bar()->GetMenuState(id, MF_BYCOMMAND), static_cast<UINT>(-1));
    }
    // Special: no separator after "Image Size...", and Custom Info. without its placeholder.
    CMenu* special = bar()->GetSubMenu(5);
    // Positions 3 and 4 are next to each other, so no separator lies between Image Size... and
    // Object Info...
    EXPECT_EQ(item_text(special, 3), "Image Si&ze...");
    EXPECT_EQ(item_text(special, 4), "O&bject Info...\tCtrl+I");
    // Position 5 is still a pop-up when no custom-info entry exists, only with no items in it.
    ASSERT_NE(special->GetSubMenu(5), nullptr);
    EXPECT_EQ(special->GetSubMenu(5)->GetMenuItemCount(), 0);
}

TEST_F(plugin_menu_bar, entries_end_their_menus_and_run_when_chosen)
{
    // One entry in each of the six lists, with ids four apart from 60004 to 60024.
    add(plugin_list_kind::importers, 60004, "Wavefront...");
    add(plugin_list_kind::exporters, 60008, "Stereo...");
    add(plugin_list_kind::creators, 60012, "Star");
    add(plugin_list_kind::modifiers, 60016, "Twist");
    add(plugin_list_kind::custom_infos, 60020, "Notes");
    add(plugin_list_kind::plugin_commands, 60024, "Tidy Up");
    ASSERT_TRUE(start());
    // The Plugins menu, which the first test shows is absent, now sits between Special and Help
    // because the plugin_commands list holds an entry.
    EXPECT_EQ(bar_titles(), (std::vector<std::string>{"&File", "&Edit", "&View", "&Tools", "Fi&gure", "&Special",
                                                      "&Plugins", "&Help"}));
    // Start-up registers the built-in importer and exporters after them.
    struct entry_case {
        CMenu* menu;
        const char* entry;
        int32_t from_end;
    };
    CMenu* file = bar()->GetSubMenu(0);
    CMenu* tools = bar()->GetSubMenu(3);
    // from_end counts back from the last item. Wavefront... at 2 sits just before the built-in
    // EPSF at 1, and Stereo... at 4 has three items after it, the last being Animation Master.
    // Tools pop-ups 0 and 6 take creators and modifiers, and Special's pop-up 5 takes custom
    // infos.
    const entry_case cases[] = {
        {file->GetSubMenu(5), "Wavefront...", 2}, {file->GetSubMenu(5), "EPSF", 1},
        {file->GetSubMenu(6), "Stereo...", 4},    {file->GetSubMenu(6), "Animation Master", 1},
        {tools->GetSubMenu(0), "Star", 1},        {tools->GetSubMenu(6), "Twist", 1},
        {bar()->GetSubMenu(5)->GetSubMenu(5), "Notes", 1}, {bar()->GetSubMenu(6), "Tidy Up", 1},
    };
    for (const entry_case& c : cases) {
        SCOPED_TRACE(c.entry);
        ASSERT_NE(c.menu, nullptr);
        EXPECT_EQ(item_text(c.menu, c.menu->GetMenuItemCount() - c.from_end), c.entry);
    }
    // The Plugins menu holds the one command and nothing else.
    EXPECT_EQ(bar()->GetSubMenu(6)->GetMenuItemCount(), 1);

    // Chosen through the bar: File > Import's entry, then the Plugins menu's.
    const HWND frame = application->m_pMainWnd->GetSafeHwnd();
    // Each choice is queued before the bar pop-up at that position (0 is File, 6 is Plugins) is
    // tracked. The tracked menu must hand the same id back, and run_until_idle lets the command be
    // handled before the log is read.
    push_menu_choice(60004);
    EXPECT_EQ(track_menu_bar(frame, 0), 60004u);
    run_until_idle();
    push_menu_choice(60024);
    EXPECT_EQ(track_menu_bar(frame, 6), 60024u);
    run_until_idle();
    EXPECT_EQ(plugin_run_log(), (std::vector<std::string>{"importer 0", "plugin_command 0 0"}));
    // Ids 60005 to 60007 reach the importer too; 60000 reaches nothing.
    clear_plugin_run_log();
    // Sent as plain commands, without a menu. 60007 is the last of the four ids counted from the
    // importer's 60004, while 60000 lies below every list's ids and adds no log line.
    command(60007);
    command(60000);
    EXPECT_EQ(plugin_run_log(), std::vector<std::string>{"importer 0"});
}

TEST_F(plugin_menu_bar, the_bar_is_filled_once_and_not_for_an_embedded_start)
{
    add(plugin_list_kind::importers, 60004, "Wavefront...");
    ASSERT_TRUE(start());
    EXPECT_TRUE(program_state.plugin_menu_entries_added);
    // A second call with the flag already set must not append the entries again.
    add_plugin_menu_entries();
    // Three from the end should be Text..., followed by Wavefront... and EPSF. A second copy of
    // the entries would push Text... three places further back.
    CMenu* import = bar()->GetSubMenu(0)->GetSubMenu(5);
    // Its own items, the test's importer and the built-in EPSF: no second copy.
    EXPECT_EQ(item_text(import, import->GetMenuItemCount() - 3), "&Text...");
    stop();

    // Zeroing program_state clears the flag, so the false read after the embedded start cannot be
    // left over from the first run.
    program_state = program_state_bytes{};
    ASSERT_TRUE(start({"-Embedding"}));
    EXPECT_FALSE(program_state.plugin_menu_entries_added);
}
