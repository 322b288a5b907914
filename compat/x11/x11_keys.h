#pragma once
// The virtual key of an X key symbol (0 for none).

#include "compat/win_types.h"

UINT virtual_key_of_keysym(unsigned long keysym);
