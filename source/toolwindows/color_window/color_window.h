#pragma once
// The Color window, the program's colour picker: the current colour in a
// large box, red, green, blue and cyan, magenta, yellow sliders, and an HSV
// picker (a saturation-value field beside a hue strip, with saturation,
// value and hue sliders). Every control follows the others; the colour is
// remembered in the preferences and is what the colour interface reads and
// sets. Made once at start-up; closing it hides it.

#include <cstdint>

#include "foundation/rgb.h"
#include "platform/color_box_class.h"
#include "platform/control_class.h"
#include "platform/mouse_tracker_class.h"
#include "platform/slider_class.h"
#include "platform/window_class.h"

class offscreen_class;

constexpr int32_t color_window_width = 169;
constexpr int32_t color_window_height = 171;
// The rows the sliders' value texts take: one below the channel sliders, above
// the saturation slider, and one below the value and hue sliders.
constexpr int32_t color_value_row = 11;
// The SV image is 13 x 13, stretched over a 104 x 104 field; the hue image 1 x 96.
constexpr int32_t sv_image_size = 13;
constexpr int32_t hue_image_height = 96;

// Slider ids: red, green, blue, cyan, magenta, yellow, saturation, value, hue.
enum color_slider_id : int32_t {
    red_slider_id,
    green_slider_id,
    blue_slider_id,
    cyan_slider_id,
    magenta_slider_id,
    yellow_slider_id,
    saturation_slider_id,
    value_slider_id,
    hue_slider_id,
    color_slider_count
};

class color_window_class;

class the_color_box_class : public color_box_class {
public:
    using color_box_class::color_box_class;
    // A chosen, dropped or set colour: every slider follows, the SV image is
    // made again and the colour is remembered.
    void color_changed(const rgb& colour, uint32_t modifiers) override;
};

// One of the nine sliders.
class ColorVolume : public slider_class {
public:
    ColorVolume(color_window_class* window, int32_t id, int32_t x, int32_t y, int32_t length, bool vertical,
                const char* label);
    void value_changing(float value) override;
    void value_changed(float value, bool changed) override;
    // The value as a whole percentage: below a vertical slider, right of the
    // horizontal one (the toolkit's five-digit box is wider than the sliders' pitch).
    void draw_value(ktgraphic_context_class* context) override;
    void bounds(rectangle& out) const override;
    rectangle value_text_rect() const;

private:
    color_window_class* owner() const;
};

class sv_pattern_class : public control_class {
public:
    sv_pattern_class(color_window_class* window, int32_t x, int32_t y);
    void draw(ktgraphic_context_class* context) override;
    void mouse_down(int32_t button, int32_t x, int32_t y, uint32_t modifiers, uint32_t time) override;

    // A drag in the field: saturation and value under the pointer at the
    // hue the press began with.
    class sv_tracker_class : public mouse_tracker_class {
    public:
        sv_tracker_class(sv_pattern_class* pattern, int32_t x, int32_t y, uint32_t time);
        ~sv_tracker_class() override = default;
        void moved(int32_t x, int32_t y) override;

        sv_pattern_class* pattern;
        rgb hsv;  // hue, saturation, value
    };
};

class h_pattern_class : public control_class {
public:
    h_pattern_class(color_window_class* window, int32_t x, int32_t y);
    void draw(ktgraphic_context_class* context) override;
};

class color_window_class : public window_class {
public:
    color_window_class();
    ~color_window_class() override;
    bool close() override;
    bool mouse_down(int32_t button, int32_t x, int32_t y, uint32_t modifiers, uint32_t tick,
                    bool double_click) override;
    void build_controls();

    // Each sets its sliders from the colour without their hooks and repaints them.
    void update_rgb_sliders(const rgb& colour);
    void update_cmy_sliders(const rgb& colour);
    void update_hsv_sliders(const rgb& colour);
    // The SV image at the hue slider's hue; the field repaints when shown.
    void render_sv_image();
    // The colour of (hue, saturation, value) from the three HSV sliders.
    rgb slider_hsv() const;
    // The box takes the colour and repaints.
    void show_color(const rgb& colour);

    the_color_box_class* color_box = nullptr;
    ColorVolume* sliders[color_slider_count] = {};
    sv_pattern_class* sv_field = nullptr;
    h_pattern_class* hue_strip = nullptr;
    offscreen_class* sv_image = nullptr;
    offscreen_class* hue_image = nullptr;
    // How often the SV image was made (for tests: a value-only change makes none).
    int32_t sv_renders = 0;
};

// The one colour window, null until create_color_window made it.
inline color_window_class* color_window = nullptr;

// The colour interface's colour: the box's, or the remembered one without the window.
rgb current_color();
// The whole window follows and the colour is remembered.
void set_current_color(const rgb& colour);

// Shortcut entry points: the colour chooser on the box, and typed entry in
// slider 0..8 (red, green, blue, cyan, magenta, yellow, saturation, value, hue).
void choose_current_color();
void focus_color_slider(int32_t slider);
