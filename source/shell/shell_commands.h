#pragma once
// What the menu state asks about the active image box. Installed at
// start-up; until then the answer is "no box".

#include <cstdint>

#include "foundation/installed_hook_template.h"

// The active image box: the picture control the image-box pop-up and the
// File menu's image items act on.
struct image_box_state {
    bool active = false;
    bool has_picture = false;
    bool area_fixed = false;
    bool has_movie_or_file = false;  // its picture has a movie or a file name
};
inline installed_hook_template<image_box_state (*)()> active_image_box_state;
