/*
 * Ties a view window to its document. The view joins the document from the create context during
 * WM_CREATE, leaves it in its destructor, and deletes itself after WM_NCDESTROY. Painting wraps
 * OnDraw in BeginPaint/EndPaint, the initial-update message and OnUpdate both end in a full
 * invalidate, and commands the view does not handle fall through to its document.
 */
#include "compat/CView.h"

#include "compat/CDocument.h"
#include "compat/CFrameWnd.h"
#include "compat/framework_stubs.h"
#include "compat/window_paint.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_PAINT()
ON_MESSAGE(WM_INITIALUPDATE, &CView::OnInitialUpdateMessage)
ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_DIRECT, &CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
END_MESSAGE_MAP()

CView::~CView()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

int CView::OnCreate(CREATESTRUCTA* create)
{
    // The default handling runs first; if it refuses creation with -1, the view never joins the
    // document.
    if (Default() == -1)
        return -1;
    auto* context = static_cast<CCreateContext*>(create->lpCreateParams);
    if (context && context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnDestroy()
{
    CFrameWnd* frame = GetParentFrame();
    // Clears the frame's active view before the window goes, so the frame does not keep a view
    // that is being destroyed.
    if (frame && frame->GetActiveView() == this)
        frame->SetActiveView(nullptr);
    Default();
}

void CView::PostNcDestroy()
{
    // A view is owned by its window: after the last message the object deletes itself, and its
    // destructor then removes it from the document.
    delete this;
}

BOOL CView::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handler_info)
{
    if (CWnd::OnCmdMsg(id, code, extra, handler_info))
        return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(id, code, extra, handler_info);
}

void CView::OnPaint()
{
    PAINTSTRUCT paint;
    CDC dc;
    dc.m_hDC = BeginPaint(m_hWnd, &paint);
    OnDraw(&dc);
    EndPaint(m_hWnd, &paint);
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM)
{
    OnInitialUpdate();
    return 0;
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, LPARAM, CObject*)
{
    Invalidate(TRUE);
}

BOOL CView::OnPreparePrinting(CPrintInfo* info)
{
    return DoPreparePrinting(info);
}

BOOL CView::DoPreparePrinting(CPrintInfo*)
{
    record_framework_stub_call("CView::DoPreparePrinting");
    tell_printing_unavailable();
    return FALSE;
}

void CView::OnFilePrint()
{
    record_framework_stub_call("CView::OnFilePrint");
    // The null info reaches DoPreparePrinting, which only tells the user and fails.
    OnPreparePrinting(nullptr);
}

void CView::OnFilePrintPreview()
{
    record_framework_stub_call("CView::OnFilePrintPreview");
}
