/*
 * Gives every position of the creator and modifier component interfaces a default body: each
 * operation calls not_implemented, except draw_shape_wireframe, which draws nothing. A component
 * overrides the operations it answers and inherits these bodies for the rest. The modifier's set
 * matches the creator's, with modify, the modifies_by_mouse_mode tests and can_modify in place of
 * create, the creates_by_mouse_mode tests and can_create, plus reserved_206.
 */
#include "interfaces/creator_interface.h"
#include "interfaces/modifier_interface.h"

// What a component does not answer raises 940.
void creator_interface::create(scene_interface*, void*)
{
    not_implemented();
}
bool creator_interface::creates_by_mouse_mode0(void*)
{
    not_implemented();
}
bool creator_interface::creates_by_mouse_mode1(void*)
{
    not_implemented();
}
bool creator_interface::creates_by_mouse_mode2(void*)
{
    not_implemented();
}
bool creator_interface::creates_by_mouse_mode3(void*)
{
    not_implemented();
}
void creator_interface::mouse_sphere(const vec3&, float, int32_t, void*)
{
    not_implemented();
}
void creator_interface::mouse_disk(const vec3&, float, int32_t, void*)
{
    not_implemented();
}
void creator_interface::mouse_rectangle(const vec3&, const vec3&, int32_t, void*)
{
    not_implemented();
}
void creator_interface::mouse_line(const mat4&, const vec3&, int32_t, void*)
{
    not_implemented();
}
bool creator_interface::can_create(scene_interface*, void*)
{
    not_implemented();
}
// A component without a decoration draws nothing.
void creator_interface::draw_shape_wireframe(shape_class*, const mat4&, void*) {}

// Modifier defaults: every operation but draw_shape_wireframe calls not_implemented, as the
// creator's do.
void modifier_interface::modify(scene_interface*, void*)
{
    not_implemented();
}
void modifier_interface::reserved_206(void*)
{
    not_implemented();
}
bool modifier_interface::modifies_by_mouse_mode0(void*)
{
    not_implemented();
}
bool modifier_interface::modifies_by_mouse_mode1(void*)
{
    not_implemented();
}
bool modifier_interface::modifies_by_mouse_mode2(void*)
{
    not_implemented();
}
bool modifier_interface::modifies_by_mouse_mode3(void*)
{
    not_implemented();
}
void modifier_interface::mouse_sphere(const vec3&, float, int32_t, void*)
{
    not_implemented();
}
void modifier_interface::mouse_disk(const vec3&, float, int32_t, void*)
{
    not_implemented();
}
void modifier_interface::mouse_rectangle(const vec3&, const vec3&, int32_t, void*)
{
    not_implemented();
}
void modifier_interface::mouse_line(const mat4&, const vec3&, int32_t, void*)
{
    not_implemented();
}
bool modifier_interface::can_modify(scene_interface*, void*)
{
    not_implemented();
}
// Empty like the creator's, so a modifier without a decoration draws nothing.
void modifier_interface::draw_shape_wireframe(shape_class*, const mat4&, void*) {}
