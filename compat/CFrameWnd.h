#pragma once
// A top-level frame: a menu bar and accelerators from its resource id, one
// view filling its client area, and commands routed to the active view (and
// its document) first, then to the frame, then to the application.

#include "compat/CWnd.h"
#include "compat/accelerators.h"
#include "compat/window_styles.h"

class CDocument;
class CDocTemplate;
class CView;

constexpr DWORD FWS_ADDTOTITLE = 0x00008000;

// What a frame needs to make its view.
struct CCreateContext {
    const CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
};

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    // Makes the frame: title from the first line of string id, menu and
    // accelerator table id; the context's view fills the client area.
    virtual BOOL LoadFrame(UINT id, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* parent = nullptr, CCreateContext* context = nullptr);
    virtual void ActivateFrame(int command = -1);
    void InitialUpdateFrame(CDocument* document, BOOL make_visible);
    // "document - application" while FWS_ADDTOTITLE is set.
    virtual void OnUpdateFrameTitle(BOOL add_to_title);
    void RecalcLayout();

    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* view);
    CDocument* GetActiveDocument() const;

    BOOL PreTranslateMessage(MSG* message) override;
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handler_info) override;
    void PostNcDestroy() override;

    std::string m_strTitle;  // the application's part of the title
    HACCEL m_hAccelTable = nullptr;
    BOOL m_bAutoMenuEnable = TRUE;
    bool m_add_to_title = false;  // FWS_ADDTOTITLE was given (to LoadFrame or by PreCreateWindow)

protected:
    int OnCreate(CREATESTRUCTA* create);
    void OnClose();
    void OnDestroy();
    void OnSize(UINT kind, int width, int height);
    void OnInitMenuPopup(CMenu* popup, UINT index, BOOL system_menu);
    // The focus goes on to the active view: the keys are the view's.
    void OnSetFocus(CWnd* old);
    virtual BOOL OnCreateClient(CREATESTRUCTA* create, CCreateContext* context);

    CView* m_pViewActive = nullptr;
    bool alt_alone_ = false;  // Alt went down and nothing else since
    DECLARE_MESSAGE_MAP()
};
