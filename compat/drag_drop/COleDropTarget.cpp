/*
 * Registers one object per window as drop target through the shared registry in drag_state. The
 * base handlers refuse every drag, so a subclass must override them to accept anything.
 */
#include "compat/drag_drop/COleDropTarget.h"

#include "compat/drag_drop/drag_state.h"
#include "compat/window_tree.h"

COleDropTarget::~COleDropTarget()
{
    // Revoking here keeps the registry from holding a pointer to a destroyed target.
    Revoke();
}

BOOL COleDropTarget::Register(HWND window)
{
    if (!window || !IsWindow(window))
        return FALSE;
    // A target still registered for a live window must be revoked before it can register for
    // another.
    if (window_ && IsWindow(window_) && find_drop_target(window_).target == this)
        return FALSE;
    registered_drop_target existing = find_drop_target(window);
    if (existing.window == window)
        return FALSE;
    window_ = window;
    register_drop_target(window, this);
    return TRUE;
}

void COleDropTarget::Revoke()
{
    revoke_drop_target(this);
    window_ = nullptr;
}

DROPEFFECT COleDropTarget::OnDragEnter(HWND, COleDataObject*, DWORD, POINT)
{
    return DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDragOver(HWND, COleDataObject*, DWORD, POINT)
{
    return DROPEFFECT_NONE;
}

void COleDropTarget::OnDragLeave(HWND) {}

BOOL COleDropTarget::OnDrop(HWND, COleDataObject*, DROPEFFECT, POINT)
{
    return FALSE;
}
