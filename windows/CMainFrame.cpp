/*
 * Main frame window: it fixes its style before creation and places itself once, at its first
 * activation, from the stored placement. Later activations of the program or the frame let the
 * current process_info_class take over the layout, and deactivation or minimising releases it. It
 * repaints when another window changes the palette and routes the help commands to empty handlers
 * or framework stubs.
 */
#include "windows/CMainFrame.h"

#include "compat/framework_stubs.h"
#include "compat/window_paint.h"
#include "compat/window_placement.h"
#include "files/preferences/preference_passes.h"
#include "files/window_records.h"
#include "platform/process_info_class.h"

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
ON_WM_CREATE()
ON_WM_ACTIVATEAPP()
ON_WM_ACTIVATE()
ON_WM_PALETTECHANGED()
ON_COMMAND(ID_HELP, &CMainFrame::OnHelp)
ON_COMMAND(ID_HELP_INDEX, &CMainFrame::OnHelpFinder)
ON_COMMAND(ID_DEFAULT_HELP, &CMainFrame::OnHelpFinder)
ON_COMMAND(ID_CONTEXT_HELP, &CMainFrame::OnContextHelp)
END_MESSAGE_MAP()

BOOL CMainFrame::PreCreateWindow(CREATESTRUCTA& create)
{
    // The style is replaced rather than added to, so any style bits set by the caller are dropped.
    create.style = static_cast<LONG>(WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE);
    return CFrameWnd::PreCreateWindow(create);
}

int CMainFrame::OnCreate(CREATESTRUCTA* create)
{
    return CFrameWnd::OnCreate(create);
}

void CMainFrame::ActivateFrame(int)
{
    // Only the first call places the window; every later call returns at once.
    if (!first_activation_)
        return;
    first_activation_ = false;
    const main_window_placement& stored = stored_main_window_placement();
    const rectangle& kept = stored.normal;
    // With no stored rectangle the window is shown normally where it is, raised both before and
    // after being shown.
    if (kept.is_empty()) {
        BringWindowToTop(m_hWnd);
        ShowWindow(SW_SHOWNORMAL);
        BringWindowToTop(m_hWnd);
        return;
    }
    WINDOWPLACEMENT placement;
    // A maximised frame still gets the kept normal rectangle, which it returns to when restored.
    placement.showCmd = stored.maximised ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    placement.rcNormalPosition = RECT{kept.left, kept.top, kept.right, kept.bottom};
    SetWindowPlacement(m_hWnd, &placement);
}

void CMainFrame::OnActivateApp(BOOL active, DWORD)
{
    // Default handling first; without a current process_info_class nothing more is done.
    Default();
    process_info_class* layout = process_info_class::current;
    if (!layout)
        return;
    // A minimised window counts as inactive here, so the layout is released.
    if (active && !IsIconic(m_hWnd))
        layout->take_over_layout();
    else
        layout->release_layout();
}

void CMainFrame::OnActivate(UINT state, CWnd*, BOOL minimised)
{
    Default();
    process_info_class* layout = process_info_class::current;
    // Only a full, non-minimised activation takes the layout; releasing it is left to
    // OnActivateApp.
    if (layout && state == WA_ACTIVE && !minimised)
        layout->take_over_layout();
}

void CMainFrame::OnPaletteChanged(CWnd* changed_by)
{
    Default();
    // A palette change made by this frame itself is skipped; otherwise the whole client area is
    // invalidated without erasing.
    if (changed_by && changed_by != this)
        InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CMainFrame::OnHelp() {}

void CMainFrame::OnHelpFinder()
{
    record_framework_stub_call("CMainFrame::OnHelpFinder");
}

void CMainFrame::OnContextHelp()
{
    record_framework_stub_call("CMainFrame::OnContextHelp");
}
