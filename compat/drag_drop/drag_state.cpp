/*
 * Keeps a process-wide map from window to drop target, which registration, lookup and window
 * destruction all go through. Also reads the keys and buttons held now, for drop handlers.
 */
#include "compat/drag_drop/drag_state.h"

#include <map>

#include "compat/drag_drop/COleDropTarget.h"
#include "compat/keyboard.h"
#include "compat/window_messages.h"
#include "compat/window_tree.h"

namespace {

std::map<HWND, COleDropTarget*>& targets()
{
    static std::map<HWND, COleDropTarget*> by_window;
    return by_window;
}

}  // namespace

void register_drop_target(HWND window, COleDropTarget* target)
{
    // A second registration for the same window replaces the first.
    targets()[window] = target;
}

void revoke_drop_target(COleDropTarget* target)
{
    // Removes every window the target was registered for; erase hands back the next entry, so the
    // loop stays valid while it deletes.
    for (auto entry = targets().begin(); entry != targets().end();)
        entry = entry->second == target ? targets().erase(entry) : std::next(entry);
}

registered_drop_target find_drop_target(HWND window)
{
    // Walks up the parents and stops at the first destroyed window; the answer is an empty pair
    // when no window on the way is registered.
    for (HWND item = window; item && IsWindow(item); item = GetParent(item)) {
        auto found = targets().find(item);
        if (found != targets().end())
            return registered_drop_target{item, found->second};
    }
    return {};
}

void forget_drop_targets()
{
    targets().clear();
}

void forget_drop_target_of(HWND window)
{
    targets().erase(window);
}

DWORD drag_key_state()
{
    DWORD state = 0;
    // A negative GetKeyState means the key or button is down now.
    if (GetKeyState(VK_LBUTTON) < 0)
        state |= MK_LBUTTON;
    if (GetKeyState(VK_RBUTTON) < 0)
        state |= MK_RBUTTON;
    if (GetKeyState(VK_SHIFT) < 0)
        state |= MK_SHIFT;
    if (GetKeyState(VK_CONTROL) < 0)
        state |= MK_CONTROL;
    if (GetKeyState(VK_MENU) < 0)
        state |= MK_ALT;
    return state;
}
