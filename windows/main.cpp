// The program: the application object, made before main as the framework's
// programs make it, its start-up and its message loop.
//
//   zolve [--screenshot FILE] [document]
//
// With --screenshot the program saves its first screen once nothing is left
// to paint, then closes as File > Exit does. ZOLVE_SHARED_BLOCK names the
// tool-window layout shared between instances, when not the usual one.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "compat/CCommandLineInfo.h"
#include "compat/CWnd.h"
#include "compat/display.h"
#include "compat/message_queue.h"
#include "compat/pixel_buffer.h"
#include "compat/gl/gl_context.h"
#include "compat/window_messages.h"
#include "foundation/help_file_scanner_class.h"
#include "shell/CPravelApp.h"
#include "shell/initialize_program.h"
#include "windows/first_screen.h"

namespace {

class zolve_application : public CPravelApp {
public:
    // ZOLVE_SHARED_BLOCK names another shared layout (tests run apart from a running program).
    zolve_application() : CPravelApp(std::getenv("ZOLVE_SHARED_BLOCK")) {}

    std::string screenshot_path;
    bool screenshot_failed = false;

    BOOL OnIdle(LONG count) override
    {
        BOOL more = CPravelApp::OnIdle(count);
        if (!screenshot_path.empty() && !paint_pending() && m_pMainWnd) {
            if (!save_first_screen(screenshot_path.c_str())) {
                std::fprintf(stderr, "zolve: the first screen could not be saved to %s\n", screenshot_path.c_str());
                screenshot_failed = true;
            }
            screenshot_path.clear();
            m_pMainWnd->PostMessage(WM_CLOSE);
        }
        return more;
    }
};

zolve_application application;

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc)
            application.screenshot_path = argv[++i];
        else
            arguments.emplace_back(argv[i]);
    }
    set_program_arguments(arguments);
    // OpenGL loads, and compiles its code at first use, beside the rest of
    // start-up. Its load holds the loader's lock, which a thread's first use
    // of a per-thread object with a destructor waits for, and so does making
    // a thread: the message queue's object and the help-file search's thread
    // are made first.
    message_queue::current();
    reserve_help_file_search_thread();
    // The first windows' surfaces and colour buffers come out of heap
    // memory faulted in beside start-up.
    keep_freed_heap_for_gl();
    fault_in_heap_ahead(size_t(48) << 20);
    start_gl_warm_up();
    // A save past the file-size limit would kill the program and the work
    // with it; ignored, the write fails (EFBIG) and the save reports it.
    std::signal(SIGXFSZ, SIG_IGN);
    connect_display();
    if (!application.InitInstance()) {
        application.ExitInstance();
        return 1;
    }
    int exit_code = application.Run();
    return application.screenshot_failed ? 1 : exit_code;
}
