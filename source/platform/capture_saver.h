#pragma once
// Around a modal dialog opened from a control or an owner hook run by a
// tracker's finish: the mouse capture is released for the dialog and given
// back afterwards to the window that held it, so that its tracker keeps
// receiving the mouse.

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
