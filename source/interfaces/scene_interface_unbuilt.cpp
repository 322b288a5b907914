// The positions of scene_interface whose operations are not built yet: each
// raises 940 at source/sceneinterface until its operation is built; the
// reserved ones raise it as the table gives.

#include "interfaces/scene_interface.h"

camera_interface* scene_interface::get_camera_interface(void*)
{
    not_built(__LINE__);
}

void scene_interface::bevel_edge(float, void*)
{
    not_built(__LINE__);
}

void scene_interface::reserved_295(void*)
{
    reserved_position(nullptr, 0);
}

void scene_interface::reserved_296(void*)
{
    reserved_position(nullptr, 0);
}

void scene_interface::reserved_298(void*)
{
    reserved_position(nullptr, 0);
}

void scene_interface::reserved_300(void*)
{
    reserved_position(nullptr, 0);
}

void scene_interface::reserved_310(void*)
{
    reserved_position("source/sceneinterface", __LINE__);
}

void scene_interface::suspend_redraw(void*)
{
    not_built(__LINE__);
}

void scene_interface::resume_redraw(void*)
{
    not_built(__LINE__);
}

void scene_interface::inert_313(void*)
{
    not_built(__LINE__);
}

void scene_interface::hide_selected_shapes(void*)
{
    not_built(__LINE__);
}

void scene_interface::hide_unselected_shapes(void*)
{
    not_built(__LINE__);
}

void scene_interface::show_selected_shapes(void*)
{
    not_built(__LINE__);
}

void scene_interface::show_all_shapes(void*)
{
    not_built(__LINE__);
}

void scene_interface::set_display_unit(int32_t, void*)
{
    not_built(__LINE__);
}

int32_t scene_interface::get_display_unit(void*)
{
    not_built(__LINE__);
}

void scene_interface::place_cursor(const vec3&, void*)
{
    not_built(__LINE__);
}

vec3* scene_interface::get_cursor_position(vec3*, void*)
{
    not_built(__LINE__);
}

void scene_interface::set_view_layout(int32_t, void*)
{
    not_built(__LINE__);
}

int32_t scene_interface::get_view_layout(void*)
{
    not_built(__LINE__);
}

void scene_interface::set_snap_enabled(bool, void*)
{
    not_built(__LINE__);
}

bool scene_interface::is_snap_enabled(void*)
{
    not_built(__LINE__);
}

void scene_interface::set_grid_shown(bool, void*)
{
    not_built(__LINE__);
}

bool scene_interface::is_grid_shown(void*)
{
    not_built(__LINE__);
}

void scene_interface::set_large_cursor_enabled(bool, void*)
{
    not_built(__LINE__);
}

bool scene_interface::is_large_cursor_enabled(void*)
{
    not_built(__LINE__);
}

void scene_interface::set_template_shown(bool, void*)
{
    not_built(__LINE__);
}

bool scene_interface::is_template_shown(void*)
{
    not_built(__LINE__);
}

void scene_interface::inert_332(int32_t, void*)
{
    not_built(__LINE__);
}

bool scene_interface::inert_333(void*)
{
    not_built(__LINE__);
}

mat4* scene_interface::get_inverse_view_matrix(mat4*, void*)
{
    not_built(__LINE__);
}

float scene_interface::get_view_scale(void*)
{
    not_built(__LINE__);
}

float scene_interface::get_edge_radius(void*)
{
    not_built(__LINE__);
}

int32_t scene_interface::inert_342(void*)
{
    not_built(__LINE__);
}

void scene_interface::reserved_359(void*)
{
    reserved_position("source/sceneinterface", __LINE__);
}

float scene_interface::get_units_per_millimetre(void*)
{
    not_built(__LINE__);
}

float scene_interface::get_millimetres_per_unit(void*)
{
    not_built(__LINE__);
}

mat4* scene_interface::get_view_matrix(mat4*, void*)
{
    not_built(__LINE__);
}

void scene_interface::set_sequence_time(int32_t, void*)
{
    not_built(__LINE__);
}

float scene_interface::get_sequence_time(void*)
{
    not_built(__LINE__);
}

int32_t scene_interface::get_total_frames(void*)
{
    not_built(__LINE__);
}

void scene_interface::set_total_frames(int32_t, bool, void*)
{
    not_built(__LINE__);
}

int32_t scene_interface::get_start_frame(void*)
{
    not_built(__LINE__);
}

void scene_interface::set_start_frame(int32_t, void*)
{
    not_built(__LINE__);
}

int32_t scene_interface::get_end_frame(void*)
{
    not_built(__LINE__);
}

void scene_interface::set_end_frame(int32_t, void*)
{
    not_built(__LINE__);
}

int32_t scene_interface::get_frame_rate(void*)
{
    not_built(__LINE__);
}

void scene_interface::set_frame_rate(int32_t, void*)
{
    not_built(__LINE__);
}

bool scene_interface::inert_395(void*)
{
    not_built(__LINE__);
}

bool scene_interface::inert_396(void*)
{
    not_built(__LINE__);
}

bool scene_interface::is_figure_missing(void*)
{
    not_built(__LINE__);
}

bool scene_interface::inert_398(void*)
{
    not_built(__LINE__);
}

bool scene_interface::inert_399(void*)
{
    not_built(__LINE__);
}

bool scene_interface::tool_has_pending_operation(void*)
{
    not_built(__LINE__);
}

bool scene_interface::query_pending_operation(int32_t, void*)
{
    not_built(__LINE__);
}

bool scene_interface::query_pending_operation_403(int32_t, void*)
{
    not_built(__LINE__);
}

void scene_interface::deselect_all_keyframes(void*)
{
    not_built(__LINE__);
}

int32_t scene_interface::get_step_frames(void*)
{
    not_built(__LINE__);
}

void scene_interface::set_step_frames(int32_t, void*)
{
    not_built(__LINE__);
}

bool scene_interface::is_rendering_thread(void*)
{
    not_built(__LINE__);
}

rendering_context_interface* scene_interface::get_rendering_context_interface(void*)
{
    not_built(__LINE__);
}

void scene_interface::set_joint_minimum(uint32_t, void*)
{
    not_built(__LINE__);
}

void scene_interface::set_joint_maximum(uint32_t, void*)
{
    not_built(__LINE__);
}

void scene_interface::set_joint_value(uint32_t, void*)
{
    not_built(__LINE__);
}

bool scene_interface::modify_control_points(void*)
{
    not_built(__LINE__);
}

void scene_interface::finish_pending_operation(void*)
{
    not_built(__LINE__);
}

void scene_interface::bake_selected_part_transforms(void*)
{
    not_built(__LINE__);
}

void scene_interface::bake_selected_part_transforms_recursive(void*)
{
    not_built(__LINE__);
}

void scene_interface::refresh_selected_joints(void*)
{
    not_built(__LINE__);
}

float scene_interface::get_edge_radius_448(void*)
{
    not_built(__LINE__);
}

void scene_interface::set_edge_radius(uint32_t, void*)
{
    not_built(__LINE__);
}

float scene_interface::get_default_disk_radius(void*)
{
    not_built(__LINE__);
}

void scene_interface::set_default_disk_radius(uint32_t, void*)
{
    not_built(__LINE__);
}

float scene_interface::get_default_sphere_radius(void*)
{
    not_built(__LINE__);
}

void scene_interface::set_default_sphere_radius(uint32_t, void*)
{
    not_built(__LINE__);
}

float scene_interface::get_default_light_size(void*)
{
    not_built(__LINE__);
}

void scene_interface::set_default_light_size(uint32_t, void*)
{
    not_built(__LINE__);
}

void scene_interface::fit_view_to_scene(void*)
{
    not_built(__LINE__);
}

bool scene_interface::get_window_drawn_flag(void*)
{
    not_built(__LINE__);
}

bool scene_interface::is_mapping_mode(void*)
{
    not_built(__LINE__);
}

void scene_interface::set_mapping_mode(int32_t, void*)
{
    not_built(__LINE__);
}

shape_class* scene_interface::create_part(const char*, void*)
{
    not_built(__LINE__);
}

shape_class* scene_interface::create_surface_part(const char*, void*)
{
    not_built(__LINE__);
}

shape_class* scene_interface::create_rotator_joint(const vec3&, const vec3&, const char*, void*)
{
    not_built(__LINE__);
}

shape_class* scene_interface::create_slider_joint(const vec3&, const vec3&, const char*, void*)
{
    not_built(__LINE__);
}

shape_class* scene_interface::create_scale_joint(const vec3&, const vec3&, const char*, void*)
{
    not_built(__LINE__);
}

shape_class* scene_interface::create_uniscale_joint(const vec3&, float, const char*, void*)
{
    not_built(__LINE__);
}

shape_class* scene_interface::create_light_joint(const char*, void*)
{
    not_built(__LINE__);
}

shape_class* scene_interface::create_path_joint(const char*, void*)
{
    not_built(__LINE__);
}

shape_class* scene_interface::create_morph_joint(const char*, void*)
{
    not_built(__LINE__);
}

shape_class* scene_interface::create_ball_joint(const vec3&, float, const char*, void*)
{
    not_built(__LINE__);
}

shape_class* scene_interface::create_camera_joint(const vec3&, const vec3&, const char*, void*)
{
    not_built(__LINE__);
}

shape_class* scene_interface::create_custom_joint(const char*, void*)
{
    not_built(__LINE__);
}

void scene_interface::update_views(void*)
{
    not_built(__LINE__);
}

int32_t scene_interface::get_window_value(void*)
{
    not_built(__LINE__);
}

shape_class* scene_interface::create_line_object(const char*, int32_t, const vec3*, bool, void*)
{
    not_built(__LINE__);
}

float scene_interface::get_light_display_scale(void*)
{
    not_built(__LINE__);
}

void scene_interface::set_light_display_scale(uint32_t, void*)
{
    not_built(__LINE__);
}

void scene_interface::reserved_483(void*)
{
    reserved_position("source/sceneinterface", __LINE__);
}

void scene_interface::reserved_484(void*)
{
    reserved_position("source/sceneinterface", __LINE__);
}

void scene_interface::reserved_485(void*)
{
    reserved_position("source/sceneinterface", __LINE__);
}

void scene_interface::reserved_486(void*)
{
    reserved_position("source/sceneinterface", __LINE__);
}

void scene_interface::reserved_487(void*)
{
    reserved_position("source/sceneinterface", __LINE__);
}

void scene_interface::reserved_488(void*)
{
    reserved_position("source/sceneinterface", __LINE__);
}

void scene_interface::reserved_489(void*)
{
    reserved_position("source/sceneinterface", __LINE__);
}

void scene_interface::reserved_490(void*)
{
    reserved_position("source/sceneinterface", __LINE__);
}

void scene_interface::reserved_491(void*)
{
    reserved_position("source/sceneinterface", __LINE__);
}

void scene_interface::reserved_492(void*)
{
    reserved_position("source/sceneinterface", __LINE__);
}

void scene_interface::reserved_493(void*)
{
    reserved_position("source/sceneinterface", __LINE__);
}

void scene_interface::reserved_494(void*)
{
    reserved_position("source/sceneinterface", __LINE__);
}

void scene_interface::reserved_495(void*)
{
    reserved_position("source/sceneinterface", __LINE__);
}

void scene_interface::reserved_496(void*)
{
    reserved_position("source/sceneinterface", __LINE__);
}

void scene_interface::reserved_497(void*)
{
    reserved_position("source/sceneinterface", __LINE__);
}

void scene_interface::reserved_498(void*)
{
    reserved_position("source/sceneinterface", __LINE__);
}

void scene_interface::reserved_499(void*)
{
    reserved_position("source/sceneinterface", __LINE__);
}

void scene_interface::reserved_500(void*)
{
    reserved_position("source/sceneinterface", __LINE__);
}

void scene_interface::reserved_501(void*)
{
    reserved_position("source/sceneinterface", __LINE__);
}

void scene_interface::reserved_502(void*)
{
    reserved_position("source/sceneinterface", __LINE__);
}

void scene_interface::reserved_503(void*)
{
    reserved_position("source/sceneinterface", __LINE__);
}

void scene_interface::reserved_504(void*)
{
    reserved_position("source/sceneinterface", __LINE__);
}
