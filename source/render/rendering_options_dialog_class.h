#pragma once
// The Rendering Options dialog (234) over a figure's list of rendering
// settings and the More Rendering Options dialog (237): plain classes that
// only exchange control values with their members, and kt classes with the
// behaviour.

#include <cstdint>
#include <string>

#include "compat/dialogs/CDialog.h"
#include "scene/plugin_attribute_list.h"

class figure_class;
struct rendering_settings_record;

class more_rendering_option_dialog_class : public CDialog {
public:
    more_rendering_option_dialog_class();

    int premultiplied = 1;
    int transparency_affects_alpha = 1;
    int render_transparency = 0;
    unsigned int ray_cast_level = 5;
    unsigned int ray_tracing_quality = 50;
    float fisheye_distortion = 1.0f;
    float ray_tracing_delta = 0.0f;
    std::string rendering_servers;
    int single_face = 0;
    int over_sampling = -1;
    int keep_z = 0;
    int real_color = 0;
    int use_servers = 1;
    int servers_only = 0;
    float shadow_map_bias = 1.0f;
    float shadow_map_blur = 1.0f;
    int shadow_map_size = 512;

protected:
    // Fills the over-sampling list, then the behaviour's initialisation.
    BOOL OnInitDialog() override;
    virtual BOOL init_hook() { return TRUE; }
    void DoDataExchange(CDataExchange* exchange) override;
};

class ktmore_rendering_options_dialog_class_ : public more_rendering_option_dialog_class {};

class ktmore_rendering_options_dialog_class final : public ktmore_rendering_options_dialog_class_ {
public:
    // method_choice as in the main dialog (0 scan line, 1 ray tracing, 2
    // distribution, 3 and on a plug-in).
    explicit ktmore_rendering_options_dialog_class(int32_t method_choice) : method_choice(method_choice) {}
    int32_t method_choice;

protected:
    BOOL init_hook() override;
    BOOL OnCommand(WPARAM wparam, LPARAM lparam) override;
};

class rendering_options_dialog_class : public CDialog {
public:
    rendering_options_dialog_class();

    int antialiasing = 0;
    unsigned int height = 0;
    int thread_choice = -1;
    int panorama = 0;
    float pixel_ratio = 1.0f;
    int reflect_background = 0;
    int render_background = 0;
    int shadow = 0;
    unsigned int width = 0;
    int method_choice = -1;
    int subdivision_choice = -1;
    int effector_slot_choice = -1;
    int radiosity = 0;
    int illuminance = 0;
    int solve = 0;
    int scale_choice = -1;
    int settings_choice = -1;
    int shadow_kind_choice = -1;
    int shading_choice = -1;
    int energy_choice = -1;
    int orientation_choice = -1;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
};

class ktrendering_options_dialog_class_ : public rendering_options_dialog_class {};

class ktrendering_options_dialog_class final : public ktrendering_options_dialog_class_ {
public:
    // The render commands are disabled while one exists.
    explicit ktrendering_options_dialog_class(figure_class* figure);
    ~ktrendering_options_dialog_class() override;

    // Setting to dialog and back.
    void load(const rendering_settings_record& setting, int32_t index);
    void store(rendering_settings_record& setting, int32_t index);

    figure_class* figure;
    bool initialised = false;
    // The More values.
    int premultiplied = 1, transparency_affects_alpha = 1, render_transparency = 0, single_face = 0, keep_z = 0,
        real_color = 0, use_servers = 1, servers_only = 0;
    int32_t ray_cast_level = 5, ray_tracing_quality = 50, over_sampling_choice = 0, shadow_map_size = 512;
    float ray_tracing_delta = 0.0f, fisheye_distortion = 1.0f, shadow_map_bias = 0.01f, shadow_map_blur = 1.0f;
    plugin_attribute_list effectors;
    plugin_attribute_list renderers;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wparam, LPARAM lparam) override;
    // The events, in their order.
    virtual void fill_lists();
    virtual void settings_changed();
    virtual void more_pressed();
    virtual void method_changed();
    virtual void shading_changed();
    virtual void effector_slot_changed();
    virtual void effector_changed();
    virtual void method_set_pressed();
    virtual void effector_set_pressed();

private:
    void apply_enabling_rules();
    void apply_plugin_enabling_rules();
    void show_effector_slot();
    void enable(int id, bool on);
};

// True while a Rendering Options dialog is open.
bool rendering_options_dialog_is_open();
// Runs the dialog before a rendering; false on Cancel and "Do Not Render".
// render_all is set when "Render All" closed it.
bool check_rendering_options(figure_class* figure, bool* render_all);
// The current setting's image size (0 becomes 1); the view matrices and the
// image window follow. A size the image window could not show at the
// setting's scale, or whose 32-bit image could not be addressed, is 943.
bool set_image_size(figure_class* figure, int32_t width, int32_t height);
// The program-wide rendering-servers text.
std::string& rendering_servers_text();
// Installs the dialog for the Render... command.
void install_rendering_options();
