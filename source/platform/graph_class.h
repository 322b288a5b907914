#pragma once
// A curve of one height per pixel column with key points and a current-time
// marker (the base of the motion window's curve editor); takes no clicks.

#include <cstdint>

#include "foundation/list_template.h"
#include "foundation/point.h"
#include "foundation/rgb.h"
#include "platform/control_class.h"

// The graph colours of the preferences, which fill this record.
struct graph_colors {
    rgb background{1.0f, 1.0f, 1.0f};
    rgb curve{0.85f, 0.85f, 0.85f};
    rgb keyed_range{0.0f, 0.0f, 0.0f};
    rgb selected_key{1.0f, 0.25f, 0.25f};
    rgb key{0.0f, 0.0f, 0.0f};
};
extern graph_colors graph_color_preferences;

struct graph_key {
    float time;
    float value;
    int32_t unused;
};

class graph_class : public control_class {
public:
    // One column per pixel of the width, all 0.
    graph_class(window_class* window, int32_t id, int32_t x, int32_t y, int32_t width, int32_t height);

    void draw(ktgraphic_context_class* context) override;
    void mouse_down(int32_t button, int32_t x, int32_t y, uint32_t modifiers, uint32_t time) override;
    // Grown by 5 (one more at the bottom below 4 pixels high).
    void bounds(rectangle& out) const override;
    // Grown by 3.
    void hit_bounds(rectangle& out) const override;

    // Added slots in order.
    virtual void key_in_rect(int32_t index);
    virtual uint8_t is_key_selected(int32_t index);

    // No repaint; an index outside the columns is ignored.
    void set_column(int32_t index, int32_t height);
    // The width and the columns for n time steps at the scale.
    void set_length(int32_t steps);
    // NaN: no marker. Repaints.
    void set_current_time(float time);
    // The first key whose 5 x 5 square holds the point (selected keys first
    // when asked), or -1.
    int32_t hit_key(point p, bool prefer_selected);
    // key_in_rect for each key inside the selection rectangle.
    void visit_keys_in_rect();
    // A key's pixel position.
    point key_position(const graph_key& key) const;
    // The pixel offset of a time from left + x offset.
    int32_t scaled_time(float time) const;

    list_template<int32_t> columns;
    list_template<graph_key> keys;
    uint8_t connected = 1;
    int32_t scale = 1;
    int32_t x_offset = 0;
    rectangle selection;
    float current_time;
    uint8_t pen_up = 1;

private:
    void draw_curve(ktgraphic_context_class* context);
};

void draw_diamond_outline(ktgraphic_context_class* context, point centre, int32_t r);
void fill_diamond(ktgraphic_context_class* context, point centre, int32_t r);
