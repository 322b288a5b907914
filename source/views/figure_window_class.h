#pragma once
// The modelling window of a figure. Only the repaint requests are here yet:
// panes to repaint collect in the dirty-pane mask.

#include <cstdint>

#include "scene/pane_repaint_notice.h"

class figure_class;

class figure_window_class : public pane_repaint_notice {
public:
    figure_class* figure;
    int32_t dirty_pane_mask = 0;  // bit n: pane n waits for a repaint; -1 all

    explicit figure_window_class(figure_class* owner) : figure(owner) {}
    figure_window_class(const figure_window_class&) = delete;
    figure_window_class& operator=(const figure_window_class&) = delete;
    ~figure_window_class() override = default;

    void invalidate_panes(int32_t mask) override { dirty_pane_mask |= mask; }
};
