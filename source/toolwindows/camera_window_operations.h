#pragma once
// The camera window's operations on a figure's current camera, as far as the
// camera interface and the command executor use them: the values its
// controls set, the Camera View menu, the camera mode, Restore Default and
// the view history. Each changes the record and refreshes what shows the
// camera (the perspective pane, or every pane through a camera joint, and
// the camera window's refresh flag for the active figure).

#include <cstdint>
#include <vector>

class figure_class;
class part_class;
struct vec3;
enum class camera_window_value : int32_t;

// The figure's camera objects, depth first, each part before its children.
std::vector<part_class*> camera_objects(const figure_class& figure);

void set_camera_value(figure_class* figure, camera_window_value which, const vec3& value);
// Mode (33394-33396) and Restore Default (33519); other commands do nothing yet.
void camera_command(figure_class* figure, int32_t command);
void select_camera_of(figure_class* figure, int32_t n);
int32_t camera_menu_index(figure_class* figure);
// Only with at least two records and no camera joint in use.
void remove_camera_record_of(figure_class* figure);
// Back (-1) or forward (+1) through the current camera's view history.
void step_view_history(figure_class* figure, int32_t step);

// Installs these behind the camera interface's hooks and the command executor's.
void install_camera_window_operations();
