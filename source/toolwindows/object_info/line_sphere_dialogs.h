#pragma once
// The plain Line Object (153) and Sphere (154) dialogs: fields exchanged with
// the controls, lengths in the figure's unit.

#include "toolwindows/parameter_dialogs.h"

class line_object_dialog_class : public parameter_dialog_class {
public:
    explicit line_object_dialog_class(CWnd* parent = nullptr);

    int closed = 0;
    int hole = 0;
    float intensity = 0;  // of the area light
    int lumen = 0;
    float specular = 0;
    int visible = 0;
    int bias_override = 0;
    int blur_override = 0;
    int size_override = 0;
    int shadow_type = -1;
    float bias = 0;  // in hundredths
    float blur = 0;
    float size = 0;

protected:
    // The shadow-type list is filled before the values go in.
    void base_initialisation() override;
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnCommand(WPARAM wparam, LPARAM lparam) override;
    virtual void shadow_map_checks_changed() {}
};

class sphere_dialog_class : public parameter_dialog_class {
public:
    explicit sphere_dialog_class(CWnd* parent = nullptr);

    float centre_x = 0;
    float centre_y = 0;
    float centre_z = 0;
    float radius_x = 0;
    float radius_y = 0;
    float radius_z = 0;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
};
