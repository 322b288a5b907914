#pragma once
// What the background, distant-light and colour-list windows keep apart
// from their controls: the hemisphere and layer the background window shows,
// the light it edits and the colour-list window's two lists. Their
// operations change this state and flag the window's table entry.

#include <cstdint>

#include "foundation/list_template.h"
#include "foundation/rgb.h"

class figure_class;

struct settings_window_state {
    int32_t background_hemisphere = 0;
    int32_t background_layer = 0;
    int32_t distant_light = 0;  // the distant-light window's light pop-up
    // The colours given to each list; the list's empty last box follows them.
    list_template<rgb> color_lists[2];
};

inline settings_window_state settings_windows;

// Installs the operations for the interfaces and the window commands.
void install_settings_window_operations();
