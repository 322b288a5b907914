#pragma once
// The recent-file list: the last files opened or saved, newest first, kept in
// the application's profile as "<section>\File1" … and shown in the File menu
// in place of its first recent-file item.

#include <string>
#include <vector>

#include "compat/win_types.h"

class CCmdUI;

class CRecentFileList {
public:
    CRecentFileList(UINT start, const char* section, const char* entry_format, int size);

    // The path moves to the front; the oldest beyond the size drops off.
    void Add(const char* path);
    void Remove(int index);
    int GetSize() const { return m_nSize; }
    int count() const { return static_cast<int>(m_arrNames.size()); }
    const std::string& operator[](int index) const { return m_arrNames[static_cast<size_t>(index)]; }

    void ReadList();
    void WriteList() const;
    // Replaces the first item (ID_FILE_MRU_FILE1) and those after it with
    // "&1 path" …; with no files the item stays, greyed.
    void UpdateMenu(CCmdUI* item);

private:
    std::string entry_name(int index) const;

    UINT m_nStart;
    std::string m_strSectionName;
    std::string m_strEntryFormat;
    int m_nSize;
    std::vector<std::string> m_arrNames;
    std::string m_strOriginal;  // the placeholder item's text
};
