#pragma once
// The camera window's operations on a figure's current camera, as the camera
// interface reaches them: the tool windows install them at start-up. Until
// then a setter does nothing and a query answers 0.

#include <cstdint>

#include "foundation/installed_hook_template.h"

class figure_class;
class shape_class;
struct vec3;

// The camera values the camera window's controls set. Values of one float
// travel in the x of the vector.
enum class camera_window_value : int32_t {
    eye,
    target,
    zoom,  // the focal length in millimetres
    distant,
    bank,
    focus,
    focus_point,
    shift,
    rise,
    correction,
    film_shift,
    film_rise,
    film_swing,
    film_tilt,
    lens_swing,
    lens_tilt,
    lens_scale,
};

// Stores the value in the figure's current camera and refreshes what shows it.
inline installed_hook_template<void (*)(figure_class* figure, camera_window_value which, const vec3& value)>
    set_camera_window_value;
// A camera-window menu command (mode, master camera, restore, the makers)
// run on the figure.
inline installed_hook_template<void (*)(figure_class* figure, int32_t command)> run_camera_window_command;
// The Camera View menu: n below the record count selects a record, else the
// (n - count)-th camera joint in tree order.
inline installed_hook_template<void (*)(figure_class* figure, int32_t n)> select_figure_camera;
inline installed_hook_template<int32_t (*)(figure_class* figure)> current_camera_menu_index;
inline installed_hook_template<void (*)(figure_class* figure)> remove_current_camera_record;
// One step through the current camera's view history: back with a negative step.
inline installed_hook_template<void (*)(figure_class* figure, int32_t step)> step_camera_history;
// The current camera from a light or a two-point line object.
inline installed_hook_template<void (*)(figure_class* figure, shape_class* shape)> restore_figure_camera_from_shape;
