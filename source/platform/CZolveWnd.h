#pragma once
// The host of a ktwindow_class: a plain framework window that turns its
// messages into the window's operations, with the window's drop target.

#include "compat/CWnd.h"
#include "compat/drag_drop/COleDropTarget.h"

class ktwindow_class;

// Hands drags over the host to the window (points in client coordinates).
class drop_target_class : public COleDropTarget {
public:
    DROPEFFECT OnDragEnter(HWND window, COleDataObject* data, DWORD key_state, POINT point) override;
    DROPEFFECT OnDragOver(HWND window, COleDataObject* data, DWORD key_state, POINT point) override;
    void OnDragLeave(HWND window) override;
    BOOL OnDrop(HWND window, COleDataObject* data, DROPEFFECT effect, POINT point) override;

    ktwindow_class* window = nullptr;
};

class CZolveWnd : public CWnd {
public:
    explicit CZolveWnd(ktwindow_class* owner);
    ~CZolveWnd() override;

    LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;
    BOOL OnCommand(WPARAM wparam, LPARAM lparam) override;

    ktwindow_class* window;  // null once the window is gone
    drop_target_class drop_target;
};

// The message handling every host of a window shares (the view's too):
// true when the message was one of the window's, with its answer.
bool handle_window_message(CWnd* host, ktwindow_class* window, UINT message, WPARAM wparam, LPARAM lparam,
                           LRESULT& result);
// The host's translation of a scroll bar's code to the window's action.
int32_t scroll_action_of_code(WORD code);
