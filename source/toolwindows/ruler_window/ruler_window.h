#pragma once
// The Ruler window: a scale for the active figure's modelling window, ticks
// every few pixels and a label every 100 pixels with the length they cover
// in the figure's unit. It lies horizontal while wider than high, else
// vertical, and counts from either end; a close button and a direction
// button sit at its start. No caption: it is dragged by its background.

#include <cstdint>

#include "platform/push_button_class.h"
#include "platform/window_class.h"

class figure_class;

// Set on every paint: the client area is wider than high.
inline uint8_t ruler_horizontal = 1;
// Count from the right (bottom) end; kept for the run.
inline uint8_t ruler_reversed_horizontal = 0;
inline uint8_t ruler_reversed_vertical = 0;

constexpr int32_t ruler_close_bitmap = 151;
constexpr int32_t ruler_horizontal_bitmap = 211;
constexpr int32_t ruler_vertical_bitmap = 216;

class RulerPushButton : public push_button_class {
public:
    using push_button_class::push_button_class;
    // 0 closes the window, 1 reverses the ruler of the current direction.
    void clicked(uint32_t modifiers) override;
};

class ruler_window_class : public window_class {
public:
    ruler_window_class();
    ~ruler_window_class() override;
    void draw(ktgraphic_context_class* context, const rectangle& clip) override;
    bool close() override;
    point minimum_track_size() override;
    void size_changed(int32_t width, int32_t height, int32_t flag) override;
    // The refresh pass repaints the scale, not only controls that changed.
    void refresh() override;
    void build_controls();
    // The bitmap becomes the direction button's picture, the button its size.
    void set_ruler_direction_picture(int32_t bitmap);

    RulerPushButton* close_button = nullptr;
    RulerPushButton* direction_button = nullptr;
    int32_t direction_bitmap = 0;
};

// The one ruler window, null until create_ruler_window made it.
inline ruler_window_class* ruler_window = nullptr;

// The label for k x 100 pixels of a ruler step in a unit (0..7), into 32
// bytes; 414 ("rulers") for another unit.
void ruler_label(int32_t unit, int32_t step, int32_t k, char* out);
// The three tick spacings for the leading digit of a ruler step: 5, 10, 50
// or 10, 20, 100 pixels; 414 ("rulers") for a digit other than 1, 2 or 5.
void ruler_tick_spacings(int32_t leading_digit, int32_t spacings[3]);
// Ticks and labels of the figure's scale into the client rectangle.
void draw_ruler_scale(ktgraphic_context_class* context, const figure_class& figure, const rectangle& client,
                      bool horizontal, bool reversed);
