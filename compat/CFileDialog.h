#pragma once
// The common Open and Save dialog. Who answers it is replaceable: an
// installed chooser; else, where modal loops are scripted (no display, or
// tests), a scripted queue of answers (an empty queue answers Cancel, logged
// with the modal loops); else the platform layer's own file dialog.

#include "compat/win_types.h"

#include <functional>
#include <string>

#define OFN_OVERWRITEPROMPT 0x00000002u
#define OFN_HIDEREADONLY 0x00000004u

// What the program asked for; the chooser's view of the dialog.
struct file_dialog_request {
    bool open;  // an Open dialog, else a Save dialog
    std::string default_extension;
    std::string initial_name;
    uint32_t flags;
    std::string filter;  // "description|pattern|...||"
};

// Gives true with the chosen full path, false for Cancel.
using file_chooser = std::function<bool(const file_dialog_request& request, std::string& path)>;

// Replaces the chooser; an empty function restores the scripted queue.
void set_file_chooser(file_chooser chooser);
// Scripted answers, taken in order: a path (OK) or Cancel.
void script_file_dialog_answer(const char* path);
void script_file_dialog_cancel();
void clear_file_dialog_script();
// The request of the last dialog shown (for tests).
file_dialog_request last_file_dialog_request();
// The chosen path as a Save dialog gives it: a name without an extension
// takes the default one.
std::string with_default_extension(const file_dialog_request& request, const std::string& path);
// A Save dialog with OFN_OVERWRITEPROMPT asks before it gives an existing
// file ("... already exists. Replace it?"): true for Yes, or when nothing
// would be replaced.
bool may_replace(const file_dialog_request& request, const std::string& path);

class CFileDialog {
public:
    CFileDialog(BOOL open, const char* default_extension = nullptr, const char* file_name = nullptr,
                DWORD flags = 0, const char* filter = nullptr, void* parent = nullptr);
    virtual ~CFileDialog() = default;

    // IDOK or IDCANCEL.
    virtual int DoModal();
    std::string GetPathName() const { return m_path; }
    // The name without its folder, and its extension without the dot.
    std::string GetFileName() const;
    std::string GetFileExt() const;

private:
    file_dialog_request m_request;
    std::string m_path;
};
