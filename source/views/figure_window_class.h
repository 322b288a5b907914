#pragma once
// The modelling window of a figure: four panes around a divider, painted
// with OpenGL (wireframes over the background), the cursor shape following
// the divider and the modifier keys, presses dispatched by pane mode, the
// context menu 165 and printing of the rendered image.

#include <cstdint>

#include "foundation/rectangle.h"
#include "foundation/shared_pointer_template.h"
#include "platform/window_class.h"
#include "scene/pane_repaint_notice.h"
#include "views/kept_pane_overlay.h"

class COleDataObject;
class figure_class;
class offscreen_class;

class figure_window_class : public window_class, public pane_repaint_notice {
public:
    static constexpr int32_t window_id = 902;
    static constexpr int32_t context_menu_id = 165;
    // Space-drag scrolling of the orthographic panes (view_trackers.h).
    class scroll_tracker_class;

    // Without a parent the window stands alone (a top-level window).
    explicit figure_window_class(figure_class* owner, ktwindow_class* parent = nullptr);
    figure_window_class(const figure_window_class&) = delete;
    figure_window_class& operator=(const figure_window_class&) = delete;
    ~figure_window_class() override;

    void draw(ktgraphic_context_class* context, const rectangle& clip) override;
    void print(ktgraphic_context_class* context) override;
    window_class* platform_window() override { return this; }
    offscreen_class* back_buffer_image() override { return back_buffer.get(); }
    void size_changed(int32_t width, int32_t height, int32_t flag) override;
    void pointer_moved(int32_t x, int32_t y) override;
    void pointer_left() override;
    bool mouse_down(int32_t button, int32_t x, int32_t y, uint32_t modifiers, uint32_t tick,
                    bool double_click) override;
    bool close() override;
    void activated() override;
    void idle() override;
    void redraw() override;
    void invalidate_rect(const rectangle& rect) override;
    // Shape files dropped from the desktop (figure_window_drop.cpp).
    uint32_t drag_enter(COleDataObject* data, point at) override;
    uint32_t drag_over(COleDataObject* data, point at) override;
    void drag_leave() override;
    bool drop(COleDataObject* data, point at) override;

    // pane_repaint_notice
    void invalidate_panes(int32_t mask) override;
    bool panes_drawn() const override { return back_image_valid != 0; }
    bool paint_pending() const override;
    window_place client_place() const override;
    void animate_divider_move(const point& from, const point& to) override;

    // Modes 0 and 1 of a left press: the cursor and relative origin move to
    // the press, and a tool that takes the press gets it.
    void editing_press(int32_t x, int32_t y, uint32_t modifiers, uint32_t tick);
    // The inner paint: present false draws into the back buffer only.
    void paint(bool present);
    // Whether the window still has its host (not when the document's frame has gone).
    bool has_window() const;
    // Fills the parent's client area below the control bar.
    void lay_out(int32_t width, int32_t height, int32_t top);

    // The shell's name for the window itself.
    ktwindow_class* window = nullptr;

    uint8_t pointer_inside_panes = 0;
    uint8_t painting_suspended = 0;
    int32_t last_pane_mode = 0;
    int32_t pane_under_pointer = -1;
    figure_class* figure;
    shared_pointer_template<offscreen_class> back_buffer;
    int32_t last_paint_time = 0;
    int32_t dirty_pane_mask = -1;  // bit n: pane n waits for a repaint; -1 all
    uint8_t construction_finished = 0;
    uint8_t back_image_valid = 0;
    // Drawn by each paint over the panes it paints; not owned.
    kept_pane_overlay* kept_overlay = nullptr;

private:
    // Shows the tool box and the splash start-up asked for, once; true when it did.
    bool show_tool_box_once();
    uint8_t first_paint_done_ = 0;
};

// Where a rendered image of W x H lands on a page: a whole multiple of its
// size when it fits, else reduced by the smallest whole divisor that makes
// it fit; centred.
rectangle print_placement(int32_t page_width, int32_t page_height, int32_t width, int32_t height);
// The divider lines between the panes, in the divider colour.
void draw_divider_lines(const figure_class& figure);
// The rulers' ticks beside the orthographic panes (in the ruler colour) and
// the axis labels in the window's bitmap font.
void draw_rulers(figure_class& figure, ktwindow_class& window);
void draw_axis_labels(figure_class& figure, ktwindow_class& window);
// With the Grid option: the grid of the orthographic panes of the mask.
void draw_grid(figure_class& figure, int32_t pane_mask);
// Menu 165 with the plug-ins' entries at a client point of the window.
void open_figure_context_menu(window_class* window, int32_t x, int32_t y);
// The open figure whose modelling or image window is the window or one of
// its ancestors; null when none.
figure_class* figure_of_window(const ktwindow_class* window);
// The figure's modelling window; null for no figure or none open.
figure_window_class* figure_window_of(const figure_class* figure);
bool is_figure_window(const ktwindow_class* window);

// The platform's ways to the figures' modelling windows: the refresh of
// every open figure's windows, and whether a window is the active figure's.
void install_figure_window_hooks();
