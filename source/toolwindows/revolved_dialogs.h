#pragma once
// The plain dialogs of a revolved disk (160) and a revolved line object
// (158): lengths in the figure's unit, angles in degrees. Their kt subclasses
// fill them from the shape, give the Default buttons and apply them.

#include "toolwindows/parameter_dialogs.h"

class revolved_disk_dialog_class : public parameter_dialog_class {
public:
    explicit revolved_disk_dialog_class(CWnd* parent = nullptr);

    float center_y = 0;
    float center_z = 0;
    float center_x = 0;
    int closed = 0;
    float arc_from = 0;
    float radius_x = 0;
    float radius_y = 0;
    float revolve_from = 0;
    float revolve_to = 0;
    float arc_to = 0;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
};

class revolved_line_object_dialog_class : public parameter_dialog_class {
public:
    explicit revolved_line_object_dialog_class(CWnd* parent = nullptr);

    int closed = 0;
    float revolve_from = 0;
    float revolve_to = 0;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
};
