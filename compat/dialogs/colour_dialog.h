#pragma once
// The platform layer's own colour chooser (template 30000): red, green and
// blue as numbers and sliders.

#include "compat/dialogs/CDialog.h"

struct CHOOSECOLORA;

class colour_dialog : public CDialog {
public:
    explicit colour_dialog(DWORD colour, CWnd* parent = nullptr);
    // The chosen colour, 0x00BBGGRR.
    DWORD colour() const;

    int red;
    int green;
    int blue;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnCommand(WPARAM wparam, LPARAM lparam) override;
    void OnHScroll(UINT code, UINT position, CWnd* scroll_bar) override;
};

// Runs the dialog for the request; true with the chosen colour on OK.
bool run_colour_dialog(const CHOOSECOLORA& request, DWORD& chosen);
