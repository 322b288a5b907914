#pragma once
// The application object: its watcher of the abort key, the start-up run
// from the framework's InitInstance, the idle handler that drives all idle
// work, and the message pre-filter.

#include <memory>

#include "compat/CWinApp.h"

class COleTemplateServer;
class process_info_class;

class CPravelApp : public CWinApp {
public:
    // Polls the keys every 10 ms and raises the abort request for Ctrl+'.'.
    class worker_class;

    // shared_block_name: the tool-window layout shared with other running
    // instances (tests give their own).
    explicit CPravelApp(const char* shared_block_name = nullptr);
    ~CPravelApp() override;

    // The start-up; FALSE ends the program.
    BOOL InitInstance() override;
    int ExitInstance() override;
    // Waits up to 30 ms (90 while the active figure renders) for input, then
    // runs the idle tick; always asks for more.
    BOOL OnIdle(LONG count) override;
    // Swallows auto-repeated key-downs while Ctrl is down (holding Ctrl+S
    // saves once); a key or button press closes the splash after it is handled.
    BOOL PreTranslateMessage(MSG* message) override;
    // Its own entries first, then the executor's command entries.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handler_info) override;

    COleTemplateServer& template_server() const { return *template_server_; }
    process_info_class& process_info() const { return *process_info_; }

protected:
    // The framework's New, then reported to the script interface.
    void OnFileNew();
    void OnHelp() {}
    DECLARE_MESSAGE_MAP()

private:
    BOOL start_up();
    // The one box naming the plug-in modules the start-up scan left out,
    // once the first screen is up.
    void report_left_out_plugins();
    bool plugin_report_done_ = false;
    std::unique_ptr<worker_class> worker_;
    std::unique_ptr<process_info_class> process_info_;
    std::unique_ptr<COleTemplateServer> template_server_;
};

// The application, from the start of its InitInstance on; null before.
CPravelApp* pravel_app();

// Dispatches every message waiting in the thread's queue (long operations
// keep the interface alive with it); the framework's idle kick is dropped.
void pump_messages();
// True when a paint message waits in the queue.
bool paint_pending();
