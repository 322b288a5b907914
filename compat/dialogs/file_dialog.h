#pragma once
// The platform layer's own Open and Save dialog (template 30001): a folder's
// entries in a list and a name to type. Typing or choosing a folder goes into
// it; ".." goes up.

#include <string>
#include <vector>

#include "compat/CFileDialog.h"
#include "compat/dialogs/CDialog.h"

class file_dialog : public CDialog {
public:
    file_dialog(const file_dialog_request& request, CWnd* parent = nullptr);
    const std::string& path() const { return path_; }
    const std::string& folder() const { return folder_; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wparam, LPARAM lparam) override;

private:
    void show_folder(const std::string& folder);
    // Takes the typed or chosen name: a folder is entered, a file ends the dialog.
    void take(const std::string& name);

    file_dialog_request request_;
    bool open_;
    std::vector<std::string> patterns_;
    std::string folder_;
    std::string initial_name_;
    std::string path_;
};

// Runs the dialog for the request; true with the chosen full path on OK.
bool run_file_dialog(const file_dialog_request& request, std::string& path);
