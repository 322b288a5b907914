/*
 * Drains the waiting messages of one window, or of all windows, in the given range, letting the
 * application's pre-translation take each one before it is translated and dispatched.
 */
#include "platform/pump_through_application.h"

#include "compat/CWinApp.h"
#include "compat/message_loop.h"

namespace {

constexpr UINT idle_kick_message = 0x036A;

}  // namespace

void pump_through_application(HWND window, UINT first, UINT last)
{
    MSG message;
    while (PeekMessageA(&message, window, first, last, PM_REMOVE)) {
        if (message.message == idle_kick_message)
            continue;
        CWinApp* application = AfxGetApp();
        if (application && application->PreTranslateMessage(&message))
            continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}
