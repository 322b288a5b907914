/*
 * Default bodies for every attribute_interface position. Positions 205 to 212 only call
 * not_implemented, so a component answers just those it overrides. Position 213 is the only one
 * with a usable default.
 */
#include "interfaces/attribute_interface.h"

// What a component does not answer raises 940; the host passes over it.
int32_t attribute_interface::get_attribute_id(void*)
{
    not_implemented();
}
int32_t attribute_interface::count_custom_elements(shape_class*, void*)
{
    not_implemented();
}
unknown_interface* attribute_interface::make_element_data(shape_class*, int32_t, void*)
{
    not_implemented();
}
// Nothing is written into either matrix or the box before this default raises, so a caller's
// arguments keep whatever they held.
void attribute_interface::get_element_bounds(unknown_interface*, mat4&, mat4&, float*, void*)
{
    not_implemented();
}
unknown_interface* attribute_interface::make_thread_object(unknown_interface*, int32_t, void*)
{
    not_implemented();
}
int32_t attribute_interface::get_most_hits(unknown_interface*, void*)
{
    not_implemented();
}
int32_t attribute_interface::get_values_per_hit(unknown_interface*, void*)
{
    not_implemented();
}
int32_t attribute_interface::intersect_element(unknown_interface*, unknown_interface*, const mat4&, const mat4&,
                                               const vec3&, const vec3&, int32_t, attribute_hit*, void*)
{
    not_implemented();
}
// A component without a decoration draws nothing.
void attribute_interface::draw_shape_wireframe(shape_class*, const mat4&, void*) {}
