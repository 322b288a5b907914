#pragma once
// What every camera change ends with (the figure redrawn, the distant-light
// window told), and the camera window's button operations on the active
// figure's current camera: focus and eye or target from the 3-D cursor,
// camera files, and steps through the view history.

#include <cstdint>

class figure_class;
class shape_class;

// Invalidates the perspective pane (every pane through a camera object when
// final); during a drag (final false) paints it at once from the pending
// paints. Marks the figure modified. When final: tells the browser and the
// motion window, keys an active camera object in Auto Key, tells the plug-ins.
void redraw_after_camera_change(figure_class* figure, bool final);
// The distant-light window shows directions relative to the camera in its Pers mode.
void refresh_light_window_after_camera_change();

// The current camera's focus point at the 3-D cursor.
void set_camera_focus_from_cursor(figure_class* figure);
// Eye mode moves the eye to the 3-D cursor, Target mode the target.
void set_camera_from_cursor(figure_class* figure, int32_t motion_mode);
void load_camera(figure_class* figure);
// Z or Ctrl held: the text form; X: flag 0x2000.
void save_camera(uint32_t modifiers);
// Older (back) and newer (forward) views; nothing past the ends.
void camera_history_back(figure_class* figure);
void camera_history_forward(figure_class* figure);

// M:Object: 33327 a line object, 33328 a spotlight, 33401 a camera object
// from the current camera, each undoable; other ids raise 414.
void make_object_from_camera(figure_class* figure, int32_t id);
// Master Camera (33402 None, 33403 Eye, 33404 Target) on the active camera
// object; its children keep their place.
void set_master_camera_pivot(figure_class* figure, int32_t id);
// The current camera from a light or a two-point line object: false for
// any other shape (nothing changes).
bool restore_camera_from_object(figure_class* figure, shape_class* shape);
// The same, then the redraw and the windows' refresh.
void restore_camera_from_shape(figure_class* figure, shape_class* shape);
