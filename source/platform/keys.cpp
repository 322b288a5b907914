/*
 * Reads the held keys into modifier bits, maps virtual keys to shortcut slots and routes the
 * hosts' key-down and character messages. A key-down tries the shortcut first, then the fixed
 * commands of the arrow keys and Delete. A character either ends a figure, clears, moves the focus
 * or goes to the focused control. Both handlers run their work through run_swallowing, so no
 * exception leaves them.
 */
#include "platform/keys.h"

#include <strings.h>

#include "compat/controls/edit_control.h"
#include "compat/input_focus.h"
#include "compat/keyboard.h"
#include "compat/window_classes.h"
#include "foundation/catch_ladder.h"
#include "platform/focusible_class.h"
#include "platform/platform_hooks.h"

namespace {

bool key_is_down(int key)
{
    // GetKeyState returns a SHORT whose high bit is set while the key is down, which makes it
    // negative.
    return GetKeyState(key) < 0;
}

// Swallows every exception of the shortcut or command it runs.
template <typename Work> void run_swallowing(Work&& work)
{
    try {
        work();
    } catch (...) {
    }
}

bool focus_on_standard_edit()
{
    HWND focus = GetFocus();
    if (!focus)
        return false;
    char name[64] = {};
    GetClassNameA(focus, name, sizeof name);
    // The class name, cut to 63 characters, is compared case-insensitively with edit_class_name;
    // any other focused window is not a standard edit.
    return strcasecmp(name, edit_class_name) == 0;
}

}  // namespace

uint32_t modifier_bits()
{
    uint32_t bits = 0;
    if (key_is_down('Z'))
        bits |= modifier_z;
    if (key_is_down('X'))
        bits |= modifier_x;
    if (key_is_down(VK_CONTROL))
        bits |= modifier_ctrl;
    if (key_is_down(VK_SHIFT))
        bits |= modifier_shift;
    if (key_is_down(VK_SPACE))
        bits |= modifier_space;
    return bits;
}

bool is_x_shift(uint32_t bits)
{
    return bits == (modifier_x | modifier_shift);
}

bool is_zoom_shift(uint32_t bits)
{
    return bits == (modifier_z | modifier_shift) || bits == (modifier_ctrl | modifier_shift);
}

int32_t shortcut_slot_of_key(uint32_t key)
{
    // Letters A to W give slots 0 to 22 and Y gives 24; X and Z, read as modifiers by
    // modifier_bits, get no slot.
    if (key >= 'A' && key <= 'W')
        return static_cast<int32_t>(key - 'A');
    if (key == 'Y')
        return 24;
    // Top-row and numeric-keypad digits share the same slots.
    bool digit = (key >= '0' && key <= '9') || (key >= VK_NUMPAD0 && key <= VK_NUMPAD0 + 9);
    if (digit) {
        // Typed digits belong to the focused control.
        if (focused_control())
            return -1;
        uint32_t value = key >= VK_NUMPAD0 ? key - VK_NUMPAD0 : key - '0';
        // 1 to 9 give slots 26 to 34 and 0 gives 35, in keyboard order; for example VK_NUMPAD0 + 7
        // has value 7 and slot 32.
        return value == 0 ? 35 : static_cast<int32_t>(25 + value);
    }
    // F1 to F15 give slots 36 to 50.
    if (key >= VK_F1 && key <= VK_F1 + 14)
        return static_cast<int32_t>(36 + key - VK_F1);
    if (key == VK_TAB)
        return 51;
    return -1;
}

bool shortcut_for_key(uint32_t key, int32_t modifiers)
{
    uint32_t bits = modifiers == -1 ? modifier_bits() : static_cast<uint32_t>(modifiers);
    if (bits & modifier_x)
        return false;
    int32_t slot = shortcut_slot_of_key(key);
    if (slot < 0)
        return false;
    return execute_shortcut(slot, bits);
}

bool handle_key_down(uint32_t key)
{
    bool handled = false;
    run_swallowing([&] {
        // handled becomes true only when a shortcut ran; arrow keys and Delete dispatch their
        // commands yet still return false, and an exception thrown first also leaves it false.
        if (shortcut_for_key(key, static_cast<int32_t>(modifier_bits()))) {
            handled = true;
            return;
        }
        uint32_t command = 0;
        switch (key) {
        case VK_LEFT: command = command_nudge_left; break;
        case VK_UP: command = command_nudge_up; break;
        case VK_RIGHT: command = command_nudge_right; break;
        case VK_DOWN: command = command_nudge_down; break;
        case VK_DELETE: command = command_edit_clear; break;
        default: break;
        }
        // A command of 0 means the key is neither an arrow nor Delete, so nothing is dispatched.
        if (command)
            command_dispatcher(command, modifier_bits());
    });
    return handled;
}

void handle_character(uint32_t character, int32_t modifiers)
{
    uint32_t bits = modifiers == -1 ? modifier_bits() : static_cast<uint32_t>(modifiers);
    run_swallowing([&] {
        // Characters are left alone entirely while a standard edit control has the focus.
        if (focus_on_standard_edit())
            return;
        switch (character) {
        // Enter (13) and 3 end an open figure: the focus is dropped before the active figure's
        // tool is finished; with no open figure they do nothing.
        case 3:
        case 13:
            if (figure_open()) {
                drop_focus();
                finish_tool_of_active_figure();
            }
            return;
        case 8:
            command_dispatcher(command_edit_clear, bits);
            return;
        case 9:
            // Tab moves the focus only while a control has it; Shift is read from the keys held
            // now, not from the caller's bits.
            if (focused_control())
                move_focus((modifier_bits() & modifier_shift) != 0);
            return;
        default: break;
        }
        // Escape, plus, minus, the decimal point and digits go to the focused control; with no
        // focused control they are dropped.
        bool typed = character == 27 || character == '+' || character == '-' || character == '.' ||
                     (character >= '0' && character <= '9');
        if (typed) {
            if (focusible_class* control = focused_control())
                control->key(static_cast<char>(character));
        }
    });
}
