/*
 * Implements the application object: a global pointer to the first instance, the message loop with
 * idle passes, document commands routed to the first template, command-line handling, the
 * recent-file list, and profile strings kept in the registry under the current user. Run
 * alternates idle passes with PumpMessage, which lets PreTranslateMessage walk from the target
 * window up to the main window before dispatch. Every document command goes through
 * first_doc_template, and its only_document is the single document that SaveAllModified and
 * CloseAllDocuments act on. The recent-file calls do nothing until LoadStdProfileSettings has made
 * the list, and ExitInstance writes the list back.
 */
#include "compat/CWinApp.h"

#include "compat/CCmdUI.h"
#include "compat/CCommandLineInfo.h"
#include "compat/CDocTemplate.h"
#include "compat/CDocument.h"
#include "compat/CFileDialog.h"
#include "compat/CFrameWnd.h"
#include "compat/CRecentFileList.h"
#include "compat/CWnd.h"
#include "compat/dialogs/dialog_keys.h"
#include "compat/document_folder.h"
#include "compat/framework_stubs.h"
#include "compat/message_box.h"
#include "compat/message_loop.h"
#include "compat/registry.h"
#include "compat/special_folders.h"
#include "compat/window_attributes.h"
#include "compat/window_tree.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {
CWinApp* the_application = nullptr;
}

CWinApp::CWinApp(const char* application_name)
{
    // Keeps the executable's file name after the last '/', e.g. "/usr/bin/prog" gives "prog". If
    // the lookup fails, exe stays empty.
    std::vector<char> path(4096);
    std::string exe;
    if (GetModuleFileNameA(nullptr, path.data(), static_cast<uint32_t>(path.size())) != 0) {
        exe = path.data();
        size_t cut = exe.rfind('/');
        if (cut != std::string::npos)
            exe = exe.substr(cut + 1);
    }
    m_exe_name = exe;
    // A null or empty name falls back to the executable name. The char pointers point into member
    // strings, so they stay valid for the object's lifetime.
    m_app_name = application_name && *application_name ? application_name : exe;
    m_pszAppName = m_app_name.c_str();
    m_pszExeName = m_exe_name.c_str();
    m_pszProfileName = m_pszAppName;
    // Only the first application object becomes the global one; AfxGetApp never returns a later
    // one.
    if (!the_application)
        the_application = this;
}

CWinApp::~CWinApp()
{
    if (the_application == this)
        the_application = nullptr;
}

void CWinApp::SetRegistryKey(const char* key)
{
    m_registry_key = key ? key : "";
    // An empty or null key leaves m_pszRegistryKey null, and profile_key_path then uses its fixed
    // fallback name.
    m_pszRegistryKey = m_registry_key.empty() ? nullptr : m_registry_key.c_str();
}

CWinApp* AfxGetApp()
{
    return the_application;
}

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
ON_COMMAND_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, &CWinApp::OnOpenRecentFile)
ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, &CWinApp::OnUpdateRecentFileMenu)
ON_COMMAND(ID_APP_EXIT, &CWinApp::OnAppExit)
END_MESSAGE_MAP()

BOOL CWinApp::OnIdle(LONG count)
{
    // Asks for exactly one more pass. Count 0 answers TRUE, so Run calls again with 1, which
    // answers FALSE and stops idle calls until a message comes.
    return count < 1 ? TRUE : FALSE;
}

BOOL CWinApp::run_idle_pass(LONG count)
{
    // Per-thread guard. A nested call on the same thread answers FALSE at once, and the destructor
    // of clear resets the flag even when OnIdle throws.
    static thread_local bool running = false;
    if (running)
        return FALSE;
    running = true;
    struct clear_on_exit {
        ~clear_on_exit() { running = false; }
    } clear;
    return OnIdle(count);
}

BOOL CWinApp::PreTranslateMessage(MSG* message)
{
    if (!message)
        return FALSE;
    HWND main_window = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
    // While a modal window keeps the main window disabled, its accelerators
    // take no key, not even one for a box it owns.
    const bool main_enabled = main_window && IsWindowEnabled(main_window);
    // Offers the message to each window on the way up that has an attached framework object. The
    // walk stops at the main window, so its parents are never asked, and a disabled main window
    // blocks everything at or below it.
    for (HWND at = message->hwnd; at; at = GetParent(at)) {
        if (at == main_window && !main_enabled)
            return FALSE;
        if (CWnd* window = CWnd::FromHandlePermanent(at))
            if (window->PreTranslateMessage(message))
                return TRUE;
        if (at == main_window)
            return FALSE;
    }
    // A message for a window outside the main window still meets its accelerators.
    return m_pMainWnd && main_enabled && m_pMainWnd->PreTranslateMessage(message);
}

int CWinApp::ExitInstance()
{
    SaveStdProfileSettings();
    // Answers the WM_QUIT wParam that PumpMessage stored.
    return exit_code_;
}

void CWinApp::AddDocTemplate(CDocTemplate* document_template)
{
    // The application takes ownership through unique_ptr; a null template is ignored.
    if (document_template)
        m_templates.emplace_back(document_template);
}

CDocTemplate* CWinApp::first_doc_template() const
{
    return m_templates.empty() ? nullptr : m_templates.front().get();
}

CDocument* CWinApp::OpenDocumentFile(const char* path)
{
    CDocTemplate* document_template = first_doc_template();
    return document_template ? document_template->OpenDocumentFile(path) : nullptr;
}

void CWinApp::OnFileNew()
{
    if (CDocTemplate* document_template = first_doc_template())
        document_template->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen()
{
    CDocTemplate* document_template = first_doc_template();
    // With no template or an empty filter, the dialog gets a null filter.
    std::string filter = document_template ? document_template->file_dialog_filter() : "";
    // Begins where the user keeps documents, not in the working folder.
    const std::string start = in_document_folder("");
    CFileDialog dialog(TRUE, nullptr, start.c_str(), 0, filter.empty() ? nullptr : filter.c_str());
    if (dialog.DoModal() != IDOK)
        return;
    OpenDocumentFile(dialog.GetPathName().c_str());
}

void CWinApp::OnFilePrintSetup()
{
    record_framework_stub_call("CWinApp::OnFilePrintSetup");
    tell_printing_unavailable();
}

void CWinApp::OnAppExit()
{
    if (m_pMainWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

BOOL CWinApp::SaveAllModified()
{
    CDocTemplate* document_template = first_doc_template();
    CDocument* document = document_template ? document_template->only_document() : nullptr;
    // With no template or no open document there is nothing to save, so TRUE lets closing go on.
    return document ? document->SaveModified() : TRUE;
}

void CWinApp::CloseAllDocuments(BOOL)
{
    CDocTemplate* document_template = first_doc_template();
    if (CDocument* document = document_template ? document_template->only_document() : nullptr)
        document->OnCloseDocument();
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info)
{
    const std::vector<std::string>& arguments = program_arguments();
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // "/name" is a switch only without a further '/': "/home/..." is a path here.
        bool flag = argument.size() > 1 &&
                    (argument[0] == '-' || (argument[0] == '/' && argument.find('/', 1) == std::string::npos));
        // A flag is passed without its leading character. For example, "-x" becomes flag "x" and
        // "/p" becomes flag "p", while "/home/a.txt" has a second '/' and stays a file name. A
        // lone "-" or "/" is never a flag. The last argument is marked with TRUE.
        info.ParseParam(flag ? argument.c_str() + 1 : argument.c_str(), flag ? TRUE : FALSE,
                        i + 1 == arguments.size() ? TRUE : FALSE);
    }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& info)
{
    switch (info.m_nShellCommand) {
    // The new document counts as made only if a main window now exists.
    case CCommandLineInfo::FileNew: OnCmdMsg(ID_FILE_NEW, 0, nullptr, nullptr); return m_pMainWnd != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
        record_framework_stub_call("CWinApp::ProcessShellCommand print");
        // Printing from the command line opens the file and then only tells the user that printing
        // is unavailable.
        if (!OpenDocumentFile(info.m_strFileName.c_str()))
            return FALSE;
        tell_printing_unavailable();
        return TRUE;
    case CCommandLineInfo::FileOpen: return OpenDocumentFile(info.m_strFileName.c_str()) ? TRUE : FALSE;
    case CCommandLineInfo::FileDDE:
        record_framework_stub_call("CWinApp::ProcessShellCommand DDE");
        return TRUE;
    case CCommandLineInfo::AppRegister:
    case CCommandLineInfo::AppUnregister:
        record_framework_stub_call("CWinApp::ProcessShellCommand register");
        return FALSE;  // the platform's programs end after registering
    default: return TRUE;
    }
}

void CWinApp::EnableShellOpen()
{
    record_framework_stub_call("CWinApp::EnableShellOpen");
}

void CWinApp::RegisterShellFileTypes(BOOL)
{
    record_framework_stub_call("CWinApp::RegisterShellFileTypes");
}

void CWinApp::LoadStdProfileSettings(UINT size)
{
    // The list is created with its first menu id, its profile section, an entry-name format and
    // its size, and it is filled from the profile at once.
    m_pRecentFileList = std::make_unique<CRecentFileList>(ID_FILE_MRU_FILE1, "Recent File List", "File%d",
                                                          static_cast<int>(size));
    m_pRecentFileList->ReadList();
}

void CWinApp::SaveStdProfileSettings()
{
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList();
}

void CWinApp::AddToRecentFileList(const char* path)
{
    if (m_pRecentFileList)
        m_pRecentFileList->Add(path);
}

void CWinApp::OnOpenRecentFile(UINT id)
{
    if (!m_pRecentFileList)
        return;
    // Maps the command id to a list position, e.g. ID_FILE_MRU_FILE1 + 2 gives 2. Ids beyond the
    // list's current count are ignored.
    int index = static_cast<int>(id - ID_FILE_MRU_FILE1);
    if (index < 0 || index >= m_pRecentFileList->count())
        return;
    // The path is copied because opening may reorder the list. Removal happens only if the same
    // path is still at index, so an entry moved by the open is not dropped by mistake.
    std::string path = (*m_pRecentFileList)[index];
    // A file that can no longer be opened leaves the list.
    if (!OpenDocumentFile(path.c_str()) && index < m_pRecentFileList->count() &&
        (*m_pRecentFileList)[index] == path)
        m_pRecentFileList->Remove(index);
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* item)
{
    // Without a list, the recent-file item is greyed.
    if (m_pRecentFileList)
        m_pRecentFileList->UpdateMenu(item);
    else
        item->Enable(FALSE);
}

namespace {

std::string profile_key_path(const CWinApp& application, const char* section)
{
    // Builds "Software\<key>\<profile name>\<section>". A null registry key falls back to a fixed
    // name, a null profile name adds nothing after the separator, and a null or empty section
    // yields the profile's own key.
    std::string path = "Software\\";
    path += application.m_pszRegistryKey ? application.m_pszRegistryKey : "Zolve";
    path += "\\";
    path += application.m_pszProfileName ? application.m_pszProfileName : "";
    if (section && *section) {
        path += "\\";
        path += section;
    }
    return path;
}

}  // namespace

std::string CWinApp::GetProfileString(const char* section, const char* entry, const char* fallback)
{
    std::string result = fallback ? fallback : "";
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, profile_key_path(*this, section).c_str(), 0, KEY_READ, &key) !=
        ERROR_SUCCESS)
        return result;
    uint32_t type = 0;
    uint32_t size = 0;
    // The first query only asks for the size. Only REG_SZ values are read; any other type leaves
    // the fallback.
    if (RegQueryValueExA(key, entry, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ) {
        std::string value(size, '\0');
        if (RegQueryValueExA(key, entry, nullptr, &type, reinterpret_cast<uint8_t*>(value.data()), &size) ==
            ERROR_SUCCESS) {
            // Trims to the size the second query reports and drops trailing NULs, so a stored
            // terminator does not end up inside the string.
            value.resize(std::min<size_t>(size, value.size()));
            while (!value.empty() && value.back() == '\0')
                value.pop_back();
            result = value;
        }
    }
    RegCloseKey(key);
    return result;
}

BOOL CWinApp::WriteProfileString(const char* section, const char* entry, const char* value)
{
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, profile_key_path(*this, section).c_str(), 0, nullptr,
                        REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return FALSE;
    long status;
    // The size includes the terminating NUL.
    if (value)
        status = RegSetValueExA(key, entry, 0, REG_SZ, reinterpret_cast<const uint8_t*>(value),
                                static_cast<uint32_t>(std::strlen(value) + 1));
    else
        status = RegDeleteValueA(key, entry);
    RegCloseKey(key);
    // Deleting an entry that is already absent counts as success.
    return status == ERROR_SUCCESS || (!value && status == ERROR_FILE_NOT_FOUND);
}

BOOL CWinApp::PumpMessage()
{
    MSG message;
    // GetMessageA answers 0 for WM_QUIT, and its wParam becomes the exit code.
    if (!GetMessageA(&message, nullptr, 0, 0)) {
        exit_code_ = static_cast<int>(message.wParam);
        return FALSE;
    }
    // Only messages that neither the windows' accelerators nor a dialog take are translated and
    // dispatched.
    if (!PreTranslateMessage(&message) && !pre_translate_dialog_message(&message)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return TRUE;
}

int CWinApp::Run()
{
    LONG idle_count = 0;
    bool idle = true;
    MSG message;
    for (;;) {
        // Idle passes run only while the queue is empty and the last pass asked for more;
        // idle_count counts the passes since the last message.
        while (idle && !PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!run_idle_pass(idle_count++))
                idle = false;
        }
        // Handles every queued message before returning to the idle check. PumpMessage blocks
        // while the queue is empty, and it ends the loop on WM_QUIT.
        do {
            if (!PumpMessage())
                return ExitInstance();
            // Paints do not count as activity; anything else starts idle time over.
            if (message.message != WM_PAINT) {
                idle = true;
                idle_count = 0;
            }
        } while (PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE));
    }
}
