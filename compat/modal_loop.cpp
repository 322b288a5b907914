#include "compat/modal_loop.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>

#include "compat/CWinApp.h"
#include "compat/CWinThread.h"
#include "compat/automation.h"
#include "compat/dialogs/dialog_keys.h"
#include "compat/message_box.h"
#include "compat/message_loop.h"
#include "compat/message_queue.h"
#include "compat/presenter.h"
#include "compat/window_attributes.h"
#include "compat/window_handle.h"
#include "compat/window_placement.h"
#include "compat/window_registry.h"
#include "compat/window_tree.h"

namespace {

std::deque<modal_step> steps;
std::vector<std::string> log_lines;
bool forced_scripted = false;
// Loops running now, with their result once ended.
std::map<HWND, std::pair<bool, int>> running;
// Their windows, the innermost last.
std::vector<HWND> nesting;

std::string title_of(HWND window)
{
    char text[256];
    GetWindowTextA(window, text, sizeof text);
    return text;
}

bool ended(HWND window, int& result)
{
    auto found = running.find(window);
    if (found == running.end() || !IsWindow(window)) {
        return true;
    }
    result = found->second.second;
    return found->second.first;
}

// The application's idle pass, as its own loop runs it when the queue is
// empty: edits made from a modal dialog show while it stays open.
bool idle_pass(LONG count)
{
    CWinApp* application = AfxGetApp();
    return application && application->run_idle_pass(count);
}

int scripted_answer(HWND window)
{
    int result = IDCANCEL;
    for (;;) {
        if (steps.empty()) {
            note_unanswered_modal(title_of(window));
            return IDCANCEL;
        }
        modal_step step = std::move(steps.front());
        steps.pop_front();
        run_until_idle();
        int answer = step(window);
        if (answer >= 0)
            return answer;
        run_until_idle();
        if (answer == modal_next_step && !ended(window, result)) {
            idle_pass(0);
            run_until_idle();
        }
        if (ended(window, result))
            return result;
        if (answer != modal_next_step) {
            note_unanswered_modal(title_of(window));
            return IDCANCEL;
        }
    }
}

bool owned_by(HWND window, HWND owner)
{
    for (HWND at = GetWindow(window, GW_OWNER); at; at = GetWindow(at, GW_OWNER))
        if (at == owner)
            return true;
    return false;
}

// Every other top-level window of the thread, not only the owner, while the
// loop runs: a box that a tool window opened leaves no window behind it that
// takes a key or a click.
class others_disabled {
public:
    explicit others_disabled(HWND window) : window_(window)
    {
        const DWORD thread = GetCurrentThreadId();
        const std::vector<HWND> top_levels = desktop_window()->children;
        for (HWND top : top_levels)
            if (top != window && IsWindow(top) && top->thread_id == thread && IsWindowEnabled(top) &&
                !owned_by(top, window)) {
                disabled_.push_back(top);
                EnableWindow(top, FALSE);
            }
        nesting.push_back(window);
    }
    ~others_disabled()
    {
        nesting.erase(std::find(nesting.begin(), nesting.end(), window_));
        for (auto top = disabled_.rbegin(); top != disabled_.rend(); ++top)
            if (IsWindow(*top))
                EnableWindow(*top, TRUE);
    }
    others_disabled(const others_disabled&) = delete;
    others_disabled& operator=(const others_disabled&) = delete;

private:
    HWND window_;
    std::vector<HWND> disabled_;
};

// Key presses and characters routed to a window behind the modal one before
// it came (typed as it appeared) are not that window's any more; releases
// still reach it, so that nothing it follows stays held.
void drop_keys_behind()
{
    message_queue::current().drop_messages([](const MSG& message) {
        const bool press = message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN ||
                           message.message == WM_CHAR || message.message == WM_SYSCHAR;
        return press && message.hwnd && IsWindow(message.hwnd) &&
               !IsWindowEnabled(GetAncestor(message.hwnd, GA_ROOT));
    });
}

}  // namespace

int run_modal_loop(HWND window)
{
    if (!IsWindow(window))
        return -1;
    others_disabled scope(window);
    drop_keys_behind();
    running[window] = {false, IDCANCEL};
    int result = IDCANCEL;
    if (modal_loops_scripted()) {
        result = scripted_answer(window);
    } else {
        MSG message;
        LONG idle_count = 0;
        bool idle = true;
        while (!ended(window, result)) {
            if (idle && !PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) {
                if (!idle_pass(idle_count++))
                    idle = false;
                continue;
            }
            if (!GetMessageA(&message, nullptr, 0, 0)) {
                PostQuitMessage(static_cast<int>(message.wParam));
                result = IDCANCEL;
                break;
            }
            if (!pre_translate_dialog_message(&message)) {
                TranslateMessage(&message);
                DispatchMessageA(&message);
            }
            // Paints do not count as activity, as in the application's loop.
            if (message.message != WM_PAINT) {
                idle = true;
                idle_count = 0;
            }
        }
    }
    running.erase(window);
    return result;
}

HWND modal_window_holding_input()
{
    for (auto window = nesting.rbegin(); window != nesting.rend(); ++window)
        if (IsWindow(*window) && IsWindowVisible(*window) && IsWindowEnabled(*window))
            return *window;
    return nullptr;
}

void end_modal_loop(HWND window, int result)
{
    auto found = running.find(window);
    if (found != running.end())
        found->second = {true, result};
}

void push_modal_step(modal_step step)
{
    steps.push_back(std::move(step));
}

void set_modal_loops_scripted(bool scripted)
{
    forced_scripted = scripted;
}

bool modal_loops_scripted()
{
    return forced_scripted || !current_presenter().shows_windows();
}

const std::vector<std::string>& modal_log()
{
    return log_lines;
}

void note_unanswered_modal(const std::string& what)
{
    log_lines.push_back("Cancel: " + what);
    std::fprintf(stderr, "no scripted answer: %s ended as Cancel\n", what.c_str());
}

void clear_modal_script()
{
    steps.clear();
    log_lines.clear();
}
