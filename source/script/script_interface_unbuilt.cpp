// The script operations not built yet: each raises 940.

#include "foundation/mat4.h"
#include "foundation/vec2.h"
#include "foundation/vec3.h"
#include "script/script_interface.h"

void script_interface::set_point_at_time(void*)
{
    not_built(__LINE__);
}

void script_interface::delete_selected_points(void*)
{
    not_built(__LINE__);
}

void script_interface::copy_selected_points(void*)
{
    not_built(__LINE__);
}

void script_interface::paste_points(void*)
{
    not_built(__LINE__);
}

void script_interface::set_premultiplied_pixel(void*)
{
    not_built(__LINE__);
}

void script_interface::get_premultiplied_pixel(void*)
{
    not_built(__LINE__);
}

void script_interface::set_transparency_affects_alpha(void*)
{
    not_built(__LINE__);
}

void script_interface::get_transparency_affects_alpha(void*)
{
    not_built(__LINE__);
}

void script_interface::set_render_transparency(void*)
{
    not_built(__LINE__);
}

void script_interface::get_render_transparency(void*)
{
    not_built(__LINE__);
}

void script_interface::has_unfinished_rendering(void*)
{
    not_built(__LINE__);
}

void script_interface::set_image_width(void*)
{
    not_built(__LINE__);
}

void script_interface::get_image_width(void*)
{
    not_built(__LINE__);
}

void script_interface::set_image_height(void*)
{
    not_built(__LINE__);
}

void script_interface::get_image_height(void*)
{
    not_built(__LINE__);
}

void script_interface::set_quick_rendering_view_1(void*)
{
    not_built(__LINE__);
}

void script_interface::is_quick_rendering_view_1(void*)
{
    not_built(__LINE__);
}

void script_interface::set_quick_rendering_view_2(void*)
{
    not_built(__LINE__);
}

void script_interface::is_quick_rendering_view_2(void*)
{
    not_built(__LINE__);
}

void script_interface::set_quick_rendering_view_0(void*)
{
    not_built(__LINE__);
}

void script_interface::is_quick_rendering_view_0(void*)
{
    not_built(__LINE__);
}

void script_interface::set_quick_rendering_view_3(void*)
{
    not_built(__LINE__);
}

void script_interface::is_quick_rendering_view_3(void*)
{
    not_built(__LINE__);
}

void script_interface::set_smooth(void*)
{
    not_built(__LINE__);
}

void script_interface::get_smooth(void*)
{
    not_built(__LINE__);
}

void script_interface::set_show_wireframe(void*)
{
    not_built(__LINE__);
}

void script_interface::get_show_wireframe(void*)
{
    not_built(__LINE__);
}

void script_interface::set_single_sided(void*)
{
    not_built(__LINE__);
}

void script_interface::get_single_sided(void*)
{
    not_built(__LINE__);
}

void script_interface::part_set_matrix(void*)
{
    not_built(__LINE__);
}

void script_interface::part_get_matrix(void*)
{
    not_built(__LINE__);
}

void script_interface::set_object_name(void*)
{
    not_built(__LINE__);
}

void script_interface::get_object_name(void*)
{
    not_built(__LINE__);
}

void script_interface::has_motion(void*)
{
    not_built(__LINE__);
}

void script_interface::set_value(void*)
{
    not_built(__LINE__);
}

void script_interface::get_value(void*)
{
    not_built(__LINE__);
}

void script_interface::set_min_value(void*)
{
    not_built(__LINE__);
}

void script_interface::get_min_value(void*)
{
    not_built(__LINE__);
}

void script_interface::set_max_value(void*)
{
    not_built(__LINE__);
}

void script_interface::get_max_value(void*)
{
    not_built(__LINE__);
}

void script_interface::set_point_value(void*)
{
    not_built(__LINE__);
}

void script_interface::get_point_value(void*)
{
    not_built(__LINE__);
}

void script_interface::motion_set_sequence_time(void*)
{
    not_built(__LINE__);
}

void script_interface::motion_get_sequence_time(void*)
{
    not_built(__LINE__);
}

void script_interface::set_point_corner(void*)
{
    not_built(__LINE__);
}

void script_interface::get_point_corner(void*)
{
    not_built(__LINE__);
}

void script_interface::select_point(void*)
{
    not_built(__LINE__);
}

void script_interface::motion_get_first_selected_point(void*)
{
    not_built(__LINE__);
}

void script_interface::set_point_time(void*)
{
    not_built(__LINE__);
}

void script_interface::get_point_time(void*)
{
    not_built(__LINE__);
}

void script_interface::set_point_slow_in(void*)
{
    not_built(__LINE__);
}

void script_interface::get_point_slow_in(void*)
{
    not_built(__LINE__);
}

void script_interface::set_point_slow_out(void*)
{
    not_built(__LINE__);
}

void script_interface::get_point_slow_out(void*)
{
    not_built(__LINE__);
}

void script_interface::set_repeat_count(void*)
{
    not_built(__LINE__);
}

void script_interface::get_repeat_count(void*)
{
    not_built(__LINE__);
}

void script_interface::motion_set_shift(void*)
{
    not_built(__LINE__);
}

void script_interface::motion_get_shift(void*)
{
    not_built(__LINE__);
}

void script_interface::set_rendering_method(void*)
{
    not_built(__LINE__);
}

void script_interface::get_rendering_method(void*)
{
    not_built(__LINE__);
}

void script_interface::set_surface_division_level(void*)
{
    not_built(__LINE__);
}

void script_interface::get_surface_division_level(void*)
{
    not_built(__LINE__);
}

void script_interface::set_antialiasing(void*)
{
    not_built(__LINE__);
}

void script_interface::get_antialiasing(void*)
{
    not_built(__LINE__);
}

void script_interface::set_smooth_shading(void*)
{
    not_built(__LINE__);
}

void script_interface::get_smooth_shading(void*)
{
    not_built(__LINE__);
}

void script_interface::set_show_background(void*)
{
    not_built(__LINE__);
}

void script_interface::get_show_background(void*)
{
    not_built(__LINE__);
}

void script_interface::set_reflect_background(void*)
{
    not_built(__LINE__);
}

void script_interface::get_reflect_background(void*)
{
    not_built(__LINE__);
}

void script_interface::set_show_shadow(void*)
{
    not_built(__LINE__);
}

void script_interface::get_show_shadow(void*)
{
    not_built(__LINE__);
}

void script_interface::set_panorama(void*)
{
    not_built(__LINE__);
}

void script_interface::get_panorama(void*)
{
    not_built(__LINE__);
}

void script_interface::set_sideways(void*)
{
    not_built(__LINE__);
}

void script_interface::get_sideways(void*)
{
    not_built(__LINE__);
}

void script_interface::set_alpha_channel(void*)
{
    not_built(__LINE__);
}

void script_interface::get_alpha_channel(void*)
{
    not_built(__LINE__);
}

void script_interface::set_single_sided_face(void*)
{
    not_built(__LINE__);
}

void script_interface::get_single_sided_face(void*)
{
    not_built(__LINE__);
}

void script_interface::set_pixel_ratio(void*)
{
    not_built(__LINE__);
}

void script_interface::get_pixel_ratio(void*)
{
    not_built(__LINE__);
}

void script_interface::set_ray_cast_level(void*)
{
    not_built(__LINE__);
}

void script_interface::get_ray_cast_level(void*)
{
    not_built(__LINE__);
}

void script_interface::set_ray_tracing_quality(void*)
{
    not_built(__LINE__);
}

void script_interface::get_ray_tracing_quality(void*)
{
    not_built(__LINE__);
}

void script_interface::set_ray_tracing_delta(void*)
{
    not_built(__LINE__);
}

void script_interface::get_ray_tracing_delta(void*)
{
    not_built(__LINE__);
}

void script_interface::set_fisheye_distortion(void*)
{
    not_built(__LINE__);
}

void script_interface::get_fisheye_distortion(void*)
{
    not_built(__LINE__);
}

void script_interface::set_gain(void*)
{
    not_built(__LINE__);
}

void script_interface::get_gain(void*)
{
    not_built(__LINE__);
}

void script_interface::set_gamma(void*)
{
    not_built(__LINE__);
}

void script_interface::get_gamma(void*)
{
    not_built(__LINE__);
}

void script_interface::set_contrast(void*)
{
    not_built(__LINE__);
}

void script_interface::get_contrast(void*)
{
    not_built(__LINE__);
}

void script_interface::set_highlight_color_angle(void*)
{
    not_built(__LINE__);
}

void script_interface::get_highlight_color_angle(void*)
{
    not_built(__LINE__);
}

void script_interface::set_highlight_color_amount(void*)
{
    not_built(__LINE__);
}

void script_interface::get_highlight_color_amount(void*)
{
    not_built(__LINE__);
}

void script_interface::set_mid_color_angle(void*)
{
    not_built(__LINE__);
}

void script_interface::get_mid_color_angle(void*)
{
    not_built(__LINE__);
}

void script_interface::set_mid_color_amount(void*)
{
    not_built(__LINE__);
}

void script_interface::get_mid_color_amount(void*)
{
    not_built(__LINE__);
}

void script_interface::set_shadow_color_angle(void*)
{
    not_built(__LINE__);
}

void script_interface::get_shadow_color_angle(void*)
{
    not_built(__LINE__);
}

void script_interface::set_shadow_color_amount(void*)
{
    not_built(__LINE__);
}

void script_interface::get_shadow_color_amount(void*)
{
    not_built(__LINE__);
}

void script_interface::set_color_shift(void*)
{
    not_built(__LINE__);
}

void script_interface::get_color_shift(void*)
{
    not_built(__LINE__);
}

void script_interface::get_total_frames(void*)
{
    not_built(__LINE__);
}

void script_interface::set_total_frames(void*)
{
    not_built(__LINE__);
}

void script_interface::get_start_frame(void*)
{
    not_built(__LINE__);
}

void script_interface::set_start_frame(void*)
{
    not_built(__LINE__);
}

void script_interface::get_end_frame(void*)
{
    not_built(__LINE__);
}

void script_interface::set_end_frame(void*)
{
    not_built(__LINE__);
}

void script_interface::get_frame_rate(void*)
{
    not_built(__LINE__);
}

void script_interface::set_frame_rate(void*)
{
    not_built(__LINE__);
}

void script_interface::get_document_path(void*)
{
    not_built(__LINE__);
}

void script_interface::get_image_color(void*)
{
    not_built(__LINE__);
}

void script_interface::set_image_color(void*)
{
    not_built(__LINE__);
}

void script_interface::get_image_alpha(void*)
{
    not_built(__LINE__);
}

void script_interface::set_image_alpha(void*)
{
    not_built(__LINE__);
}

void script_interface::update_image_window(void*)
{
    not_built(__LINE__);
}

void script_interface::create_line_object_from_camera(void*)
{
    not_built(__LINE__);
}

void script_interface::create_spotlight_from_camera(void*)
{
    not_built(__LINE__);
}

void script_interface::restore_camera_from_shape(void*)
{
    not_built(__LINE__);
}

void script_interface::file_print(void*)
{
    not_built(__LINE__);
}

void script_interface::set_keep_z(void*)
{
    not_built(__LINE__);
}

void script_interface::get_keep_z(void*)
{
    not_built(__LINE__);
}

void script_interface::set_use_rendering_servers(void*)
{
    not_built(__LINE__);
}

void script_interface::get_use_rendering_servers(void*)
{
    not_built(__LINE__);
}

void script_interface::set_real_color(void*)
{
    not_built(__LINE__);
}

void script_interface::get_real_color(void*)
{
    not_built(__LINE__);
}

void script_interface::set_radiosity(void*)
{
    not_built(__LINE__);
}

void script_interface::get_radiosity(void*)
{
    not_built(__LINE__);
}

void script_interface::set_number_of_threads(void*)
{
    not_built(__LINE__);
}

void script_interface::get_number_of_threads(void*)
{
    not_built(__LINE__);
}

void script_interface::set_over_sampling(void*)
{
    not_built(__LINE__);
}

void script_interface::get_over_sampling(void*)
{
    not_built(__LINE__);
}

void script_interface::set_total_energy(void*)
{
    not_built(__LINE__);
}

void script_interface::get_total_energy(void*)
{
    not_built(__LINE__);
}

void script_interface::set_bias(void*)
{
    not_built(__LINE__);
}

void script_interface::get_bias(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_783(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_784(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_785(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_786(void*)
{
    not_built(__LINE__);
}

void script_interface::set_rendering_servers_only(void*)
{
    not_built(__LINE__);
}

void script_interface::get_rendering_servers_only(void*)
{
    not_built(__LINE__);
}

void script_interface::select_points(void*)
{
    not_built(__LINE__);
}

void script_interface::is_point_selected(void*)
{
    not_built(__LINE__);
}

void script_interface::set_point_selected(void*)
{
    not_built(__LINE__);
}

void script_interface::create_camera_joint_from_camera(void*)
{
    not_built(__LINE__);
}

void script_interface::restore_default_camera(void*)
{
    not_built(__LINE__);
}

void script_interface::set_camera_mode(void*)
{
    not_built(__LINE__);
}

void script_interface::get_camera_mode(void*)
{
    not_built(__LINE__);
}

void script_interface::set_interpolation_type(void*)
{
    not_built(__LINE__);
}

void script_interface::get_interpolation_type(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_876(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_877(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_878(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_879(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_880(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_881(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_882(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_883(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_884(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_885(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_886(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_887(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_888(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_889(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_890(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_891(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_892(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_893(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_894(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_895(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_896(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_897(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_898(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_899(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_900(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_901(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_902(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_903(void*)
{
    not_built(__LINE__);
}

void script_interface::reserved_904(void*)
{
    not_built(__LINE__);
}

int32_t script_interface::get_selected_point_indices(int32_t*, void*)
{
    not_built(__LINE__);
}
