#pragma once
// The registry of the user's settings: keys are folders and each value is one
// file under "<configuration folder>/registry/HKEY_CURRENT_USER". A value is
// written to a temporary file that then replaces the old one, so a crash
// leaves either the old value or the new one, never half of one.

#include <cstdint>

struct registry_key;
using HKEY = registry_key*;

#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<intptr_t>(0x80000001)))

#define ERROR_SUCCESS 0L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_ACCESS_DENIED 5L
#define ERROR_INVALID_HANDLE 6L
#define ERROR_INVALID_DATA 13L
#define ERROR_INVALID_PARAMETER 87L
#define ERROR_MORE_DATA 234L

#define REG_NONE 0u
#define REG_SZ 1u
#define REG_BINARY 3u
#define REG_DWORD 4u

#define REG_OPTION_NON_VOLATILE 0u
#define KEY_QUERY_VALUE 0x0001u
#define KEY_SET_VALUE 0x0002u
#define KEY_CREATE_SUB_KEY 0x0004u
#define KEY_READ 0x20019u
#define KEY_WRITE 0x20006u
#define REG_CREATED_NEW_KEY 1u
#define REG_OPENED_EXISTING_KEY 2u

// The largest value kept; a bigger file under the tree is treated as damaged.
constexpr uint32_t registry_value_limit = 16u << 20;

// Subkeys are separated by '\'; an empty name, "." or ".." or a '/' in a
// name is refused (ERROR_INVALID_PARAMETER), so no key leaves the tree.
long RegCreateKeyExA(HKEY parent, const char* subkey, uint32_t reserved, char* key_class, uint32_t options,
                     uint32_t access, void* security, HKEY* result, uint32_t* disposition);
long RegOpenKeyExA(HKEY parent, const char* subkey, uint32_t options, uint32_t access, HKEY* result);
long RegCloseKey(HKEY key);
// With `data` null gives the size in `size`; with a buffer smaller than the
// value gives ERROR_MORE_DATA and the needed size.
long RegQueryValueExA(HKEY key, const char* name, uint32_t* reserved, uint32_t* type, uint8_t* data,
                      uint32_t* size);
long RegSetValueExA(HKEY key, const char* name, uint32_t reserved, uint32_t type, const uint8_t* data,
                    uint32_t size);
long RegDeleteValueA(HKEY key, const char* name);
