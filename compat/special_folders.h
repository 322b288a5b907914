#pragma once
// The folders the program finds by itself: its own executable's folder, the
// user's configuration folder and the "Windows folder" of the older files.

#include <cstdint>
#include <string>

// The path of the running program; gives the length, 0 on failure.
uint32_t GetModuleFileNameA(void* module, char* buffer, uint32_t size);
// The folder that holds the program's executable, without a final '/'.
// A test may replace it (an empty text restores the real one).
std::string program_folder();
void set_program_folder(const char* folder);

// $XDG_CONFIG_HOME, else ~/.config, followed by "/zolve".
std::string configuration_folder();
// The stand-in for the Windows folder: "<configuration folder>/windows".
// Gives the length, or the size needed when `size` is too small.
uint32_t GetWindowsDirectoryA(char* buffer, uint32_t size);
