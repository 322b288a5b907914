#pragma once
// The window base of the user interface: a ktwindow_class that owns drawn
// controls, paints them, hands presses and hover to them, opens its pop-up
// menu, re-reads them in the refresh pass, and runs drawing requests that
// other threads queue for it on the user-interface thread.

#include <cstdint>

#include "foundation/list_template.h"
#include "foundation/lock_class.h"
#include "foundation/rectangle.h"
#include "foundation/rgb.h"
#include "foundation/small_array_template.h"
#include "platform/ktwindow_class.h"

class control_class;
class ktgraphic_context_class;

class window_class : public ktwindow_class {
public:
    // A drawing request, run by the window at its next idle step and deleted.
    class action_class {
    public:
        virtual ~action_class() = default;
        virtual void run(window_class* window) = 0;
    };
    class paint_rect_class;
    class frame_rect_class;
    class invalidate_class;

    window_class(uint32_t flags, ktwindow_class* parent, int32_t menu_id = 0);
    ~window_class() override;

    void draw(ktgraphic_context_class* context, const rectangle& clip) override;
    void pointer_entered() override;
    void pointer_moved(int32_t x, int32_t y) override;
    void pointer_left() override;
    bool mouse_down(int32_t button, int32_t x, int32_t y, uint32_t modifiers, uint32_t tick,
                    bool double_click) override;
    void idle() override;
    void refresh() override;

    // New slots.
    virtual void selection_changed();
    virtual void redraw();
    // Content coordinates: at once on the user-interface thread, else queued.
    virtual void invalidate_rect(const rectangle& rect);

    void paint_background(ktgraphic_context_class* context);
    // Those whose bounds meet the area (content coordinates), or all.
    void paint_controls(ktgraphic_context_class* context, const rectangle* area = nullptr);
    // The first control whose rectangle holds the point, shown or not.
    control_class* control_at(point p);
    // Rows of 14 pixels, left to right; answers the height used.
    int32_t flow_controls();
    // Drawing it twice removes it.
    void invert_band(bool unused = false);
    void invert_line(point from, point to);
    void mouse_move(int32_t x, int32_t y);

    // Any thread: the request is drawn at the window's next idle step.
    void queue_paint_rect(const rgb& colour, const rectangle& rect);
    void queue_frame_rect(const rgb& colour, const rectangle& rect);
    void queue_action(action_class* action);
    // Runs the queued requests in order, each taken off before it runs: one
    // that throws is gone, its failure reported once; the rest wait for the
    // next idle step.
    void run_actions();
    int32_t queued_action_count();

    rectangle band{1, 1, -1, -1};
    int32_t control_offset_x = 0;
    int32_t control_offset_y = 0;
    list_template<control_class*> controls;
    small_array_template<action_class*, 32> actions;
    lock_class queue_lock{true};
};

class window_class::paint_rect_class : public window_class::action_class {
public:
    paint_rect_class(const rgb& colour, const rectangle& rect) : colour(colour), rect(rect) {}
    void run(window_class* window) override;
    rgb colour;
    rectangle rect;
};

class window_class::frame_rect_class : public window_class::action_class {
public:
    frame_rect_class(const rgb& colour, const rectangle& rect) : colour(colour), rect(rect) {}
    void run(window_class* window) override;
    rgb colour;
    rectangle rect;
};

class window_class::invalidate_class : public window_class::action_class {
public:
    explicit invalidate_class(const rectangle& rect) : rect(rect) {}
    void run(window_class* window) override;
    rectangle rect;
};
