/*
 * Holds the recent paths newest first, capped at a size clamped to 0..16. ReadList and WriteList
 * use one profile entry per slot. UpdateMenu rebuilds the menu items from the command UI of the
 * first recent-file item.
 */
#include "compat/CRecentFileList.h"

#include <algorithm>
#include <cstdio>

#include "compat/CCmdUI.h"
#include "compat/CMenu.h"
#include "compat/CWinApp.h"
#include "compat/menus.h"
#include "compat/message_map.h"

CRecentFileList::CRecentFileList(UINT start, const char* section, const char* entry_format, int size)
    : m_nStart(start), m_strSectionName(section ? section : ""),
      m_strEntryFormat(entry_format ? entry_format : ""), m_nSize(std::clamp(size, 0, 16))
{}

void CRecentFileList::Add(const char* path)
{
    if (!path || !*path || m_nSize == 0)
        return;
    // A path already in the list is taken out first, so it appears once; the comparison is exact,
    // so paths that differ only in case stay separate.
    m_arrNames.erase(std::remove(m_arrNames.begin(), m_arrNames.end(), std::string(path)), m_arrNames.end());
    m_arrNames.insert(m_arrNames.begin(), path);
    if (static_cast<int>(m_arrNames.size()) > m_nSize)
        m_arrNames.resize(static_cast<size_t>(m_nSize));
}

void CRecentFileList::Remove(int index)
{
    if (index >= 0 && index < count())
        m_arrNames.erase(m_arrNames.begin() + index);
}

std::string CRecentFileList::entry_name(int index) const
{
    // The format holds one %d: the 1-based place.
    char name[64];
    // Index 0 gives the default "File1"; a custom format is used only when it contains "%d" and is
    // shorter than 48 characters.
    std::snprintf(name, sizeof name, "File%d", index + 1);
    if (m_strEntryFormat.find("%d") != std::string::npos && m_strEntryFormat.size() < 48)
        std::snprintf(name, sizeof name, m_strEntryFormat.c_str(), index + 1);
    return name;
}

void CRecentFileList::ReadList()
{
    m_arrNames.clear();
    CWinApp* application = AfxGetApp();
    if (!application)
        return;
    for (int i = 0; i < m_nSize; ++i) {
        std::string path = application->GetProfileString(m_strSectionName.c_str(), entry_name(i).c_str(), "");
        // Empty entries are skipped, so gaps in the profile close up and later files move forward.
        if (!path.empty())
            m_arrNames.push_back(path);
    }
}

void CRecentFileList::WriteList() const
{
    CWinApp* application = AfxGetApp();
    if (!application)
        return;
    for (int i = 0; i < m_nSize; ++i)
        application->WriteProfileString(m_strSectionName.c_str(), entry_name(i).c_str(),
                                        i < count() ? m_arrNames[static_cast<size_t>(i)].c_str() : nullptr);
}

void CRecentFileList::UpdateMenu(CCmdUI* item)
{
    CMenu* menu = item->m_pMenu;
    if (!menu)
        return;
    if (m_strOriginal.empty()) {
        // Read once, before the first rebuild deletes that item.
        menu->GetMenuString(item->m_nIndex, m_strOriginal, MF_BYPOSITION);
        if (m_strOriginal.empty())
            m_strOriginal = "Recent File";
    }
    // Take out the items of the last showing, then put the list in.
    for (int i = 0; i < m_nSize; ++i)
        menu->DeleteMenu(m_nStart + static_cast<UINT>(i), MF_BYCOMMAND);
    if (m_arrNames.empty()) {
        menu->InsertMenu(item->m_nIndex, MF_BYPOSITION | MF_STRING | MF_GRAYED, m_nStart,
                         m_strOriginal.c_str());
        return;
    }
    for (int i = 0; i < count(); ++i) {
        std::string text = "&" + std::to_string(i + 1) + " " + m_arrNames[static_cast<size_t>(i)];
        menu->InsertMenu(item->m_nIndex + static_cast<UINT>(i), MF_BYPOSITION | MF_STRING,
                         m_nStart + static_cast<UINT>(i), text.c_str());
    }
    // Worked: three files inserted at index 4 take places 4 to 6, so m_nIndex moves to 6 and the
    // caller's walk resumes after the last one; the maximum follows the new item count.
    item->m_nIndex += static_cast<UINT>(count()) - 1;
    item->m_nIndexMax = static_cast<UINT>(menu->GetMenuItemCount());
    item->m_bEnableChanged = TRUE;
}
