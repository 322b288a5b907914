#pragma once
// Progress and cancelling for long operations: the dialog appears only when
// the work outlasts a delay, is looked at every 100 ms and redrawn every
// 150 ms at most, and Cancel ends the work with abort_error.

#include <cstdint>

#include "compat/CProgressDlg.h"

class progress_monitor_class : public CProgressDlg {
public:
    float fraction_limit = -1.0f;  // when reached, the work ends; -1 none
    uint32_t start_tick;
    uint32_t delay;  // ms before the dialog shows; 0 at once
    uint32_t last_redraw_tick = 0;
    int32_t range_low = 0;
    int32_t range_high = 100;
    int32_t current_position = 0;
    uint8_t shown = 0;
    uint32_t last_check_tick;
    uint8_t enabled;  // a disabled monitor ignores every call

    progress_monitor_class(const char* message, bool enabled, uint32_t delay);
    ~progress_monitor_class() override;

    // The position is moved into the range, which may run downwards.
    void set_range(int32_t low, int32_t high);
    void set_position(int32_t position);
    // Moves the position by n toward the high end.
    void step(int32_t n);
    // True when a redraw is due; abort_error on Cancel or the fraction limit.
    bool check();
    void redraw();
    void show();
    bool cancelled();
    // The bar's position, 0 to 1000.
    int32_t bar_position() const;

private:
    double fraction() const;
};
