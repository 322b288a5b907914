#pragma once
// The Export dialog (resource 276): line ends of text files, which shapes,
// surface subdivision, binary or text, and the surfaces. The plain dialog
// exchanges the five values; ktexporter_dialog_class fills the lists and
// disables what a caller cannot use (a disabled list keeps its value).

#include "compat/dialogs/CDialog.h"

class exporter_dialog_class : public CDialog {
public:
    exporter_dialog_class();

    int output = 1;       // 0 selected objects, 1 all objects
    int binary_text = 1;  // 0 binary, 1 text
    int line_end = 1;     // 0 Mac, 1 DOS, 2 Unix
    int subdivision = 2;  // 0 none .. 4 very fine
    int surface_attributes = 1;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
};

class ktexporter_dialog_class : public exporter_dialog_class {
public:
    bool line_ends_enabled = true;
    bool subdivision_enabled = true;
    bool binary_text_enabled = true;
    bool surface_attributes_enabled = true;

protected:
    BOOL OnInitDialog() override;
};

// The dialog over the remembered export settings; OK stores them (binary
// only when both forms were possible). False when cancelled.
bool run_export_dialog(bool line_ends_enabled, bool subdivision_enabled, bool binary_possible, bool text_possible,
                       bool surface_attributes_enabled);
