// Push buttons, check boxes and disclosure triangles, radio columns and
// labels, pressed with injected input.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compat/CMenu.h"
#include "compat/menus.h"
#include "compat/popup_menu_tracking.h"
#include "foundation/errors.h"
#include "platform/bool_button_class.h"
#include "platform/ktmenu_class.h"
#include "platform/mouse_tracker_class.h"
#include "platform/push_button_class.h"
#include "platform/radio_button_class.h"
#include "platform/static_text_class.h"
#include "support/expect_zolve_error.h"
#include "toolkit_fixture.h"

namespace {

// Appends the name of each callback to one string, so the tests can compare the order of events in
// a single check.
struct logging_button : push_button_class {
    logging_button(window_class* window, std::string* log)
        : push_button_class(window, 0, 20, 20, 60, 0, "Press"), log(log)
    {}
    void pressed() override { *log += "pressed "; }
    void pointer_returned() override { *log += "returned "; }
    void pointer_went_out() override { *log += "out "; }
    void released() override { *log += "released "; }
    void clicked(uint32_t) override { *log += "clicked "; }
    void menu_opening() override { *log += "opening "; }
    void menu_closed() override { *log += "closed "; }
    std::string* log;
};

TEST_F(toolkit_test, a_push_button_reports_leaving_and_returning_before_the_click)
{
    struct row {
        std::initializer_list<POINT> path;
        const char* expected;
    };
    const row rows[] = {
        {{{30, 25}, {150, 25}, {40, 25}}, "pressed returned out returned released clicked "},
        {{{30, 25}, {150, 25}}, "pressed returned out released "},
    };
    std::string log;
    new logging_button(window, &log);
    for (const row& r : rows) {
        SCOPED_TRACE(r.expected);
        log.clear();
        drag(r.path);
        EXPECT_EQ(log, r.expected);
    }
}

TEST_F(toolkit_test, button_sizes_fit_their_text)
{
    // With no text and a zero size a button is 4 × 14. Static text made with an empty string is 2
    // wide and gives back a null text().
    push_button_class unlabelled(window, -1, 0, 0, 0, 0, nullptr);
    EXPECT_EQ(unlabelled.width, 4);
    EXPECT_EQ(unlabelled.height, 14);
    static_text_class empty(window, -1, 0, 0, 0, 12, "");
    EXPECT_EQ(empty.width, 2);
    EXPECT_EQ(empty.text(), nullptr);
    bool_button_class check(window, -1, 0, 0, 0, 0, "On");
    EXPECT_GT(check.width, 15);
    EXPECT_EQ(check.height, 14);
}

TEST_F(toolkit_test, a_button_menu_with_an_empty_first_popup_only_announces_itself)
{
    std::string log;
    auto* button = new logging_button(window, &log);
    auto* menu = new ktmenu_class(new CMenu);
    menu->owned = true;
    menu->menu->CreateMenu();
    CMenu popup;
    popup.CreatePopupMenu();
    // Detach hands the popup's handle to the outer menu, so the local CMenu no longer holds it.
    menu->menu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup.Detach()), "Pen");
    button->set_menu(menu);
    click(30, 25);
    // With an empty first popup the click only logs opening and tracks no menu.
    EXPECT_EQ(log, "opening ");
    EXPECT_TRUE(menu_tracking_log().empty());
    // With an item the menu is tracked above and left of the press; a
    // dismissed menu closes without error.
    menu->first_popup()->AppendMenu(MF_STRING, 40001, "Sphere");
    log.clear();
    click(30, 25);
    EXPECT_EQ(log, "opening closed ");
    ASSERT_EQ(menu_tracking_log().size(), 1u);
    EXPECT_EQ(menu_tracking_log()[0].at.x, at(20, 15).x);
    EXPECT_EQ(menu_tracking_log()[0].at.y, at(20, 15).y);
}

struct counting_bool : bool_button_class {
    using bool_button_class::bool_button_class;
    void value_changed(uint32_t modifiers) override { changes.push_back(modifiers); }
    std::vector<uint32_t> changes;
};

TEST_F(toolkit_test, a_click_clears_the_mixed_state_and_inverts_the_stored_value)
{
    auto* check = new counting_bool(window, 0, 20, 20, 80, 0, "Mixed");
    // For a stored 0 and a stored 1, a click clears mixed and inverts the value, which gives two
    // value_changed calls.
    for (uint8_t stored : {0, 1}) {
        SCOPED_TRACE(stored);
        check->set_value(stored);
        check->mixed = 1;
        click(25, 25);
        EXPECT_EQ(check->mixed, 0);
        EXPECT_EQ(check->value, stored ? 0 : 1);
    }
    EXPECT_EQ(check->changes.size(), 2u);
    // Released outside: nothing.
    drag({{25, 25}, {200, 200}});
    EXPECT_EQ(check->changes.size(), 2u);
    // Once disabled, toggle no longer reports a change.
    check->set_enabled(0);
    check->toggle();
    EXPECT_EQ(check->changes.size(), 2u);
}

struct counting_radio : radio_button_class {
    using radio_button_class::radio_button_class;
    void value_changed(uint32_t) override { ++changes; }
    int changes = 0;
};

TEST_F(toolkit_test, a_radio_column_takes_clicks_only_on_other_available_rows)
{
    auto* radio = new counting_radio(window, 0, 10, 10, 100, 0, "One|Two|Three");
    // Three rows in 42 pixels make 14 per row. With the column at y = 10, the rows cover 10–23,
    // 24–37 and 38–51.
    EXPECT_EQ(radio->height, 42);
    EXPECT_EQ(radio->item_count(), 3);
    // Only rows 0 and 1 are enabled.
    radio->enabled_items = 0b011;
    struct row {
        int32_t y;
        int32_t selected;
        int changes;
    };
    // y = 15 hits row 0, which is already selected, so nothing changes. y = 40 hits the disabled
    // row 2 and is ignored. y = 30 selects row 1 and y = 12 goes back to row 0, one change each.
    const row rows[] = {{15, 0, 0}, {40, 0, 0}, {30, 1, 1}, {12, 0, 2}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.y);
        click(20, r.y);
        EXPECT_EQ(radio->selected, r.selected);
        EXPECT_EQ(radio->changes, r.changes);
        EXPECT_EQ(active_tracker_holder::get(), nullptr);
    }
}

TEST_F(toolkit_test, a_radio_column_holds_more_than_twenty_one_items)
{
    std::string labels;
    for (int i = 0; i < 30; ++i)
        labels += (i ? "|" : "") + std::to_string(i);
    radio_button_class radio(window, -1, 0, 0, 50, 10, labels.c_str());
    ASSERT_EQ(radio.item_count(), 30);
    EXPECT_STREQ(radio.items[29], "29");
    // With 30 rows given a row height of 10, the column is 30 × 10 = 300 high.
    EXPECT_EQ(radio.height, 300);
}

TEST_F(toolkit_test, a_radio_row_height_outside_the_table_fails_when_painted)
{
    auto* radio = new radio_button_class(window, 0, 10, 10, 100, 17, "A|B");
    // A row height of 17 is accepted when the column is built, but redrawing it throws 414 from
    // cntrls.
    expect_zolve_error(414, "cntrls", 1637, [&] { radio->redraw(); });
    // The window paints it too: keep it out of the later paints.
    radio->visible = 0;
}

}  // namespace
