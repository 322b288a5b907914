#pragma once
// The Shape dialog (resource 181) of the shape export: which shapes, and
// whether their surfaces go with them.

#include "compat/dialogs/CDialog.h"

class shape_export_dialog_class : public CDialog {
public:
    shape_export_dialog_class();

    int output = -1;             // 0 the selected objects, 1 all objects, -1 none chosen
    int surface_attributes = 0;  // the check box

protected:
    BOOL OnInitDialog() override;
    // Runs after the values went to the controls; an error in it releases
    // the mouse capture on its way out.
    virtual void after_init() {}
    void DoDataExchange(CDataExchange* exchange) override;
};
