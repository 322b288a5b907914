#pragma once
// A drag that the platform runs itself (a scroll bar's thumb, a window moved by
// its caption): while one runs, the pointer's moves and the release go to it.

#include <memory>

#include "compat/win_rect.h"

class system_drag {
public:
    virtual ~system_drag() = default;
    virtual void moved(POINT screen_point) = 0;
    virtual void released(POINT screen_point) = 0;
    // The window is being destroyed: the drag must not touch it again.
    virtual bool uses(HWND window) const = 0;
};

void begin_system_drag(std::unique_ptr<system_drag> drag);
system_drag* active_system_drag();
// Ends the active drag with a release at the point.
void end_system_drag(POINT screen_point);
void forget_system_drag_of(HWND window);
