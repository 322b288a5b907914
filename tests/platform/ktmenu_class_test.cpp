// The program's own menus: loading, states from the command state, items
// appended in columns, removal by command.

#include "platform/ktmenu_class.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "compat/CMenu.h"
#include "compat/menus.h"
#include "foundation/preference_values.h"
#include "platform/command_state_buffer.h"
#include "support/expect_zolve_error.h"

namespace {

struct ktmenu_test : ::testing::Test {
    void TearDown() override { menu_command_state.install(nullptr); }

    // A menu whose first pop-up holds the commands given.
    static void fill(ktmenu_class& menu, std::initializer_list<int32_t> ids)
    {
        menu.menu = new CMenu;
        menu.owned = true;
        menu.menu->CreateMenu();
        CMenu popup;
        popup.CreatePopupMenu();
        for (int32_t id : ids)
            popup.AppendMenu(MF_STRING, static_cast<UINT_PTR>(id), ("item " + std::to_string(id)).c_str());
        menu.menu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup.Detach()), "popup");
    }
    static UINT state_at(const ktmenu_class& menu, int32_t position)
    {
        return GetMenuState(menu.menu->GetSubMenu(0)->GetSafeHmenu(), static_cast<UINT>(position), MF_BYPOSITION);
    }
};

TEST_F(ktmenu_test, loads_a_resource_and_refuses_a_missing_one)
{
    int32_t live = ktmenu_class::live_count();
    {
        ktmenu_class menu;
        menu.load(166);
        EXPECT_EQ(ktmenu_class::live_count(), live + 1);
        EXPECT_EQ(menu.command_at(0), 57635);
        char text[256];
        menu.item_text(0, text);
        EXPECT_STREQ(text, "Cu&t\tCtrl+X");
        EXPECT_EQ(menu.find_command(32940), menu.item_count() - 1);
        EXPECT_EQ(menu.find_command(1), -1);
        expect_zolve_error(414, "ktmenu 77", [&] { menu.load(4242); });
        EXPECT_EQ(menu.resource_id, 166);  // the loaded menu stays
    }
    EXPECT_EQ(ktmenu_class::live_count(), live);

    ktmenu_class empty;
    char text[256] = "x";
    empty.item_text(0, text);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(empty.item_count(), 0);
}

TEST_F(ktmenu_test, states_follow_the_command_state_both_ways)
{
    static bool allow = false;
    menu_command_state.install(+[](uint16_t id, command_state_buffer* state) {
        state->enabled = id == 2 || allow;
        state->checked = id == 3 && !allow;
        if (id == 1)
            std::strcpy(state->text, "Renamed");
        return true;
    });
    ktmenu_class menu;
    fill(menu, {1, 2, 3});
    allow = false;
    menu.update_states();
    EXPECT_TRUE(state_at(menu, 0) & MF_GRAYED);
    EXPECT_FALSE(state_at(menu, 1) & MF_GRAYED);
    EXPECT_TRUE(state_at(menu, 2) & MF_CHECKED);
    char text[256];
    menu.item_text(0, text);
    EXPECT_STREQ(text, "Renamed");

    // Greyed and checked before, the items come back when their state does.
    allow = true;
    menu.update_states();
    EXPECT_FALSE(state_at(menu, 0) & MF_GRAYED);
    EXPECT_FALSE(state_at(menu, 2) & MF_CHECKED);
}

TEST_F(ktmenu_test, appended_items_break_into_columns_only_when_the_preference_allows)
{
    for (uint8_t breaks : {uint8_t{0}, uint8_t{1}}) {
        SCOPED_TRACE(int(breaks));
        preference_values.menu_column_break = breaks;
        ktmenu_class menu;
        fill(menu, {1});
        menu.begin_append();
        EXPECT_EQ(menu.column_count, 1);
        menu.items_per_column = 2;
        menu.append_item(10, "ten", false, 0);
        menu.append_item(11, "eleven", true, 2);  // separator first, then the item
        EXPECT_EQ(menu.item_count(), 4);
        EXPECT_EQ(menu.command_at(3), 11);
        char text[256];
        menu.item_text(3, text);
        EXPECT_STREQ(text, "    eleven");
        EXPECT_EQ((state_at(menu, 3) & MF_MENUBREAK) != 0, breaks == 1);
        EXPECT_EQ(menu.column_count, breaks ? 1 : 3);

        menu.truncate(1);
        EXPECT_EQ(menu.item_count(), 1);
    }
    preference_values.menu_column_break = 1;
}

TEST_F(ktmenu_test, the_script_item_goes_from_every_popup)
{
    CMenu main;
    main.LoadMenu(128);
    ktmenu_class wrapped(&main);
    wrapped.remove_command(57600);  // by command, though New is in a pop-up
    EXPECT_EQ(main.GetMenuState(57600, MF_BYCOMMAND), static_cast<UINT>(-1));
    ASSERT_NE(main.GetMenuState(32947, MF_BYCOMMAND), static_cast<UINT>(-1));
    remove_script_menu_item(&main);
    EXPECT_EQ(main.GetMenuState(32947, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_NE(main.GetMenuState(33376, MF_BYCOMMAND), static_cast<UINT>(-1));  // Skin, after it, stays
}

}  // namespace
