#pragma once
// Numeric Coordinate Input (dialog 257): typed coordinates move the 3-D
// cursor, press the current tool there or start a line, as often as the user
// likes until Done.

#include <cstdint>

#include "toolwindows/parameter_dialogs.h"

class figure_class;

class numeric_dialog_class : public parameter_dialog_class {
public:
    explicit numeric_dialog_class(CWnd* parent = nullptr);

    double x = 0;
    double y = 0;
    double z = 0;
    int32_t relative = 0;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
};

// Coordinates are shown in the figure's display unit; with Relative they are
// taken from the relative origin.
class ktnumeric_dialog_class final : public numeric_dialog_class {
public:
    explicit ktnumeric_dialog_class(figure_class* figure, CWnd* parent = nullptr);

    figure_class* figure;

private:
    // False when a typed value was refused.
    bool move_cursor_to_typed_point();
    void relative_toggled();
    void move_cursor_clicked();
    void input_clicked();
    void closed_line_clicked();
    void open_line_clicked();
    DECLARE_MESSAGE_MAP()
};

// Runs the dialog on the figure, Relative on and 0, 0, 0 shown, until Done.
// No figure is 414.
void run_numeric_input_dialog(figure_class* figure);

// Figure > Numeric and the control bar's Numeric button reach it through the
// tools' seam; at start-up.
void install_numeric_input_dialog();
