#pragma once
// A colour swatch with an optional label. A click opens the colour chooser;
// dragging a swatch onto another one of the same top-level window copies the
// colour, previewed on the swatch under the pointer until the release.

#include "foundation/list_template.h"
#include "foundation/rgb.h"
#include "foundation/string_class.h"
#include "platform/control_class.h"

class color_box_class : public control_class {
public:
    color_box_class(window_class* window, int32_t id, int32_t x, int32_t y, int32_t width, int32_t height);
    ~color_box_class() override;

    void draw(ktgraphic_context_class* context) override;
    void mouse_down(int32_t button, int32_t x, int32_t y, uint32_t modifiers, uint32_t time) override;

    // The owner's hook; the box has the colour already.
    virtual void color_changed(const rgb& colour, uint32_t modifiers);

    // No repaint.
    void set_color(const rgb& colour) { color_ = colour; }
    const rgb& color() const { return color_; }
    // Copied; no repaint.
    void set_label(const char* text) { label.set_text(text ? text : ""); }
    // When enabled: the colour chooser on the box's colour.
    void choose();

    class mouse_tracker_class;

    string_class label;
    uint8_t label_editable = 0;

private:
    rgb color_{0.5f, 0.5f, 0.5f};
};

// Every colour box, in the order made: the colour drag looks for its target here.
list_template<color_box_class*>& color_boxes();
