/*
 * Keeps one colour in a box and nine sliders in step. A changing control gives its new colour to
 * the box and to the sliders of the other two models (RGB, CMY as one minus each channel, HSV),
 * and the colour is written to the preferences once a change ends. HSV changes are built from the
 * three HSV sliders' own values, so those sliders keep what the user set. The saturation-value
 * field and the hue strip draw small offscreen images stretched over them. The SV image is drawn
 * at the hue slider's hue, so the hue slider must be set before render_sv_image runs.
 */
#include "toolwindows/color_window/color_window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "foundation/errors.h"
#include "foundation/preference_values.h"
#include "foundation/string_table.h"
#include "platform/control_drawing.h"
#include "platform/control_text.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/system_colors.h"
#include "platform/offscreen_class.h"
#include "platform/tool_window_table.h"
#include "toolwindows/tool_window_creators.h"
#include "toolwindows/tool_window_mouse_down.h"

namespace {

constexpr const char* here = "color_window";
constexpr int32_t field_size = 104;
// A drag covers the field less 3 pixels on each side, in 96 steps.
constexpr int32_t field_margin = 3;
constexpr int32_t field_steps = 96;

// Where one slider sits and how it is labelled; own_colour gives the slider a track painted in
// colour, which only the six channel sliders use.
struct slider_place {
    int32_t x, y, length;
    bool vertical;
    const char* name;
    rgb colour;
    bool own_colour;
};

// The picker below the channel sliders stands one value row lower than the
// layout's 51 and 63, so that the channel values fit between them.
constexpr int32_t lower = color_value_row;

// Indexed by slider id, so the order must match color_slider_id. Each group of three channel
// sliders is 16 pixels apart (70, 86, 102 and 120, 136, 152).
const slider_place slider_places[color_slider_count] = {
    {70, 3, 31, true, "_Red", {1, 0, 0}, true},
    {86, 3, 31, true, "_Green", {0, 1, 0}, true},
    {102, 3, 31, true, "_Blue", {0, 0, 1}, true},
    {120, 3, 31, true, "_Cyan", {0, 1, 1}, true},
    {136, 3, 31, true, "_Magenta", {1, 0, 1}, true},
    {152, 3, 31, true, "_Yellow", {1, 1, 0}, true},
    {16, 51 + lower, 95, false, "_Saturation", {0, 0, 0}, false},
    {4, 63 + lower, 95, true, "_Value", {0, 0, 0}, false},
    {125, 63 + lower, 95, true, "_Hue", {0, 0, 0}, false},
};

// The result holds hue in x, saturation in y and value in z, which is how update_hsv_sliders reads
// it.
rgb hsv_of(const rgb& colour)
{
    rgb hsv{0, 0, 0};
    hsv.set_hsv_from_rgb(colour.x, colour.y, colour.z);
    return hsv;
}

rgb color_of_hsv(float hue, float saturation, float value)
{
    rgb colour{0, 0, 0};
    colour.set_rgb_from_hsv(hue, saturation, value);
    return colour;
}

void remember(const rgb& colour)
{
    // current_color() reads this when there is no window, and create_color_window starts from it.
    preference_values.current_color = colour;
}

}  // namespace

// ---- The colour box

void the_color_box_class::color_changed(const rgb& colour, uint32_t)
{
    auto* window = static_cast<color_window_class*>(this->window);
    // Every slider group follows the colour. update_hsv_sliders must come before render_sv_image,
    // because the image is drawn at the hue slider's value.
    window->show_color(colour);
    window->update_rgb_sliders(colour);
    window->update_cmy_sliders(colour);
    window->update_hsv_sliders(colour);
    window->render_sv_image();
    remember(colour);
}

// ---- The sliders

ColorVolume::ColorVolume(color_window_class* window, int32_t id, int32_t x, int32_t y, int32_t length,
                         bool vertical, const char* label)
    : slider_class(window, id, x, y, length, vertical, label, false)
{
    // The toolkit's typing box is wider than the sliders lie apart: the value
    // shows as a small percentage (draw_value), and the value dialog (titled
    // with the name less its "_") takes typed values.
    accepts_typing = 0;
}

rectangle ColorVolume::value_text_rect() const
{
    // Horizontal slider: a 24-wide box just right of its track, level with its top. Vertical
    // slider: 16 wide, centred under the track, starting at its bottom edge.
    const int32_t h = color_value_row;
    if (!vertical)
        return {left + width + 2, top, left + width + 2 + 24, top + h};
    const int32_t middle = left + width / 2;
    return {middle - 8, top + height, middle + 8, top + height + h};
}

void ColorVolume::bounds(rectangle& out) const
{
    slider_class::bounds(out);
    // The value text's box is added so it lies within the slider's bounds.
    out.unite(value_text_rect());
}

void ColorVolume::draw_value(ktgraphic_context_class* context)
{
    const rectangle box = value_text_rect();
    // The box is cleared first, so a disabled slider or one with a hidden thumb shows no old
    // number.
    fill_rect_in(context, box, face_color);
    if (!enabled || thumb_hidden)
        return;
    char text[16];
    // A value of 0.5 prints "50" and 1.0 prints "100"; lround rounds 0.125 to 13.
    std::snprintf(text, sizeof text, "%d", static_cast<int>(std::lround(value() * 100.0)));
    color_scope_class colour(*context, text_color);
    // Small: "100" under one channel slider stays clear of its neighbours'.
    small_fonts_scope_class font(*context, 4);
    context->draw_text_in_rect(text, box, vertical ? 1 : 0);
}

color_window_class* ColorVolume::owner() const
{
    return static_cast<color_window_class*>(window);
}

void ColorVolume::value_changing(float value)
{
    color_window_class* w = owner();
    // The box's colour is the start; the moving slider replaces one component. Each branch
    // repaints only the other two groups, so the dragged slider is left where it is.
    rgb colour = w->color_box->color();
    if (id >= red_slider_id && id <= blue_slider_id) {
        colour[id - red_slider_id] = value;
        w->show_color(colour);
        w->update_cmy_sliders(colour);
        w->update_hsv_sliders(colour);
    } else if (id >= cyan_slider_id && id <= yellow_slider_id) {
        rgb cmy = colour.complement();
        // Cyan, magenta and yellow index the complement in the same order as red, green and blue.
        cmy[id - cyan_slider_id] = value;
        colour = cmy.complement();
        w->show_color(colour);
        w->update_rgb_sliders(colour);
        w->update_hsv_sliders(colour);
    } else if (id >= saturation_slider_id && id <= hue_slider_id) {
        // The HSV sliders keep what the user set: only the colour follows.
        rgb hsv{static_cast<float>(w->sliders[hue_slider_id]->value()),
                static_cast<float>(w->sliders[saturation_slider_id]->value()),
                static_cast<float>(w->sliders[value_slider_id]->value())};
        // For the moving slider, the value passed in is used in place of its stored value().
        if (id == hue_slider_id)
            hsv.x = value;
        else if (id == saturation_slider_id)
            hsv.y = value;
        else
            hsv.z = value;
        colour = color_of_hsv(hsv.x, hsv.y, hsv.z);
        w->show_color(colour);
        w->update_rgb_sliders(colour);
        w->update_cmy_sliders(colour);
    } else {
        // An id outside 0..8 throws error 414.
        throw zolve_error(414, here, __LINE__);
    }
}

void ColorVolume::value_changed(float, bool)
{
    color_window_class* w = owner();
    // Saturation and value leave the hue, so the SV image stays.
    if (id != saturation_slider_id && id != value_slider_id)
        w->render_sv_image();
    // Called once when a change ends, so a drag writes the preferences only at its end.
    remember(w->color_box->color());
}

// ---- The saturation-value field and the hue strip

sv_pattern_class::sv_pattern_class(color_window_class* window, int32_t x, int32_t y)
    : control_class(window, 0, x, y, field_size, field_size)
{}

void sv_pattern_class::draw(ktgraphic_context_class* context)
{
    if (!paints())
        return;
    auto* w = static_cast<color_window_class*>(window);
    // Before create_color_window makes sv_image, the field draws nothing.
    if (w->sv_image)
        context->draw_offscreen(*w->sv_image, own_rect());
}

void sv_pattern_class::mouse_down(int32_t, int32_t x, int32_t y, uint32_t, uint32_t time)
{
    // Each press makes a new tracker, which receives the moves of that drag.
    active_tracker_holder::set(new sv_tracker_class(this, x, y, time));
}

sv_pattern_class::sv_tracker_class::sv_tracker_class(sv_pattern_class* pattern, int32_t x, int32_t y,
                                                     uint32_t time)
    : mouse_tracker_class(pattern->window, point{x, y}, time, tracker_plain), pattern(pattern)
{
    auto* w = static_cast<color_window_class*>(pattern->window);
    // The hue is read once, at the press; saturation and value are replaced by moved at once.
    hsv = rgb{static_cast<float>(w->sliders[hue_slider_id]->value()),
              static_cast<float>(w->sliders[saturation_slider_id]->value()),
              static_cast<float>(w->sliders[value_slider_id]->value())};
    // Calling moved here lets a click with no movement take effect.
    moved(x, y);
}

void sv_pattern_class::sv_tracker_class::moved(int32_t x, int32_t y)
{
    auto* w = static_cast<color_window_class*>(pattern->window);
    // Offsets are measured from the field's corner less the margin and clamped to 0..96. A press
    // at left + 51 gives dx 48, so saturation 0.5. A press at top + 3 or above gives value 1; top
    // + 99 or below gives 0.
    const int32_t dx = std::clamp(x - pattern->left - field_margin, 0, field_steps);
    const int32_t dy = std::clamp(y - pattern->top - field_margin, 0, field_steps);
    hsv.y = static_cast<float>(dx) / field_steps;
    hsv.z = static_cast<float>(field_steps - dy) / field_steps;
    const rgb colour = color_of_hsv(hsv.x, hsv.y, hsv.z);
    w->show_color(colour);
    w->update_rgb_sliders(colour);
    w->update_cmy_sliders(colour);
    // Only saturation and value are set. The hue is unchanged, so the SV image is not drawn again.
    for (int32_t id : {saturation_slider_id, value_slider_id}) {
        w->sliders[id]->set_value(id == saturation_slider_id ? hsv.y : hsv.z);
        w->sliders[id]->redraw();
    }
}

h_pattern_class::h_pattern_class(color_window_class* window, int32_t x, int32_t y)
    : control_class(window, 0, x, y, 28, hue_image_height)
{}

void h_pattern_class::draw(ktgraphic_context_class* context)
{
    if (!paints())
        return;
    auto* w = static_cast<color_window_class*>(window);
    if (w->hue_image)
        context->draw_offscreen(*w->hue_image, own_rect());
}

// ---- The window

color_window_class::color_window_class() : window_class(window_tool | window_hidden_with_tools, nullptr) {}

color_window_class::~color_window_class()
{
    // The global is cleared only if it still names this window, so deleting a replaced window
    // leaves a newer one in place.
    if (color_window == this)
        color_window = nullptr;
    delete sv_image;
    delete hue_image;
}

bool color_window_class::close()
{
    return hide_tool_window(this, nullptr, "show_color_window");
}

bool color_window_class::mouse_down(int32_t button, int32_t x, int32_t y, uint32_t modifiers, uint32_t tick,
                                    bool double_click)
{
    // The picker works without a figure: nothing of it is the document's.
    return window_class::mouse_down(button, x, y, modifiers, tick, double_click);
}

void color_window_class::build_controls()
{
    // The box sits at (3, 3) and is 60 x 40.
    color_box = new the_color_box_class(this, 0, 3, 3, 60, 40);
    for (int32_t id = 0; id < color_slider_count; ++id) {
        const slider_place& p = slider_places[id];
        auto* slider = new ColorVolume(this, id, p.x, p.y, p.length, p.vertical, p.name);
        if (p.own_colour) {
            slider->custom_track = 1;
            slider->track_colour = p.colour;
        }
        sliders[id] = slider;
    }
    // With lower = 11, the field is at (16, 74) and the 28-wide hue strip is at (137, 78).
    sv_field = new sv_pattern_class(this, 16, 63 + lower);
    hue_strip = new h_pattern_class(this, 137, 67 + lower);
}

void color_window_class::show_color(const rgb& colour)
{
    color_box->set_color(colour);
    color_box->redraw();
}

void color_window_class::update_rgb_sliders(const rgb& colour)
{
    for (int32_t k = 0; k < 3; ++k) {
        sliders[red_slider_id + k]->set_value(colour[k]);
        sliders[red_slider_id + k]->redraw();
    }
}

void color_window_class::update_cmy_sliders(const rgb& colour)
{
    for (int32_t k = 0; k < 3; ++k) {
        // Cyan = 1 − red, magenta = 1 − green, yellow = 1 − blue; red 0.25 sets cyan to 0.75.
        sliders[cyan_slider_id + k]->set_value(1.0f - colour[k]);
        sliders[cyan_slider_id + k]->redraw();
    }
}

void color_window_class::update_hsv_sliders(const rgb& colour)
{
    const rgb hsv = hsv_of(colour);
    sliders[saturation_slider_id]->set_value(hsv.y);
    sliders[value_slider_id]->set_value(hsv.z);
    sliders[hue_slider_id]->set_value(hsv.x);
    for (int32_t id : {saturation_slider_id, value_slider_id, hue_slider_id})
        sliders[id]->redraw();
}

rgb color_window_class::slider_hsv() const
{
    return color_of_hsv(static_cast<float>(sliders[hue_slider_id]->value()),
                        static_cast<float>(sliders[saturation_slider_id]->value()),
                        static_cast<float>(sliders[value_slider_id]->value()));
}

void color_window_class::render_sv_image()
{
    const float hue = static_cast<float>(sliders[hue_slider_id]->value());
    // last = 12. Pixel (j, i) has saturation j/12 across and value 1 − i/12 down: the top row runs
    // from white to full hue, and the bottom row is black at any hue.
    const float last = sv_image_size - 1;
    for (int32_t i = 0; i < sv_image_size; ++i)
        for (int32_t j = 0; j < sv_image_size; ++j)
            sv_image->set_color(j, i, color_of_hsv(hue, j / last, 1.0f - i / last));
    // Incremented on every drawing, including the two made while the window is created.
    ++sv_renders;
    sv_field->redraw();
}

void create_color_window()
{
    // The new window is made before the old table entry is deleted. That destructor clears
    // color_window if it was the old window, and the next lines point both at the new one.
    auto* window = new color_window_class;
    delete tool_window_table[colour_entry];
    tool_window_table[colour_entry] = window;
    color_window = window;
    // The two value rows add 22 to the height: 171 + 22 = 193.
    window->set_client_size(color_window_width, color_window_height + 2 * color_value_row, 0);
    window->set_title(resource_text(83));
    window->build_controls();
    window->sv_image = new offscreen_class(sv_image_size, sv_image_size, 32);
    // This first drawing uses the hue slider's initial value. The one at the end repeats it with
    // the remembered colour's hue.
    window->render_sv_image();
    // Hue 0 at the bottom row, hue 1 (red again) at the top.
    window->hue_image = new offscreen_class(1, hue_image_height, 32);
    // last = 95. Row n has hue (95 − n)/95, so row 48 has about 0.49.
    const float last = hue_image_height - 1;
    for (int32_t n = 0; n < hue_image_height; ++n)
        window->hue_image->set_color(0, n, color_of_hsv((last - n) / last, 1.0f, 1.0f));
    const rgb remembered = preference_values.current_color;
    window->show_color(remembered);
    window->update_rgb_sliders(remembered);
    window->update_cmy_sliders(remembered);
    window->update_hsv_sliders(remembered);
    window->render_sv_image();
    place_tool_window(window);
}

rgb current_color()
{
    return color_window ? color_window->color_box->color() : preference_values.current_color;
}

void set_current_color(const rgb& colour)
{
    if (color_window) {
        // The colour goes through the box's color_changed, so a set colour updates everything and
        // is remembered just as a chosen one is.
        color_window->color_box->color_changed(colour, 0);
        return;
    }
    remember(colour);
    flag_tool_window(colour_entry);
}

void choose_current_color()
{
    // Without the window, this does nothing.
    if (color_window)
        color_window->color_box->choose();
}

void focus_color_slider(int32_t slider)
{
    // An index outside 0..8, or no window, is ignored.
    if (color_window && slider >= 0 && slider < color_slider_count)
        color_window->sliders[slider]->activate_or_edit();
}
