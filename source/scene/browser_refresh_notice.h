#pragma once
// What the model tells the scene browser: re-read the tree at the next idle
// step. The tool windows install it; until then nothing happens.

#include "platform/window_hooks.h"
