// The parameter dialog of a plug-in built apart (props_probe.so): its rows by
// property type, the values written back on OK, Reset and Default, the
// remembered record 95, and its layout.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "compat/automation.h"
#include "compat/choose_colour.h"
#include "compat/gdi/gdi_types.h"
#include "compat/controls/button.h"
#include "compat/controls/combo_box.h"
#include "compat/dialogs/dialog_units.h"
#include "compat/message_box.h"
#include "compat/message_loop.h"
#include "compat/modal_loop.h"
#include "compat/window_attributes.h"
#include "compat/window_placement.h"
#include "compat/window_tree.h"
#include "files/chunk_reader.h"
#include "files/dialog_value_list.h"
#include "files/dialog_value_records.h"
#include "foundation/memory_stream_class.h"
#include "foundation/string_table.h"
#include "interfaces/plugin_interface.h"
#include "plugins/ktplugin_dialog_class.h"
#include "plugins/plugin_dialog_runner.h"
#include "plugins_so/props_probe_report.h"
#include "support/expect_zolve_error.h"
#include "support/loaded_module.h"

namespace {

// Writes a picture of the dialog to the folder named by ZOLVE_PNG_DIR, as name plus ".png", only
// when that variable is set and not empty; otherwise nothing happens, so the tests behave the same
// without it.
void save_for_a_look(HWND dialog, const char* name)
{
    if (const char* folder = std::getenv("ZOLVE_PNG_DIR"); folder && *folder)
        save_png((std::string(folder) + "/" + name + ".png").c_str(), window_pixels(dialog, true));
}

// Finds the dialog object behind a handle; the tests call it only from inside a scripted step,
// while the window exists, and the handle must belong to a ktplugin_dialog_class.
ktplugin_dialog_class& shown(HWND dialog)
{
    return *dynamic_cast<ktplugin_dialog_class*>(CWnd::FromHandlePermanent(dialog));
}

// Sends the same WM_COMMAND, with BN_CLICKED and the control's handle, that a real click would;
// SendMessageA returns only after the dialog has handled it, so its effects can be checked on the
// next line.
void press(HWND dialog, int id)
{
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Sets the text of the row's value control; part picks one control of a row that has several, such
// as 0 to 2 for the three fields of a vec3 row.
void type_into(HWND dialog, int32_t index, const char* text, int part = 0)
{
    SetWindowTextA(plugin_dialog_value_control(dialog, index, part), text);
}

std::string text_of(HWND dialog, int32_t index, int part = 0)
{
    char text[256] = {};
    GetWindowTextA(plugin_dialog_value_control(dialog, index, part), text, sizeof text);
    return text;
}

// Sets only the first value slot and the unit; tests fill other slots, texts or defaults
// afterwards on the vector element.
props_probe_property row(int32_t type, const char* name, int32_t id, double value = 0, const char* unit = nullptr)
{
    props_probe_property p;
    p.type = type;
    p.name = name;
    p.id = id;
    p.value[0] = value;
    p.unit = unit;
    return p;
}

// The probe module is loaded per test; set builds a component from setup, while value and text
// read back what the component holds for a row index and value slot.
struct plugin_dialog_test : ::testing::Test {
    loaded_module module{PROPS_PROBE_MODULE};
    props_probe_set_function set = module.find<props_probe_set_function>("props_probe_set");
    props_probe_value_function value = module.find<props_probe_value_function>("props_probe_value");
    props_probe_text_function text = module.find<props_probe_text_function>("props_probe_text");
    std::vector<props_probe_property> rows;
    props_probe_setup setup;

    // Emptying the remembered records and the modal script before and after each test means a
    // record kept under a key in one test is never restored in another.
    void SetUp() override
    {
        reset_automation();
        load_string_table();
        dialog_value_store.clear();
        clear_modal_script();
    }
    void TearDown() override
    {
        dialog_value_store.clear();
        clear_modal_script();
        reset_automation();
    }
    // Points setup at rows' storage on every call, because assigning or growing the vector can
    // move its elements; rows must be final before this is called.
    plugin_interface& component()
    {
        setup.properties = rows.data();
        setup.count = static_cast<int32_t>(rows.size());
        return *set(&setup);
    }
    // Runs the dialog with a scripted step that ends it.
    bool run(std::function<int(HWND)> step, bool skip = false)
    {
        plugin_interface& plugin = component();
        push_modal_step(std::move(step));
        // The step either returns an end code such as IDCANCEL or presses a button itself and
        // returns -1, as the tests here do.
        return run_plugin_dialog(plugin, skip, '/');
    }
};

}  // namespace

TEST_F(plugin_dialog_test, each_property_type_builds_its_item_class_and_type_12_is_refused)
{
    // Each type from 1 to 11 gets one row with the type as its id; type 2 gets a name with choices
    // and type 3 a unit.
    for (int32_t type : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})
        rows.push_back(row(type, type == 2 ? "Mode/Fast/Fine" : "Row", type, 0.5, type == 3 ? "mm" : nullptr));
    std::vector<std::string> classes;
    run([&](HWND dialog) {
        save_for_a_look(dialog, "plugin_dialog_all_types");
        // typeid on the dereferenced item gives its dynamic class, so each entry names the
        // concrete item class built for that row.
        for (auto& item : shown(dialog).items)
            classes.push_back(typeid(*item).name());
        return static_cast<int>(IDCANCEL);
    });
    // Types 9 and 10 become a group's begin and end, and type 11 builds the same string item as
    // type 7.
    const std::vector<std::string> expected = {
        typeid(bool_item_class).name(),        typeid(selection_item_class).name(),
        typeid(int_item_class).name(),         typeid(float_item_class).name(),
        typeid(vec3_item_class).name(),        typeid(rgb_item_class).name(),
        typeid(string_item_class).name(),      typeid(double_item_class).name(),
        typeid(group_begin_item_class).name(), typeid(group_end_item_class).name(),
        typeid(string_item_class).name()};
    EXPECT_EQ(classes, expected);

    // Type 12 is one above the highest type the loop uses; the run must fail with this text and
    // leave no record.
    rows = {row(1, "On", 1), row(12, "Odd", 2)};
    plugin_interface& plugin = component();
    expect_zolve_error(414, "plugin", 661, [&] { run_plugin_dialog(plugin, false, '/'); },
                       "get_property_type() returned an invalid value.");
    EXPECT_EQ(dialog_value_store.count(), 0);
}

TEST_F(plugin_dialog_test, ok_writes_the_edited_values_back_and_remembers_them_by_key)
{
    rows = {row(1, "Shadows", 10), row(2, "Mode/Fast/Fine", 11), row(3, "Count", 12, 4, "times"),
            row(4, "Scale", 13, 1.5), row(5, "Offset", 14), row(6, "Tint", 15), row(7, "Name", 16),
            row(8, "Precise", 17), row(11, "Tag", 18)};
    // rows[6] is the type 7 string row, whose old text OK must replace.
    rows[6].text = "old";
    // With key 77 set, OK must leave one record under 77, checked below.
    setup.key = 77;
    ASSERT_TRUE(run([](HWND dialog) {
        SendMessageA(plugin_dialog_value_control(dialog, 0), BM_SETCHECK, BST_CHECKED, 0);
        SendMessageA(plugin_dialog_value_control(dialog, 1), CB_SETCURSEL, 1, 0);
        // Leading spaces and trailing letters are dropped: "  -42x" reads as -42 in the integer
        // row.
        type_into(dialog, 2, "  -42x");
        type_into(dialog, 3, "2.25");
        type_into(dialog, 4, "1", 0);
        type_into(dialog, 4, "2", 1);
        type_into(dialog, 4, "abc", 2);  // not a number: 0
        // The colour chooser that the swatch opens answers 255, 0, 128, which come back as 1, 0
        // and 128/255.
        script_colour_answer(RGB(255, 0, 128));
        press(dialog, GetDlgCtrlID(plugin_dialog_value_control(dialog, 5)));
        type_into(dialog, 6, "new name");
        type_into(dialog, 7, "0.125");
        type_into(dialog, 8, "short");
        press(dialog, IDOK);
        return -1;
    }));
    EXPECT_EQ(value(0, 0), 1);
    EXPECT_EQ(value(1, 0), 1);
    EXPECT_EQ(value(2, 0), -42);
    EXPECT_EQ(value(3, 0), 2.25);
    EXPECT_EQ(value(4, 0), 1);
    EXPECT_EQ(value(4, 1), 2);
    EXPECT_EQ(value(4, 2), 0);
    EXPECT_EQ(value(5, 0), 1);
    EXPECT_EQ(value(5, 1), 0);
    EXPECT_FLOAT_EQ(static_cast<float>(value(5, 2)), 128 / 255.0f);
    EXPECT_STREQ(text(6), "new name");
    EXPECT_EQ(value(7, 0), 0.125);
    EXPECT_STREQ(text(8), "short");

    // One record 95 under the key, the narrow text among its values.
    ASSERT_EQ(dialog_value_store.count(), 1);
    memory_stream_class* kept = dialog_value_store.find(77);
    ASSERT_NE(kept, nullptr);
    // The rows are changed before a fresh component is built, so the values checked below can only
    // come from the kept record.
    rows[6].text = "other";
    rows[8].text = "other";
    rows[2].value[0] = 9;
    plugin_interface& fresh = component();
    // Reading must start at the stream's first byte, whatever position the write left.
    kept->seek(0);
    chunk_reader reader(kept);
    read_dialog_values(fresh, reader);
    EXPECT_STREQ(text(6), "new name");
    EXPECT_STREQ(text(8), "short");
    EXPECT_EQ(value(2, 0), -42);
}

// OK on rows left alone stores what they held: the swatches show 8 bits a
// channel and the list only its choices, yet 0.85 grey must not come back as
// 217/255, nor a choice no row names as the first. A swatch that was changed
// writes its 8 bits.
TEST_F(plugin_dialog_test, ok_stores_untouched_rows_exactly_and_a_changed_swatch_as_its_8_bits)
{
    // Row 0 holds 5, which names neither of its two choices; row 1 is 0.85, 1.0, 0.85; row 2
    // starts at 0.5, 0, 0 and is the only swatch changed.
    rows = {row(2, "Mode/Fast/Fine", 1, 5), row(6, "Tint", 2, 0.85), row(6, "Shade", 3, 0.5)};
    rows[1].value[1] = 1.0;
    rows[1].value[2] = 0.85;
    ASSERT_TRUE(run([](HWND dialog) {
        script_colour_answer(RGB(255, 0, 128));
        press(dialog, GetDlgCtrlID(plugin_dialog_value_control(dialog, 2)));
        press(dialog, IDOK);
        return -1;
    }));
    EXPECT_EQ(value(0, 0), 5);
    EXPECT_FLOAT_EQ(static_cast<float>(value(1, 0)), 0.85f);
    EXPECT_FLOAT_EQ(static_cast<float>(value(1, 1)), 1.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(value(1, 2)), 0.85f);
    // Row 2's chosen colour comes back as each 8-bit channel divided by 255: 1, 0 and about 0.502.
    EXPECT_FLOAT_EQ(static_cast<float>(value(2, 0)), 1.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(value(2, 1)), 0.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(value(2, 2)), 128 / 255.0f);
}

TEST_F(plugin_dialog_test, a_skipped_run_restores_by_id_and_cancel_or_an_empty_list_stores_nothing)
{
    // OK under key 5 keeps 50 for id 1 and 60 for id 2.
    rows = {row(3, "A", 1, 5), row(3, "B", 2, 6)};
    setup.key = 5;
    ASSERT_TRUE(run([](HWND dialog) {
        type_into(dialog, 0, "50");
        type_into(dialog, 1, "60");
        press(dialog, IDOK);
        return -1;
    }));
    // Same key, one id changed: that property keeps its own value.
    rows = {row(3, "A", 1, 0), row(3, "C", 3, 7)};
    plugin_interface& again = component();
    // With skip true the kept record is applied and no modal loop is logged: id 1 gets 50, id 3
    // had nothing kept and holds its own 7, and 60 for id 2 finds no row.
    EXPECT_TRUE(run_plugin_dialog(again, true, '/'));
    EXPECT_EQ(value(0, 0), 50);
    EXPECT_EQ(value(1, 0), 7);
    EXPECT_TRUE(modal_log().empty());

    // With the store empty, a cancelled run must leave row 0 at its own 0 though 99 was typed, and
    // keep nothing.
    dialog_value_store.clear();
    EXPECT_FALSE(run([](HWND dialog) {
        type_into(dialog, 0, "99");
        return static_cast<int>(IDCANCEL);
    }));
    EXPECT_EQ(value(0, 0), 0);
    EXPECT_EQ(dialog_value_store.count(), 0);

    rows.clear();
    plugin_interface& empty = component();
    EXPECT_TRUE(run_plugin_dialog(empty, false, '/'));
    EXPECT_TRUE(modal_log().empty());
    EXPECT_EQ(dialog_value_store.count(), 0);
}

TEST_F(plugin_dialog_test, default_replaces_the_kept_values_so_reset_shows_them)
{
    rows = {row(3, "Count", 1, 4), row(2, "Mode/Fast/Fine/Best", 2, 7), row(4, "Scale", 3, 1)};
    // Only row 0 has a default, 10; setup.reset and setup.defaults ask for the Reset and Default
    // buttons.
    rows[0].has_default = true;
    rows[0].default_value[0] = 10;
    setup.reset = true;
    setup.defaults = true;
    std::string before, after_default, after_edit_and_reset;
    int32_t choice = -1;
    bool default_shown = false;
    ASSERT_TRUE(run([&](HWND dialog) {
        default_shown = IsWindowVisible(GetDlgItem(dialog, plugin_dialog_default_button)) != 0;
        choice = static_cast<int32_t>(SendMessageA(plugin_dialog_value_control(dialog, 1), CB_GETCURSEL, 0, 0));
        before = text_of(dialog, 0);
        // Default shows 10; then 3 is typed, and Reset goes back to 10, not 4, because Default
        // replaced the kept values Reset returns to.
        press(dialog, plugin_dialog_default_button);
        after_default = text_of(dialog, 0);
        type_into(dialog, 0, "3");
        press(dialog, plugin_dialog_reset_button);
        after_edit_and_reset = text_of(dialog, 0);
        press(dialog, IDOK);
        return -1;
    }));
    EXPECT_TRUE(default_shown);
    EXPECT_EQ(choice, 0);  // 7 names no choice: the first is shown
    EXPECT_EQ(before, "4");
    EXPECT_EQ(after_default, "10");
    EXPECT_EQ(after_edit_and_reset, "10");
    EXPECT_EQ(value(0, 0), 10);
    EXPECT_EQ(value(2, 0), 1);  // no default: kept

    // Old builds: no Default button, no defaults; before 29004 no unit texts.
    rows = {row(3, "Count", 1, 4, "mm")};
    rows[0].has_default = true;
    setup.build = 29003;
    int statics = 0;
    // setup.reset and setup.defaults are still true here, so a hidden Default button can come only
    // from the build number.
    run([&](HWND dialog) {
        default_shown = IsWindowVisible(GetDlgItem(dialog, plugin_dialog_default_button)) != 0;
        // Counts children whose id is 0xFFFF, which the test expects of the row's label alone once
        // no unit text is made.
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            statics += GetDlgCtrlID(child) == 0xFFFF;
        return static_cast<int>(IDCANCEL);
    });
    EXPECT_FALSE(default_shown);
    EXPECT_EQ(statics, 1);  // the label only
}

TEST_F(plugin_dialog_test, groups_nest_inside_each_other_and_unmatched_ends_are_ignored)
{
    // In order: an end with no begin, Outer's begin, a bool, Inner's begin, an integer, an end
    // closing Inner, and an integer still inside Outer, which is never closed.
    rows = {row(10, "", 0),     row(9, "Outer", 0), row(1, "On", 1), row(9, "Inner", 0),
            row(3, "Count", 2), row(10, "", 0),     row(3, "More", 3)};  // Outer left open
    RECT outer{}, inner{}, client{};
    size_t count = 0;
    run([&](HWND dialog) {
        ktplugin_dialog_class& d = shown(dialog);
        count = d.items.size();
        // Once the leading end is dropped, items 0 and 2 are the two begins; a failed cast leaves
        // both rectangles zero, so the checks below fail instead of reading through a null
        // pointer.
        auto* o = dynamic_cast<group_begin_item_class*>(d.items[0].get());
        auto* i = dynamic_cast<group_begin_item_class*>(d.items[2].get());
        if (o && i) {
            outer = o->frame;
            inner = i->frame;
        }
        GetClientRect(dialog, &client);
        save_for_a_look(dialog, "plugin_dialog_groups");
        return static_cast<int>(IDCANCEL);
    });
    EXPECT_EQ(count, 7u);  // the first end dropped, one end added
    // Inner's frame must lie strictly inside Outer's on all four sides, and Outer must fit within
    // the client area.
    EXPECT_LT(outer.left, inner.left);
    EXPECT_GT(outer.right, inner.right);
    EXPECT_LT(outer.top, inner.top);
    EXPECT_GT(outer.bottom, inner.bottom);
    EXPECT_LE(outer.right, client.right);
}

TEST_F(plugin_dialog_test, the_width_has_a_minimum_by_buttons_and_a_list_that_never_ends_is_stopped)
{
    // bx is the horizontal dialog base unit; w dialog units are bx * w / 4 pixels, so with bx 8 a
    // 100-unit minimum is 200 pixels.
    const int bx = LOWORD(GetDialogBaseUnits());
    const struct {
        bool reset, defaults;
        int minimum;
    } cases[] = {{false, false, 100}, {true, false, 140}, {true, true, 185}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minimum);
        rows = {row(1, "x", 1)};
        setup.reset = c.reset;
        setup.defaults = c.defaults;
        RECT client{};
        run([&](HWND dialog) {
            GetClientRect(dialog, &client);
            return static_cast<int>(IDCANCEL);
        });
        EXPECT_EQ(client.right, bx * c.minimum / 4);
    }

    rows = {row(1, "x", 1)};
    // The probe's list never ends here; the run must stop with an error from "plugin" numbered 414
    // instead of looping.
    setup.endless = true;
    plugin_interface& endless = component();
    expect_zolve_error_in(414, "plugin", [&] { run_plugin_dialog(endless, false, '/'); });
}
