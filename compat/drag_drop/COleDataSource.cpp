/*
 * Collects blocks to offer, then either hands them to the clipboard or runs a drag. SetClipboard
 * gives the blocks away and leaves the source empty. DoDragDrop copies them into a COleDataObject
 * and runs its own message loop until a button is released, Escape is pressed, a quit arrives or a
 * scripted run has no more messages. drag_loop tracks the target under the pointer, calls
 * OnDragEnter, OnDragOver, OnDragLeave and OnDrop in that order of events, and masks each effect a
 * target offers with the allowed ones.
 */
#include "compat/drag_drop/COleDataSource.h"

#include "compat/clipboard/clipboard.h"
#include "compat/drag_drop/COleDataObject.h"
#include "compat/drag_drop/drag_state.h"
#include "compat/input_focus.h"
#include "compat/keyboard.h"
#include "compat/message_loop.h"
#include "compat/modal_loop.h"
#include "compat/window_messages.h"
#include "compat/window_placement.h"
#include "compat/window_tree.h"

namespace {

// One drag in progress: the target under the pointer and the effect it offers.
class drag_loop {
public:
    drag_loop(COleDataObject& data, DROPEFFECT allowed) : data_(data), allowed_(allowed) {}

    void move_to(POINT screen)
    {
        forget_gone_target();
        last_point_ = screen;
        registered_drop_target found = find_drop_target(WindowFromPoint(screen));
        if (found.target != current_.target) {
            leave();
            current_ = found;
            if (current_.target)
                effect_ =
                    current_.target->OnDragEnter(current_.window, &data_, drag_key_state(), client(screen)) &
                    allowed_;
            return;
        }
        if (current_.target)
            effect_ = current_.target->OnDragOver(current_.window, &data_, drag_key_state(), client(screen)) &
                      allowed_;
    }

    // The keys changed: the target may offer another effect.
    void keys_changed() { move_to(last_point_); }

    DROPEFFECT drop(POINT screen)
    {
        forget_gone_target();
        // A release where the pointer last moved drops there without another "over".
        if (!current_.target || screen.x != last_point_.x || screen.y != last_point_.y)
            move_to(screen);
        // A release over no target, or over one offering nothing, ends as a leave, so that target
        // still gets OnDragLeave.
        if (!current_.target || effect_ == DROPEFFECT_NONE) {
            leave();
            return DROPEFFECT_NONE;
        }
        registered_drop_target target = current_;
        POINT point = client(screen);
        // current_ is cleared before OnDrop so that no later leave reaches a target that has
        // already had the drop.
        current_ = {};
        // When OnDrop fails, the result is none.
        return target.target->OnDrop(target.window, &data_, effect_, point) ? effect_ : DROPEFFECT_NONE;
    }

    void leave()
    {
        forget_gone_target();
        if (current_.target)
            current_.target->OnDragLeave(current_.window);
        current_ = {};
        effect_ = DROPEFFECT_NONE;
    }

private:
    // Messages dispatched during the drag may destroy the target's window or
    // revoke (delete) the target: it is then told nothing more.
    void forget_gone_target()
    {
        // A target is gone when its window is destroyed or the window's registered target is now
        // another object.
        if (current_.target && (!IsWindow(current_.window) ||
                                find_drop_target(current_.window).target != current_.target)) {
            current_ = {};
            effect_ = DROPEFFECT_NONE;
        }
    }

    POINT client(POINT screen) const
    {
        ScreenToClient(current_.window, &screen);
        return screen;
    }

    COleDataObject& data_;
    DROPEFFECT allowed_;
    registered_drop_target current_;
    DROPEFFECT effect_ = DROPEFFECT_NONE;
    POINT last_point_{};
};

}  // namespace

COleDataSource::~COleDataSource()
{
    Empty();
}

void COleDataSource::CacheGlobalData(UINT format, HGLOBAL block)
{
    keep_global_block(entries_, format, block);
}

void COleDataSource::CacheGdiBitmap(HBITMAP bitmap)
{
    keep_global_block(entries_, CF_BITMAP, reinterpret_cast<HGLOBAL>(bitmap));
}

void COleDataSource::Empty()
{
    free_global_blocks(entries_);
}

BOOL COleDataSource::SetClipboard()
{
    // When the clipboard cannot be opened, the blocks stay with the source.
    if (!OpenClipboard(nullptr))
        return FALSE;
    EmptyClipboard();
    for (auto& entry : entries_)
        if (!SetClipboardData(entry.first, entry.second))
            free_format_data(entry.first, entry.second);
    entries_.clear();
    CloseClipboard();
    return TRUE;
}

DROPEFFECT COleDataSource::DoDragDrop(DROPEFFECT allowed)
{
    COleDataObject data;
    // The drag works on copies, so the source still holds its own blocks afterwards.
    for (auto& entry : entries_)
        if (HGLOBAL copy = copy_format_data(entry.first, entry.second))
            data.hold_global_data(entry.first, copy);
    // Capture stays with the window that holds it, else goes to the active window, so pointer
    // messages keep reaching this thread during the drag.
    HWND source = GetCapture() ? GetCapture() : GetActiveWindow();
    if (source)
        SetCapture(source);
    drag_loop drag(data, allowed);
    DROPEFFECT result = DROPEFFECT_NONE;
    MSG message;
    for (;;) {
        // Messages are taken without waiting first; only when the queue is empty does a scripted
        // run end the drag, or the loop block in GetMessageA.
        if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (modal_loops_scripted()) {
                // Nobody will release the button: end the drag as nothing.
                note_unanswered_modal("drag");
                drag.leave();
                break;
            }
            if (!GetMessageA(&message, nullptr, 0, 0)) {
                // GetMessageA returns false on WM_QUIT; posting it again lets the outer loop see
                // the quit too.
                PostQuitMessage(static_cast<int>(message.wParam));
                drag.leave();
                break;
            }
        }
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            drag.leave();
            break;
        }
        if (message.message == WM_MOUSEMOVE) {
            drag.move_to(message.pt);
        } else if (message.message == WM_LBUTTONUP || message.message == WM_RBUTTONUP) {
            result = drag.drop(message.pt);
            break;
        } else if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) {
            drag.leave();
            break;
        } else if (message.message == WM_KEYDOWN || message.message == WM_KEYUP ||
                   message.message == WM_SYSKEYDOWN || message.message == WM_SYSKEYUP) {
            // Any key press or release, modifiers included, asks the target again at the last
            // point, because the key state can change the effect.
            drag.keys_changed();
        } else if (message.message < WM_MOUSEFIRST || message.message > WM_MOUSELAST) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    // Capture is released only if the source still holds it.
    if (source && GetCapture() == source)
        ReleaseCapture();
    return result;
}
