#pragma once
// The application object: one per program, reachable from everywhere. It
// carries the names under which the program keeps its settings.

#include <string>

#include "compat/win_types.h"

struct MSG;

class CWinApp {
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
    // count counts the calls since the last message; FALSE stops the calls until one comes.
    virtual BOOL OnIdle(LONG count);
    // TRUE when the message was handled here and is not to be dispatched.
    virtual BOOL PreTranslateMessage(MSG* message);
    // Takes one message and dispatches it; FALSE on WM_QUIT.
    BOOL PumpMessage();

    const char* m_pszAppName;
    const char* m_pszExeName;
    const char* m_pszRegistryKey = nullptr;
    const char* m_pszProfileName;

private:
    int exit_code_ = 0;
    std::string m_app_name;
    std::string m_exe_name;
    std::string m_registry_key;
};

// The application object, null before it is made and after it is gone.
CWinApp* AfxGetApp();
