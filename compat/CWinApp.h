#pragma once
// The application object: one per program, reachable from everywhere. It
// carries the names under which the program keeps its settings.

#include <memory>
#include <string>
#include <vector>

#include "compat/CCmdTarget.h"

struct MSG;
class CCommandLineInfo;
class CDocTemplate;
class CDocument;
class CRecentFileList;
class CWnd;

class CWinApp : public CCmdTarget {
public:
    explicit CWinApp(const char* application_name = nullptr);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // The settings move under "Software\<key>\<profile name>".
    void SetRegistryKey(const char* key);

    // The main loop: messages while there are any, the idle handler while it
    // asks for more, else a wait for the next message. Ends with WM_QUIT and
    // answers ExitInstance.
    virtual BOOL InitInstance() { return TRUE; }
    virtual int Run();
    virtual int ExitInstance();
    // count counts the calls since the last message; FALSE stops the calls
    // until one comes. The framework's own idle work wants one call.
    virtual BOOL OnIdle(LONG count);
    // OnIdle, unless an idle pass is running already (a modal loop opened from
    // idle work must not run that work again inside itself): then FALSE.
    BOOL run_idle_pass(LONG count);
    // TRUE when the message was handled here and is not to be dispatched: the
    // framework's windows from the message's up to the main window are asked
    // (the frames translate their accelerators).
    virtual BOOL PreTranslateMessage(MSG* message);
    // Takes one message and dispatches it; FALSE on WM_QUIT.
    BOOL PumpMessage();

    // Documents. The application owns its templates.
    void AddDocTemplate(CDocTemplate* document_template);
    CDocTemplate* first_doc_template() const;
    virtual CDocument* OpenDocumentFile(const char* path);
    void OnFileNew();
    // Asks for a file (a cancelled dialog does nothing) and opens it.
    void OnFileOpen();
    void OnFilePrintSetup();
    void OnAppExit();
    // Closes the document (FALSE when the user cancels its save question).
    BOOL SaveAllModified();
    void CloseAllDocuments(BOOL ending_session);

    // Reads the program's arguments (set_program_arguments) into info.
    void ParseCommandLine(CCommandLineInfo& info);
    // New document, open (or print: noted, then open) a file; registering
    // and DDE are noted. FALSE when the document could not be made or opened.
    BOOL ProcessShellCommand(CCommandLineInfo& info);
    // Noted only: the program keeps no file associations.
    void EnableShellOpen();
    void RegisterShellFileTypes(BOOL with_icon = FALSE);

    // The recent-file list of size entries, read from the profile.
    void LoadStdProfileSettings(UINT size = 4);
    void SaveStdProfileSettings();
    virtual void AddToRecentFileList(const char* path);
    CRecentFileList* recent_file_list() const { return m_pRecentFileList.get(); }

    // Settings under "Software\<registry key>\<profile name>\<section>".
    std::string GetProfileString(const char* section, const char* entry, const char* fallback = "");
    // A null value deletes the entry.
    BOOL WriteProfileString(const char* section, const char* entry, const char* value);

    CWnd* m_pMainWnd = nullptr;
    const char* m_pszAppName;
    const char* m_pszExeName;
    const char* m_pszRegistryKey = nullptr;
    const char* m_pszProfileName;

protected:
    void OnOpenRecentFile(UINT id);
    void OnUpdateRecentFileMenu(CCmdUI* item);
    DECLARE_MESSAGE_MAP()

private:
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
    std::unique_ptr<CRecentFileList> m_pRecentFileList;
    int exit_code_ = 0;
    std::string m_app_name;
    std::string m_exe_name;
    std::string m_registry_key;
};

// The application object, null before it is made and after it is gone.
CWinApp* AfxGetApp();
