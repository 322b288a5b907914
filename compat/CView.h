#pragma once
// A view: the child window that shows a document inside a frame. Commands it
// does not handle go on to its document.

#include "compat/CWnd.h"

class CDocument;
struct CPrintInfo;

// The handle of a device context, for OnDraw.
class CDC {
public:
    HDC m_hDC = nullptr;
    BOOL m_bPrinting = FALSE;
    HDC GetSafeHdc() const { return m_hDC; }
    BOOL IsPrinting() const { return m_bPrinting; }
};

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    ~CView() override;
    CDocument* GetDocument() const { return m_pDocument; }

    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handler_info) override;
    virtual void OnDraw(CDC* dc) = 0;
    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hint_object);
    // Printing is not done: the calls are recorded (framework_stub_calls), the
    // user is told so in a box, and they fail.
    virtual BOOL OnPreparePrinting(CPrintInfo* info);
    BOOL DoPreparePrinting(CPrintInfo* info);
    void PostNcDestroy() override;

protected:
    int OnCreate(CREATESTRUCTA* create);
    void OnDestroy();
    void OnPaint();
    void OnFilePrint();
    void OnFilePrintPreview();
    LRESULT OnInitialUpdateMessage(WPARAM, LPARAM);

    CDocument* m_pDocument = nullptr;
    friend class CDocument;
    DECLARE_MESSAGE_MAP()
};
