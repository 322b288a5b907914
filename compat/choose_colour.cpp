#include "compat/choose_colour.h"

#include <deque>
#include <optional>

#include "compat/dialogs/colour_dialog.h"
#include "compat/modal_loop.h"
#include "compat/window_attributes.h"
#include "compat/window_tree.h"

namespace {

colour_chooser installed;
// An empty entry is a scripted Cancel.
std::deque<std::optional<DWORD>> answers;
bool logged_cancel = false;

bool scripted(const CHOOSECOLORA&, DWORD& chosen)
{
    if (answers.empty()) {
        logged_cancel = true;
        return false;
    }
    std::optional<DWORD> answer = answers.front();
    answers.pop_front();
    if (!answer)
        return false;
    chosen = *answer;
    return true;
}

}  // namespace

BOOL ChooseColorA(CHOOSECOLORA* request)
{
    if (!request)
        return FALSE;
    HWND owner = request->hwndOwner;
    // The dialog on the screen disables its owner's window itself and enables
    // it before going, so that the window that opened it is active and in
    // front again; still disabled from here then, it would lose that to
    // another window.
    const bool on_screen = !installed && !modal_loops_scripted();
    bool disable = !on_screen && owner && IsWindow(owner) && IsWindowEnabled(owner);
    if (disable)
        EnableWindow(owner, FALSE);
    DWORD chosen = request->rgbResult;
    logged_cancel = false;
    bool ok = installed               ? installed(*request, chosen)
              : modal_loops_scripted() ? scripted(*request, chosen)
                                       : run_colour_dialog(*request, chosen);
    if (logged_cancel)
        note_unanswered_modal("colour");
    if (disable && IsWindow(owner))
        EnableWindow(owner, TRUE);
    if (!ok)
        return FALSE;
    request->rgbResult = chosen & 0x00FFFFFF;
    return TRUE;
}

void set_colour_chooser(colour_chooser chooser)
{
    installed = std::move(chooser);
}

void script_colour_answer(DWORD colour)
{
    answers.push_back(colour);
}

void script_colour_cancel()
{
    answers.push_back(std::nullopt);
}

void clear_colour_script()
{
    answers.clear();
}
