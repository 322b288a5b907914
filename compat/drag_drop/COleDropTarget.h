#pragma once
// A window's drop target: what it is told while something is dragged over it
// inside the program, or files are dropped on it. Points are in the window's
// client coordinates; key states are MK_ bits.

#include "compat/win_rect.h"

class COleDataObject;

using DROPEFFECT = DWORD;
constexpr DROPEFFECT DROPEFFECT_NONE = 0;
constexpr DROPEFFECT DROPEFFECT_COPY = 1;
constexpr DROPEFFECT DROPEFFECT_MOVE = 2;
constexpr DROPEFFECT DROPEFFECT_LINK = 4;
constexpr DWORD MK_ALT = 0x0020;

class COleDropTarget {
public:
    COleDropTarget() = default;
    virtual ~COleDropTarget();
    COleDropTarget(const COleDropTarget&) = delete;
    COleDropTarget& operator=(const COleDropTarget&) = delete;

    // Makes this the window's drop target; FALSE when the window has one already.
    BOOL Register(HWND window);
    void Revoke();
    HWND window() const { return window_; }

    virtual DROPEFFECT OnDragEnter(HWND window, COleDataObject* data, DWORD key_state, POINT point);
    virtual DROPEFFECT OnDragOver(HWND window, COleDataObject* data, DWORD key_state, POINT point);
    virtual void OnDragLeave(HWND window);
    virtual BOOL OnDrop(HWND window, COleDataObject* data, DROPEFFECT effect, POINT point);

private:
    HWND window_ = nullptr;
};
