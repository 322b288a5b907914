#pragma once
// The "File Reference" dialog (resource 258): a missing file's path and the
// name of what refers to it, with four ways on.

#include <string>

#include "compat/dialogs/CDialog.h"

class filereference_dialog_class : public CDialog {
public:
    filereference_dialog_class();

    std::string object_name;
    std::string file_name;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    // Each of the four buttons ends the dialog with its own id.
    BOOL OnCommand(WPARAM wparam, LPARAM lparam) override;
};

class ktfilereference_dialog_class final : public filereference_dialog_class {};

// 0 "&Browse...", 1 "&Ignore", 2 "Ignore &All", 3 "&Select". The close box
// and Escape end it with abort_error: the person chose to stop, which is no
// internal error.
int ask_missing_file(const char* file_name, const char* object_name);

// Puts the question behind the model's File Reference hook.
void install_missing_file_prompt();
