#pragma once
// The toolkit's value control: a track with a thumb, a value text that takes
// typed digits while focused, ticks, range markers that limit the value, a
// small check box and a label. Dragging, typing and the value dialogs all
// report through the same hooks, which are empty here.

#include "foundation/rgb.h"
#include "platform/focusible_class.h"
#include "platform/typed_entry.h"

class slider_class : public focusible_class {
public:
    slider_class(window_class* window, int32_t id, int32_t x, int32_t y, int32_t length, bool vertical,
                 const char* label, bool show_ticks);

    void draw(ktgraphic_context_class* context) override;
    // Disabling the focused slider drops the focus.
    bool set_enabled(uint8_t enabled) override;
    void mouse_down(int32_t button, int32_t x, int32_t y, uint32_t modifiers, uint32_t time) override;
    // With the value text, the check box, the label and the markers or ticks.
    void bounds(rectangle& out) const override;
    void hit_bounds(rectangle& out) const override;
    void key(char character) override;
    void draw_value(ktgraphic_context_class* context) override;
    void begin_entry() override;

    using focusible_class::value_changed;

    // Hooks, in slot order.
    virtual void change_begins(float value);
    virtual void value_changing(float value);
    virtual void value_changed(float value, bool changed);
    virtual void value_unchanged(float value);
    virtual void markers_changing();
    virtual void lower_marker_changed();
    virtual void upper_marker_changed();
    virtual void box_clicked();
    virtual uint8_t is_box_checked();
    // The reset look's button: puts the owner's value back to its rest.
    virtual void reset();
    virtual bool can_reset();

    // Store only: no repaint, no hook.
    void set_range(float minimum, float maximum);
    void set_value(float value);
    // Turns the range markers on.
    void set_markers(float lower, float upper);
    void set_label(const char* text);
    // Keeps the wider of the text (unless none or "_...") and the label width.
    void fit_label(const char* text);
    // The value dialog (248, or 249 with markers).
    void edit_value();
    double value() const { return entry.value; }

    // What the hooks receive: below 0.0002 raised to it unless small values are allowed.
    float filtered(float value) const;

    // Geometry, in the window's content coordinates.
    int32_t offset_of(double value) const;
    rectangle thumb_rect() const;
    rectangle lower_marker_rect() const;
    rectangle upper_marker_rect() const;
    rectangle marker_strip() const;
    rectangle value_box() const;
    rectangle check_box() const;
    // The width of "#####" in font kind 1.
    int32_t value_text_width() const;

    class slider_tracker_class;
    class marker_tracker_class;
    class box_tracker_class;

    typed_entry entry;
    uint8_t thumb_hidden = 0;
    float minimum = 0.0f;
    float maximum = 1.0f;
    float lower_marker = 0.0f;
    float upper_marker = 0.0f;
    int32_t length;
    uint8_t show_ticks;
    uint8_t show_markers = 0;
    uint8_t custom_track = 0;
    rgb track_colour{0.0f, 0.0f, 0.0f};
    uint8_t allow_small_values = 1;
    uint8_t in_entry = 0;
    uint8_t scaled_display = 0;
    uint8_t show_box = 0;
    // Shows a reset button instead of the value text (rotation values have no number).
    uint8_t reset_look = 0;
    const char* label;
    int32_t label_width = 0;
    uint8_t vertical;

private:
    void paint_track(ktgraphic_context_class* context);
    void paint_markers(ktgraphic_context_class* context);
    void paint_ticks(ktgraphic_context_class* context);
    void paint_check_box(ktgraphic_context_class* context);
    // The value from a dialog, through the hooks.
    void apply_dialog_value(double value);
    const rgb& track_fill() const;
    // From the label's end to the slider.
    int32_t label_gap() const;
};

// The text a slider shows for a value: "%5.2lf", "%dk" of value x 100 in
// scaled display, "#####" when longer than five characters. buffer: 32 bytes.
void format_slider_value(double value, bool scaled, char* buffer);
