#pragma once
// The Light dialog (156) of a point light or spotlight: intensity, cone,
// shadows and attenuation beside a small picture of the spot that follows the
// angle, the edge softness and the attenuation as they are typed or dragged.

#include <cstdint>

#include "compat/dialogs/CDialog.h"

class ktwindow_class;
class light_class;
class local_light_preview_class;

// Only exchanges the fields with the controls; the handlers are the
// behaviour class's.
class light_dialog_class : public CDialog {
public:
    explicit light_dialog_class(CWnd* parent = nullptr);

    float angle = 0;  // the full cone angle, degrees
    float edge_softness = 0;
    float intensity = 0;
    float shadow = 0;
    float shadow_softness = 0;
    int spotlight = 0;
    float specular = 0;
    float diffuse = 0;
    int lumen = 0;
    float shadow_map_bias = 0;  // in hundredths
    float shadow_map_blur = 0;
    int bias_override = 0;
    int blur_override = 0;
    int shadow_map_size = 0;
    int size_override = 0;
    int shadow_type = -1;
    int attenuation = -1;  // 0 linear, 1 quadratic

protected:
    // Fills the two lists, then the values go to the controls, then after_init.
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnCommand(WPARAM wparam, LPARAM lparam) override;
    void OnHScroll(UINT code, UINT position, CWnd* scroll_bar) override;

    virtual void after_init() {}
    virtual void spotlight_changed() {}
    virtual void attenuation_changed() {}
    virtual void shadow_map_checks_changed() {}
    virtual void trackbar_moved(int id, int position) { (void)id, (void)position; }
    virtual void edit_changed(int id) { (void)id; }
};

// The platform window wrapped around the dialog, so that the preview can be
// its child.
class ktlight_dialog_class_ : public light_dialog_class {
public:
    explicit ktlight_dialog_class_(CWnd* parent = nullptr) : light_dialog_class(parent) {}
    ~ktlight_dialog_class_() override;

protected:
    void make_host();
    void drop_host();

    ktwindow_class* host = nullptr;
};

class ktlight_dialog_class : public ktlight_dialog_class_ {
public:
    explicit ktlight_dialog_class(CWnd* parent = nullptr) : ktlight_dialog_class_(parent) {}
    ~ktlight_dialog_class() override;

    local_light_preview_class* preview = nullptr;
    uint8_t initialised = 0;

protected:
    void after_init() override;
    void spotlight_changed() override;
    void attenuation_changed() override;
    void shadow_map_checks_changed() override;
    void trackbar_moved(int id, int position) override;
    void edit_changed(int id) override;

private:
    void make_preview();
    void drop_preview();
    void apply_enabling();
    void set_trackbars();
    void render_preview();
    // The fields to the controls, their own change notices ignored meanwhile.
    void show_fields();
    uint8_t updating_ = 0;
};

// Runs the dialog on the light; on OK its values are replaced as one undo step
// and reported to the script recorder. True on OK.
bool edit_light_shape(light_class* light);
