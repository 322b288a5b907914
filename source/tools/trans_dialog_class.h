#pragma once
// The Transformation dialog (resource 162) of Move and Copy > Special: the
// rotation in degrees, the scale and the translation in display units.

#include "compat/dialogs/CDialog.h"
#include "compat/message_map.h"

class trans_dialog_class : public CDialog {
public:
    explicit trans_dialog_class(CWnd* parent = nullptr);

    float rotate_x = 0;
    float rotate_y = 0;
    float rotate_z = 0;
    float scale_x = 1;
    float scale_y = 1;
    float scale_z = 1;
    float translate_x = 0;
    float translate_y = 0;
    float translate_z = 0;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
};

// Its behaviour: "R&eset" puts the identity back into the fields.
class kttrans_dialog_class : public trans_dialog_class {
public:
    explicit kttrans_dialog_class(CWnd* parent = nullptr) : trans_dialog_class(parent) {}

private:
    void on_reset();
    DECLARE_MESSAGE_MAP()
};
