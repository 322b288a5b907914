#pragma once
// The Distant Light window: the ten distant lights of the active figure, its
// sky light and fog. One light is current (the light-number pop-up); every
// control shows and edits it or a figure-wide light setting, re-read at each
// refresh. Made once at start-up; closing it hides it.

#include <cstdint>

#include "platform/bool_button_class.h"
#include "platform/color_box_class.h"
#include "platform/image_box_class.h"
#include "platform/number_class.h"
#include "platform/popup_menu_class.h"
#include "platform/push_button_class.h"
#include "platform/radio_button_class.h"
#include "platform/slider_class.h"
#include "platform/window_class.h"
#include "toolwindows/light_window/hemisphere_class.h"

class figure_class;
struct distant_light_record;

constexpr int32_t light_window_width = 165;
constexpr int32_t light_window_height = 399;

class light_radio_button_class : public radio_button_class {
public:
    using radio_button_class::radio_button_class;
    bool refresh() override;
    void value_changed(uint32_t modifiers) override;
};

class light_push_button_class : public push_button_class {
public:
    using push_button_class::push_button_class;
    bool refresh() override;
    void clicked(uint32_t modifiers) override;
};

class light_bool_button_class : public bool_button_class {
public:
    using bool_button_class::bool_button_class;
    bool refresh() override;
    void value_changed(uint32_t modifiers) override;
};

class light_volume_class : public slider_class {
public:
    light_volume_class(window_class* window, int32_t id, int32_t x, int32_t y, const char* label);
    bool refresh() override;
    void value_changing(float value) override;
    void value_changed(float value, bool changed) override;
};

class light_color_box_class : public color_box_class {
public:
    using color_box_class::color_box_class;
    bool refresh() override;
    void color_changed(const rgb& colour, uint32_t modifiers) override;
};

namespace distant_light {
class number_class : public ::number_class {
public:
    using ::number_class::number_class;
    bool refresh() override;
    void value_changed(int32_t value) override;
};
}  // namespace distant_light

class light_popup_menu_class : public popup_menu_class {
public:
    using popup_menu_class::popup_menu_class;
    bool refresh() override;
};

class light_image_box_class : public image_box_class {
public:
    using image_box_class::image_box_class;
    bool refresh() override;
};

class light_window_class : public window_class {
public:
    light_window_class();
    bool close() override;
    void build_controls();

    light_color_box_class* light_color_box = nullptr;
    light_color_box_class* fog_color_box = nullptr;
    light_color_box_class* sky_light_color_box = nullptr;
    light_radio_button_class* view_mode_buttons = nullptr;
    light_push_button_class* info_button = nullptr;
    light_push_button_class* save_button = nullptr;
    light_push_button_class* load_button = nullptr;
    light_volume_class* intensity_slider = nullptr;
    light_volume_class* ambient_slider = nullptr;
    light_volume_class* shadow_slider = nullptr;
    light_volume_class* softness_slider = nullptr;
    light_volume_class* fog_slider = nullptr;
    light_volume_class* glare_slider = nullptr;
    light_volume_class* size_slider = nullptr;
    light_volume_class* specular_slider = nullptr;
    light_volume_class* diffuse_slider = nullptr;
    light_volume_class* sky_light_slider = nullptr;
    light_popup_menu_class* light_number_popup = nullptr;
    light_popup_menu_class* shadow_type_popup = nullptr;
    light_bool_button_class* highlight_button = nullptr;
    light_bool_button_class* show_all_button = nullptr;
    light_bool_button_class* lux_button = nullptr;
    light_bool_button_class* shadow_map_size_button = nullptr;
    light_bool_button_class* shadow_map_bias_button = nullptr;
    light_bool_button_class* shadow_map_blur_button = nullptr;
    light_image_box_class* preview_box = nullptr;
    hemisphere_class* front_hemisphere = nullptr;
    hemisphere_class* back_hemisphere = nullptr;
    distant_light::number_class* shadow_map_size_number = nullptr;
    distant_light::number_class* shadow_map_bias_number = nullptr;
    distant_light::number_class* shadow_map_blur_number = nullptr;
};

// The one window, null until create_light_window made it.
inline light_window_class* light_window = nullptr;

void create_light_window();

// Index 0..9 becomes the current light (others do nothing), recorded.
void select_current_distant_light(int32_t index);
int32_t current_distant_light();
// The current light's shadow type (0 inherit, 1 ray tracing, 2 shadow map).
void set_distant_light_shadow_type(int32_t type);
// 0 Side, 1 Top, 2 Front, 3 Pers (directions relative to the camera).
int32_t light_window_view_mode();
// The current light of the figure (light_window's pop-up value).
distant_light_record& current_light_of(figure_class& figure);
// The preview, the modelling window and both hemispheres after a direction change.
void light_direction_changed(figure_class* figure, const vec3& direction);
// Installs the window's operations behind the command executor's hooks.
void install_light_window_operations();

// Keyboard-shortcut entries.
void light_shortcut_view_mode(int32_t mode);
void light_shortcut_highlight();
void light_shortcut_show_all();
void light_shortcut_shadow_map_size();
void light_shortcut_shadow_map_bias();
void light_shortcut_shadow_map_blur();
void light_shortcut_save();
void light_shortcut_load();
void light_shortcut_intensity();
void light_shortcut_ambient();
void light_shortcut_shadow();
void light_shortcut_softness();
void light_shortcut_specular();
void light_shortcut_diffuse();
void light_shortcut_glare();
void light_shortcut_size();
void light_shortcut_sky_light();
void light_shortcut_fog();
void light_shortcut_color();
void light_shortcut_sky_light_color();
void light_shortcut_fog_color();
void light_shortcut_direction();
void light_shortcut_shadow_map_size_value();
void light_shortcut_shadow_map_bias_value();
void light_shortcut_shadow_map_blur_value();
