#pragma once
// A 39 x 39 hue and saturation disk with a point marker: a drag moves the
// point (its distance from the centre the saturation, its angle the hue);
// a click with Z or Ctrl opens the colour chooser.

#include "foundation/rgb.h"
#include "platform/control_class.h"

class color_disk_class : public control_class {
public:
    // Always 39 x 39.
    color_disk_class(window_class* window, int32_t id, int32_t x, int32_t y);

    void draw(ktgraphic_context_class* context) override;
    void mouse_down(int32_t button, int32_t x, int32_t y, uint32_t modifiers, uint32_t time) override;

    // Added slots in order.
    virtual void point_changing(float x, float y);
    virtual void point_changed(float x, float y);

    // Stores and paints at once when the window shows.
    void set_point(float x, float y);
    // When enabled: the colour chooser on the colour of the point.
    void choose();

    class color_disk_tracker_class;

    float point_x = 0.0f;
    float point_y = 0.0f;
};

// The colour of a point of the disk (light grey outside it).
rgb disk_color(float x, float y);
// The point of a pixel of the disk, scaled back onto the unit circle when outside.
void disk_point_of_pixel(int32_t i, int32_t j, float& x, float& y);
