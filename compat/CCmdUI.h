#pragma once
// The state of one command's user-interface item (a menu item), set by the
// command's update handler before the item is shown.

#include "compat/win_types.h"

class CCmdTarget;
class CMenu;
class CWnd;

class CCmdUI {
public:
    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL on = TRUE);
    virtual void SetCheck(int check = 1);
    virtual void SetRadio(BOOL on = TRUE);
    virtual void SetText(const char* text);

    // Asks the target's route for an update handler; without one, and unless
    // told otherwise, the item is enabled exactly when the command has a handler.
    BOOL DoUpdate(CCmdTarget* target, BOOL disable_if_no_handler);

    UINT m_nID = 0;
    UINT m_nIndex = 0;
    UINT m_nIndexMax = 0;
    CMenu* m_pMenu = nullptr;
    CMenu* m_pSubMenu = nullptr;
    CWnd* m_pOther = nullptr;
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;
};
