/*
 * Wraps menu handles in CMenu objects. A menu the program creates, loads or attaches is owned and
 * destroyed with its wrapper, while FromHandle gives a wrapper from a shared handle map that only
 * borrows the handle. Attach and Detach keep the map in step with m_hMenu, and most other members
 * pass straight to the matching menu call on that handle.
 */
#include "compat/CMenu.h"

#include <memory>

#include "compat/CWnd.h"
#include "compat/handle_map.h"
#include "compat/menus.h"
#include "compat/popup_menu_tracking.h"

namespace {

// Built on first use and shared by every CMenu; it maps handles to their wrappers.
handle_map<HMENU, CMenu>& menus()
{
    static handle_map<HMENU, CMenu> map;
    return map;
}

}  // namespace

CMenu::~CMenu()
{
    DestroyMenu();
}

CMenu* CMenu::FromHandle(HMENU menu)
{
    // Gives the wrapper already known for the handle, or one made by this lambda and marked
    // borrowed, so its DestroyMenu never destroys the handle.
    return menus().from_handle(menu, [](HMENU handle) {
        auto kept = std::make_unique<CMenu>();
        kept->m_hMenu = handle;
        kept->borrowed_ = true;
        return kept;
    });
}

BOOL CMenu::Attach(HMENU menu)
{
    // Fails on a null handle, so a failed ::CreateMenu or LoadMenuA reaches the caller as FALSE,
    // and when this object already holds a handle.
    if (!menu || m_hMenu)
        return FALSE;
    m_hMenu = menu;
    menus().attach(menu, this);
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU menu = m_hMenu;
    if (menu)
        menus().detach(menu, this);
    m_hMenu = nullptr;
    return menu;
}

BOOL CMenu::CreateMenu()
{
    return Attach(::CreateMenu());
}

BOOL CMenu::CreatePopupMenu()
{
    return Attach(::CreatePopupMenu());
}

BOOL CMenu::LoadMenu(UINT id)
{
    return Attach(LoadMenuA(nullptr, menu_resource_name(id)));
}

BOOL CMenu::DestroyMenu()
{
    // A menu kept for its handle only wraps it; the handle's owner destroys it.
    if (!m_hMenu || borrowed_)
        return FALSE;
    // Detach removes the handle from the map first, so no entry is left pointing at this object.
    return ::DestroyMenu(Detach());
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR item, const char* text)
{
    return AppendMenuA(m_hMenu, flags, item, text);
}

BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT_PTR item, const char* text)
{
    return InsertMenuA(m_hMenu, position, flags, item, text);
}

BOOL CMenu::ModifyMenu(UINT position, UINT flags, UINT_PTR item, const char* text)
{
    return ModifyMenuA(m_hMenu, position, flags, item, text);
}

BOOL CMenu::DeleteMenu(UINT position, UINT flags)
{
    return ::DeleteMenu(m_hMenu, position, flags);
}

BOOL CMenu::RemoveMenu(UINT position, UINT flags)
{
    return ::RemoveMenu(m_hMenu, position, flags);
}

UINT CMenu::EnableMenuItem(UINT position, UINT flags)
{
    return ::EnableMenuItem(m_hMenu, position, flags);
}

UINT CMenu::CheckMenuItem(UINT position, UINT flags)
{
    return ::CheckMenuItem(m_hMenu, position, flags);
}

UINT CMenu::GetMenuState(UINT position, UINT flags) const
{
    return ::GetMenuState(m_hMenu, position, flags);
}

int CMenu::GetMenuItemCount() const
{
    return ::GetMenuItemCount(m_hMenu);
}

UINT CMenu::GetMenuItemID(int position) const
{
    return ::GetMenuItemID(m_hMenu, position);
}

int CMenu::GetMenuString(UINT position, std::string& text, UINT flags) const
{
    // The first call measures and the second copies; the extra character is room for the
    // terminator, and the string is then cut to what was copied.
    int length = GetMenuStringA(m_hMenu, position, nullptr, 0, flags);
    text.assign(static_cast<size_t>(length) + 1, '\0');
    int copied = GetMenuStringA(m_hMenu, position, text.data(), length + 1, flags);
    text.resize(static_cast<size_t>(copied));
    return copied;
}

CMenu* CMenu::GetSubMenu(int position) const
{
    // The submenu comes back as a borrowed wrapper; a position without a submenu passes a null
    // handle to FromHandle.
    return FromHandle(::GetSubMenu(m_hMenu, position));
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT*)
{
    // Only the owner's window handle is passed on; the rectangle argument is ignored.
    return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner ? owner->GetSafeHwnd() : nullptr, nullptr);
}
