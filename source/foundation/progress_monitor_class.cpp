/*
 * Drives a CProgressDlg from a numeric range of any direction. set_position and step store a new
 * position and ask check, which looks at the clock at most every 100 ms, shows the dialog once the
 * delay has passed and throws abort_error on Cancel or at the fraction limit. A true result from
 * check lets redraw, throttled separately to 150 ms, map the fraction onto the dialog's fixed 0 to
 * 1000 range. The destructor closes the dialog.
 */
#include "foundation/progress_monitor_class.h"

#include <algorithm>
#include <cmath>

#include "compat/tick_count.h"
#include "foundation/errors.h"

// last_check_tick copies start_tick, which is declared earlier and so is already set; the first
// check therefore waits 100 ms.
progress_monitor_class::progress_monitor_class(const char* message, bool is_enabled, uint32_t wait)
    : start_tick(GetTickCount()), delay(wait), last_check_tick(start_tick), enabled(is_enabled)
{
    set_status_text(message);
    if (enabled && delay == 0)
        show();
}

progress_monitor_class::~progress_monitor_class()
{
    close();
}

double progress_monitor_class::fraction() const
{
    // An empty range has no fraction; dividing by it would give no number.
    if (range_high == range_low)
        return 0.0;
    // Works for downward ranges too: range 100 to 0 at position 75 gives (75 - 100) / (0 - 100) =
    // 0.25.
    return (static_cast<double>(current_position) - range_low) /
           (static_cast<double>(range_high) - range_low);
}

void progress_monitor_class::set_range(int32_t low, int32_t high)
{
    range_low = low;
    range_high = high;
    int32_t bottom = std::min(low, high);
    int32_t top = std::max(low, high);
    // An out-of-range position snaps to the nearer end, ties to low, in 64 bits so the distances
    // cannot overflow: range 10 to 20 at position 3 gives distances 7 and 17, so 10.
    if (current_position < bottom || current_position > top)
        current_position = std::abs(static_cast<int64_t>(current_position) - low) <=
                                   std::abs(static_cast<int64_t>(current_position) - high)
                               ? low
                               : high;
}

void progress_monitor_class::set_position(int32_t p)
{
    current_position = p;
    if (check())
        redraw();
}

void progress_monitor_class::step(int32_t n)
{
    // A downward range subtracts so the position still moves toward high; an empty range counts as
    // downward. The sum is clamped to the int32 range.
    int64_t moved = range_low < range_high ? static_cast<int64_t>(current_position) + n
                                           : static_cast<int64_t>(current_position) - n;
    current_position = static_cast<int32_t>(std::clamp<int64_t>(moved, INT32_MIN, INT32_MAX));
    if (check())
        redraw();
}

bool progress_monitor_class::check()
{
    if (!enabled)
        return false;
    // The limit is tested before the 100 ms throttle, so any call can end the work; with a limit
    // of 0.5, range 0 to 100 ends at position 50.
    if (fraction_limit >= 0.0f && fraction() >= fraction_limit)
        throw abort_error();
    uint32_t now = GetTickCount();
    // The unsigned difference stays correct across the tick counter's wrap to zero.
    if (now - last_check_tick <= 100)
        return false;
    last_check_tick = now;
    // A zero delay is handled by the constructor, so here only a nonzero delay shows the dialog.
    if (!shown && delay != 0 && now - start_tick > delay)
        show();
    if (shown && cancelled())
        throw abort_error();
    return true;
}

int32_t progress_monitor_class::bar_position() const
{
    // set_position does not clamp, so the fraction can leave 0 to 1; a fraction of 0.4567 gives
    // 456.
    double bar = fraction() * 1000.0;
    return static_cast<int32_t>(std::clamp(bar, 0.0, 1000.0));
}

void progress_monitor_class::redraw()
{
    uint32_t now = GetTickCount();
    // last_redraw_tick starts at 0, so the first redraw normally passes.
    if (now - last_redraw_tick <= 150)
        return;
    last_redraw_tick = now;
    if (enabled && shown)
        CProgressDlg::set_position(bar_position());
}

void progress_monitor_class::show()
{
    if (!enabled || shown)
        return;
    // If open fails, shown stays 0, and later checks with a nonzero delay try again.
    if (!open(nullptr))
        return;
    // Matches bar_position's 0 to 1000 scale.
    CProgressDlg::set_range(0, 1000);
    shown = 1;
}

bool progress_monitor_class::cancelled()
{
    return check_cancel();
}
