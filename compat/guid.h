#pragma once
// Globally unique ids, and their text "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".

#include <cstring>

#include "compat/win_types.h"

struct GUID {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
};

// Compared as the 16 bytes they are: the same as comparing the four 32-bit words.
inline bool operator==(const GUID& a, const GUID& b)
{
    return std::memcmp(&a, &b, sizeof(GUID)) == 0;
}

using HRESULT = int32_t;
constexpr HRESULT S_OK = 0;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);

// A random (version 4) id.
HRESULT CoCreateGuid(GUID* guid);
// Writes the text and its NUL; answers the characters written with the NUL, 0 when room < 39.
int StringFromGUID2(const GUID& guid, char16_t* text, int room);
