#pragma once
// Around a modal dialog opened from a control or an owner hook run by a
// tracker's finish: the mouse capture is released for the dialog and given
// back afterwards to the window that held it, so that its tracker keeps
// receiving the mouse.

#include "compat/input_focus.h"
#include "compat/win_types.h"

class capture_saver {
public:
    capture_saver();
    ~capture_saver();
    capture_saver(const capture_saver&) = delete;
    capture_saver& operator=(const capture_saver&) = delete;

private:
    HWND previous_;
};

// A dialog's initialisation: should it throw, the capture is released before
// the error goes on, since a capture left with the caller of a dialog that
// never showed would swallow every later click.
template <typename Step> auto release_capture_on_throw(Step&& step) -> decltype(step())
{
    try {
        return step();
    } catch (...) {
        ReleaseCapture();
        throw;
    }
}
