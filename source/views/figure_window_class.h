#pragma once
// The modelling window of a figure. Until its panes exist it is a white
// surface inside the document's view (below the control bar); panes to
// repaint collect in the dirty-pane mask.

#include <cstdint>

#include "scene/pane_repaint_notice.h"

class figure_class;
class ktwindow_class;

class figure_window_class : public pane_repaint_notice {
public:
    static constexpr int32_t window_id = 902;

    figure_class* figure;
    int32_t dirty_pane_mask = 0;  // bit n: pane n waits for a repaint; -1 all
    // The surface inside the parent given at construction; null without one.
    ktwindow_class* window = nullptr;

    // Without a parent the window is only the figure's repaint notice.
    explicit figure_window_class(figure_class* owner, ktwindow_class* parent = nullptr);
    figure_window_class(const figure_window_class&) = delete;
    figure_window_class& operator=(const figure_window_class&) = delete;
    ~figure_window_class() override;

    void invalidate_panes(int32_t mask) override;
    // Whether the surface still has its platform window (not when the
    // document's frame has gone).
    bool has_window() const;
    // Fills the parent's client area below the control bar.
    void lay_out(int32_t width, int32_t height, int32_t top);
    void show();
};

// The platform's ways to the figures' modelling windows: the refresh of
// every open figure's windows, and whether a window is the active figure's.
void install_figure_window_hooks();
