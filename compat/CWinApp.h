#pragma once
// The application object: one per program, reachable from everywhere. It
// carries the names under which the program keeps its settings.

#include <string>

class CWinApp {
public:
    explicit CWinApp(const char* application_name = nullptr);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // The settings move under "Software\<key>\<profile name>".
    void SetRegistryKey(const char* key);

    const char* m_pszAppName;
    const char* m_pszExeName;
    const char* m_pszRegistryKey = nullptr;
    const char* m_pszProfileName;

private:
    std::string m_app_name;
    std::string m_exe_name;
    std::string m_registry_key;
};

// The application object, null before it is made and after it is gone.
CWinApp* AfxGetApp();
