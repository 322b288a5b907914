// The tool windows shown and hidden through the root, a few values of the
// active figure's scene, double-precision maths and the line creation mode.

#include <cmath>

#include "foundation/errors.h"
#include "interfaces/scene_interface.h"
#include "interfaces/zolve_interface.h"
#include "script/script_interface.h"
#include "script/script_interface_execution.h"

namespace {

// This string is passed, together with __LINE__, to the 940 raised by reserved_644 and to the 414
// raised by set_line_creation_mode.
constexpr const char* here = "source/scriptinterface";

// A window setter: passed on to the root only when executing.
template <class Show> void when_executing(Show show)
{
    // Window setters are dropped outside execute mode, while the getters made by
    // SCRIPT_WINDOW_VISIBILITY ask the root directly in every mode.
    if (script_mode & script_mode_execute)
        show(script_root());
}

}  // namespace

// ---- Tool windows

#define SCRIPT_WINDOW_VISIBILITY(setter, getter)                                               \
    void script_interface::setter(bool show, void*)                                            \
    {                                                                                          \
        when_executing([show](zolve_interface& root) { root.setter(show); });                  \
    }                                                                                          \
    bool script_interface::getter(void*) { return script_root().getter(); }

// Each line expands to a setter and a getter that forward to the root members of the same names;
// show is captured by value.
SCRIPT_WINDOW_VISIBILITY(set_image_window_visible, is_image_window_visible)
SCRIPT_WINDOW_VISIBILITY(set_tool_box_window_visible, is_tool_box_window_visible)
SCRIPT_WINDOW_VISIBILITY(set_camera_window_visible, is_camera_window_visible)
SCRIPT_WINDOW_VISIBILITY(set_distant_light_window_visible, is_distant_light_window_visible)
SCRIPT_WINDOW_VISIBILITY(set_color_window_visible, is_color_window_visible)
SCRIPT_WINDOW_VISIBILITY(set_color_list_window_visible, is_color_list_window_visible)
SCRIPT_WINDOW_VISIBILITY(set_background_window_visible, is_background_window_visible)
SCRIPT_WINDOW_VISIBILITY(set_surface_window_visible, is_surface_window_visible)
SCRIPT_WINDOW_VISIBILITY(set_browser_window_visible, is_browser_window_visible)
SCRIPT_WINDOW_VISIBILITY(set_correction_window_visible, is_correction_window_visible)
SCRIPT_WINDOW_VISIBILITY(set_backdrop_window_visible, is_backdrop_window_visible)
SCRIPT_WINDOW_VISIBILITY(set_ruler_window_visible, is_ruler_window_visible)
SCRIPT_WINDOW_VISIBILITY(set_shortcut_window_visible, is_shortcut_window_visible)
SCRIPT_WINDOW_VISIBILITY(set_script_window_visible, is_script_window_visible)
SCRIPT_WINDOW_VISIBILITY(set_message_window_visible, is_message_window_visible)
SCRIPT_WINDOW_VISIBILITY(set_radiosity_window_visible, is_radiosity_window_visible)
SCRIPT_WINDOW_VISIBILITY(set_skin_window_visible, is_skin_window_visible)
SCRIPT_WINDOW_VISIBILITY(set_motion_window_visible, is_motion_window_visible)
SCRIPT_WINDOW_VISIBILITY(set_control_bar_visible, is_control_bar_visible)

#undef SCRIPT_WINDOW_VISIBILITY

// The figure window is always there: a script neither hides nor asks for it.
void script_interface::set_figure_window_visible(bool, void*) {}

bool script_interface::is_figure_window_visible(void*)
{
    // This returns false in every mode without asking the root.
    return false;
}

// ---- Values of the active figure (the getters read in every mode)

void script_interface::set_backdrop_shown(bool on, void*)
{
    // The setters for figure values use execute_and_mark, while set_sequence_time below uses plain
    // execute; the getters go through on_active_scene with no mode test.
    execute_and_mark([on](scene_interface& scene) { scene.set_backdrop_shown(on); });
}

bool script_interface::is_backdrop_shown(void*)
{
    return on_active_scene([](scene_interface& scene) { return scene.is_backdrop_shown(); });
}

// The scene keeps whole frames.
void script_interface::set_sequence_time(float time, void*)
{
    // static_cast truncates toward zero, so 2.9 becomes frame 2 and -1.5 becomes -1.
    execute([time](scene_interface& scene) { scene.set_sequence_time(static_cast<int32_t>(time)); });
}

float script_interface::get_sequence_time(void*)
{
    // The frame is returned as a float, so after setting 2.9 this reads 2 if the scene keeps the
    // whole frame it was given.
    return on_active_scene([](scene_interface& scene) { return scene.get_sequence_time(); });
}

float script_interface::get_edge_radius(void*)
{
    return on_active_scene([](scene_interface& scene) { return scene.get_edge_radius(); });
}

float script_interface::get_millimetres_per_unit(void*)
{
    return on_active_scene([](scene_interface& scene) { return scene.get_millimetres_per_unit(); });
}

float script_interface::get_units_per_millimetre(void*)
{
    return on_active_scene([](scene_interface& scene) { return scene.get_units_per_millimetre(); });
}

bool script_interface::is_figure_missing(void*)
{
    return on_active_scene([](scene_interface& scene) { return scene.is_figure_missing(); });
}

float script_interface::get_edge_radius_806(void*)
{
    // This reads the scene's get_edge_radius_448, a different member from the get_edge_radius used
    // above.
    return on_active_scene([](scene_interface& scene) { return scene.get_edge_radius_448(); });
}

void script_interface::set_edge_radius(float radius, void*)
{
    // The edge radius setter marks the scene like the other setters here.
    execute_and_mark([radius](scene_interface& scene) { scene.set_edge_radius(radius); });
}

float script_interface::get_default_disk_radius(void*)
{
    return on_active_scene([](scene_interface& scene) { return scene.get_default_disk_radius(); });
}

void script_interface::set_default_disk_radius(float value, void*)
{
    execute_and_mark([value](scene_interface& scene) { scene.set_default_disk_radius(value); });
}

float script_interface::get_default_sphere_radius(void*)
{
    return on_active_scene([](scene_interface& scene) { return scene.get_default_sphere_radius(); });
}

void script_interface::set_default_sphere_radius(float value, void*)
{
    execute_and_mark([value](scene_interface& scene) { scene.set_default_sphere_radius(value); });
}

float script_interface::get_default_light_size(void*)
{
    return on_active_scene([](scene_interface& scene) { return scene.get_default_light_size(); });
}

void script_interface::set_default_light_size(float value, void*)
{
    execute_and_mark([value](scene_interface& scene) { scene.set_default_light_size(value); });
}

// All four inert queries return false in every mode without reaching the root or the scene.
bool script_interface::inert_652(void*)
{
    return false;
}

bool script_interface::inert_653(void*)
{
    return false;
}

bool script_interface::inert_655(void*)
{
    return false;
}

bool script_interface::inert_656(void*)
{
    return false;
}

// ---- Maths (a value outside a function's domain answers NaN)

double script_interface::sin(double value, void*)
{
    // Each maths operation ignores its void* argument and returns the <cmath> result unchanged.
    return std::sin(value);
}

double script_interface::cos(double value, void*)
{
    return std::cos(value);
}

double script_interface::tan(double value, void*)
{
    return std::tan(value);
}

double script_interface::asin(double value, void*)
{
    // asin and acos accept only -1 to 1; for example, 1.5 gives NaN and no error is raised.
    return std::asin(value);
}

double script_interface::acos(double value, void*)
{
    return std::acos(value);
}

double script_interface::atan(double value, void*)
{
    // atan2 with 1.0 as the second argument gives the same result as atan, in the range -pi/2 to
    // pi/2; for example, a value of 1 gives pi/4.
    return std::atan2(value, 1.0);
}

double script_interface::sqrt(double value, void*)
{
    return std::sqrt(value);
}

void script_interface::reserved_644(void*)
{
    // Outside execute mode this returns without error, unlike the operations that call not_built
    // in every mode.
    if (script_mode & script_mode_execute)
        throw zolve_error(940, here, __LINE__);
}

// ---- Printing and the line creation mode

int32_t script_interface::print_setup(void*)
{
    // The root's print_setup result is returned in every mode, with no execute test.
    return script_root().print_setup();
}

int32_t script_interface::get_line_creation_mode(void*)
{
    // The mode is kept in the storage returned by script_line_creation_mode, not in the scene, so
    // it needs no active figure.
    return script_line_creation_mode();
}

void script_interface::set_line_creation_mode(int32_t mode, void*)
{
    // Only 1 and 2 are accepted; 0, 3 or any other value raises 414 and leaves the stored mode
    // unchanged. There is no mode test, so a valid value is stored in any script mode.
    if (mode != 1 && mode != 2)
        throw zolve_error(414, here, __LINE__);
    // The assignment works because script_line_creation_mode returns an lvalue reference to the
    // stored mode.
    script_line_creation_mode() = mode;
}
