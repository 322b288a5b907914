/*
 * Makes random version-4 GUIDs from getrandom, and writes GUIDs as braced uppercase hex text in
 * UTF-16.
 */
#include "compat/guid.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdio>

HRESULT CoCreateGuid(GUID* guid)
{
    uint8_t bytes[16];
    std::size_t filled = 0;
    // getrandom may return fewer bytes than asked or be interrupted, so the loop continues until
    // all 16 are filled. Any error other than EINTR fails with E_FAIL and leaves *guid untouched.
    while (filled < sizeof bytes) {
        ssize_t got = getrandom(bytes + filled, sizeof bytes - filled, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return E_FAIL;
        }
        filled += static_cast<std::size_t>(got);
    }
    // The high nibble of byte 6 becomes 4 (version) and the top two bits of byte 8 become binary
    // 10 (variant).
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
    // Bytes are taken big-endian, so the text shows them in the order they were generated.
    guid->Data1 = uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
    guid->Data2 = static_cast<uint16_t>(bytes[4] << 8 | bytes[5]);
    guid->Data3 = static_cast<uint16_t>(bytes[6] << 8 | bytes[7]);
    for (int i = 0; i < 8; ++i)
        guid->Data4[i] = bytes[8 + i];
    return S_OK;
}

int StringFromGUID2(const GUID& guid, char16_t* text, int room)
{
    char narrow[40];
    int length =
        std::snprintf(narrow, sizeof narrow, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", guid.Data1,
                      guid.Data2, guid.Data3, guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3],
                      guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);
    // The formatted text is always 38 characters, so room must be at least 39 for it and its NUL.
    if (room < length + 1)
        return 0;
    for (int i = 0; i <= length; ++i)
        text[i] = static_cast<char16_t>(narrow[i]);
    return length + 1;
}
