/*
 * Runs the single active mouse tracker. active_tracker_holder::set installs one and calls started;
 * hosts feed moves through pointer_moved_to and idle ticks through tick_step; finish or
 * end_on_release end it. A tracker may replace or finish itself from inside its own call, so each
 * such entry opens a tracker_call scope, and retire defers deletion until the outermost scope
 * closes. The constructor takes the capture for the owner's host and remembers the previous
 * holder, which release_capture restores exactly once.
 */
#include "platform/mouse_tracker_class.h"

#include "compat/input_focus.h"
#include "compat/window_tree.h"
#include "foundation/catch_ladder.h"
#include "foundation/list_template.h"
#include "foundation/preference_values.h"
#include "platform/ktwindow_class.h"

bool trackers_stay_active = true;

namespace {

mouse_tracker_class* active_tracker = nullptr;

// Trackers whose finished runs, so that another may become active meanwhile.
list_template<mouse_tracker_class*>& finishing_stack()
{
    static list_template<mouse_tracker_class*> stack;
    return stack;
}

// Trackers replaced or finished while a call into a tracker runs (one may
// replace or finish itself): deleted when the outermost such call returns.
list_template<mouse_tracker_class*>& retired_trackers()
{
    static list_template<mouse_tracker_class*> retired;
    return retired;
}
int32_t tracker_call_depth = 0;

void retire(mouse_tracker_class* tracker)
{
    if (tracker_call_depth == 0) {
        delete tracker;
        return;
    }
    try {
        retired_trackers().append(tracker);
    } catch (...) {
        delete tracker;
        throw;
    }
}

class tracker_call {
public:
    tracker_call() { ++tracker_call_depth; }
    ~tracker_call()
    {
        if (--tracker_call_depth > 0)
            return;
        list_template<mouse_tracker_class*>& retired = retired_trackers();
        while (retired.count > 0) {
            mouse_tracker_class* tracker = retired.last();
            retired.remove_last();
            delete tracker;
        }
        retired.free_buffer();
    }
    tracker_call(const tracker_call&) = delete;
    tracker_call& operator=(const tracker_call&) = delete;
};

}  // namespace

mouse_tracker_class::mouse_tracker_class(ktwindow_class* owner, point press, uint32_t press_tick, int32_t kind)
    : window(owner), last_x(press.x), last_y(press.y), start_tick(press_tick)
{
    now = press_tick;
    previous_capture = GetCapture();
    if (window && window->has_host_window())
        SetCapture(window->host_window());
    if (preference_values.sticky_mouse) {
        if (kind == tracker_sticky_after_move)
            sticky_after_move = 1;
        else if (kind == tracker_sticky)
            sticky = 1;
    }
}

mouse_tracker_class::~mouse_tracker_class()
{
    release_capture();
}

void mouse_tracker_class::moved(int32_t, int32_t) {}

bool mouse_tracker_class::started()
{
    if (trackers_stay_active)
        return true;
    end_on_release();
    return false;
}

void mouse_tracker_class::tick() {}
void mouse_tracker_class::finished() {}

void mouse_tracker_class::pointer_moved_to(int32_t x, int32_t y)
{
    tracker_call call;
    // Only a report still at the press point is ignored; once the pointer has left it, every
    // report counts, even a return there.
    if (!has_moved) {
        if (x == last_x && y == last_y)
            return;
        has_moved = 1;
    }
    last_x = x;
    last_y = y;
    // Within hold_ms of the press, the move is only recorded and held is set; tick_step replays it
    // later. With hold_ms 300, a move at 100 ms waits for a tick at 300 ms or later.
    if (hold_ms > 0 && static_cast<int32_t>(now - start_tick) < hold_ms) {
        held = 1;
        return;
    }
    held = 0;
    if (window) {
        window->pointer_x = x;
        window->pointer_y = y;
    }
    moved(x, y);
    if (sticky_after_move)
        sticky = 1;
}

void mouse_tracker_class::tick_step()
{
    tracker_call call;
    tick();
    if (held && static_cast<int32_t>(now - start_tick) >= hold_ms) {
        held = 0;
        moved(last_x, last_y);
    }
}

void mouse_tracker_class::release_capture()
{
    if (capture_released)
        return;
    capture_released = 1;
    if (previous_capture && IsWindow(previous_capture))
        SetCapture(previous_capture);
    else
        ReleaseCapture();
}

void mouse_tracker_class::finish()
{
    mouse_tracker_class* tracker = active_tracker;
    if (!tracker)
        return;
    tracker_call call;
    // The tracker is pushed before active_tracker is cleared, so finished may start another;
    // nested finishes pop their own entries, leaving this one on top afterwards.
    finishing_stack().append(tracker);
    active_tracker = nullptr;
    tracker->release_capture();
    run_final([tracker] { tracker->finished(); });
    mouse_tracker_class* done = finishing_stack().last();
    finishing_stack().remove_last();
    retire(done);
}

void mouse_tracker_class::end_on_release()
{
    // A sticky tracker survives the release and stays active until finish is called.
    if (active_tracker && !active_tracker->sticky)
        finish();
}

mouse_tracker_class* active_tracker_holder::get()
{
    return active_tracker;
}

void active_tracker_holder::set(mouse_tracker_class* tracker)
{
    tracker_call call;
    mouse_tracker_class* previous = active_tracker;
    active_tracker = tracker;
    // Setting the same tracker again keeps it; a replaced one is deleted without its finished
    // being called.
    if (previous && previous != tracker)
        retire(previous);
    if (tracker)
        tracker->started();
}
