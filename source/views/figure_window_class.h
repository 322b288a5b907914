#pragma once
// The modelling window of a figure. Only the repaint requests are here yet:
// panes to repaint collect in the dirty-pane mask.

#include <cstdint>

class figure_class;

class figure_window_class {
public:
    figure_class* figure;
    int32_t dirty_pane_mask = 0;  // bit n: pane n waits for a repaint; -1 all

    explicit figure_window_class(figure_class* owner) : figure(owner) {}
    figure_window_class(const figure_window_class&) = delete;
    figure_window_class& operator=(const figure_window_class&) = delete;
    virtual ~figure_window_class() = default;

    void invalidate_panes(int32_t mask) { dirty_pane_mask |= mask; }
    // Repaints every pane.
    void redraw() { invalidate_panes(-1); }
};
