#pragma once
// The shell's commands that the executor and the menu state reach but that
// are not part of them: run-time plug-in items, image boxes, picture
// requests, text windows. Each is installed by its owner; until then a call
// does nothing (a query answers false).

#include <cstdint>

#include "foundation/installed_hook_template.h"

class figure_class;
class offscreen_class;

// The active image box: the picture control the image-box pop-up and the
// File menu's image items act on.
struct image_box_state {
    bool active = false;
    bool has_picture = false;
    bool area_fixed = false;
    bool has_movie_or_file = false;  // its picture has a movie or a file name
};
inline installed_hook_template<image_box_state (*)()> active_image_box_state;
inline installed_hook_template<void (*)()> load_image_box_picture;
inline installed_hook_template<void (*)()> save_image_box_picture;
inline installed_hook_template<void (*)()> set_image_box_area;
inline installed_hook_template<void (*)()> browse_image_box_movie;
inline installed_hook_template<void (*)()> play_image_box_movie;

// Asks for a picture file (without movies) and reads it; null when none was
// chosen. The name of the file goes to path (256 bytes).
inline installed_hook_template<offscreen_class* (*)(char* path)> image_file_request;
