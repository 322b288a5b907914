#pragma once
// The Shape dialog (resource 181) of the shape export: which shapes, and
// whether their surfaces go with them.

#include "compat/dialogs/CDialog.h"

class shape_export_dialog_class : public CDialog {
public:
    shape_export_dialog_class();

    int output = 0;              // 0 the selected objects, 1 all objects
    int surface_attributes = 1;  // the check box

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
};
