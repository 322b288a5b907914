// The positions of scene_interface whose operations are not built yet: each
// raises 940 at source/sceneinterface until its operation is built; the
// reserved ones raise it as the table gives.

#include "interfaces/scene_interface.h"

// The float argument is unnamed and never read. The call passes only this line to not_built, so
// each position's error carries its own line.
void scene_interface::bevel_edge(float, void*)
{
    not_built(__LINE__);
}

// The first four reserved positions pass a null source name and a zero line.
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

// From reserved_310 on, reserved positions pass the interface's source name and their own line
// instead.
void scene_interface::reserved_310(void*)
{
    reserved_position("source/sceneinterface", __LINE__);
}

// The four hiding and showing methods each pass only their line to not_built and do not open the
// figure.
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

void scene_interface::reserved_359(void*)
{
    reserved_position("source/sceneinterface", __LINE__);
}

bool scene_interface::tool_has_pending_operation(void*)
{
    not_built(__LINE__);
}

// The two query forms ignore their int32_t argument as well.
bool scene_interface::query_pending_operation(int32_t, void*)
{
    not_built(__LINE__);
}

bool scene_interface::query_pending_operation_403(int32_t, void*)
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

// Neither the plain nor the recursive form opens the figure; both go straight to not_built.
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

// The flag is unnamed here, so set_mapping_mode ignores it too.
void scene_interface::set_mapping_mode(int32_t, void*)
{
    not_built(__LINE__);
}

// Every create method leaves its name, vectors, sizes or point arrays unnamed and unread, and each
// reaches not_built with its own line.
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

// update_views and get_window_value, like the rest, report to not_built with their line alone.
void scene_interface::update_views(void*)
{
    not_built(__LINE__);
}

int32_t scene_interface::get_window_value(void*)
{
    not_built(__LINE__);
}

// The count, point array and flag go unread, as the name does.
shape_class* scene_interface::create_line_object(const char*, int32_t, const vec3*, bool, void*)
{
    not_built(__LINE__);
}

// Positions 483 to 504 each pass the source name and their own line to reserved_position, one
// method per number.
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

// The last position does the same. No method here opens the figure or reads an argument.
void scene_interface::reserved_504(void*)
{
    reserved_position("source/sceneinterface", __LINE__);
}
