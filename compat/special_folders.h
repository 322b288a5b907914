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

// $XDG_CONFIG_HOME, else ~/.config, followed by "/zolve". Without a home
// folder: a private folder under /tmp, never one other users can write.
std::string configuration_folder();
// The same for the given values (null when unset) and temporary root.
std::string configuration_folder_for(const char* config_home, const char* home, const char* temporary_root);
// "<root>/zolve-<user id>", made with mode 0700 and checked to be this user's
// own folder (a fresh "<root>/zolve-<user id>-XXXXXX" when it is not); the
// same folder for the rest of the run. Throws CFileException* when none can be made.
std::string private_folder(const char* temporary_root);
// The stand-in for the Windows folder: "<configuration folder>/windows".
// Gives the length, or the size needed when `size` is too small.
uint32_t GetWindowsDirectoryA(char* buffer, uint32_t size);
