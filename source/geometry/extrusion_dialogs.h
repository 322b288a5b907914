#pragma once
// The plain dialogs of an extruded line object (resource 157) and an extruded
// disk (resource 159): they hold the values and exchange them with the
// controls. Their subclasses fill them from the shape and apply them.

#include "compat/dialogs/CDialog.h"
#include "compat/message_map.h"

class extruded_line_object_dialog_class : public CDialog {
public:
    explicit extruded_line_object_dialog_class(CWnd* parent = nullptr);

    int closed = 0;
    int hole = 0;
    float extrusion_x = 0;
    float extrusion_y = 0;
    float extrusion_z = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    // Called by OnInitDialog after the base initialisation.
    virtual void init_controls();
};

class extruded_disk_dialog_class : public CDialog {
public:
    explicit extruded_disk_dialog_class(CWnd* parent = nullptr);

    float centre_x = 0;
    float centre_y = 0;
    int closed = 0;
    float extrusion_x = 0;
    float extrusion_y = 0;
    float extrusion_z = 0;
    float from = 0;
    float radius_x = 0;
    float radius_y = 0;
    float to = 0;
    float centre_z = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    virtual void init_controls();
    // The "&Default" button: the subclass knows the shape's defaults.
    virtual void set_default_values() = 0;

private:
    void on_default() { set_default_values(); }
    DECLARE_MESSAGE_MAP()
};
