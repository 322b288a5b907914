#pragma once
// The base of every drag in the panes of the modelling window: the pointer's
// pixel becomes a world point (Shift's 45-degree constraint, snapping), and
// each accepted move runs the drag's update; the release runs its end.

#include <cstdint>

#include "foundation/point.h"
#include "foundation/vec3.h"
#include "platform/mouse_tracker_class.h"

class figure_class;
class figure_window_class;

class dragging_tracker_class : public mouse_tracker_class {
public:
    // kind: tracker_sticky_after_move for every drag but the handle drags.
    // origin (or null) first becomes the figure's relative origin.
    dragging_tracker_class(figure_window_class* window, point press, uint32_t press_time, int32_t pane,
                           const vec3& start, const vec3* origin, int32_t kind = tracker_sticky_after_move);

    void moved(int32_t x, int32_t y) override;
    bool started() override;
    void finished() override;

    virtual bool begin() = 0;
    virtual void update(const vec3& point, int32_t x, int32_t y) = 0;
    virtual void end() = 0;
    virtual void redraw();
    // Whether redraw repaints the panes: an overlay drawn by update then
    // reaches the window with that paint.
    virtual bool redraw_repaints() { return true; }
    virtual bool constrains_with_shift();
    virtual bool snaps();
    virtual bool snap_reference(vec3& reference);
    virtual void constrain_press_pixel(point press, point& pixel);

    // The commit of a drag's change: the selection saved, a new undo step,
    // record (which records its actions), the script report in record mode,
    // the panes redrawn.
    void commit(void (*record)(dragging_tracker_class& drag, void* context), void* context,
                void (*report)(dragging_tracker_class& drag, void* context) = nullptr);

    figure_window_class* figure_window;
    figure_class* figure;
    point press_point;
    vec3 start_point;
    vec3 current_point;
    vec3 working_point;
    vec3 last_point;
    vec3 constraint_axis;
    int32_t pane;
    int32_t axis_index;
    uint8_t moved_flag = 0;
    uint8_t finished_early = 0;
};
