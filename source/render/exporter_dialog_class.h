#pragma once
// The Export dialog (resource 276): line ends of text files, which shapes,
// surface subdivision, binary or text, and the surfaces; lists a caller
// cannot use are disabled and keep their values.

#include "compat/dialogs/CDialog.h"

class exporter_dialog_class : public CDialog {
public:
    exporter_dialog_class();

    int line_end = 1;
    int output = 0;
    int subdivision = 2;
    int binary_text = 1;  // 0 binary, 1 text
    int surface_attributes = 1;
    bool line_ends_enabled = true;
    bool subdivision_enabled = true;
    bool binary_text_enabled = true;
    bool surface_attributes_enabled = true;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
};
