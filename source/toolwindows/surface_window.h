#pragma once
// The Surface window: the active shape's base colour and diffuse value, the
// shading values and colours of its surface, its mapping layers and the
// surface commands (New/Delete/Dup., More, Use, Reg..., Load..., Save...).
// Made once at start-up; closing it hides it. Every control re-reads the
// active figure when the window refreshes; with no figure all are disabled.

#include <cstdint>
#include <memory>

#include "platform/bool_button_class.h"
#include "platform/color_box_class.h"
#include "platform/image_box_class.h"
#include "platform/ktmenu_class.h"
#include "platform/popup_menu_class.h"
#include "platform/push_button_class.h"
#include "platform/radio_button_class.h"
#include "platform/slider_class.h"
#include "platform/static_text_class.h"
#include "platform/window_class.h"
#include "toolwindows/mapping_layers.h"
#include "toolwindows/preview_sphere.h"

class figure_class;
class preview_thread_class;
class shape_class;
class texture_class;

constexpr int32_t surface_window_width = 183;
constexpr int32_t surface_window_compact_height = 287;
constexpr int32_t surface_window_full_height = 439;
// The Use menu's items: command 15000 + position.
constexpr int32_t master_surface_first_command = 15000;
// The layer-number menu's items: command 25000 + layer index.
constexpr int32_t layer_first_command = 25000;

class surface_push_button_class : public push_button_class {
public:
    using push_button_class::push_button_class;
    ~surface_push_button_class() override = default;
    bool refresh() override;
    void clicked(uint32_t modifiers) override;
    void menu_opening() override;
    void menu_closed() override;
    // The size buttons "-" and "+" while the mouse holds them: the layer's
    // scale halved or doubled while the pointer is on the button.
    void pressed() override;
    void pointer_returned() override;
    void pointer_went_out() override;
    void released() override;

private:
    texture_class* held_surface_ = nullptr;
    int32_t held_layer_ = -1;
    float held_scale_ = 0.0f;
    bool scaled_ = false;
    std::unique_ptr<mapping_overlay_scope> overlay_;
};

class surface_bool_button_class : public bool_button_class {
public:
    using bool_button_class::bool_button_class;
    ~surface_bool_button_class() override = default;
    bool refresh() override;
    void value_changed(uint32_t modifiers) override;
};

class surface_radio_button_class : public radio_button_class {
public:
    using radio_button_class::radio_button_class;
    ~surface_radio_button_class() override = default;
    bool refresh() override;
    void value_changed(uint32_t modifiers) override;
};

class surface_volume_class : public slider_class {
public:
    surface_volume_class(window_class* window, int32_t id, int32_t x, int32_t y, int32_t length, const char* label);
    bool refresh() override;
    void change_begins(float value) override;
    void value_changing(float value) override;
    void value_changed(float value, bool changed) override;
    // Stores the value in the shape or surface and records it.
    void store(float value);

private:
    // The size outline while the size slider is dragged.
    std::unique_ptr<mapping_overlay_scope> overlay_;
};

class surface_popup_menu_class : public popup_menu_class {
public:
    using popup_menu_class::popup_menu_class;
    ~surface_popup_menu_class() override = default;
    bool refresh() override;
    const char* display_text() override;
};

class surface_color_box_class : public color_box_class {
public:
    using color_box_class::color_box_class;
    bool refresh() override;
    void color_changed(const rgb& colour, uint32_t modifiers) override;
};

class surface_static_text_class : public static_text_class {
public:
    using static_text_class::static_text_class;
    ~surface_static_text_class() override = default;
    bool refresh() override;
};

// The layer box: the layer preview, or for a picture layer its picture,
// which takes drops, pastes and the area setting.
class surface_image_box_class : public image_box_class {
public:
    using image_box_class::image_box_class;
    bool refresh() override;
    uint8_t take_image(ktoffscreen_class* picture) override;
    void file_loaded(const char* file_name) override;
    void file_saved(const char* file_name) override;
    void area_changed() override;
    void pressed(uint32_t modifiers) override;
};

// The surface on a sphere, rendered when its parameters change.
class preview0_image_box_class : public image_box_class {
public:
    using image_box_class::image_box_class;
    bool refresh() override;
    // The parameters last rendered (not valid before the first).
    preview_parameters shown;
    preview_behind_buffer behind;
    int32_t renderings = 0;
};

// The layer-number menu; builds its item texts from the pattern and
// attribute menus.
class mapping_index_menu_class : public ktmenu_class {
public:
    void update_states() override;
    ktmenu_class* pattern_menu = nullptr;
    ktmenu_class* attribute_menu = nullptr;
};

class texture_window_class : public window_class {
public:
    texture_window_class();
    ~texture_window_class() override;
    bool close() override;
    void refresh() override;
    void build_controls();
    // Makes and starts the layer preview thread (the last step of building).
    void start_preview_thread();

    surface_static_text_class* name_text = nullptr;
    surface_static_text_class* size_label = nullptr;
    surface_push_button_class* new_button = nullptr;
    surface_push_button_class* more_button = nullptr;
    surface_push_button_class* use_button = nullptr;
    surface_push_button_class* reg_button = nullptr;
    surface_push_button_class* load_button = nullptr;
    surface_push_button_class* save_button = nullptr;
    surface_push_button_class* size_memory_button = nullptr;
    surface_push_button_class* size_recall_button = nullptr;
    surface_push_button_class* size_down_button = nullptr;
    surface_push_button_class* size_up_button = nullptr;
    surface_bool_button_class* base_color_switch = nullptr;
    surface_bool_button_class* horizontal_flip_switch = nullptr;
    surface_bool_button_class* vertical_flip_switch = nullptr;
    surface_bool_button_class* swap_axis_switch = nullptr;
    surface_bool_button_class* flip_switch = nullptr;
    surface_bool_button_class* smooth_switch = nullptr;
    surface_bool_button_class* flip_face_switch = nullptr;
    surface_bool_button_class* modify_switch = nullptr;
    surface_radio_button_class* projection_buttons = nullptr;
    surface_volume_class* diffuse_slider = nullptr;
    surface_volume_class* highlight_slider = nullptr;
    surface_volume_class* highlight_size_slider = nullptr;
    surface_volume_class* highlight_2_slider = nullptr;
    surface_volume_class* highlight_size_2_slider = nullptr;
    surface_volume_class* reflection_slider = nullptr;
    surface_volume_class* roughness_slider = nullptr;
    surface_volume_class* transparency_slider = nullptr;
    surface_volume_class* refraction_slider = nullptr;
    surface_volume_class* metallic_slider = nullptr;
    surface_volume_class* glow_slider = nullptr;
    surface_volume_class* soft_glow_slider = nullptr;
    surface_volume_class* back_light_slider = nullptr;
    surface_volume_class* weight_slider = nullptr;
    surface_volume_class* size_slider = nullptr;
    surface_volume_class* turbulence_slider = nullptr;
    preview0_image_box_class* preview_box = nullptr;
    surface_image_box_class* layer_box = nullptr;
    surface_popup_menu_class* layer_menu = nullptr;
    surface_popup_menu_class* attribute_menu = nullptr;
    surface_popup_menu_class* repetition_x_menu = nullptr;
    surface_popup_menu_class* repetition_y_menu = nullptr;
    surface_color_box_class* base_color_box = nullptr;
    surface_color_box_class* specular_color_box = nullptr;
    surface_color_box_class* specular_color_2_box = nullptr;
    surface_color_box_class* reflection_color_box = nullptr;
    surface_color_box_class* transparency_color_box = nullptr;
    surface_color_box_class* metallic_color_box = nullptr;
    surface_color_box_class* glow_color_box = nullptr;
    surface_color_box_class* back_light_color_box = nullptr;
    surface_color_box_class* mapping_color_box = nullptr;
    // Started when the window is built; joined when it goes.
    preview_thread_class* preview_thread = nullptr;

private:
    // Held by the pop-ups.
    ktmenu_class* pattern_menu_ = nullptr;
    ktmenu_class* attribute_menu_ = nullptr;
    mapping_index_menu_class* index_menu_ = nullptr;
};

// The one surface window, null until create_surface_window made it.
inline texture_window_class* surface_window = nullptr;

// The active shape (first selected of the active figure), or null.
shape_class* surface_active_shape();
// The value of layer_menu: the current layer index as of its last refresh.
int32_t surface_window_layer_choice();

// The surface commands.
void surface_new_or_delete();
void give_active_shape_new_surface();
void load_surface_into_active_shape();
void save_active_surface(int32_t options);
// Installs the window's seams into the model (base colour shown, control refresh).
void install_surface_window_hooks();

// Shortcut entry points.
void surface_shortcut_new();
void surface_shortcut_more();
void surface_shortcut_reg();
void surface_shortcut_load();
void surface_shortcut_save();
void surface_shortcut_flip_face();
void surface_shortcut_base_color_switch();
void surface_shortcut_diffuse();
void surface_shortcut_base_color();
void surface_shortcut_highlight();
void surface_shortcut_specular_color();
void surface_shortcut_highlight_size();
void surface_shortcut_highlight_2();
void surface_shortcut_specular_color_2();
void surface_shortcut_highlight_size_2();
void surface_shortcut_reflection();
void surface_shortcut_reflection_color();
void surface_shortcut_roughness();
void surface_shortcut_transparency();
void surface_shortcut_transparency_color();
void surface_shortcut_refraction();
void surface_shortcut_metallic();
void surface_shortcut_metallic_color();
void surface_shortcut_glow();
void surface_shortcut_glow_color();
void surface_shortcut_soft_glow();
void surface_shortcut_back_light();
void surface_shortcut_back_light_color();
void surface_shortcut_weight();
void surface_shortcut_mapping_color();
void surface_shortcut_size_memory();
void surface_shortcut_size_recall();
void surface_shortcut_size_down();
void surface_shortcut_size_up();
void surface_shortcut_size();
void surface_shortcut_turbulence();
void surface_shortcut_layer_box();
void surface_shortcut_horizontal_flip();
void surface_shortcut_vertical_flip();
void surface_shortcut_swap_axis();
void surface_shortcut_flip();
void surface_shortcut_smooth();
void surface_shortcut_projection(int32_t index);
