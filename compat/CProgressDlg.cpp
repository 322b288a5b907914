/*
 * Runs a modeless progress dialog whose owner stays disabled from open until the dialog is
 * destroyed. Range, step, position and status are kept in members, so they can be set before the
 * window exists and reach the controls once it does. set_position and check_cancel pump pending
 * messages first. That keeps the dialog responsive during the caller's loop and lets Cancel set
 * the flag that check_cancel reads and clears.
 */
#include "compat/CProgressDlg.h"

#include <cstdio>

#include "compat/controls/progress_bar.h"
#include "compat/dialogs/dialog_keys.h"
#include "compat/message_loop.h"
#include "compat/resource_module.h"
#include "compat/window_attributes.h"
#include "compat/window_messages.h"
#include "compat/window_tree.h"

namespace {
constexpr UINT progress_template = 121;
constexpr int bar_id = 1003;
constexpr int percentage_id = 1004;
constexpr int status_id = 1005;
}  // namespace

CProgressDlg::CProgressDlg(int32_t caption) : CDialog(progress_template), caption_id(caption) {}

CProgressDlg::~CProgressDlg()
{
    close();
}

BEGIN_MESSAGE_MAP(CProgressDlg, CDialog)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

bool CProgressDlg::open(CWnd* parent)
{
    if (m_hWnd)
        return true;
    // The owner the dialog would get: the top-level window of the parent.
    HWND owner = parent && parent->m_hWnd ? GetAncestor(parent->m_hWnd, GA_ROOT) : nullptr;
    // Only an owner that was enabled is disabled and remembered, so closing never enables a window
    // that was already disabled.
    if (owner && IsWindowEnabled(owner)) {
        ::EnableWindow(owner, FALSE);
        disabled_owner = owner;
    }
    parent_disabled = 1;
    bar_position = lower;
    if (!Create(progress_template, parent)) {
        // A failed Create undoes the disabling at once and leaves the dialog closed.
        if (disabled_owner)
            ::EnableWindow(disabled_owner, TRUE);
        disabled_owner = nullptr;
        parent_disabled = 0;
        return false;
    }
    return true;
}

void CProgressDlg::close()
{
    if (m_hWnd)
        DestroyWindow();
}

void CProgressDlg::OnDestroy()
{
    CDialog::OnDestroy();
    // The owner may have been destroyed in the meantime, hence the IsWindow check.
    if (disabled_owner && IsWindow(disabled_owner))
        ::EnableWindow(disabled_owner, TRUE);
    disabled_owner = nullptr;
    parent_disabled = 0;
}

BOOL CProgressDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // MAKELPARAM packs two 16-bit words, so each bound reaches the bar as its low 16 bits only.
    SendDlgItemMessage(bar_id, PBM_SETRANGE, 0,
                       MAKELPARAM(static_cast<WORD>(lower), static_cast<WORD>(upper)));
    SendDlgItemMessage(bar_id, PBM_SETSTEP, static_cast<WPARAM>(step), 0);
    SendDlgItemMessage(bar_id, PBM_SETPOS, static_cast<WPARAM>(lower), 0);
    // Caption text given directly wins over the string id; a string that fails to load leaves the
    // template's caption.
    if (caption_text) {
        SetWindowText(caption_text);
    } else if (caption_id) {
        char caption[256];
        if (LoadStringA(nullptr, static_cast<UINT>(caption_id), caption, sizeof caption) > 0)
            SetWindowText(caption);
    }
    SetDlgItemText(status_id, status_text.c_str());
    return TRUE;
}

void CProgressDlg::OnCancel()
{
    press_cancel();
}

void CProgressDlg::set_range(int32_t low, int32_t high)
{
    lower = low;
    upper = high;
    if (m_hWnd)
        SendDlgItemMessage(bar_id, PBM_SETRANGE, 0, MAKELPARAM(static_cast<WORD>(low), static_cast<WORD>(high)));
}

void CProgressDlg::pump_messages()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // WM_QUIT is posted again so the caller's own message loop still sees it and ends.
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        // Messages taken by the dialog handler are not translated or dispatched again.
        if (!pre_translate_dialog_message(&message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
}

int32_t CProgressDlg::set_position(int32_t p)
{
    pump_messages();
    int32_t previous = bar_position;
    bar_position = p;
    if (m_hWnd)
        SendDlgItemMessage(bar_id, PBM_SETPOS, static_cast<WPARAM>(p), 0);
    update_percentage();
    return previous;
}

bool CProgressDlg::check_cancel()
{
    pump_messages();
    bool cancelled = cancel_requested != 0;
    cancel_requested = 0;
    return cancelled;
}

void CProgressDlg::set_status_text(const char* text)
{
    status_text = text ? text : "";
    if (m_hWnd)
        SetDlgItemText(status_id, status_text.c_str());
}

void CProgressDlg::update_percentage()
{
    // A range that does not run upwards has no percentage to show.
    if (upper <= lower)
        return;
    // Worked: a range of 0 to 200 at position 50 gives 50*100/200 = 25, shown as "25%"; a full bar
    // gives exactly 100, which the modulo leaves alone.
    int64_t p = (static_cast<int64_t>(bar_position) - lower) * 100 / (static_cast<int64_t>(upper) - lower);
    if (p != 100)
        p %= 100;
    char text[32];
    std::snprintf(text, sizeof text, "%d%c", static_cast<int>(p), '%');
    percentage = text;
    // Rewritten only when it changes: the text would flicker at every step.
    if (m_hWnd && GetDlgItemText(percentage_id) != percentage)
        SetDlgItemText(percentage_id, percentage.c_str());
}
