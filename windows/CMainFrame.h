#pragma once
// The main frame: the menu bar, the accelerators and the view. Its first
// activation places it where the preferences kept it; later ones leave it.

#include "compat/CFrameWnd.h"

class CMainFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
public:
    BOOL PreCreateWindow(CREATESTRUCTA& create) override;
    void ActivateFrame(int command = -1) override;

protected:
    int OnCreate(CREATESTRUCTA* create);
    void OnActivateApp(BOOL active, DWORD thread);
    void OnActivate(UINT state, CWnd* other, BOOL minimised);
    void OnPaletteChanged(CWnd* changed_by);
    void OnHelp();
    void OnHelpFinder();
    void OnContextHelp();
    DECLARE_MESSAGE_MAP()

private:
    bool first_activation_ = true;  // one frame a run: the program's first activation
};
