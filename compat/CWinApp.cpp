#include "compat/CWinApp.h"

#include "compat/message_loop.h"
#include "compat/special_folders.h"

#include <vector>

namespace {
CWinApp* the_application = nullptr;
}

CWinApp::CWinApp(const char* application_name)
{
    std::vector<char> path(4096);
    std::string exe;
    if (GetModuleFileNameA(nullptr, path.data(), static_cast<uint32_t>(path.size())) != 0) {
        exe = path.data();
        size_t cut = exe.rfind('/');
        if (cut != std::string::npos)
            exe = exe.substr(cut + 1);
    }
    m_exe_name = exe;
    m_app_name = application_name && *application_name ? application_name : exe;
    m_pszAppName = m_app_name.c_str();
    m_pszExeName = m_exe_name.c_str();
    m_pszProfileName = m_pszAppName;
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
    m_pszRegistryKey = m_registry_key.empty() ? nullptr : m_registry_key.c_str();
}

CWinApp* AfxGetApp()
{
    return the_application;
}

BOOL CWinApp::OnIdle(LONG count)
{
    return FALSE;
}

BOOL CWinApp::PreTranslateMessage(MSG* message)
{
    return FALSE;
}

int CWinApp::ExitInstance()
{
    return exit_code_;
}

BOOL CWinApp::PumpMessage()
{
    MSG message;
    if (!GetMessageA(&message, nullptr, 0, 0)) {
        exit_code_ = static_cast<int>(message.wParam);
        return FALSE;
    }
    if (!PreTranslateMessage(&message)) {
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
        while (idle && !PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(idle_count++))
                idle = false;
        }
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
