#pragma once
// The More Shading Attributes dialog (resource 163) of a surface: its
// switches, the origin of its current mapping layer and the pseudo-caustics
// and aberration values. The plain class only exchanges the values with the
// controls; the kt class keeps the sliders in step with the fields and gives
// the Default and Current Position buttons.

#include <cstdint>

#include "compat/dialogs/CDialog.h"
#include "compat/message_map.h"

class shape_class;
class texture_class;

class more_shading_dialog_class : public CDialog {
public:
    explicit more_shading_dialog_class(CWnd* parent = nullptr);

    int black_key_mask = 0;
    int dracula = 0;
    int no_shading = 0;
    float origin_x = 0;
    float origin_y = 0;
    float origin_z = 0;
    int smoother_shading = 0;
    int texture_transformation = 0;
    int white_key_mask = 0;
    int dont_cast_shadow = 0;
    int dont_show_shadow = 0;
    float pseudo_caustics_aberration = 0;
    float pseudo_caustics_brightness = 0;
    float pseudo_caustics_bump = 0;
    float pseudo_caustics = 0;
    float aberration = 0;
    int mapping_by = -1;  // 0 distances, 1 parameters

protected:
    // Fills the mapping-by list, exchanges the values, then the subclass's step.
    BOOL OnInitDialog() override;
    virtual void init_controls() {}
    void DoDataExchange(CDataExchange* exchange) override;
};

class ktmore_shading_dialog_class : public more_shading_dialog_class {
public:
    // unit_factor: display value per millimetre of the shape's figure.
    ktmore_shading_dialog_class(shape_class* shape, double unit_factor, CWnd* parent = nullptr);

    // The values of a surface: its switch bytes and its five floats.
    void load_values(const texture_class& surface);

    double unit_factor;
    shape_class* shape;
    // Off when the surface has no current mapping layer: the origin fields are disabled.
    bool origin_enabled = true;

    // Slider positions of the values and back.
    static int32_t signed_slider_position(float value);
    static float signed_slider_value(int32_t position);
    static int32_t brightness_slider_position(float value);
    static float brightness_slider_value(int32_t position);
    static int32_t bump_slider_position(float value);
    static float bump_slider_value(int32_t position);

protected:
    void init_controls() override;
    void OnHScroll(UINT code, UINT position, CWnd* scroll_bar) override;
    BOOL OnCommand(WPARAM wparam, LPARAM lparam) override;

private:
    void on_default();
    void on_current_position();
    void set_sliders();
    void slider_moved(int id, int32_t position);
    void field_changed(int id);
    // Shows one float member in its field.
    void show_field(int id, float& value);

    uint8_t updating_ = 0;
    DECLARE_MESSAGE_MAP()
};

// Runs dialog 163 for the shape's surface and its current mapping layer; on
// OK stores the values and records them for scripts. Answers false.
bool run_more_shading_dialog(shape_class* shape, texture_class* surface);
