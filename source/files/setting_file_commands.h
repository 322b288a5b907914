#pragma once
// The tool windows' commands over the files of one setting of the active
// figure: each asks for the file in the platform's Open or Save dialog (a
// cancelled dialog is abort_error), then saves or loads and reports the path
// to the script interface (motion files are not reported). Every command
// does nothing when no figure is open. Saves write a temporary file beside
// the target and rename it over the target only when complete.

#include <cstdint>

#include "files/motion_files.h"
#include "foundation/file_type_entry.h"
#include "foundation/rgb.h"

class figure_class;
class texture_class;

enum class setting_file_kind : int32_t { surface, camera, background, distant_light, correction, motion, pose };

// The dialog's filter entry (its kind name from the string table) and the
// default name when saving (null for pose files).
file_type_entry setting_file_type(setting_file_kind kind);
const char* setting_file_default_name(setting_file_kind kind);
// The kind of the chunk stream's text form: "Text Files", "txt".
file_type_entry text_file_type();

// Writer option 0x1000 writes the text form; camera and motion saves then
// offer the text kind.
void save_surface_file(int32_t flags);
void save_camera_file(int32_t flags);
void save_background_file(int32_t flags);
void save_distant_light_file(int32_t flags);
void save_correction_file(int32_t flags);
void save_motion_file(const motion_object& motion, int32_t flags);
void save_skeleton_file(figure_class* figure);

// True when a figure was open.
bool load_camera_file();
void load_background_file();
void load_distant_light_file();
void load_correction_file();
void load_motion_file(motion_object& motion);
// A new surface the caller takes over, or null; the base colour when the file held one.
texture_class* load_surface_file(rgb& base_color, bool& has_base_color);
// A pose file onto the active figure's selection.
void load_pose_file();
