/*
 * Hosts the platform window inside the framework view. Painting and pointer messages are passed to
 * it, and sizing lays out the control bar and the modelling window. A 100 ms timer notices when
 * the pointer has left a window without a move message. The hosted pointers are set by setview and
 * cleared on destroy.
 */
#include "windows/CPravelView.h"

#include "compat/framework_stubs.h"
#include "compat/message_box.h"
#include "compat/resource_module.h"
#include "compat/message_loop.h"
#include "compat/window_placement.h"
#include "platform/CZolveWnd.h"
#include "platform/keys.h"
#include "platform/ktwindow_class.h"
#include "views/controlbar_window_class.h"
#include "views/figure_window_class.h"
#include "windows/CPravelDoc.h"

IMPLEMENT_DYNCREATE(CPravelView, CView)

BEGIN_MESSAGE_MAP(CPravelView, CView)
ON_WM_SETFOCUS()
ON_WM_SIZE()
ON_WM_TIMER()
ON_WM_CHAR()
ON_WM_KEYDOWN()
ON_WM_DESTROY()
ON_COMMAND(57856, &CPravelView::OnInsertObject)
ON_COMMAND(32768, &CPravelView::OnCancelEditContainer)
ON_COMMAND(32769, &CPravelView::OnCancelEditServer)
END_MESSAGE_MAP()

namespace {
constexpr UINT_PTR pointer_watch_timer = 1;
}  // namespace

BOOL CPravelView::PreCreateWindow(CREATESTRUCTA& create)
{
    // No class style, cursor, background or icon: the modelling window paints all of it.
    static const char* class_name = AfxRegisterWndClass(0);
    create.lpszClass = class_name;
    return CView::PreCreateWindow(create);
}

void CPravelView::OnDraw(CDC*) {}

void CPravelView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    selected_item = nullptr;
    // Every 100 ms, OnTimer checks whether the pointer has left the window it was last over.
    SetTimer(pointer_watch_timer, 100);
}

BOOL CPravelView::OnPreparePrinting(CPrintInfo* info)
{
    return DoPreparePrinting(info);
}

BOOL CPravelView::IsSelected(const CObject* item) const
{
    // Compares addresses only, so a null item is never selected, even while selected_item is null.
    return item != nullptr && static_cast<const void*>(item) == static_cast<const void*>(selected_item);
}

LRESULT CPravelView::WindowProc(UINT message, WPARAM wparam, LPARAM lparam)
{
    // Painting and the pointer go to the platform window the view hosts.
    switch (message) {
    case WM_PAINT:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
        if (platform_window) {
            LRESULT result = 0;
            // A message the platform window does not handle falls through to the view's own
            // processing.
            if (handle_window_message(this, platform_window, message, wparam, lparam, result))
                return result;
        }
        break;
    default: break;
    }
    return CView::WindowProc(message, wparam, lparam);
}

void CPravelView::lay_out_windows()
{
    RECT client{};
    GetClientRect(&client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    // The bar's height, zero when there is no bar, tells the modelling window how far below the
    // top its area starts.
    const int32_t bar_height = control_bar ? lay_out_controlbar(width) : 0;
    if (figure_window)
        figure_window->lay_out(width, height, bar_height);
}

void CPravelView::OnSetFocus(CWnd*)
{
    Default();
}

void CPravelView::OnSize(UINT, int, int)
{
    // Default runs first, so the framework finishes its own size handling before the hosted
    // windows are laid out.
    Default();
    lay_out_windows();
}

void CPravelView::OnTimer(UINT_PTR)
{
    // The pointer left the window it was over without a move to tell it.
    ktwindow_class*& under = window_under_pointer();
    if (under && under->has_host_window()) {
        const DWORD position = GetMessagePos();
        // GetMessagePos packs screen x and y into 16-bit halves; the signed casts keep points left
        // of or above the origin negative, e.g. 0xFFF6 becomes -10.
        POINT at{static_cast<int16_t>(LOWORD(position)), static_cast<int16_t>(HIWORD(position))};
        ScreenToClient(under->host_window(), &at);
        const rectangle client = under->client_rect();
        if (at.x < 0 || at.y < 0 || at.x >= client.right - client.left || at.y >= client.bottom - client.top) {
            ktwindow_class* left = under;
            // The record is cleared before pointer_left runs, so code called from it finds no
            // window under the pointer.
            under = nullptr;
            left->pointer_left();
        }
    }
    Default();
}

void CPravelView::OnChar(UINT character, UINT, UINT)
{
    handle_character(character);
}

void CPravelView::OnKeyDown(UINT key, UINT, UINT)
{
    if (!handle_key_down(key))
        Default();
}

void CPravelView::OnDestroy()
{
    // Clearing these stops WindowProc and lay_out_windows from reaching windows that go away with
    // the view.
    platform_window = nullptr;
    control_bar = nullptr;
    figure_window = nullptr;
    Default();
}

void CPravelView::OnInsertObject()
{
    // No object can be embedded on this platform: the framework's failure.
    char text[256] = "";
    // The buffer starts empty and takes at most 255 characters plus the terminator.
    LoadStringA(nullptr, 102, text, sizeof text);
    AfxMessageBox(text, MB_OK);
}

void CPravelView::OnCancelEditContainer()
{
    record_framework_stub_call("CPravelView::OnCancelEditContainer");
}

void CPravelView::OnCancelEditServer()
{
    // Only a CPravelDoc is told to deactivate its in-place UI; any other document is left alone.
    if (auto* document = dynamic_cast<CPravelDoc*>(GetDocument()))
        document->OnDeactivateUI(FALSE);
}
