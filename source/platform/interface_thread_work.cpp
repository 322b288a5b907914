/*
 * Runs a closure on the user-interface thread, calling it directly when already there and
 * otherwise moving it into a window action that calls it later.
 */
#include "platform/interface_thread_work.h"

#include <utility>

#include "foundation/ktthread_class.h"
#include "platform/window_class.h"

namespace {

class call_action : public window_class::action_class {
public:
    explicit call_action(std::function<void()> work) : work_(std::move(work)) {}
    void run(window_class*) override { work_(); }

private:
    std::function<void()> work_;
};

}  // namespace

void on_interface_thread(window_class* window, std::function<void()> work)
{
    if (is_main_thread())
        work();
    else
        window->queue_action(new call_action(std::move(work)));
}
