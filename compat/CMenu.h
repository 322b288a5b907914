/*
 * Wraps a Windows menu handle in a framework object that keeps the handle in the public m_hMenu.
 * GetSafeHmenu and the conversion to HMENU both return that field unchanged. The create, load and
 * item methods act on that handle, and FromHandle gives an object for a bare handle.
 */
#pragma once
// The framework's menu object over an HMENU.

#include <string>

#include "compat/CObject.h"
#include "compat/win_rect.h"

class CMenu : public CObject {
public:
    CMenu() = default;
    ~CMenu() override;
    // Copying is deleted, so no second object gets the same handle by copy.
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    // The object attached to the menu, else one kept for the handle.
    static CMenu* FromHandle(HMENU menu);

    BOOL Attach(HMENU menu);
    HMENU Detach();
    HMENU GetSafeHmenu() const { return m_hMenu; }
    operator HMENU() const { return m_hMenu; }

    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    BOOL LoadMenu(UINT id);
    BOOL DestroyMenu();

    BOOL AppendMenu(UINT flags, UINT_PTR item = 0, const char* text = nullptr);
    BOOL InsertMenu(UINT position, UINT flags, UINT_PTR item = 0, const char* text = nullptr);
    BOOL ModifyMenu(UINT position, UINT flags, UINT_PTR item = 0, const char* text = nullptr);
    BOOL DeleteMenu(UINT position, UINT flags);
    BOOL RemoveMenu(UINT position, UINT flags);
    UINT EnableMenuItem(UINT position, UINT flags);
    UINT CheckMenuItem(UINT position, UINT flags);
    UINT GetMenuState(UINT position, UINT flags) const;
    int GetMenuItemCount() const;
    UINT GetMenuItemID(int position) const;
    int GetMenuString(UINT position, std::string& text, UINT flags) const;
    CMenu* GetSubMenu(int position) const;
    BOOL TrackPopupMenu(UINT flags, int x, int y, class CWnd* owner, const RECT* unused = nullptr);

    // Null in a default-constructed object until a menu is created, loaded or attached.
    HMENU m_hMenu = nullptr;

private:
    bool borrowed_ = false;  // kept for a handle: never destroys the menu
};
