/*
 * Small stand-alone services with one piece of state: the last dynamic command id handed out,
 * which next_dynamic_command_id advances and restart_dynamic_command_ids resets. The others read
 * the screen size, run the system colour dialog, rewrite UTF-8 digits and punctuation in place,
 * and reverse byte order.
 */
#include "platform/platform_services.h"

#include <algorithm>

#include "compat/choose_colour.h"
#include "compat/system_metrics.h"
#include "platform/ktwindow_class.h"

rectangle screen_rect()
{
    return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

CWnd* ktwindow_host_wnd(const ktwindow_class* window)
{
    return window ? window->host : nullptr;
}

namespace {

// The last id handed out; 60000 itself is never given.
uint32_t last_dynamic_command_id = 60000;

}  // namespace

uint32_t next_dynamic_command_id()
{
    // Ids from 61000 are the shortcut menu's: the plug-in ids end at 60996.
    if (last_dynamic_command_id >= last_plugin_command_id)
        return 0;
    last_dynamic_command_id += 4;
    return last_dynamic_command_id;
}

void restart_dynamic_command_ids()
{
    last_dynamic_command_id = 60000;
}

namespace {

// Each channel x 255 + 0.5, truncated; kept inside a byte.
DWORD channel_byte(float value)
{
    // Example: 0.5 gives 127.5 + 0.5 = 128; values below 0 or above 1 clamp to 0 and 255.
    return static_cast<DWORD>(std::clamp(value * 255.0f + 0.5f, 0.0f, 255.0f));
}

}  // namespace

bool choose_colour(rgb& colour, ktwindow_class* owner)
{
    CHOOSECOLORA request;
    // The custom colours start black on each call and are not kept afterwards.
    DWORD custom[16] = {};
    request.hwndOwner = owner ? owner->host_window() : nullptr;
    // x goes to the low byte, y to the next and z to the third, the red, green, blue order of a
    // COLORREF; CC_RGBINIT opens the dialog on it.
    request.rgbResult = channel_byte(colour.x) | channel_byte(colour.y) << 8 | channel_byte(colour.z) << 16;
    request.lpCustColors = custom;
    request.Flags = CC_FULLOPEN | CC_RGBINIT;
    if (!ChooseColorA(&request))
        return false;
    colour.x = static_cast<float>(request.rgbResult & 0xFF) / 255.0f;
    colour.y = static_cast<float>((request.rgbResult >> 8) & 0xFF) / 255.0f;
    colour.z = static_cast<float>((request.rgbResult >> 16) & 0xFF) / 255.0f;
    return true;
}

namespace {

// The next character of UTF-8 text; a stray byte counts as one character.
uint32_t next_character(const unsigned char*& at)
{
    unsigned char lead = *at++;
    // The lead byte gives the number of continuation bytes: F0 to F7 three, E0 to EF two, C0 to DF
    // one; a lone continuation byte 80 to BF becomes U+FFFD.
    int extra = lead >= 0xF0 && lead < 0xF8 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (lead >= 0x80 && extra == 0)
        return 0xFFFD;
    // The mask keeps the lead's payload bits: 0x3F >> 1 = 0x1F for two bytes, 0x0F for three, 0x07
    // for four.
    uint32_t value = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        // A byte that is not a continuation is left unread, so it starts the next character; a
        // terminator is never consumed here, so the outer loop stops on it.
        if ((*at & 0xC0) != 0x80)
            return 0xFFFD;
        value = value << 6 | (*at++ & 0x3F);
    }
    return value;
}

char ascii_of(uint32_t c)
{
    if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == '/' || c == ':')
        return static_cast<char>(c);
    // U+FF10 to U+FF19 are the full-width digits 0 to 9.
    if (c >= 0xFF10 && c <= 0xFF19)
        return static_cast<char>('0' + (c - 0xFF10));
    switch (c) {
    case 0x3002: return '.';
    case 0x30FB: return '/';
    case 0xFF0B: return '+';
    case 0xFF0D: return '-';
    case 0xFF1A: return ':';
    default: return ' ';
    }
}

}  // namespace

void full_width_to_ascii(char* text)
{
    const auto* read = reinterpret_cast<const unsigned char*>(text);
    char* write = text;
    // Each character takes at least one byte, so writing never passes reading.
    while (*read)
        *write++ = ascii_of(next_character(read));
    *write = '\0';
}

bool to_little_endian(size_t, void*)
{
    return false;
}

void swap_bytes(size_t size, void* value)
{
    // Other sizes stay as they are.
    if (size != 2 && size != 4 && size != 8)
        return;
    auto* bytes = static_cast<uint8_t*>(value);
    // Example: bytes 01 02 03 04 become 04 03 02 01.
    std::reverse(bytes, bytes + size);
}
