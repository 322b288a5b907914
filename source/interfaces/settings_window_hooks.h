#pragma once
// What the settings interfaces reach of the background, colour and
// colour-list tool windows, which live above them. The tool windows install
// these at start-up; until then an edit only changes the record and the
// colour queries answer black and empty lists.

#include <cstdint>

#include "foundation/installed_hook_template.h"
#include "foundation/rgb.h"

class figure_class;
class offscreen_class;

// A field of layer l of hemisphere h was stored: the background window
// redraws when it shows that layer of the active figure.
inline installed_hook_template<void (*)(figure_class* figure, int32_t h, int32_t l)> background_layer_edited;

// The picture of a background layer (the window's set_background_picture):
// false without a figure or when the layer is not a picture layer.
inline installed_hook_template<bool (*)(offscreen_class* picture, figure_class* figure, int32_t hemisphere,
                                        int32_t layer, bool keep)>
    set_background_layer_picture;

// The colour window's colour.
inline installed_hook_template<rgb (*)()> color_window_color;
inline installed_hook_template<void (*)(const rgb& color)> set_color_window_color;

// The colour-list window's two lists (0 and 1, checked by the caller); the
// count includes the list's empty last box, which takes a colour by becoming
// an entry (a new empty box follows). Entries are checked by the caller.
inline installed_hook_template<int32_t (*)(int32_t list)> color_list_count;
inline installed_hook_template<rgb (*)(int32_t list, int32_t entry)> color_list_color;
inline installed_hook_template<void (*)(int32_t list, int32_t entry, const rgb& color)> set_color_list_color;
