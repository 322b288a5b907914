// The script's tool-window switches, the scene values it reads and sets, its
// maths, the line creation mode and the script dialog.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "compat/controls/button.h"
#include "compat/message_box.h"
#include "compat/message_loop.h"
#include "compat/modal_loop.h"
#include "compat/window_messages.h"
#include "compat/window_tree.h"
#include "files/dialog_value_list.h"
#include "foundation/errors.h"
#include "foundation/vec3.h"
#include "interfaces/interface_pointer_template.h"
#include "platform/tool_window_table.h"
#include "platform/window_class.h"
#include "scene/figure_class.h"
#include "script/script_interface.h"
#include "script/script_interface_execution.h"
#include "support/expect_zolve_error.h"

namespace {

// The location that every 414 or 940 raised by the script interface itself is expected to carry.
constexpr const char* here = "source/scriptinterface";

// The next dialog is confirmed with its OK button, as a person would.
void answer_ok()
{
    // Queues a step for the next modal loop that sends the dialog a BN_CLICKED command from its
    // IDOK control, as a click on the button would. When a test queues no step, ask reports false.
    push_modal_step([](HWND dialog) {
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
        return -1;
    });
}

// Every test starts executing and with no remembered dialog values; the destructor puts mode and
// store back.
struct script_values : ::testing::Test {
    interface_pointer_template<script_interface> script{make_script_interface()};
    int32_t saved_mode = script_mode;

    script_values()
    {
        script_mode = script_mode_execute;
        // Otherwise, values remembered under a dialog id would carry into the next test's dialog.
        dialog_value_store.clear();
    }
    ~script_values() override
    {
        script->set_script_mode(script_mode_execute);
        // release_dialog raises 414 when no dialog is held, which happens whenever a test released
        // or never made one, so that error is swallowed.
        try {
            script->release_dialog();
        } catch (const zolve_error&) {
        }
        // 2 is the starting value that the line creation test expects.
        script_line_creation_mode() = 2;
        dialog_value_store.clear();
        // Drops any modal steps a test queued but did not use.
        clear_modal_script();
        script_mode = saved_mode;
    }
};

// ---- Tool windows

using window_setter = void (script_interface::*)(bool, void*);
using window_getter = bool (script_interface::*)(void*);

// One tool window: a name for traces, its entry in tool_window_table, and the script's setter and
// getter. Both are called with a null pointer as their last argument.
struct window_row {
    const char* name;
    int32_t entry;
    window_setter set;
    window_getter is;
};

// Fifteen windows, each with its own table entry; the test checks that no switch touches another
// entry.
const window_row window_rows[] = {
    {"tool box", tool_box_entry, &script_interface::set_tool_box_window_visible,
     &script_interface::is_tool_box_window_visible},
    {"camera", camera_entry, &script_interface::set_camera_window_visible,
     &script_interface::is_camera_window_visible},
    {"distant light", distant_light_entry, &script_interface::set_distant_light_window_visible,
     &script_interface::is_distant_light_window_visible},
    {"colour", colour_entry, &script_interface::set_color_window_visible,
     &script_interface::is_color_window_visible},
    {"colour list", colour_list_entry, &script_interface::set_color_list_window_visible,
     &script_interface::is_color_list_window_visible},
    {"background", background_entry, &script_interface::set_background_window_visible,
     &script_interface::is_background_window_visible},
    {"surface", surface_entry, &script_interface::set_surface_window_visible,
     &script_interface::is_surface_window_visible},
    {"browser", browser_entry, &script_interface::set_browser_window_visible,
     &script_interface::is_browser_window_visible},
    {"correction", correction_entry, &script_interface::set_correction_window_visible,
     &script_interface::is_correction_window_visible},
    {"backdrop", backdrop_entry, &script_interface::set_backdrop_window_visible,
     &script_interface::is_backdrop_window_visible},
    {"ruler", ruler_entry, &script_interface::set_ruler_window_visible,
     &script_interface::is_ruler_window_visible},
    {"shortcut", shortcut_entry, &script_interface::set_shortcut_window_visible,
     &script_interface::is_shortcut_window_visible},
    {"message", message_entry, &script_interface::set_message_window_visible,
     &script_interface::is_message_window_visible},
    {"skin", skin_entry, &script_interface::set_skin_window_visible, &script_interface::is_skin_window_visible},
    {"motion", motion_entry, &script_interface::set_motion_window_visible,
     &script_interface::is_motion_window_visible},
};

// The program's tool windows, plain windows here, all hidden.
struct script_windows : script_values {
    script_windows()
    {
        // Each entry gets a fresh, hidden plain window, and the destructor frees them all through
        // delete_tool_windows.
        for (const window_row& row : window_rows)
            tool_window_table[row.entry] = new window_class(window_tool, nullptr);
    }
    ~script_windows() override { delete_tool_windows(); }
};

TEST_F(script_windows, each_switch_shows_and_hides_its_own_window_and_only_when_executing)
{
    for (const window_row& row : window_rows) {
        SCOPED_TRACE(row.name);
        window_class* window = tool_window_table[row.entry];
        script_mode = script_mode_record;  // the user's own toggle, reported
        (script.get()->*row.set)(true, nullptr);
        // Recording only, so the window stays hidden.
        EXPECT_FALSE(window->is_visible());
        script_mode = script_mode_execute;
        (script.get()->*row.set)(true, nullptr);
        EXPECT_TRUE(window->is_visible());
        // Only this row's window is shown; every other window is still hidden.
        for (const window_row& other : window_rows)
            if (other.entry != row.entry) {
                EXPECT_FALSE(tool_window_table[other.entry]->is_visible()) << other.name;
            }
        script_mode = 0;  // getters read in every mode
        EXPECT_TRUE((script.get()->*row.is)(nullptr));
        script_mode = script_mode_execute;
        (script.get()->*row.set)(false, nullptr);
        EXPECT_FALSE(window->is_visible());
        EXPECT_FALSE((script.get()->*row.is)(nullptr));
    }
}

TEST_F(script_values, windows_the_program_never_makes)
{
    // The figure window switch is accepted without error, but the window is never shown.
    script->set_figure_window_visible(true);
    EXPECT_FALSE(script->is_figure_window_visible());
    EXPECT_FALSE(script->is_script_window_visible());
    EXPECT_FALSE(script->is_radiosity_window_visible());
    // While executing, the script and radiosity switches raise 414 in the zolve interface. Outside
    // execution the call is not passed on, so nothing is raised.
    expect_zolve_error_in(414, "source/zolveinterface", [&] { script->set_script_window_visible(true); });
    expect_zolve_error_in(414, "source/zolveinterface", [&] { script->set_radiosity_window_visible(true); });
    script_mode = 0;  // not executing: not passed on
    script->set_script_window_visible(true);
}

// ---- Values of the active figure

TEST_F(script_values, scene_setters_store_when_executing_and_getters_read_in_every_mode)
{
    // A live figure_class gives the script's scene values something to act on; without one, as the
    // next test shows, they raise 414.
    figure_class figure;
    script->set_backdrop_shown(true);
    script->set_sequence_time(12.7f);  // the scene keeps whole frames
    script->set_edge_radius(2.5f);
    script->set_default_disk_radius(3.0f);
    script->set_default_sphere_radius(4.0f);
    script->set_default_light_size(5.0f);
    // Recording only, so none of these new values is stored.
    script_mode = script_mode_record;
    script->set_backdrop_shown(false);
    script->set_sequence_time(30.0f);
    script->set_edge_radius(9.0f);
    script->set_default_disk_radius(9.0f);
    script->set_default_sphere_radius(9.0f);
    script->set_default_light_size(9.0f);
    script_mode = 0;
    EXPECT_TRUE(script->is_backdrop_shown());
    // 12.7 was kept as 12 whole frames.
    EXPECT_EQ(script->get_sequence_time(), 12.0f);
    EXPECT_EQ(script->get_edge_radius(), 2.5f);
    // The numbered getter reads the same edge radius.
    EXPECT_EQ(script->get_edge_radius_806(), 2.5f);
    EXPECT_EQ(script->get_default_disk_radius(), 3.0f);
    EXPECT_EQ(script->get_default_sphere_radius(), 4.0f);
    EXPECT_EQ(script->get_default_light_size(), 5.0f);
    EXPECT_FALSE(script->is_figure_missing());
    figure.settings.units[0].unit = 1;  // centimetres
    // With centimetres there are 10 millimetres per unit and 0.1 units per millimetre.
    EXPECT_FLOAT_EQ(script->get_millimetres_per_unit(), 10.0f);
    EXPECT_FLOAT_EQ(script->get_units_per_millimetre(), 0.1f);
    // Each inert getter answers false.
    for (auto inert : {&script_interface::inert_652, &script_interface::inert_653, &script_interface::inert_655,
                       &script_interface::inert_656})
        EXPECT_FALSE((script.get()->*inert)(nullptr));
}

TEST_F(script_values, scene_values_without_a_figure_raise_414_also_for_getters)
{
    // With no figure, getters as well as setters raise 414 in the zolve interface.
    const std::vector<std::function<void()>> calls = {
        [&] { script->get_sequence_time(); },   [&] { script->is_backdrop_shown(); },
        [&] { script->get_edge_radius(); },     [&] { script->get_millimetres_per_unit(); },
        [&] { script->is_figure_missing(); },   [&] { script->get_default_light_size(); },
        [&] { script->set_edge_radius(1.0f); },
    };
    for (const auto& call : calls)
        expect_zolve_error_in(414, "source/zolveinterface", call);
}

// ---- Maths

TEST_F(script_values, maths_in_double_precision_and_nan_outside_the_domain)
{
    const double pi = std::acos(-1.0);
    EXPECT_DOUBLE_EQ(script->sin(pi / 6), 0.5);
    EXPECT_DOUBLE_EQ(script->cos(pi / 3), std::cos(pi / 3));
    EXPECT_DOUBLE_EQ(script->tan(pi / 4), std::tan(pi / 4));
    EXPECT_DOUBLE_EQ(script->asin(0.5), pi / 6);
    EXPECT_DOUBLE_EQ(script->acos(0.5), pi / 3);
    EXPECT_DOUBLE_EQ(script->atan(-1.0), -pi / 4);
    EXPECT_DOUBLE_EQ(script->sqrt(2.0), std::sqrt(2.0));
    // The square root is taken in double precision: the double result for 2 differs from the float
    // result widened to double.
    EXPECT_NE(script->sqrt(2.0), static_cast<double>(std::sqrt(2.0f)));  // not through float
    // Arguments outside the domain give NaN rather than an error. A NaN argument gives NaN for all
    // seven functions.
    EXPECT_TRUE(std::isnan(script->sqrt(-1.0)));
    EXPECT_TRUE(std::isnan(script->asin(2.0)));
    EXPECT_TRUE(std::isnan(script->acos(-1.5)));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (auto maths : {&script_interface::sin, &script_interface::cos, &script_interface::tan, &script_interface::asin,
                       &script_interface::acos, &script_interface::atan, &script_interface::sqrt})
        EXPECT_TRUE(std::isnan((script.get()->*maths)(nan, nullptr)));
    script_mode = 0;
    // The maths functions answer whatever the mode.
    EXPECT_DOUBLE_EQ(script->atan(1.0), pi / 4);  // whatever the mode
}

TEST_F(script_values, reserved_644_raises_940_only_when_executing)
{
    // Recording only, the call is silent; executing, it raises 940.
    script_mode = script_mode_record;
    script->reserved_644();
    script_mode = script_mode_execute;
    expect_zolve_error_in(940, here, [&] { script->reserved_644(); });
}

TEST_F(script_values, the_line_creation_mode_takes_1_or_2_and_keeps_its_value_otherwise)
{
    // 2 is the starting value, which the fixture's destructor restores.
    EXPECT_EQ(script->get_line_creation_mode(), 2);
    // Only 1 and 2 are accepted; each other value raises 414 and leaves 2 in place.
    for (int32_t wrong : {3, 0, -1}) {
        SCOPED_TRACE(wrong);
        expect_zolve_error_in(414, here, [&] { script->set_line_creation_mode(wrong); });
        EXPECT_EQ(script->get_line_creation_mode(), 2);
    }
    script_mode = 0;  // a mode of the script itself, set in every mode
    script->set_line_creation_mode(1);
    EXPECT_EQ(script->get_line_creation_mode(), 1);
    // The setter writes the shared value that script_line_creation_mode returns.
    EXPECT_EQ(script_line_creation_mode(), 1);
}

// ---- The script dialog

TEST_F(script_values, every_dialog_operation_without_a_dialog_raises_414)
{
    const vec3 v{};
    // Each of these raises 414 while no dialog is held, release_dialog included.
    const std::vector<std::function<void()>> calls = {
        [&] { script->append_bool_property("a"); },      [&] { script->append_string_property("a"); },
        [&] { script->show_reset_button(); },            [&] { script->get_int_property_value(0); },
        [&] { script->set_int_property_value(0, 1); },   [&] { script->get_rgb_property_value(0); },
        [&] { script->set_vec3_property_value(0, v); },  [&] { script->get_string_property_value(0); },
        [&] { script->ask(); },                          [&] { script->release_dialog(); },
    };
    for (const auto& call : calls)
        expect_zolve_error_in(414, here, call);
    script->new_dialog_interface(nullptr);
    script->release_dialog();
    // After a release, the script holds no dialog again.
    expect_zolve_error_in(414, here, [&] { script->get_int_property_value(0); });
}

TEST_F(script_values, items_are_numbered_in_order_and_read_back_as_set)
{
    script_mode = 0;  // no dialog operation looks at the mode word
    script->new_dialog_interface(nullptr);
    // Appends return indices from 0 in order, whatever the item type, and the value calls take
    // those indices.
    EXPECT_EQ(script->append_bool_property("On"), 0);
    EXPECT_EQ(script->append_int_property("Frames"), 1);
    EXPECT_EQ(script->append_float_property("Scale"), 2);
    EXPECT_EQ(script->append_double_property("Fine"), 3);
    EXPECT_EQ(script->append_vec3_property("Where"), 4);
    EXPECT_EQ(script->append_rgb_property("Colour"), 5);
    EXPECT_EQ(script->append_selection_property("Mode/Fast/Fine"), 6);
    EXPECT_EQ(script->append_string_property("Name"), 7);
    script->show_reset_button();
    EXPECT_EQ(script->get_string_property_value(7), nullptr);  // an empty text
    script->set_bool_property_value(0, true);
    script->set_int_property_value(1, 120);
    script->set_float_property_value(2, 1.5f);
    script->set_double_property_value(3, 0.1);
    script->set_vec3_property_value(4, vec3{1, 2, 3});
    script->set_rgb_property_value(5, vec3{0.2f, 0.4f, 0.6f});
    script->set_selection_property_value(6, 1);
    script->set_string_property_value(7, "ball");
    // The OK step makes ask return true, and the values read afterwards are those set before
    // showing.
    answer_ok();
    EXPECT_TRUE(script->ask());
    EXPECT_TRUE(script->get_bool_property_value(0));
    EXPECT_EQ(script->get_int_property_value(1), 120);
    EXPECT_EQ(script->get_float_property_value(2), 1.5f);
    EXPECT_EQ(script->get_double_property_value(3), 0.1);
    EXPECT_EQ(script->get_vec3_property_value(4), (vec3{1, 2, 3}));
    EXPECT_EQ(script->get_rgb_property_value(5), (vec3{0.2f, 0.4f, 0.6f}));
    EXPECT_EQ(script->get_selection_property_value(6), 1);
    EXPECT_STREQ(script->get_string_property_value(7), "ball");
    // Item errors of the dialog travel out.
    EXPECT_THROW(script->get_int_property_value(8), zolve_error);
}

TEST_F(script_values, the_last_values_of_a_dialog_id_come_back_at_ask_over_the_initial_ones)
{
    // The address of this static int is the dialog's id. Both dialogs below use it, so values
    // confirmed in the first are remembered for the second.
    static int id;
    script->new_dialog_interface(&id);
    script->append_int_property("Frames");
    script->set_int_property_value(0, 120);
    answer_ok();
    // Confirmed with OK, so 120 is remembered under the id.
    EXPECT_TRUE(script->ask());
    script->release_dialog();

    // A second dialog with the same id reads its own initial 30 until ask is called.
    script->new_dialog_interface(&id);
    script->append_int_property("Frames");
    script->set_int_property_value(0, 30);
    EXPECT_EQ(script->get_int_property_value(0), 30);
    EXPECT_FALSE(script->ask());  // cancelled: the values are those it was shown with
    // At ask, the remembered 120 replaced the initial 30, and with no confirmation it stays.
    EXPECT_EQ(script->get_int_property_value(0), 120);

    // A new dialog replaces the one held; one without id starts afresh.
    script->new_dialog_interface(nullptr);
    script->append_int_property("Frames");
    answer_ok();
    EXPECT_TRUE(script->ask());
    // No id means no remembered values, so an int item that was never set reads 0.
    EXPECT_EQ(script->get_int_property_value(0), 0);
}

}  // namespace
