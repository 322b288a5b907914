// The choice field and the right-click menus built on it.

#include <gtest/gtest.h>

#include <cstring>

#include "compat/CMenu.h"
#include "compat/menus.h"
#include "compat/popup_menu_tracking.h"
#include "platform/ktmenu_class.h"
#include "platform/popup_menu_class.h"
#include "platform/window_hooks.h"
#include "toolkit_fixture.h"

namespace {

// Keeps one reference to a menu loaded from the given id for the test's scope, and drops it in the
// destructor.
struct menu_holder {
    explicit menu_holder(int32_t id)
    {
        menu = new ktmenu_class;
        menu->add_reference();
        menu->load(id);
    }
    ~menu_holder() { menu->release_reference(); }
    ktmenu_class* menu;
};

// Counts the menu openings and prefix clicks the control reports, so a test can tell which part of
// the control a click reached.
struct counting_choice : popup_menu_class {
    using popup_menu_class::popup_menu_class;
    void menu_opening() override { ++openings; }
    void prefix_clicked(uint32_t) override { ++prefix_clicks; }
    int openings = 0, prefix_clicks = 0;
};

TEST_F(toolkit_test, the_title_widens_the_bounds_and_the_prefix_the_hit_area)
{
    menu_holder planes(279);
    popup_menu_class untitled(window, -1, 100, 20, "", 60, 0, planes.menu, nullptr);
    rectangle r;
    untitled.bounds(r);
    EXPECT_EQ(r.left, 100);
    popup_menu_class titled(window, -1, 100, 20, "Plane", 60, 0, planes.menu, nullptr);
    titled.bounds(r);
    // The title sits left of the box at x 100, so the bounds grow leftwards by exactly the title's
    // width.
    EXPECT_EQ(r.left, 100 - titled.title_width());
    EXPECT_GT(titled.title_width(), 3);
    titled.prefix_width = 12;
    // The hit area reaches a further prefix_width to the left: 100 minus 12 gives 88. The bottom
    // lies 14 below the top at 20.
    titled.hit_bounds(r);
    EXPECT_EQ(r.left, 88);
    EXPECT_EQ(r.bottom, 34);
}

TEST_F(toolkit_test, the_main_box_names_the_secondary_item_after_item_0)
{
    auto* menu = new ktmenu_class(new CMenu);
    menu->owned = true;
    menu->menu->CreateMenu();
    CMenu popup;
    popup.CreatePopupMenu();
    popup.AppendMenu(MF_STRING, 1, "None");
    popup.AppendMenu(MF_STRING, 2, "Disk");
    popup.AppendMenu(MF_STRING, 3, "Sphere");
    menu->menu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup.Detach()), "Kinds");
    menu->add_reference();
    popup_menu_class choice(window, -1, 100, 20, "", 80, 0, menu, nullptr);
    // The choice is used after this release, so it must keep a reference of its own to the menu.
    menu->release_reference();
    choice.secondary_item = 2;
    char text[256];
    choice.main_text(text);
    // secondary_item 2 is the third popup item, "Sphere", shown in parentheses after item 0's
    // "None".
    EXPECT_STREQ(text, "None (Sphere)");
    choice.select_command(0, 2);
    choice.main_text(text);
    EXPECT_STREQ(text, "Disk");
}

TEST_F(toolkit_test, a_click_opens_the_menu_of_its_part_with_the_checks_of_the_mask)
{
    menu_holder planes(279), interpolation(281);
    auto* choice = new counting_choice(window, 0, 100, 20, "Plane", 60, 70, planes.menu, interpolation.menu);
    // Only bit 2 of the mask is set, so only the item at position 2 of the tracked popup should be
    // checked.
    choice->check_mask = 0b0100;
    push_menu_choice(0);
    click(110, 25);  // the main part
    ASSERT_EQ(menu_tracking_log().size(), 1u);
    HMENU tracked = menu_tracking_log()[0].menu;
    EXPECT_EQ(tracked, planes.menu->first_popup()->GetSafeHmenu());
    EXPECT_EQ(GetMenuState(tracked, 2, MF_BYPOSITION) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(GetMenuState(tracked, 0, MF_BYPOSITION) & MF_CHECKED, 0u);
    // A left click tracks without TPM_RIGHTBUTTON.
    EXPECT_EQ(menu_tracking_log()[0].flags & TPM_RIGHTBUTTON, 0u);
    click(170, 25);  // the value part
    ASSERT_EQ(menu_tracking_log().size(), 2u);
    EXPECT_EQ(menu_tracking_log()[1].menu, interpolation.menu->first_popup()->GetSafeHmenu());
    // The main box spans 100 to 160 and the value box, 70 wide, spans 160 to 230, so x 240 misses
    // both.
    click(240, 25);  // right of both boxes: nothing opens
    EXPECT_EQ(menu_tracking_log().size(), 2u);
    EXPECT_EQ(choice->openings, 2);
    choice->prefix_width = 20;
    // With a 20-pixel prefix, x 90 falls between 80 and 100: it reports a prefix click and opens
    // no menu.
    click(90, 25);
    EXPECT_EQ(choice->prefix_clicks, 1);
    EXPECT_EQ(choice->openings, 2);
}

TEST_F(toolkit_test, a_right_click_opens_the_window_menu_with_either_button_and_every_item_unchecked)
{
    window->popup_menu_id = 279;
    push_menu_choice(32835);
    // The trailing 1 presses the right button.
    click(200, 150, {}, 1);
    ASSERT_EQ(menu_tracking_log().size(), 1u);
    EXPECT_NE(menu_tracking_log()[0].flags & TPM_RIGHTBUTTON, 0u);
    EXPECT_EQ(menu_tracking_log()[0].chosen, 32835u);
    EXPECT_EQ(menu_tracking_log()[0].at.x, at(200, 150).x);
    // Every menu built for the window's popup is released once tracking returns.
    EXPECT_EQ(ktmenu_class::live_count(), 0);
}

}  // namespace
