/*
 * Applies a command's state to its menu item, found by position m_nIndex in m_pMenu; without a
 * menu the calls change nothing but the enable mark. DoUpdate runs the target's update handler
 * and, where none acts, enables the item by whether a command handler exists.
 */
#include "compat/CCmdUI.h"

#include <string>

#include "compat/CCmdTarget.h"
#include "compat/CMenu.h"
#include "compat/menus.h"

void CCmdUI::Enable(BOOL on)
{
    if (m_pMenu)
        m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : MF_GRAYED));
    // Marked even without a menu, so DoUpdate can tell that an update handler called Enable.
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int check)
{
    if (m_pMenu)
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
}

void CCmdUI::SetRadio(BOOL on)
{
    SetCheck(on ? 1 : 0);
}

void CCmdUI::SetText(const char* text)
{
    if (!m_pMenu)
        return;
    UINT state = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION);
    // A state of -1 means no item at that position.
    if (state == static_cast<UINT>(-1))
        return;
    // Only the greyed, disabled, checked and break bits are kept, so replacing the text keeps the
    // item's state.
    state &= MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_MENUBREAK | MF_MENUBARBREAK;
    m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | state, m_nID, text ? text : "");
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disable_if_no_handler)
{
    // Id 0 or no target counts as handled and changes nothing.
    if (m_nID == 0 || !target)
        return TRUE;
    m_bEnableChanged = FALSE;
    BOOL handled = target->OnCmdMsg(m_nID, static_cast<int>(CN_UPDATE_COMMAND_UI), this, nullptr);
    if (!handled && disable_if_no_handler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info;
        // With a handler info, OnCmdMsg only probes, so the item is enabled exactly when a
        // CN_COMMAND handler exists.
        Enable(target->OnCmdMsg(m_nID, static_cast<int>(CN_COMMAND), this, &info));
    }
    return handled;
}
