#pragma once
// The modal Name dialog (template 137) through which shapes, surfaces, key
// frames and other named items get a new name.

#include <string>

#include "compat/dialogs/CDialog.h"

class string_class;

// Only exchanges the name with edit 1023.
class name_dialog_class : public CDialog {
public:
    name_dialog_class();

    std::string name;

protected:
    // The base initialisation, then init_hook; an exception on the way
    // releases the mouse capture before it goes on.
    BOOL OnInitDialog() override;
    // The behaviour subclass's initialisation; its result is OnInitDialog's.
    virtual BOOL init_hook() { return TRUE; }
    void DoDataExchange(CDataExchange* exchange) override;
};

class ktname_dialog_class final : public name_dialog_class {
protected:
    // The keyboard focus on the edit control.
    BOOL init_hook() override;
};

// Runs the dialog on the name (the mouse capture released meanwhile and given
// back after). True on OK, the name replaced by the edited text; on Cancel
// the name stays.
bool ask_name(string_class& name);
