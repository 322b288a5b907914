#include "shell/CPravelApp.h"

#include <new>
#include <string>

#include "compat/CCommandLineInfo.h"
#include "compat/COleTemplateServer.h"
#include "compat/CWnd.h"
#include "compat/CSingleDocTemplate.h"
#include "compat/CDocTemplate.h"
#include "compat/keyboard.h"
#include "compat/message_box.h"
#include "compat/message_loop.h"
#include "compat/resource_module.h"
#include "compat/tick_count.h"
#include "files/preference_files.h"
#include "files/preferences/preference_passes.h"
#include "foundation/abort_request.h"
#include "foundation/catch_ladder.h"
#include "foundation/ktthread_class.h"
#include "foundation/shared_flag.h"
#include "foundation/string_table.h"
#include "platform/hidden_tool_windows_scope.h"
#include "platform/ktmenu_class.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/process_info_class.h"
#include "platform/pump_through_application.h"
#include "platform/program_state.h"
#include "platform/splash_window_class.h"
#include "platform/tool_window_table.h"
#include "plugins/plugin_menu_entries.h"
#include "plugins/plugin_broadcasts.h"
#include "plugins/plugin_registry.h"
#include "plugins/plugin_scanner_class.h"
#include "scene/figure_class.h"
#include "script/script_interface.h"
#include "shell/application_class.h"
#include "shell/application_commands.h"
#include "shell/create_tool_windows.h"
#include "shell/initialize_program.h"
#include "windows/CInPlaceFrame.h"
#include "windows/CMainFrame.h"
#include "windows/CPravelDoc.h"
#include "windows/CPravelView.h"

namespace {

CPravelApp* the_application = nullptr;

// The class id the template server registers the document under.
constexpr GUID document_class_id = {0x01E7C930, 0x9D57, 0x11CF, {0x9C, 0x0E, 0x00, 0x20, 0xAF, 0xF0, 0xDB, 0x3B}};

bool key_is_down(UINT key)
{
    return (GetKeyState(static_cast<int>(key)) & 0x8000) != 0;
}

void throw_out_of_memory()
{
    throw std::bad_alloc();
}

bool is_press(UINT message)
{
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN: return true;
    default: return false;
    }
}

// An information box with a string of the program's resources.
void show_resource_message(UINT id, UINT type)
{
    char text[256] = "";
    LoadStringA(nullptr, id, text, sizeof text);
    AfxMessageBox(text, type);
}

// View > Script goes from the main window's menu.
void remove_script_item()
{
    CWnd* main_window = AfxGetMainWnd();
    if (CMenu* menu = main_window ? main_window->GetMenu() : nullptr)
        remove_script_menu_item(menu);
}

}  // namespace

class CPravelApp::worker_class : public ktthread_class {
public:
    // Joinable: the application ends it when it goes (tests make several).
    worker_class() : ktthread_class("worker", 0, true) {}

    void run() override
    {
        while (!stopping.is_set()) {
            sleep_ms(10);
            // The key state is read without the "pressed since" bit the
            // message filter asks for.
            if (!is_abort_requested() && key_is_down(VK_CONTROL) && key_is_down(VK_OEM_PERIOD))
                request_abort();
        }
    }

    shared_flag stopping;
};

BEGIN_MESSAGE_MAP(CPravelApp, CWinApp)
ON_COMMAND(ID_FILE_NEW, &CPravelApp::OnFileNew)
ON_COMMAND(ID_FILE_OPEN, &CWinApp::OnFileOpen)
ON_COMMAND(ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup)
ON_COMMAND(ID_HELP, &CPravelApp::OnHelp)
END_MESSAGE_MAP()

BOOL CPravelApp::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handler_info)
{
    if (CWinApp::OnCmdMsg(id, code, extra, handler_info))
        return TRUE;
    return application_commands().OnCmdMsg(id, code, extra, handler_info);
}

CPravelApp::CPravelApp(const char* shared_block_name)
    : CWinApp("Zolve"), worker_(std::make_unique<worker_class>()),
      process_info_(std::make_unique<process_info_class>(shared_block_name ? shared_block_name
                                                                           : process_info_class::block_name)),
      template_server_(std::make_unique<COleTemplateServer>())
{
    process_info_class::current = process_info_.get();
    worker_->resume();
}

CPravelApp::~CPravelApp()
{
    worker_->stopping.set();
    worker_->join();
    if (process_info_class::current == process_info_.get())
        process_info_class::current = nullptr;
    if (the_application == this)
        the_application = nullptr;
}

CPravelApp* pravel_app()
{
    return the_application;
}

BOOL CPravelApp::InitInstance()
{
    BOOL started = FALSE;
    try {
        run_nested([&] { started = start_up(); });
    } catch (...) {
        // The tool windows hidden for the start stay hidden.
        if (current_hidden_tool_windows)
            current_hidden_tool_windows->show_again = 0;
        return FALSE;
    }
    return started;
}

BOOL CPravelApp::start_up()
{
    the_application = this;
    SetRegistryKey("Zolve");
    std::set_new_handler(throw_out_of_memory);
    // No language module exists for this build: the built-in resources stay.
    install_preference_storage();
    preference_storage.read_startup_preferences();
    load_string_table();
    create_shared_fonts();
    // The windows' own class: no style, cursor, brush or icon.
    AfxRegisterWndClass(0);

    if (!AfxOleInit()) {
        show_resource_message(100, MB_OK);
        return FALSE;
    }
    LoadStdProfileSettings(4);

    auto* document_template = new CSingleDocTemplate(128, RUNTIME_CLASS(CPravelDoc), RUNTIME_CLASS(CMainFrame),
                                                     RUNTIME_CLASS(CPravelView));
    document_template->SetContainerInfo(6);
    document_template->SetServerInfo(5, 4, RUNTIME_CLASS(CInPlaceFrame));
    AddDocTemplate(document_template);
    template_server_->ConnectTemplate(document_class_id, document_template, TRUE);

    EnableShellOpen();
    RegisterShellFileTypes(TRUE);
    CCommandLineInfo command;
    ParseCommandLine(command);

    if (command.m_bRunEmbedded || command.m_bRunAutomated) {
        COleTemplateServer::RegisterAll();
        program_state.started_for_embedding = 1;
        adopt_main_thread();
        initialize_program();
        // The new document of the server, its frame not shown.
        first_doc_template()->OpenDocumentFile(nullptr, FALSE);
        program_state.preferences_may_be_written = 1;
        program_state.shortcuts_may_be_written = 1;
        create_tool_windows(false);
        remove_script_item();
        return TRUE;
    }

    template_server_->UpdateRegistry(OAT_INPLACE_SERVER);
    update_class_factory_registry();
    if (process_info_->is_new() && command.m_bShowSplash)
        program_state.splash_requested = 1;
    adopt_main_thread();
    initialize_program();
    if (command.m_nShellCommand != CCommandLineInfo::FileNew) {
        // The tool windows exist before the document is read, and the menu
        // bar is whole before a box about the document can show over it.
        OnCmdMsg(ID_FILE_NEW, 0, nullptr, nullptr);
        create_tool_windows(true);
        add_plugin_menu_entries();
        remove_script_item();
    }
    // A document that cannot be read was reported in a box; the program goes
    // on with the new document it made first.
    if (!ProcessShellCommand(command) && command.m_nShellCommand != CCommandLineInfo::FileOpen)
        return FALSE;
    create_tool_windows(true);
    add_plugin_menu_entries();
    notify_plugins_scene_opened(active_figure());
    remove_script_item();
    program_state.preferences_may_be_written = 1;
    program_state.shortcuts_may_be_written = 1;
    return TRUE;
}

int CPravelApp::ExitInstance()
{
    // The global shutdown ran when the main frame closed. A run for another
    // program writes no settings, the recent files included.
    if (program_state.started_for_embedding)
        return 0;
    return CWinApp::ExitInstance();
}

BOOL CPravelApp::OnIdle(LONG count)
{
    try {
        figure_class* figure = active_figure();
        // Waiting on the queue instead of sleeping: input never waits.
        wait_for_input(figure && figure->is_rendering() ? 90 : 30);
        window_idle_tick(GetTickCount());
        process_info_->check_layout_owner();
        CWinApp::OnIdle(count);
        report_left_out_plugins();
    } catch (...) {
        // Idle work fails silently.
    }
    return TRUE;
}

BOOL CPravelApp::PreTranslateMessage(MSG* message)
{
    constexpr LPARAM repeat_bit = LPARAM(1) << 30;
    if (!message)
        return FALSE;
    if (message->message == WM_KEYDOWN && (message->lParam & repeat_bit) && GetAsyncKeyState(VK_CONTROL) != 0)
        return TRUE;
    // A press closes the splash once it has been handled.
    const bool close_splash = current_splash_window && is_press(message->message);
    const BOOL handled = CWinApp::PreTranslateMessage(message);
    if (close_splash)
        delete_splash_window();
    return handled;
}

void CPravelApp::report_left_out_plugins()
{
    // After the first screen: the panes painted and the splash gone.
    if (plugin_report_done_ || !program_state.tool_box_shown || current_splash_window || paint_pending())
        return;
    plugin_report_done_ = true;
    const std::string text = take_plugin_scan_report();
    if (!text.empty())
        AfxMessageBox(text.c_str(), MB_OK | MB_ICONWARNING);
}

void CPravelApp::OnFileNew()
{
    CWinApp::OnFileNew();
    script_mode_scope recording(script_mode_record);
    global_script_interface().record("new_document");
}

void pump_messages()
{
    pump_through_application();
}

bool paint_pending()
{
    MSG message;
    return PeekMessageA(&message, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE) != FALSE;
}
