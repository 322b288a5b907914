#pragma once
// A column of mutually exclusive choices in one control, one row each.

#include <memory>
#include <vector>

#include "platform/control_class.h"

class radio_button_class : public control_class {
public:
    // labels: the items separated by "|"; a row height of 0 becomes 14; the
    // height is the row height times the item count.
    radio_button_class(window_class* window, int32_t id, int32_t x, int32_t y, int32_t width,
                       int32_t row_height, const char* labels);

    void draw(ktgraphic_context_class* context) override;
    void mouse_down(int32_t button, int32_t x, int32_t y, uint32_t modifiers, uint32_t time) override;

    // After the user chose an item.
    virtual void value_changed(uint32_t modifiers);

    // No repaint, no hook.
    void set_selected(int32_t index);
    // When enabled: stores and reports with 0 (no repaint); false when disabled.
    bool select(int32_t index);
    // Not copied.
    void set_label(int32_t index, const char* text);
    int32_t item_count() const { return static_cast<int32_t>(items.size()); }
    int32_t row_height() const { return items.empty() ? height : height / item_count(); }

    class radio_button_tracker_class;

    int32_t enabled_items = -1;
    int32_t selected = 0;
    // Grows with the labels: the fixed table of 21 overflowed.
    std::vector<const char*> items;
    uint8_t display_only = 0;

private:
    std::unique_ptr<char[]> labels_;
};
