#pragma once
// Saves a window's pixels as a PNG for a person to look at, when
// ZOLVE_PNG_DIR names a folder; otherwise nothing.

#include <cstdlib>
#include <string>

#include "compat/automation.h"

inline void save_snapshot(HWND window, const char* name, bool whole_window = true)
{
    const char* folder = std::getenv("ZOLVE_PNG_DIR");
    if (!folder || !*folder)
        return;
    const std::string path = std::string(folder) + "/" + name + ".png";
    save_png(path.c_str(), window_pixels(window, whole_window));
}
