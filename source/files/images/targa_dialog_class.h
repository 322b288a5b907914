#pragma once
// The Targa Options dialog (resource 230): resolution and compression.

#include <cstdint>

#include "compat/dialogs/CDialog.h"

class targa_dialog_class : public CDialog {
public:
    targa_dialog_class();

    int resolution = 0;   // 0: 16 bits a pixel, 1: 24, 2: 32
    int compression = 1;  // the check box

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
};

class kttarga_dialog_class final : public targa_dialog_class {};
