/*
 * Runs a modal Open or Save dialog on CDialog. The constructor splits the request's initial name
 * into a starting folder and a name, and collects the filter's patterns. OnInitDialog lists the
 * folder and puts the focus in the name field. show_folder fills the list with subfolders, each
 * with a trailing slash and "../" first below the root, followed by the files that match any
 * pattern. Both OK and a double-click in the list go through take, which enters a folder or, for a
 * file, checks that it exists when opening and asks may_replace before storing path_ and ending
 * with IDOK.
 */
#include "compat/dialogs/file_dialog.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "compat/CFileDialog.h"
#include "compat/controls/edit_control.h"
#include "compat/controls/list_box.h"
#include "compat/input_focus.h"
#include "compat/message_box.h"
#include "compat/message_loop.h"
#include "compat/window_tree.h"

namespace {

// The dialog template, then the ids that show_folder, take and OnCommand use to find the folder
// label, the entry list and the name field.
constexpr UINT file_template = 30001;
constexpr int folder_id = 1020;
constexpr int list_id = 1021;
constexpr int name_id = 1022;

// True only when stat succeeds and the entry is a directory; stat follows symbolic links, so a
// link to a folder counts as one.
bool is_folder(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Any entry stat can reach counts; take tests for folders first, so this only decides whether a
// file is there for Open.
bool exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// The patterns of every kind the filter offers: "description|*.a;*.b|...".
// The dialog has no kind list to switch with, so a folder's files of each
// offered kind are listed together.
std::vector<std::string> offered_patterns(const std::string& filter)
{
    std::vector<std::string> patterns;
    // For "Text|*.txt;*.log|All|*.*" the first list is "*.txt;*.log", split at ';', and the next
    // starts after the bar that ends "All", giving {"*.txt", "*.log", "*.*"}; a filter without a
    // bar gives no patterns, and show_folder then lists every file.
    size_t start = filter.find('|');
    while (start != std::string::npos) {
        size_t end = filter.find('|', start + 1);
        std::string list =
            filter.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
        for (size_t at = 0; at <= list.size();) {
            size_t cut = list.find(';', at);
            std::string pattern = list.substr(at, cut == std::string::npos ? std::string::npos : cut - at);
            // Empty pieces, as in "*.a;;*.b", are skipped.
            if (!pattern.empty())
                patterns.push_back(pattern);
            if (cut == std::string::npos)
                break;
            at = cut + 1;
        }
        // The next pair's description ends at the bar before its patterns.
        start = end == std::string::npos ? end : filter.find('|', end + 1);
    }
    return patterns;
}

// A name starting with '/' replaces the folder; the root gets no doubled slash, so ("/", "a")
// gives "/a" and ("/home", "a") gives "/home/a".
std::string joined(const std::string& folder, const std::string& name)
{
    if (!name.empty() && name[0] == '/')
        return name;
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// The folder without "." and ".." steps.
std::string tidied(const std::string& path)
{
    // Empty and "." parts are dropped and ".." removes the last kept part, never going above the
    // root; "a/./b/../c" gives "/a/c", "/a//b/.." gives "/a", and nothing left gives "/".
    std::vector<std::string> parts;
    for (size_t at = 0; at < path.size();) {
        size_t cut = path.find('/', at);
        std::string part = path.substr(at, cut == std::string::npos ? std::string::npos : cut - at);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        if (cut == std::string::npos)
            break;
        at = cut + 1;
    }
    std::string result;
    for (const std::string& part : parts)
        result += "/" + part;
    return result.empty() ? "/" : result;
}

}  // namespace

file_dialog::file_dialog(const file_dialog_request& request, CWnd* parent)
    : CDialog(file_template, parent), request_(request), open_(request.open),
      patterns_(offered_patterns(request.filter))
{
    // "/home/x/a.txt" gives folder "/home/x" and offered name "a.txt"; a name without a slash
    // leaves the folder empty.
    std::string initial = request.initial_name;
    size_t slash = initial.find_last_of('/');
    if (slash != std::string::npos) {
        folder_ = initial.substr(0, slash);
        initial_name_ = initial.substr(slash + 1);
    } else {
        initial_name_ = initial;
    }
    // An empty or missing folder falls back to the working folder, or to "/" when getcwd fails.
    if (folder_.empty() || !is_folder(folder_)) {
        char here[4096];
        folder_ = getcwd(here, sizeof here) ? here : "/";
    }
    folder_ = tidied(folder_);
}

BOOL file_dialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(open_ ? "Open" : "Save As");
    show_folder(folder_);
    SetDlgItemText(name_id, initial_name_.c_str());
    // Typing names the file at once: the name field has the focus, its
    // offered name selected so that the first key replaces it.
    HWND name = ::GetDlgItem(m_hWnd, name_id);
    ::SetFocus(name);
    SendMessageA(name, EM_SETSEL, 0, -1);
    // FALSE tells the dialog code that the focus was set here and must not be moved to the first
    // control.
    return FALSE;
}

void file_dialog::show_folder(const std::string& folder)
{
    // folder_ always holds the tidied folder being shown, and take joins later names against it.
    folder_ = tidied(folder);
    SetDlgItemText(folder_id, folder_.c_str());
    HWND list = ::GetDlgItem(m_hWnd, list_id);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    std::vector<std::string> folders;
    std::vector<std::string> files;
    // A folder that cannot be opened is listed as empty, apart from "../".
    if (DIR* directory = opendir(folder_.c_str())) {
        while (dirent* entry = readdir(directory)) {
            std::string name = entry->d_name;
            // Names starting with a dot are hidden, which covers "." and ".." as well.
            if (name == "." || name == ".." || name[0] == '.')
                continue;
            // Folders bypass the patterns and get a trailing slash, which OnCommand uses to tell
            // them from files.
            if (is_folder(joined(folder_, name))) {
                folders.push_back(name + "/");
                continue;
            }
            // A file needs to match one pattern, ignoring case, so "*.txt" matches "a.TXT".
            bool wanted = patterns_.empty() ||
                          std::any_of(patterns_.begin(), patterns_.end(), [&](const std::string& pattern) {
                              return fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0;
                          });
            if (wanted)
                files.push_back(name);
        }
        closedir(directory);
    }
    // Each group is sorted by byte value, so capitals sort before small letters, and folders are
    // listed above files.
    std::sort(folders.begin(), folders.end());
    std::sort(files.begin(), files.end());
    if (folder_ != "/")
        folders.insert(folders.begin(), "../");
    for (const std::vector<std::string>* names : {&folders, &files})
        for (const std::string& name : *names)
            SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
}

void file_dialog::take(const std::string& typed)
{
    if (typed.empty())
        return;
    std::string name = typed;
    // The trailing slash of a listed folder ("docs/") is dropped, except for "/" alone.
    if (name.size() > 1 && name.back() == '/')
        name.pop_back();
    // "../x" typed in "/a/b" becomes "/a/x".
    std::string path = tidied(joined(folder_, name));
    // A folder is entered and the name field is cleared, in both modes.
    if (is_folder(path)) {
        show_folder(path);
        SetDlgItemText(name_id, "");
        return;
    }
    // Only Open needs the file to exist; Save As accepts a new name.
    if (open_ && !exists(path)) {
        AfxMessageBox((path + "\nThe file was not found.").c_str(), MB_OK | MB_ICONWARNING);
        return;
    }
    // No keeps the file, and the dialog stays for another name.
    if (!may_replace(request_, with_default_extension(request_, path)))
        return;
    path_ = path;
    EndDialog(IDOK);
}

void file_dialog::OnOK()
{
    // OK does not end the dialog by itself: take decides, and EndDialog runs only for an accepted
    // file.
    take(GetDlgItemText(name_id));
}

BOOL file_dialog::OnCommand(WPARAM wparam, LPARAM lparam)
{
    if (LOWORD(wparam) == list_id) {
        int index = static_cast<int>(SendDlgItemMessage(list_id, LB_GETCURSEL));
        char name[1024] = {};
        // The text is fetched only for a selected row whose length leaves room for the terminator;
        // otherwise chosen stays empty and nothing happens.
        if (index >= 0 && SendDlgItemMessage(list_id, LB_GETTEXTLEN, static_cast<WPARAM>(index)) < 1024)
            SendDlgItemMessage(list_id, LB_GETTEXT, static_cast<WPARAM>(index),
                               reinterpret_cast<LPARAM>(name));
        std::string chosen = name;
        // A double-click takes any row, folder or file. Selecting a row copies only file names
        // into the name field, so selecting a folder keeps what was typed.
        if (HIWORD(wparam) == LBN_DBLCLK && !chosen.empty())
            take(chosen);
        else if (HIWORD(wparam) == LBN_SELCHANGE && !chosen.empty() && chosen.back() != '/')
            SetDlgItemText(name_id, chosen.c_str());
        return TRUE;
    }
    return CDialog::OnCommand(wparam, lparam);
}

bool run_file_dialog(const file_dialog_request& request, std::string& path)
{
    HWND owner = box_owner();
    // The owner from box_owner is used only while it is still a window; otherwise the dialog has
    // no parent.
    file_dialog dialog(request, owner && IsWindow(owner) ? CWnd::FromHandle(owner) : nullptr);
    // Any result other than IDOK leaves path unchanged.
    if (dialog.DoModal() != IDOK)
        return false;
    path = dialog.path();
    return true;
}
