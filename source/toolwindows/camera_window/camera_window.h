#pragma once
// The Camera window: the current camera of the active figure (its camera
// object's record while one is active, else the camera list's current
// record), moved with the joystick, set with the sliders, buttons, toggles
// and pop-ups. Made once at start-up; closing it hides it.

#include <cstdint>

#include "platform/bool_button_class.h"
#include "platform/ktmenu_class.h"
#include "platform/popup_menu_class.h"
#include "platform/push_button_class.h"
#include "platform/radio_button_class.h"
#include "platform/slider_class.h"
#include "platform/window_class.h"
#include "scene/camera_class.h"

class figure_class;

constexpr int32_t camera_window_width = 214;
constexpr int32_t camera_window_height = 307;

// Motion modes of the selector.
enum camera_motion_mode : int32_t { motion_eye = 0, motion_target = 1, motion_eye_and_target = 2, motion_zoom = 3 };

class camera_push_button_class : public push_button_class {
public:
    using push_button_class::push_button_class;
    bool refresh() override;
    void clicked(uint32_t modifiers) override;
    // Info.'s menu: the attribute plug-ins for the camera.
    void menu_opening() override;
};

class camera_bool_button_class : public bool_button_class {
public:
    using bool_button_class::bool_button_class;
    bool refresh() override;
    void value_changed(uint32_t modifiers) override;
};

class camera_radio_button_class : public radio_button_class {
public:
    using radio_button_class::radio_button_class;
    bool refresh() override;
    void value_changed(uint32_t modifiers) override;
    // The fourth label, "Zoom %4ldmm" of the zoom.
    void show_zoom(float zoom);
    char zoom_label[64] = "";
};

class camera_volume_class : public slider_class {
public:
    camera_volume_class(window_class* window, int32_t id, int32_t x, int32_t y, const char* label);
    bool refresh() override;
    void change_begins(float value) override;
    void value_changing(float value) override;
    void value_changed(float value, bool changed) override;

    camera_class drag_start_camera;
    uint8_t changed = 0;
};

class camera_popup_menu_class : public popup_menu_class {
public:
    using popup_menu_class::popup_menu_class;
    bool refresh() override;
    const char* display_text() override;

private:
    char text_[256] = "";
};

// The Camera View menu: Remove, the camera records, the camera objects.
class camera_view_menu_class : public ktmenu_class {
public:
    void update_states() override;
    popup_menu_class* owner = nullptr;
};

// The square the camera is moved with: a press in the middle square starts
// a drag whose deflection from it is the motion.
class joystick_class : public control_class {
public:
    joystick_class(window_class* window, int32_t id, int32_t x, int32_t y);
    void draw(ktgraphic_context_class* context) override;
    void mouse_down(int32_t button, int32_t x, int32_t y, uint32_t modifiers, uint32_t time) override;
    bool refresh() override;
    // The pointer's distance outside the neutral band on each axis (0 inside).
    point deflection(int32_t x, int32_t y) const;

    class joystick_tracker_class;
    int32_t band_left = 36;
    int32_t band_right = 51;
    int32_t band_top = 36;
    int32_t band_bottom = 51;
};

class camera_window_class : public window_class {
public:
    camera_window_class();
    bool close() override;
    void build_controls();

    camera_push_button_class* memory_button = nullptr;
    camera_push_button_class* restore_button = nullptr;
    camera_push_button_class* focus_button = nullptr;
    camera_push_button_class* set_button = nullptr;
    camera_push_button_class* load_button = nullptr;
    camera_push_button_class* save_button = nullptr;
    camera_push_button_class* info_button = nullptr;
    camera_push_button_class* back_button = nullptr;
    camera_push_button_class* forward_button = nullptr;
    camera_bool_button_class* distant_button = nullptr;
    camera_bool_button_class* volume_button = nullptr;
    camera_bool_button_class* sight_button = nullptr;
    camera_bool_button_class* path_button = nullptr;
    camera_bool_button_class* cube_button = nullptr;
    camera_radio_button_class* motion_mode_buttons = nullptr;
    camera_volume_class* correction_slider = nullptr;
    camera_volume_class* bank_slider = nullptr;
    camera_volume_class* focus_slider = nullptr;
    camera_volume_class* shift_slider = nullptr;
    camera_volume_class* rise_slider = nullptr;
    camera_volume_class* film_shift_slider = nullptr;
    camera_volume_class* film_rise_slider = nullptr;
    camera_volume_class* film_swing_slider = nullptr;
    camera_volume_class* film_tilt_slider = nullptr;
    camera_volume_class* lens_swing_slider = nullptr;
    camera_volume_class* lens_tilt_slider = nullptr;
    camera_volume_class* scale_slider = nullptr;
    camera_popup_menu_class* view_popup = nullptr;
    camera_popup_menu_class* speed_popup = nullptr;
    camera_popup_menu_class* mode_popup = nullptr;
    joystick_class* joystick = nullptr;
    camera_popup_menu_class* master_popup = nullptr;
};

// The one window, null until make_camera_window made it.
inline camera_window_class* camera_window = nullptr;

void make_camera_window();

// The selector's motion mode (Eye when there is no window).
int32_t camera_motion_mode();
// 1.25, 5 or 20 from the Speed pop-up.
float camera_speed_factor();
// Commands 32812 to 32814 set the Speed pop-up; others do nothing.
void select_camera_speed(int32_t command);
// Whether the Cube toggle is on.
bool camera_cube_shown();
void flag_camera_window();

// Keyboard-shortcut entries.
void camera_shortcut_motion_mode(int32_t mode);
void camera_shortcut_set();
void camera_shortcut_cube();
void camera_shortcut_save();
void camera_shortcut_load();
void camera_shortcut_volume();
void camera_shortcut_sight();
void camera_shortcut_path();
void camera_shortcut_correction();
void camera_shortcut_shift();
void camera_shortcut_rise();
void camera_shortcut_film_shift();
void camera_shortcut_film_rise();
void camera_shortcut_film_swing();
void camera_shortcut_film_tilt();
void camera_shortcut_lens_swing();
void camera_shortcut_lens_tilt();
void camera_shortcut_scale();
void camera_shortcut_back();
void camera_shortcut_forward();
void camera_shortcut_bank();
void camera_shortcut_focus_button();
void camera_shortcut_focus();
void camera_shortcut_distant();
