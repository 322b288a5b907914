#pragma once
// A modelling window on the manual clock, whose tests press, move and release
// the left button in its panes as a user does.

#include "compat/automation.h"
#include "compat/input_focus.h"
#include "compat/manual_clock.h"
#include "compat/tick_count.h"
#include "platform/mouse_tracker_class.h"
#include "platform/tool_window_table.h"
#include "views/modelling_window_fixture.h"

class pane_drag_fixture : public figure_window_fixture {
protected:
    void SetUp() override
    {
        figure_window_fixture::SetUp();
        install_manual_clock();
        SetDoubleClickTime(500);
    }
    void TearDown() override
    {
        active_tracker_holder::set(nullptr);
        figure_window_fixture::TearDown();
        uninstall_manual_clock();
    }
    POINT at(int x, int y) { return screen_point_of(window_->host_window(), x, y); }
    point centre_of(int32_t pane)
    {
        const rectangle r = figure_->pane_rect(pane);
        return point{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    void press(point p)
    {
        advance_manual_clock(1000);  // never a double click by accident
        inject_mouse_down(at(p.x, p.y));
        run_until_idle();
    }
    // Past the tracker's hold time, so that the move is delivered.
    void move(point p)
    {
        inject_mouse_move(at(p.x, p.y));
        advance_manual_clock(300);
        window_idle_tick(GetTickCount());
        run_until_idle();
    }
    // Then the idle tick's refresh pass repaints what the release flagged.
    void release(point p)
    {
        inject_mouse_up(at(p.x, p.y));
        run_until_idle();
        window_idle_tick(GetTickCount());
        run_until_idle();
    }
};
