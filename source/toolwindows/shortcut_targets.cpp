/*
 * Holds the small operations that shortcut rows point to. Each forwards a key to the global script
 * interface, to an operation exported by a tool window, or to a control found in an open window.
 * Where a control is reached through a window pointer, both the window and the control are checked
 * for null, and a missing one makes the action do nothing. Stepping actions read the current value
 * through the script interface's getter and pass the sum to its setter without clamping. No state
 * is kept here.
 */
#include "toolwindows/shortcut_targets.h"

#include "platform/bool_button_class.h"
#include "platform/color_disk_class.h"
#include "platform/number_class.h"
#include "platform/push_button_class.h"
#include "platform/slider_class.h"
#include "scene/figure_class.h"
#include "scene/joint_slider_class.h"
#include "script/script_interface.h"
#include "toolwindows/backdrop_window/backdrop_window.h"
#include "toolwindows/background_window/background_window.h"
#include "toolwindows/camera_window/camera_window.h"
#include "toolwindows/color_window/color_window.h"
#include "toolwindows/correction_window/correction_window.h"
#include "toolwindows/light_window/light_window.h"
#include "toolwindows/motion/motion_window.h"
#include "toolwindows/skin_window_class.h"
#include "toolwindows/surface_window.h"
#include "views/browser_window.h"
#include "views/quickrendering_scene_class.h"
#include "views/view_commands.h"

namespace {

// Operations that take a file name get an empty one: they ask the user.
const char empty_file_name[] = "";

script_interface& script()
{
    // The interface is fetched again on each call and no reference is cached.
    return global_script_interface();
}

// The setter decides what happens past either end.
void step_distant_light(int32_t by)
{
    // Getter and setter are separate calls. Light 2 with Next sets 3, and with Previous at 0 the
    // setter receives -1.
    script().set_distant_light(script().get_distant_light() + by);
}

void step_background_layer(int32_t by)
{
    script().set_background_layer(script().get_background_layer() + by);
}

void step_mapping_layer(int32_t by)
{
    script().set_current_mapping_layer(script().get_current_mapping_layer() + by);
}

// A pointer-to-member picks one control of the correction window, so one helper serves every
// control type. The result is null while correction_window is null.
template <typename Control> Control* correction_control(Control* correction_window_class::*member)
{
    return correction_window ? correction_window->*member : nullptr;
}

template <typename Control> void correction_edit(Control* correction_window_class::*member)
{
    // Each helper below does nothing when the window or its control is missing; otherwise it calls
    // the one method its kind needs.
    if (Control* control = correction_control(member))
        control->activate_or_edit();
}

template <typename Control> void correction_choose_disk(Control* correction_window_class::*member)
{
    if (Control* control = correction_control(member))
        control->choose();
}

template <typename Control> void correction_toggle(Control* correction_window_class::*member)
{
    if (Control* control = correction_control(member))
        control->toggle();
}

template <typename Control> void correction_press(Control* correction_window_class::*member)
{
    if (Control* control = correction_control(member))
        control->press();
}

// The skin window's toolbar buttons by id: 0 Bind, 1 Clear, 2 Active.
void press_skin_button(int32_t id)
{
    // With no skin window, or no toolbar in it, the key does nothing.
    skin_window_class* window = skin_window();
    if (!window || !window->toolbar)
        return;
    const list_template<control_class*>& controls = window->toolbar->controls;
    // Controls that are not push buttons are skipped by the cast. The first push button with the
    // id is pressed, and if none has it nothing happens.
    for (int32_t i = 0; i < controls.count; ++i)
        if (auto* button = dynamic_cast<push_button_class*>(controls.items[i]); button && button->id == id) {
            button->press();
            return;
        }
}

// Only with a document open; the pane is the one under the mouse pointer.
void toggle_quick_rendering_under_pointer()
{
    figure_class* figure = active_figure();
    if (!figure)
        return;
    // The figure's scene is toggled only if it is a quickrendering_scene_class; any other scene,
    // or none, leaves the key without effect.
    if (auto* scene = dynamic_cast<quickrendering_scene_class*>(figure->quickrendering_scene.get()))
        scene->toggle_view_under_cursor();
}

}  // namespace

// The File actions call the script interface directly, the same way a script would.
void shortcut_file_new() { script().new_document(); }
void shortcut_file_open() { script().open_document(empty_file_name); }
void shortcut_file_save() { script().file_save(); }
// Close starts a new document, offering to save the changes first.
void shortcut_file_close() { script().new_scene(true); }
// The script interface keeps no revert: its reserved position says so in a box.
void shortcut_file_revert() { script().reserved_24(); }
void shortcut_file_save_as() { script().file_save_as(); }
void shortcut_file_import_shape() { script().import_shapes(empty_file_name); }
void shortcut_file_import_dxf() { script().import_dxf(empty_file_name); }
void shortcut_file_import_pose() { script().import_pose(empty_file_name); }
void shortcut_file_import_epsf() { script().import_epsf(empty_file_name); }
void shortcut_file_export_shape() { script().export_shapes(empty_file_name); }
void shortcut_file_export_pose() { script().export_pose(empty_file_name); }
void shortcut_file_export_text() { script().export_text(empty_file_name); }
void shortcut_file_export_dxf() { script().export_dxf(empty_file_name); }
void shortcut_file_export_animation_master() { script().export_animation_master(empty_file_name); }
void shortcut_file_export_rib() { script().export_rib(empty_file_name); }
// Page Setup runs the script interface's print setup.
void shortcut_file_page_setup() { script().print_setup(); }
void shortcut_file_print() { script().file_print(); }
void shortcut_file_exit() { script().exit_application(); }
void shortcut_special_quick_rendering() { toggle_quick_rendering_under_pointer(); }
// The camera motion modes go by number: 0 eye, 1 target, 2 both, 3 zoom.
void shortcut_camera_eye() { camera_shortcut_motion_mode(0); }
void shortcut_camera_target() { camera_shortcut_motion_mode(1); }
void shortcut_camera_eye_target() { camera_shortcut_motion_mode(2); }
void shortcut_camera_zoom() { camera_shortcut_motion_mode(3); }
void shortcut_camera_set() { camera_shortcut_set(); }
void shortcut_camera_cube() { camera_shortcut_cube(); }
void shortcut_camera_save() { camera_shortcut_save(); }
void shortcut_camera_load() { camera_shortcut_load(); }
void shortcut_camera_volume() { camera_shortcut_volume(); }
void shortcut_camera_sight() { camera_shortcut_sight(); }
void shortcut_camera_path() { camera_shortcut_path(); }
void shortcut_camera_correction() { camera_shortcut_correction(); }
void shortcut_camera_bank() { camera_shortcut_bank(); }
// Set Focus runs the focus button's action; Focus, below it, runs the plain focus action.
void shortcut_camera_set_focus() { camera_shortcut_focus_button(); }
void shortcut_camera_focus() { camera_shortcut_focus(); }
void shortcut_camera_shift() { camera_shortcut_shift(); }
void shortcut_camera_rise() { camera_shortcut_rise(); }
void shortcut_camera_film_shift() { camera_shortcut_film_shift(); }
void shortcut_camera_film_rise() { camera_shortcut_film_rise(); }
void shortcut_camera_film_swing() { camera_shortcut_film_swing(); }
void shortcut_camera_film_tilt() { camera_shortcut_film_tilt(); }
void shortcut_camera_lens_swing() { camera_shortcut_lens_swing(); }
void shortcut_camera_lens_tilt() { camera_shortcut_lens_tilt(); }
// Lens Scale runs the camera's scale action.
void shortcut_camera_lens_scale() { camera_shortcut_scale(); }
void shortcut_camera_distant() { camera_shortcut_distant(); }
void shortcut_camera_back() { camera_shortcut_back(); }
void shortcut_camera_forward() { camera_shortcut_forward(); }
// The light window's view modes go by number: 0 side, 1 top, 2 front, 3 perspective.
void shortcut_distant_light_side() { light_shortcut_view_mode(0); }
void shortcut_distant_light_top() { light_shortcut_view_mode(1); }
void shortcut_distant_light_front() { light_shortcut_view_mode(2); }
void shortcut_distant_light_pers() { light_shortcut_view_mode(3); }
// Previous and Next step the light through the script interface's getter and setter.
void shortcut_distant_light_previous() { step_distant_light(-1); }
void shortcut_distant_light_next() { step_distant_light(1); }
void shortcut_distant_light_highlight() { light_shortcut_highlight(); }
void shortcut_distant_light_show_all() { light_shortcut_show_all(); }
void shortcut_distant_light_save() { light_shortcut_save(); }
void shortcut_distant_light_load() { light_shortcut_load(); }
void shortcut_distant_light_intensity() { light_shortcut_intensity(); }
void shortcut_distant_light_color() { light_shortcut_color(); }
void shortcut_distant_light_ambient() { light_shortcut_ambient(); }
void shortcut_distant_light_direction() { light_shortcut_direction(); }
void shortcut_distant_light_shadow() { light_shortcut_shadow(); }
void shortcut_distant_light_softness() { light_shortcut_softness(); }
void shortcut_distant_light_specular() { light_shortcut_specular(); }
void shortcut_distant_light_diffuse() { light_shortcut_diffuse(); }
void shortcut_distant_light_glare() { light_shortcut_glare(); }
void shortcut_distant_light_size() { light_shortcut_size(); }
void shortcut_distant_light_sky_light() { light_shortcut_sky_light(); }
void shortcut_distant_light_sky_light_color() { light_shortcut_sky_light_color(); }
void shortcut_distant_light_fog() { light_shortcut_fog(); }
void shortcut_distant_light_fog_color() { light_shortcut_fog_color(); }
void shortcut_distant_light_shadow_map_size() { light_shortcut_shadow_map_size(); }
// Each shadow-map setting has two actions: one for the control and one for its value.
void shortcut_distant_light_shadow_map_size_value() { light_shortcut_shadow_map_size_value(); }
void shortcut_distant_light_shadow_map_bias() { light_shortcut_shadow_map_bias(); }
void shortcut_distant_light_shadow_map_bias_value() { light_shortcut_shadow_map_bias_value(); }
void shortcut_distant_light_shadow_map_blur() { light_shortcut_shadow_map_blur(); }
void shortcut_distant_light_shadow_map_blur_value() { light_shortcut_shadow_map_blur_value(); }
// The background Color action focuses the hemisphere colour, while Mapping Color focuses the
// current layer's colour.
void shortcut_background_color() { focus_background_hemisphere_color(); }
// Previous and Next step the background layer through the script interface by one.
void shortcut_background_previous() { step_background_layer(-1); }
void shortcut_background_next() { step_background_layer(1); }
void shortcut_background_mapping() { focus_background_mapping(); }
void shortcut_background_mapping_color() { focus_background_layer_color(); }
void shortcut_background_density() { focus_background_density(); }
void shortcut_background_size_x() { focus_background_size_x(); }
void shortcut_background_size_z() { focus_background_size_z(); }
void shortcut_background_select_picture_box() { focus_background_image_box(); }
// Switch Axes runs the background window's swap-axis toggle.
void shortcut_background_horizontal_flip() { toggle_background_horizontal_flip(); }
void shortcut_background_vertical_flip() { toggle_background_vertical_flip(); }
void shortcut_background_switch_axes() { toggle_background_swap_axis(); }
// Save and Load press the background window's buttons.
void shortcut_background_save() { press_background_save(); }
void shortcut_background_load() { press_background_load(); }
// New/Delete runs the surface window's new action.
void shortcut_surface_new_delete() { surface_shortcut_new(); }
void shortcut_surface_more() { surface_shortcut_more(); }
void shortcut_surface_reg() { surface_shortcut_reg(); }
void shortcut_surface_load() { surface_shortcut_load(); }
void shortcut_surface_save() { surface_shortcut_save(); }
void shortcut_surface_flip_face() { surface_shortcut_flip_face(); }
void shortcut_surface_base_color_switch() { surface_shortcut_base_color_switch(); }
// Base Color Value runs the diffuse action, and the specular rows below run the highlight actions.
void shortcut_surface_base_color_value() { surface_shortcut_diffuse(); }
void shortcut_surface_base_color() { surface_shortcut_base_color(); }
void shortcut_surface_specular_1() { surface_shortcut_highlight(); }
void shortcut_surface_specular_color_1() { surface_shortcut_specular_color(); }
void shortcut_surface_specular_size_1() { surface_shortcut_highlight_size(); }
void shortcut_surface_specular_2() { surface_shortcut_highlight_2(); }
void shortcut_surface_specular_color_2() { surface_shortcut_specular_color_2(); }
void shortcut_surface_specular_size_2() { surface_shortcut_highlight_size_2(); }
// The surface actions from Reflection down to Back Light Color each forward to the surface
// window's operation of the same setting.
void shortcut_surface_reflection() { surface_shortcut_reflection(); }
void shortcut_surface_reflection_color() { surface_shortcut_reflection_color(); }
void shortcut_surface_roughness() { surface_shortcut_roughness(); }
void shortcut_surface_transparency() { surface_shortcut_transparency(); }
void shortcut_surface_transparency_color() { surface_shortcut_transparency_color(); }
void shortcut_surface_refraction() { surface_shortcut_refraction(); }
void shortcut_surface_metallic() { surface_shortcut_metallic(); }
void shortcut_surface_metallic_color() { surface_shortcut_metallic_color(); }
void shortcut_surface_glow() { surface_shortcut_glow(); }
void shortcut_surface_glow_color() { surface_shortcut_glow_color(); }
void shortcut_surface_soft_glow() { surface_shortcut_soft_glow(); }
void shortcut_surface_back_light() { surface_shortcut_back_light(); }
void shortcut_surface_back_light_color() { surface_shortcut_back_light_color(); }
// Previous and Next step the current mapping layer through the script interface.
void shortcut_surface_previous() { step_mapping_layer(-1); }
void shortcut_surface_next() { step_mapping_layer(1); }
// Mapping runs the surface window's weight action.
void shortcut_surface_mapping() { surface_shortcut_weight(); }
void shortcut_surface_mapping_color() { surface_shortcut_mapping_color(); }
void shortcut_surface_size_m_emory() { surface_shortcut_size_memory(); }
void shortcut_surface_size_r_ecall() { surface_shortcut_size_recall(); }
// Minus and Plus step the size down and up.
void shortcut_surface_size_minus() { surface_shortcut_size_down(); }
void shortcut_surface_size_plus() { surface_shortcut_size_up(); }
void shortcut_surface_size() { surface_shortcut_size(); }
void shortcut_surface_turbulence_softness() { surface_shortcut_turbulence(); }
// Select Picture Box runs the surface window's layer box action.
void shortcut_surface_select_picture_box() { surface_shortcut_layer_box(); }
void shortcut_surface_horizontal_flip() { surface_shortcut_horizontal_flip(); }
void shortcut_surface_vertical_flip() { surface_shortcut_vertical_flip(); }
void shortcut_surface_switch_axes() { surface_shortcut_swap_axis(); }
// Flip and Smooth run the surface window's own operations.
void shortcut_surface_flip() { surface_shortcut_flip(); }
void shortcut_surface_smooth() { surface_shortcut_smooth(); }
// Projection numbers: 0 x, 1 y, 2 z, 3 wrap, 4 cylinder, 5 sphere.
void shortcut_surface_x() { surface_shortcut_projection(0); }
void shortcut_surface_y() { surface_shortcut_projection(1); }
void shortcut_surface_z() { surface_shortcut_projection(2); }
void shortcut_surface_wrap() { surface_shortcut_projection(3); }
void shortcut_surface_cylinder() { surface_shortcut_projection(4); }
void shortcut_surface_sphere() { surface_shortcut_projection(5); }
// Browser button numbers: 0 parent, 1 child, 2 previous, 3 next, 4 previous candidate, 5 next
// candidate, 6 active.
void shortcut_browser_parent() { press_browser_button(0); }
void shortcut_browser_child() { press_browser_button(1); }
void shortcut_browser_previous() { press_browser_button(2); }
void shortcut_browser_next() { press_browser_button(3); }
void shortcut_browser_previous_candidate() { press_browser_button(4); }
void shortcut_browser_next_candidate() { press_browser_button(5); }
void shortcut_browser_active() { press_browser_button(6); }
void shortcut_browser_name() { rename_active_shape(); }
void shortcut_browser_show_hide_part() { toggle_browser_part(); }
// Scrolls by 8 browser rows; a negative count scrolls up.
void shortcut_browser_scroll_up() { scroll_browser_rows(-8); }
void shortcut_browser_scroll_down() { scroll_browser_rows(8); }
// The correction sliders open for editing.
void shortcut_correction_gain() { correction_edit(&correction_window_class::gain_slider); }
void shortcut_correction_gamma() { correction_edit(&correction_window_class::gamma_slider); }
void shortcut_correction_contrast() { correction_edit(&correction_window_class::contrast_slider); }
void shortcut_correction_bias() { correction_edit(&correction_window_class::bias_slider); }
// The colour disks open their colour choosers.
void shortcut_correction_highlight_color() { correction_choose_disk(&correction_window_class::highlight_disk); }
void shortcut_correction_mid_color() { correction_choose_disk(&correction_window_class::mid_disk); }
void shortcut_correction_shadow_color() { correction_choose_disk(&correction_window_class::shadow_disk); }
void shortcut_correction_color() { correction_edit(&correction_window_class::color_slider); }
// Link toggles its button, and the buttons below are pressed.
void shortcut_correction_link() { correction_toggle(&correction_window_class::link_button); }
void shortcut_correction_default() { correction_press(&correction_window_class::default_button); }
// Resume presses the revert button.
void shortcut_correction_resume() { correction_press(&correction_window_class::revert_button); }
void shortcut_correction_load() { correction_press(&correction_window_class::load_button); }
void shortcut_correction_save() { correction_press(&correction_window_class::save_button); }
// The backdrop actions forward to the backdrop window's operations.
void shortcut_backdrop_select_picture_box() { focus_backdrop_image_box(); }
void shortcut_backdrop_backdrop() { toggle_backdrop(); }
// Button ids as listed above press_skin_button.
void shortcut_skin_bind() { press_skin_button(0); }
void shortcut_skin_clear() { press_skin_button(1); }
void shortcut_skin_active() { press_skin_button(2); }
void shortcut_motion_sequence()
{
    // Each motion toolbar action checks the toolbar and its control before using the control.
    if (motion_toolbar && motion_toolbar->sequence) motion_toolbar->sequence->toggle();
}
// The repeat start goes by number: 0 from the first frame, 1 from the first point.
void shortcut_motion_from_first_frame() { choose_motion_repeat_start(0); }
void shortcut_motion_from_first_point() { choose_motion_repeat_start(1); }
void shortcut_motion_preview()
{
    if (motion_toolbar && motion_toolbar->preview) motion_toolbar->preview->press();
}
void shortcut_motion_paste() { if (motion_toolbar && motion_toolbar->paste) motion_toolbar->paste->press(); }
void shortcut_motion_corner()
{
    // These act on the current motion panel, so nothing happens while no panel is current.
    if (motion_current_panel && motion_current_panel->corner) motion_current_panel->corner->toggle();
}
void shortcut_motion_slow_in()
{
    if (motion_current_panel && motion_current_panel->slow_in) motion_current_panel->slow_in->activate_or_edit();
}
void shortcut_motion_slow_out()
{
    if (motion_current_panel && motion_current_panel->slow_out) motion_current_panel->slow_out->activate_or_edit();
}
void shortcut_motion_key_point_sequence()
{
    // Focuses the key time field rather than opening it for editing.
    if (motion_current_panel && motion_current_panel->key_time) motion_current_panel->key_time->take_focus();
}
// The motion actions from Settings to Copy forward to the motion window's operations.
void shortcut_motion_settings() { motion_shortcut_settings(); }
void shortcut_motion_auto_key() { motion_shortcut_auto_key(); }
void shortcut_motion_shift() { motion_shortcut_shift(); }
void shortcut_motion_shrink() { motion_shortcut_shrink(); }
void shortcut_motion_magnify() { motion_shortcut_magnify(); }
void shortcut_motion_snap() { motion_shortcut_snap(); }
void shortcut_motion_copy() { motion_shortcut_copy(); }
void shortcut_motion_current_joint()
{
    // Opens the current panel's joint slider for editing, if there is a panel and a slider.
    if (motion_current_panel && motion_current_panel->joint_slider)
        motion_current_panel->joint_slider->activate_or_edit();
}
void shortcut_motion_decrement_repeat()
{
    // The repeat count changes by one, and the setter receives the new value as it is.
    script().set_repeat_count(script().get_repeat_count() - 1);
}
void shortcut_motion_increment_repeat()
{
    script().set_repeat_count(script().get_repeat_count() + 1);
}
void shortcut_surface_increment_rep_x()
{
    // The mapping repetitions step by one in x and y through the script interface.
    script().set_mapping_repetition_x(script().get_mapping_repetition_x() + 1);
}
void shortcut_surface_decrement_rep_x()
{
    script().set_mapping_repetition_x(script().get_mapping_repetition_x() - 1);
}
void shortcut_surface_increment_rep_y()
{
    script().set_mapping_repetition_y(script().get_mapping_repetition_y() + 1);
}
void shortcut_surface_decrement_rep_y()
{
    script().set_mapping_repetition_y(script().get_mapping_repetition_y() - 1);
}
// Opens the colour window's colour picker.
void shortcut_color_color_picker() { choose_current_color(); }
// Slider numbers: 0 R, 1 G, 2 B, 3 C, 4 M, 5 Y, 6 S, 7 V, 8 H.
void shortcut_color_r() { focus_color_slider(0); }
void shortcut_color_g() { focus_color_slider(1); }
void shortcut_color_b() { focus_color_slider(2); }
void shortcut_color_c() { focus_color_slider(3); }
void shortcut_color_m() { focus_color_slider(4); }
void shortcut_color_y() { focus_color_slider(5); }
void shortcut_color_s() { focus_color_slider(6); }
void shortcut_color_v() { focus_color_slider(7); }
void shortcut_color_h() { focus_color_slider(8); }
