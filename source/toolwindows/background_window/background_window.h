#pragma once
// The Background window: one hemisphere's base colour and one of its five
// layers (texture kind, colour, picture, mapping values) with a 74 x 74
// preview of that layer alone. Made once at start-up; closing it hides it.
// Every control re-reads the active figure when the window refreshes; with
// no figure all are disabled. The shown hemisphere and layer are window
// state (settings_windows), changed by the operations below.

#include <cstdint>

#include "foundation/vec3.h"
#include "platform/bool_button_class.h"
#include "platform/color_box_class.h"
#include "platform/image_box_class.h"
#include "platform/popup_menu_class.h"
#include "platform/push_button_class.h"
#include "platform/slider_class.h"
#include "platform/window_class.h"

class figure_class;
class offscreen_class;
struct background_layer;

constexpr int32_t background_preview_size = 74;
constexpr int32_t background_picture_texture = 7;

class background_color_box_class : public color_box_class {
public:
    using color_box_class::color_box_class;
    bool refresh() override;
    void color_changed(const rgb& colour, uint32_t modifiers) override;
};

class background_push_button_class : public push_button_class {
public:
    using push_button_class::push_button_class;
    ~background_push_button_class() override = default;
    bool refresh() override;
    void clicked(uint32_t modifiers) override;
};

class background_bool_button_class : public bool_button_class {
public:
    using bool_button_class::bool_button_class;
    ~background_bool_button_class() override = default;
    bool refresh() override;
    void value_changed(uint32_t modifiers) override;
};

class background_slider_class : public slider_class {
public:
    background_slider_class(window_class* window, int32_t id, int32_t x, int32_t y, int32_t length,
                            const char* label);
    bool refresh() override;
    void value_changing(float value) override;
    void value_changed(float value, bool changed) override;

private:
    // Into the layer; recorded at the end of an edit.
    void store(bool recorded);
};

class background_popup_menu_class : public popup_menu_class {
public:
    using popup_menu_class::popup_menu_class;
    ~background_popup_menu_class() override = default;
    bool refresh() override;
    const char* display_text() override;
};

// The layer's picture for a picture layer, else its preview.
class background_image_box_class : public image_box_class {
public:
    using image_box_class::image_box_class;
    bool refresh() override;
    uint8_t take_image(ktoffscreen_class* picture) override;
    void file_loaded(const char* file_name) override;
    void file_saved(const char* file_name) override;
    void area_changed() override;
    // The box is clickable (the image commands act on it) only for a picture layer.
    void pressed(uint32_t modifiers) override;
};

class background_window_class : public window_class {
public:
    background_window_class();
    ~background_window_class() override;
    bool close() override;
    bool mouse_down(int32_t button, int32_t x, int32_t y, uint32_t modifiers, uint32_t tick,
                    bool double_click) override;
    void build_controls();
    // The current layer alone into the picture box's offscreen.
    void draw_preview();

    background_color_box_class* hemisphere_color_box = nullptr;
    background_color_box_class* layer_color_box = nullptr;
    background_push_button_class* save_button = nullptr;
    background_push_button_class* load_button = nullptr;
    background_bool_button_class* horizontal_flip_button = nullptr;
    background_bool_button_class* vertical_flip_button = nullptr;
    background_bool_button_class* swap_axis_button = nullptr;
    background_slider_class* mapping_slider = nullptr;
    background_slider_class* density_slider = nullptr;
    background_slider_class* size_x_slider = nullptr;
    background_slider_class* size_z_slider = nullptr;
    background_popup_menu_class* hemisphere_menu = nullptr;
    background_popup_menu_class* texture_menu = nullptr;
    background_image_box_class* picture_box = nullptr;
    // Row-major, row 0 the top of the preview.
    vec3 background_direction_grid[background_preview_size * background_preview_size];
};

// The one background window, null until create_background_window made it.
inline background_window_class* background_window = nullptr;

// The unit directions of the preview from the fixed camera (eye at
// (1000, 1600, 1000) looking at the origin), row-major, row 0 the top.
void build_background_direction_grid(vec3* grid);
// The layer alone in the grid's directions (y negated for the lower
// hemisphere, which is then written bottom-up) into a 74 x 74 32-bit picture.
void draw_background_preview(const vec3* grid, const figure_class& figure, int32_t hemisphere, int32_t layer,
                             offscreen_class& picture);

// ---- Operations for the commands, the interfaces and the shortcuts

// Hemisphere 0 or 1, else 414 before any change.
void select_background_hemisphere_now(int32_t hemisphere);
// Anything but 0 to 4 is ignored.
void select_background_layer_now(int32_t layer);
int32_t current_background_hemisphere();
int32_t current_background_layer();
// The current layer of the active figure takes the kind (0 to 7).
void choose_background_layer_texture(int32_t kind);

// Stores the kind; a kind other than the picture's drops the layer's picture.
void set_background_layer_texture(figure_class* figure, int32_t hemisphere, int32_t layer, int32_t kind);
// Hemisphere 2 and layer -1 mean the window's current ones; 414 outside.
offscreen_class* background_picture(figure_class* figure, int32_t hemisphere, int32_t layer);
// A null figure is the active one; false without a figure or when the layer
// is not a picture layer. The keep flag leaves the figure's modified mark.
bool set_background_picture(offscreen_class* picture, figure_class* figure, int32_t hemisphere, int32_t layer,
                            bool keep);

// The refresh rule: flags the window when it shows that layer of the active figure.
void background_layer_stored(figure_class* figure, int32_t hemisphere, int32_t layer);

// Shortcut entry points.
void focus_background_hemisphere_color();
void focus_background_layer_color();
void focus_background_mapping();
void focus_background_density();
void focus_background_size_x();
void focus_background_size_z();
void focus_background_image_box();
void toggle_background_horizontal_flip();
void toggle_background_vertical_flip();
void toggle_background_swap_axis();
void press_background_save();
void press_background_load();
