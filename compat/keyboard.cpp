/*
 * Keeps one state byte per virtual key, shared by all threads, and answers the platform's
 * key-state calls from it. Each byte holds a down bit, a toggle bit flipped on each fresh press,
 * and a bit that records a press until GetAsyncKeyState next reads it. set_key_down writes the
 * table; character_for_key reads Shift, Control and Caps Lock from it to map a key to the
 * character it types.
 */
#include "compat/keyboard.h"

#include <atomic>

namespace {

constexpr uint8_t down_bit = 0x80;
constexpr uint8_t toggle_bit = 0x01;
constexpr uint8_t pressed_since_query_bit = 0x02;

// One table for every thread: the abort-key watcher reads it from its own.
std::atomic<uint8_t> key_table[256];

bool is_down(UINT key)
{
    return (key_table[key & 0xFF].load() & down_bit) != 0;
}

}  // namespace

SHORT GetKeyState(int key)
{
    uint8_t state = key_table[key & 0xFF].load();
    // Down sets the high bits, so the SHORT is negative, and the toggle gives bit 0. A held,
    // toggled key reads 0xFF81.
    return static_cast<SHORT>(((state & down_bit) ? 0xFF80 : 0) | (state & toggle_bit));
}

SHORT GetAsyncKeyState(int key)
{
    // Reading clears the pressed-since-query bit atomically, so each press shows in the low bit
    // only once.
    uint8_t state = key_table[key & 0xFF].fetch_and(static_cast<uint8_t>(~pressed_since_query_bit));
    return static_cast<SHORT>(((state & down_bit) ? 0x8000 : 0) |
                              ((state & pressed_since_query_bit) ? 1 : 0));
}

void set_key_down(UINT key, bool down)
{
    std::atomic<uint8_t>& entry = key_table[key & 0xFF];
    uint8_t state = entry.load();
    uint8_t next;
    // Retried until no other thread wrote the byte in between. A press from up sets the down and
    // since-query bits and flips the toggle; a repeat while down flips nothing; a release clears
    // only the down bit.
    do {
        if (down) {
            next = state | down_bit | pressed_since_query_bit;
            if (!(state & down_bit))
                next ^= toggle_bit;
        } else {
            next = state & static_cast<uint8_t>(~down_bit);
        }
    } while (!entry.compare_exchange_weak(state, next));
}

void reset_key_table()
{
    for (auto& entry : key_table)
        entry.store(0);
}

int character_for_key(UINT key)
{
    bool shift = is_down(VK_SHIFT);
    bool control = is_down(VK_CONTROL);
    bool caps = (key_table[VK_CAPITAL].load() & toggle_bit) != 0;
    if (key >= 'A' && key <= 'Z') {
        // Control with a letter gives its control code: Control+A is 1 and Control+Z is 26.
        if (control)
            return static_cast<int>(key - 'A' + 1);
        // Shift and Caps Lock cancel each other, so with Caps Lock on, Shift+A gives 'a'.
        bool upper = shift != caps;
        return static_cast<int>(upper ? key : key - 'A' + 'a');
    }
    // Control with any key that is not a letter types nothing.
    if (control)
        return 0;
    if (key >= '0' && key <= '9') {
        static const char shifted[] = ")!@#$%^&*(";
        return shift ? shifted[key - '0'] : static_cast<int>(key);
    }
    if (key >= VK_NUMPAD0 && key < VK_NUMPAD0 + 10)
        return static_cast<int>('0' + key - VK_NUMPAD0);
    switch (key) {
    case VK_BACK: return 8;
    case VK_TAB: return 9;
    case VK_RETURN: return 13;
    case VK_ESCAPE: return 27;
    case VK_SPACE: return ' ';
    case VK_MULTIPLY: return '*';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_DECIMAL: return '.';
    case VK_DIVIDE: return '/';
    case VK_OEM_1: return shift ? ':' : ';';
    case VK_OEM_PLUS: return shift ? '+' : '=';
    case VK_OEM_COMMA: return shift ? '<' : ',';
    case VK_OEM_MINUS: return shift ? '_' : '-';
    case VK_OEM_PERIOD: return shift ? '>' : '.';
    case VK_OEM_2: return shift ? '?' : '/';
    case VK_OEM_3: return shift ? '~' : '`';
    case VK_OEM_4: return shift ? '{' : '[';
    case VK_OEM_5: return shift ? '|' : '\\';
    case VK_OEM_6: return shift ? '}' : ']';
    case VK_OEM_7: return shift ? '"' : '\'';
    default: return 0;
    }
}
