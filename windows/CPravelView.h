#pragma once
// The view of the document: it hosts the modelling window, with the
// modelling control bar along its top.

#include "compat/CView.h"

class CPravelCntrItem;
class figure_window_class;
class ktwindow_class;

class CPravelView : public CView {
    DECLARE_DYNCREATE(CPravelView)
public:
    BOOL PreCreateWindow(CREATESTRUCTA& create) override;
    void OnDraw(CDC* dc) override;
    void OnInitialUpdate() override;
    BOOL OnPreparePrinting(CPrintInfo* info) override;
    BOOL IsSelected(const CObject* item) const;

    CPravelCntrItem* selected_item = nullptr;
    ktwindow_class* platform_window = nullptr;  // hosts the modelling window inside this view
    ktwindow_class* control_bar = nullptr;
    figure_window_class* figure_window = nullptr;

    // The platform window over the whole view, the control bar along its
    // top and the modelling window below.
    void lay_out_windows();
    LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;

protected:
    void OnSetFocus(CWnd* previous);
    void OnSize(UINT kind, int width, int height);
    void OnTimer(UINT_PTR id);
    void OnChar(UINT character, UINT repeat, UINT flags);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnDestroy();
    void OnInsertObject();
    void OnCancelEditContainer();
    void OnCancelEditServer();
    DECLARE_MESSAGE_MAP()
};
