#pragma once
// What the model tells the windows that show a figure when a part of it
// changed elsewhere (interfaces, undo actions, tools, other tool windows):
// each kind of change has its notice, which flags the tool windows and
// invalidates the panes that show it. Unless said otherwise a notice acts
// only for the active figure. The views install them; until then nothing
// happens. The skin window's notice is notify_skin_changed.

#include "foundation/installed_hook_template.h"

class figure_class;
class part_class;
class shape_class;
class window_class;

// A shape left point editing with its points deselected.
inline installed_hook_template<void (*)(figure_class*)> notify_points_changed;
// The camera record or mode changed; recomputes the pane transforms for any figure.
inline installed_hook_template<void (*)(figure_class*)> notify_camera_changed;
// Key frames made or removed.
inline installed_hook_template<void (*)(figure_class*)> notify_motion_changed;
// The current sequence time changed.
inline installed_hook_template<void (*)(figure_class*)> notify_sequence_changed;
// The motion window (or the given one) redraws its key-frame rows and
// current-joint view after a change of the part's motion or joint.
inline installed_hook_template<void (*)(window_class* window, part_class* part)> refresh_motion_rows;
// Motion points made or removed.
inline installed_hook_template<void (*)(figure_class*)> notify_motion_point_changed;
inline installed_hook_template<void (*)(figure_class*, shape_class*)> notify_shape_name_changed;
inline installed_hook_template<void (*)(figure_class*, shape_class*)> notify_shape_transformed;
inline installed_hook_template<void (*)(figure_class*)> notify_animation_settings_changed;
inline installed_hook_template<void (*)(figure_class*)> notify_backdrop_changed;
inline installed_hook_template<void (*)(figure_class*)> notify_correction_changed;
inline installed_hook_template<void (*)(figure_class*)> notify_background_changed;
// The surface window changed the pattern or kind of the current mapping layer.
inline installed_hook_template<void (*)(figure_class*)> notify_surface_window_changed;
// A shape's surface changed; for any figure, repaints while the tool maps textures.
inline installed_hook_template<void (*)(figure_class*, shape_class*)> notify_surface_changed;
// The figure was posed at its current time.
inline installed_hook_template<void (*)(figure_class*)> notify_pose_changed;

// Whether the distant-light window shows directions relative to the camera
// (its mode 3); the window answers, false until then.
inline installed_hook_template<bool (*)()> distant_lights_follow_camera;
// The distant-light window re-reads camera-relative directions.
inline installed_hook_template<void (*)(figure_class*)> refresh_camera_relative_lights;
