#pragma once
// Dialog windows made from the program's templates: modal ones with their own
// loop (the owner disabled meanwhile), modeless ones that live until destroyed.

#include <functional>
#include <vector>

#include "compat/win_rect.h"

using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

constexpr const char* dialog_class_name = "#32770";

constexpr UINT WM_NEXTDLGCTL = 0x0028;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT DM_GETDEFID = 0x0400;
constexpr UINT DM_SETDEFID = 0x0401;
constexpr WORD DC_HASDEFID = 0x534B;

// Makes the dialog of template `id` owned by the owner's top-level window and
// sends WM_INITDIALOG with `parameter`; it is shown at once. Null when there
// is no such template.
HWND CreateDialogParamA(HINSTANCE instance, LPCSTR template_name, HWND owner, DLGPROC procedure,
                        LPARAM parameter);
// Runs the dialog modally and answers what EndDialog was given (-1 when it
// could not be made). With scripted modal loops the answer comes from the script.
INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR template_name, HWND owner, DLGPROC procedure,
                        LPARAM parameter);
// Ends a modal dialog with the result (its loop then ends); hides a modeless one.
BOOL EndDialog(HWND dialog, INT_PTR result);
// The default processing of dialog messages (what a dialog procedure leaves).
LRESULT DefDlgProcA(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

bool is_dialog_window(HWND window);
// The dialog's controls in template order (the keyboard's order). Group boxes
// lie below the other controls so that they do not cover what they frame.
std::vector<HWND> dialog_controls_in_order(HWND dialog);
// The result given to EndDialog, and whether it was called.
bool dialog_ended(HWND dialog, INT_PTR* result = nullptr);
// Makes the dialog's own window (CDialog makes it through its window object);
// it must be of dialog_class_name.
using dialog_window_maker =
    std::function<HWND(DWORD ex_style, const char* caption, DWORD style, const RECT& rect, HWND owner)>;
// Makes a dialog from a template without showing it or sending WM_INITDIALOG;
// the caller does both (CDialog does, to run its own initialisation in order).
HWND create_dialog_window(UINT template_id, HWND owner, DLGPROC procedure, LPARAM parameter,
                          const dialog_window_maker& maker = {});
// Makes a dialog without a template, of the client size, centred on the
// owner's top-level window (else on the screen); the caller adds its
// controls, then initialises and shows it as for a template's dialog.
HWND create_dialog_window_of_size(const char* caption, int client_width, int client_height, HWND owner,
                                  DLGPROC procedure, LPARAM parameter);
// Where a box or dialog of the outer size goes: centred on the owner's
// top-level window (else on the screen), then moved wholly onto the screen
// (its top-left corner on it when it is larger than the screen).
RECT centred_on_owner(HWND owner, int width, int height);
// Sends WM_INITDIALOG and puts the focus where the answer says.
void initialise_dialog(HWND dialog, LPARAM parameter);
// Shows the dialog and gives it the keyboard focus.
void show_dialog(HWND dialog);
// Runs the modal loop of a made dialog, then destroys it; answers the result.
INT_PTR run_dialog_modally(HWND dialog);
