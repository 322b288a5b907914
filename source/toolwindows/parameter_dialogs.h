#pragma once
// The small parameter dialogs of the editing tools and the shape and light
// dialogs. The plain classes only exchange their fields with the controls;
// their kt subclasses give the behaviour.

#include <cstdint>

#include "compat/dialogs/CDialog.h"
#include "compat/message_map.h"

class parameter_dialog_class : public CDialog {
public:
    explicit parameter_dialog_class(UINT template_id, CWnd* parent = nullptr);

protected:
    // base_initialisation, then init_hook; an exception on the way releases
    // the mouse capture before it goes on.
    BOOL OnInitDialog() override;
    // The dialog's standard initialisation (the values go to the controls).
    virtual void base_initialisation();
    // The subclass's initialisation; its result is OnInitDialog's.
    virtual BOOL init_hook() { return TRUE; }
};

// Dialog 250.
class direction_dialog_class : public parameter_dialog_class {
public:
    explicit direction_dialog_class(CWnd* parent = nullptr);

    float x = 0;
    float y = 0;
    float z = 0;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
};

// Dialog 155; Default (2036) asks the subclass for its values.
class disk_dialog_class : public parameter_dialog_class {
public:
    explicit disk_dialog_class(CWnd* parent = nullptr);

    float centre_x = 0;
    float centre_y = 0;
    float centre_z = 0;
    float radius_x = 0;
    float radius_y = 0;
    int32_t closed = 0;
    float from = 0;
    float to = 0;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    virtual void set_default_values() {}

private:
    void on_default() { set_default_values(); }
    DECLARE_MESSAGE_MAP()
};

// Dialog 144.
class division_dialog_class : public parameter_dialog_class {
public:
    explicit division_dialog_class(CWnd* parent = nullptr);

    int32_t longitudinal = 0;
    int32_t lateral = 0;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
};

// With alternate the caption becomes "Convert to Pseudo Polygons".
class ktdivision_dialog_class final : public division_dialog_class {
public:
    explicit ktdivision_dialog_class(bool alternate, CWnd* parent = nullptr)
        : division_dialog_class(parent), alternate_(alternate)
    {}

protected:
    BOOL init_hook() override;

private:
    bool alternate_;
};

// Dialog 145.
class radius_dialog_class : public parameter_dialog_class {
public:
    explicit radius_dialog_class(CWnd* parent = nullptr);

    float radius = 0;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
};

// Dialog 139: the rows of a 4 x 3 matrix, the joint mode (0 hierarchical,
// 1 flat) and the joint blend 0 to 100. Reset (1097) asks the subclass.
class transformation_dialog_class : public parameter_dialog_class {
public:
    explicit transformation_dialog_class(CWnd* parent = nullptr);

    float matrix[4][3] = {};
    int32_t blend = 0;
    int32_t joint = -1;

protected:
    // Fills the joint list before the values go in, then gives the blend
    // slider its range and ticks.
    void base_initialisation() override;
    void DoDataExchange(CDataExchange* exchange) override;
    virtual void reset_values() {}

private:
    void on_reset() { reset_values(); }
    DECLARE_MESSAGE_MAP()
};
