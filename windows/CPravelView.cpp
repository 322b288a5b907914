#include "windows/CPravelView.h"

#include "compat/framework_stubs.h"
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
    SetTimer(pointer_watch_timer, 100);
}

BOOL CPravelView::OnPreparePrinting(CPrintInfo* info)
{
    return DoPreparePrinting(info);
}

BOOL CPravelView::IsSelected(const CObject* item) const
{
    return item != nullptr && static_cast<const void*>(item) == static_cast<const void*>(selected_item);
}

void CPravelView::OnSetFocus(CWnd*)
{
    Default();
}

void CPravelView::OnSize(UINT, int, int)
{
    Default();
}

void CPravelView::OnTimer(UINT_PTR)
{
    Default();
}

void CPravelView::OnChar(UINT, UINT, UINT)
{
    Default();
}

void CPravelView::OnKeyDown(UINT, UINT, UINT)
{
    Default();
}

void CPravelView::OnDestroy()
{
    Default();
}

void CPravelView::OnInsertObject()
{
    // Nothing can be embedded here: the object is never made.
    record_framework_stub_call("CPravelView::OnInsertObject");
}

void CPravelView::OnCancelEditContainer()
{
    record_framework_stub_call("CPravelView::OnCancelEditContainer");
}

void CPravelView::OnCancelEditServer()
{
    if (auto* document = dynamic_cast<CPravelDoc*>(GetDocument()))
        document->OnDeactivateUI(FALSE);
}
