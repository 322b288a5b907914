// The surface of the active shape: its mapping origin in script
// coordinates, its flags and shading values, whether the shape has a surface
// and a base colour of its own, sharing and finding master surfaces.
// Setters act with the execute bit set; getters read in every mode; nothing
// here records.

#include "foundation/errors.h"
#include "foundation/mat4.h"
#include "foundation/vec3.h"
#include "interfaces/zolve_interface.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/shape_class.h"
#include "scene/shape_kind.h"
#include "script/script_active_shape.h"
#include "script/script_interface.h"

namespace {

// The mode test is placed here and not in on_active_shape, because get_from_active_shape calls
// on_active_shape as well with no test.
template <class Call> void set_on_active_shape(Call call)
{
    if (script_mode & script_mode_execute)
        on_active_shape([&](scene_interface&, shape_interface& shape) { call(shape); });
}

// The return type is deduced, so whatever the inner lambda returns (bool, float, vec3 or a
// pointer) comes back through on_active_shape unchanged.
template <class Call> auto get_from_active_shape(Call call)
{
    return on_active_shape([&](scene_interface&, shape_interface& shape) { return call(shape); });
}

// This works like set_on_active_shape, but the callback gets the active surface; the scene and
// shape arguments are dropped.
template <class Call> void set_on_active_surface(Call call)
{
    if (script_mode & script_mode_execute)
        on_active_surface([&](scene_interface&, shape_interface&, surface_interface& surface) { call(surface); });
}

// This works like get_from_active_shape for the surface; no mode test, so surface values can be
// read in any mode.
template <class Call> auto get_from_active_surface(Call call)
{
    return on_active_surface([&](scene_interface&, shape_interface&, surface_interface& surface) {
        return call(surface);
    });
}

// The result is true only when there is a figure and its settings name a local part. With no
// figure it is false, so a mapping origin falls back to plain unit scaling.
bool in_local_mode(scene_interface& scene)
{
    const figure_class* figure = scene.figure();
    return figure && figure->settings.local_part != nullptr;
}

}  // namespace

// A value of the surface, read and set by the operation of the same name.
#define SURFACE_VALUE(set, get, type)                                                  \
    void script_interface::set(type value, void*)                                      \
    {                                                                                  \
        set_on_active_surface([&](surface_interface& surface) { surface.set(value); }); \
    }                                                                                  \
    type script_interface::get(void*)                                                  \
    {                                                                                  \
        return get_from_active_surface([](surface_interface& surface) { return surface.get(); }); \
    }

// Surface colours are read through an out reference; the macro fills a local vec3 and returns it,
// so the script getter returns the colour by value like the scalar getters.
#define SURFACE_COLOR(set, get)                                                        \
    void script_interface::set(const vec3& color, void*)                               \
    {                                                                                  \
        set_on_active_surface([&](surface_interface& surface) { surface.set(color); }); \
    }                                                                                  \
    vec3 script_interface::get(void*)                                                  \
    {                                                                                  \
        return get_from_active_surface([](surface_interface& surface) {                \
            vec3 color;                                                                \
            surface.get(color);                                                        \
            return color;                                                              \
        });                                                                            \
    }

// ---- The mapping origin of the current layer

void script_interface::set_mapping_origin(const vec3& point, void*)
{
    // Returning here means the active surface is never looked up outside execute mode.
    if (!(script_mode & script_mode_execute))
        return;
    on_active_surface([&](scene_interface& scene, shape_interface& shape, surface_interface& surface) {
        // With texture transformation the layer sits in the shape's own frame.
        vec3 origin;
        // Three cases are checked in this order: texture transformation wins even in local mode;
        // otherwise local mode uses the script-to-world matrix; otherwise the point is only
        // scaled. For example, with 2 millimetres per unit, script point (1, 0, 3) is stored as
        // (2, 0, 6).
        if (surface.get_texture_transformation())
            origin = transform_point(point, script_to_local_matrix(scene, shape));
        else if (in_local_mode(scene))
            origin = transform_point(point, script_to_world_matrix(scene));
        else
            origin = point.scaled(scene.get_millimetres_per_unit());
        // The layer is the root's current mapping layer, the same one get_mapping_origin reads, so
        // a set followed by a get addresses the same layer.
        surface.set_mapping_origin(script_root().get_current_mapping_layer(), origin);
    });
}

vec3 script_interface::get_mapping_origin(void*)
{
    return on_active_surface([&](scene_interface& scene, shape_interface& shape, surface_interface& surface) {
        // A negative current layer raises 414 before the surface is read.
        const int32_t layer = script_root().get_current_mapping_layer();
        if (layer < 0)
            throw zolve_error(414, "source/scriptinterface", __LINE__);
        vec3 origin;
        surface.get_mapping_origin(layer, origin);
        // The three cases are tried in the same order as in set_mapping_origin, with the opposite
        // direction of conversion. If the scene reports 0.5 units per millimetre, a stored (2, 0,
        // 6) is returned as (1, 0, 3).
        if (surface.get_texture_transformation())
            return transform_point(origin, local_to_script_matrix(scene, shape));
        if (in_local_mode(scene))
            return transform_point(origin, world_to_script_matrix(scene));
        return origin.scaled(scene.get_units_per_millimetre());
    });
}

// ---- The surface's flags

SURFACE_VALUE(set_no_shading, get_no_shading, bool)
SURFACE_VALUE(set_dont_cast_shadow, get_dont_cast_shadow, bool)
SURFACE_VALUE(set_dont_show_shadow, get_dont_show_shadow, bool)
SURFACE_VALUE(set_black_key_mask, get_black_key_mask, bool)
SURFACE_VALUE(set_white_key_mask, get_white_key_mask, bool)
SURFACE_VALUE(set_mapping_by_parameter, get_mapping_by_parameter, bool)
SURFACE_VALUE(set_smoother_shading, get_smoother_shading, bool)
SURFACE_VALUE(set_dracula, get_dracula, bool)
SURFACE_VALUE(set_texture_transformation, get_texture_transformation, bool)

void script_interface::inert_284(int32_t, void*) {}

// Both inert setters discard their int32 argument in every mode and raise nothing.
void script_interface::inert_324(int32_t, void*) {}

// ---- Reserved: the even positions fail only when executing, the odd ones always

#define RESERVED_PAIR(even, odd)                           \
    void script_interface::even(int32_t, void*)            \
    {                                                      \
        if (script_mode & script_mode_execute)             \
            reserved_position(__LINE__);                           \
    }                                                      \
    void script_interface::odd(void*)                      \
    {                                                      \
        reserved_position(__LINE__);                               \
    }

// Inside the macro, __LINE__ takes the line of the RESERVED_PAIR invocation, so the setter and
// getter of one pair pass the same number to reserved_position, and each pair passes a different
// one.
RESERVED_PAIR(reserved_332, reserved_333)
RESERVED_PAIR(reserved_334, reserved_335)
RESERVED_PAIR(reserved_336, reserved_337)
RESERVED_PAIR(reserved_338, reserved_339)
RESERVED_PAIR(reserved_340, reserved_341)

// ---- Master surfaces and the memory commands' Smooth toggle

void script_interface::copy_surface_from(shape_class* other, void*)
{
    if (!(script_mode & script_mode_execute))
        return;
    on_active_shape([&](scene_interface& scene, shape_interface& shape) {
        // A stray pointer would share a surface the figure does not own, or
        // read a ring's head as a shape.
        const figure_class* figure = scene.figure();
        // All five conditions lead to the same 414: null other, no figure, a sentinel-kind shape,
        // a shape from another figure, or one outside the root part's tree. Because || evaluates
        // left to right, other is dereferenced only after its null test.
        if (!other || !figure || other->kind() == shape_kind_sentinel || other->figure != figure ||
            !other->is_within(figure->root_part.get()))
            throw zolve_error(414, "source/scriptinterface", __LINE__);
        // This runs only when every check has passed; otherwise the active shape is left as it
        // was.
        shape.copy_surface_from(other);
    });
}

// The master surface pointer is returned as the shape gives it, in every mode, without any check
// here.
master_surface_class* script_interface::get_master_surface(void*)
{
    return get_from_active_shape([](shape_interface& shape) { return shape.get_master_surface(); });
}

// The Smooth toggle lives on the root, so it needs no active shape and is unaffected by the
// selection.
void script_interface::set_memory_smooth(bool smooth, void*)
{
    if (script_mode & script_mode_execute)
        script_root().set_memory_smooth(smooth);
}

bool script_interface::is_memory_smooth(void*)
{
    // The root's value is read in every mode; no active shape is needed.
    return script_root().is_memory_smooth();
}

// ---- The active shape's own surface and base colour

void script_interface::set_has_surface(bool on, void*)
{
    // Whether the shape has its own surface is a shape property, so it goes through the shape
    // helpers, not the surface ones.
    set_on_active_shape([&](shape_interface& shape) { shape.set_has_surface(on); });
}

bool script_interface::has_surface(void*)
{
    return get_from_active_shape([](shape_interface& shape) { return shape.has_surface(); });
}

void script_interface::set_flip_face(bool on, void*)
{
    // The script's flip face maps to the shape's flipped flag.
    set_on_active_shape([&](shape_interface& shape) { shape.set_flipped(on); });
}

bool script_interface::get_flip_face(void*)
{
    return get_from_active_shape([](shape_interface& shape) { return shape.is_flipped(); });
}

void script_interface::set_has_base_color(bool on, void*)
{
    set_on_active_shape([&](shape_interface& shape) { shape.set_has_base_color(on); });
}

bool script_interface::has_base_color(void*)
{
    // The read goes through has_base_color_2, while the setter above calls set_has_base_color; the
    // two script calls pair up through these differently named shape members.
    return get_from_active_shape([](shape_interface& shape) { return shape.has_base_color_2(); });
}

void script_interface::set_base_color(const vec3& color, void*)
{
    set_on_active_shape([&](shape_interface& shape) { shape.set_base_color(color); });
}

vec3 script_interface::get_base_color(void*)
{
    // The shape fills the colour through an out reference, in the same way as the SURFACE_COLOR
    // getters.
    return get_from_active_shape([](shape_interface& shape) {
        vec3 color;
        shape.get_base_color_2(color);
        return color;
    });
}

void script_interface::set_diffuse_value(float value, void*)
{
    // The script's diffuse value is the shape's base colour value, so it is set through the shape
    // helpers and not through SURFACE_VALUE.
    set_on_active_shape([&](shape_interface& shape) { shape.set_base_color_value(value); });
}

float script_interface::get_diffuse_value(void*)
{
    return get_from_active_shape([](shape_interface& shape) { return shape.get_base_color_value(); });
}

// ---- Shading values of the surface

SURFACE_VALUE(set_highlight, get_highlight, float)
SURFACE_VALUE(set_highlight_2, get_highlight_2, float)
SURFACE_COLOR(set_specular_color, get_specular_color)
SURFACE_COLOR(set_specular_color_2, get_specular_color_2)
SURFACE_VALUE(set_highlight_size, get_highlight_size, float)
SURFACE_VALUE(set_highlight_size_2, get_highlight_size_2, float)
SURFACE_VALUE(set_reflection, get_reflection, float)
SURFACE_COLOR(set_reflection_color, get_reflection_color)
SURFACE_VALUE(set_roughness, get_roughness, float)
SURFACE_VALUE(set_transparency, get_transparency, float)
SURFACE_COLOR(set_transparency_color, get_transparency_color)
SURFACE_VALUE(set_refraction, get_refraction, float)
SURFACE_VALUE(set_metallic, get_metallic, float)
SURFACE_COLOR(set_metallic_color, get_metallic_color)
SURFACE_VALUE(set_glow, get_glow, float)
SURFACE_VALUE(set_soft_glow, get_soft_glow, float)
SURFACE_COLOR(set_glow_color, get_glow_color)
SURFACE_VALUE(set_pseudo_caustics, get_pseudo_caustics, float)
SURFACE_VALUE(set_pseudo_caustics_brightness, get_pseudo_caustics_brightness, float)
SURFACE_VALUE(set_pseudo_caustics_bump, get_pseudo_caustics_bump, float)
SURFACE_VALUE(set_pseudo_caustics_aberration, get_pseudo_caustics_aberration, float)
SURFACE_VALUE(set_aberration, get_aberration, float)
SURFACE_VALUE(set_back_light, get_back_light, float)
SURFACE_COLOR(set_back_light_color, get_back_light_color)
