// lights_probe's progress dialog on a real X server: the plug-in steps
// through its work, a click on Cancel ends it with abort_error inside the
// plug-in at the next look at the dialog.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "compat/automation.h"
#include "compat/message_box.h"
#include "compat/message_loop.h"
#include "compat/window_placement.h"
#include "compat/window_tree.h"
#include "foundation/ktthread_class.h"
#include "foundation/string_table.h"
#include "interfaces/plugin_exporter_interface.h"
#include "interfaces/zolve_interface.h"
#include "platform/ktgraphic_context_class.h"
#include "plugins_so/lights_probe_report.h"
#include "x_input_fixture.h"

namespace {

class lights_probe_x : public x_input_test {};

// The module's exporter entry needs the exporter interface's type from the
// program, which nothing else here pulls in yet.
[[maybe_unused]] const std::type_info& exporter_type = typeid(plugin_exporter_interface);

// The fixture's X helpers, for the plug-in's callback.
struct x_input_test_access : x_input_test {
    static void save_dialog(HWND dialog) { save(window_pixels(dialog, true), "lights_probe_progress_dialog"); }
    static bool click(int x, int y)
    {
        return xdotool("mousemove --sync " + std::to_string(x) + " " + std::to_string(y)) && xdotool("click 1");
    }
};

// The shown progress dialog: the visible top-level window with a Cancel button.
HWND progress_dialog_window()
{
    HWND found = nullptr;
    EnumWindows(
        [](HWND window, LPARAM out) {
            if (IsWindowVisible(window) && GetDlgItem(window, IDCANCEL)) {
                *reinterpret_cast<HWND*>(out) = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

bool clicked = false;
int32_t clicked_at = -1;

// Between the plug-in's steps: a quarter of the way, with its dialog shown,
// one click on Cancel.
void click_cancel_once_shown(int32_t step)
{
    if (clicked || step < 100)
        return;
    HWND dialog = progress_dialog_window();
    if (!dialog)
        return;
    x_input_test_access::save_dialog(dialog);
    RECT button{};
    GetWindowRect(GetDlgItem(dialog, IDCANCEL), &button);
    clicked = x_input_test_access::click((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    clicked_at = step;
}

}  // namespace

TEST_F(lights_probe_x, cancel_in_the_plug_ins_progress_dialog_ends_its_work)
{
    adopt_main_thread();
    load_string_table();
    create_shared_fonts();
    void* module = dlopen(LIGHTS_PROBE_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    auto progress = reinterpret_cast<lights_probe_progress_function>(dlsym(module, "lights_probe_progress"));
    ASSERT_NE(progress, nullptr);
    zolve_interface* root = new zolve_interface;
    root->AddRef();
    const int32_t cancelled_at = progress(root, 400, click_cancel_once_shown);
    root->Release();
    dlclose(module);

    EXPECT_TRUE(clicked);
    // The work stopped after the click and long before its end.
    EXPECT_GE(cancelled_at, clicked_at);
    EXPECT_LT(cancelled_at, 400);
    EXPECT_EQ(progress_dialog_window(), nullptr);
}
