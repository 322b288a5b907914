/*
 * Turns the shapes met in a figure walk into rendering light records. enter visits the current
 * shape and always continues into the children, and visit skips shapes with render flag bit 0 and
 * then dispatches by kind. A light shape gives a point or spot record. A closed line with a
 * positive area-light intensity gives an area light built from its flattened outline. Both
 * builders read the traverser's to_world matrix, and the area builder also reads flip_parity, so
 * they are only valid while the walk stands on that shape. A record is appended only when its
 * intensity passes light_intensity_threshold.
 */
#include "render/set_light_class.h"

#include "foundation/errors.h"
#include "foundation/geometry.h"
#include "render/light_list.h"
#include "render/rendering_light_class.h"
#include "scene/light_class.h"
#include "scene/line_class.h"
#include "scene/shape_class.h"
#include "scene/shape_edits.h"
#include "scene/shape_geometry_helpers.h"

namespace {

// Passes the shape's three switch-and-value pairs (map size, bias, blur) to set_shadow_map_values,
// together with the frame's settings.
void set_shadow_values(rendering_light_class& light, const shadow_settings& own, const rendering_settings_record& setting)
{
    set_shadow_map_values(light, setting, own.map_size_enabled, own.map_size, own.map_bias_enabled, own.map_bias,
                          own.map_blur_enabled, own.map_blur);
}

}  // namespace

set_light_class::set_light_class(figure_class* figure, const rendering_settings_record* setting_,
                                 list_template<rendering_light_class>* lights_)
    : traverser_class(figure), setting(setting_), lights(lights_)
{}

int32_t set_light_class::enter()
{
    visit();
    return go_on;
}

void set_light_class::visit()
{
    shape_class* shape = current_shape;
    // Bit 0 of the render flags leaves the shape out of the rendering.
    if (shape->render_flags & 1)
        return;
    const int32_t kind = shape->kind();
    // A kind outside the part to master_surface range raises error 414 instead of being skipped. A
    // kind inside that range which is neither a light nor a line adds no record.
    if (kind < shape_kind_part || kind > shape_kind_master_surface)
        throw zolve_error(414, "source/DRAWC", __LINE__);
    if (kind == shape_kind_light)
        add_light_shape();
    else if (kind == shape_kind_line)
        add_area_light();
}

void set_light_class::add_light_shape()
{
    auto* shape = static_cast<light_class*>(current_shape);
    // The record copies the shape's own light parameters and is always a local light with no
    // ambient term.
    rendering_light_class light;
    light.distant = false;
    light.ambient = 0.0f;
    light.square = shape->square != 0;
    light.spot = shape->spotlight != 0;
    light.angle = shape->angle;
    light.softness = shape->softness;
    light.shadow = shape->shadow;
    light.shadow_softness = shape->shadow_softness;
    light.specular = shape->specular;
    light.diffuse = shape->diffuse;
    light.light_shape.assign(shape);
    set_shadow_values(light, shape->shadows, *setting);

    // The walk's matrix already carries the blend of a skin-bound light.
    light.position = transform_point(shape->position, to_world);
    light.axis = transform_vector(shape->direction, to_world);
    // Normalising keeps the axis at unit length whatever scale the walk's matrix carries.
    vec3_normalize(light.axis);
    light.color = shape->base_color * base_color_value(shape);
    light.intensity = shape->intensity * light_joint_factor(shape);
    // A zero or negative intensity, whether from the shape or from the joint factor, drops the
    // light.
    if (light.intensity > light_intensity_threshold)
        lights->append(light);
}

void set_light_class::add_area_light()
{
    auto* line = static_cast<line_class*>(current_shape);
    // The negated comparison also rejects a NaN intensity.
    if (!line->is_closed() || !(line->area_light_intensity > 0.0f))
        return;
    // Apart from the specular value, an area light's parameters are fixed: a square spot with full
    // softness, full shadow and unit diffuse.
    rendering_light_class light;
    light.distant = false;
    light.spot = true;
    light.softness = 1.0f;
    light.angle = 0.0f;
    light.ambient = 0.0f;
    light.square = true;
    light.shadow = 1.0f;
    light.shadow_softness = 0.0f;
    light.specular = line->area_light_specular;
    light.diffuse = 1.0f;
    light.line_shape.assign(line);

    list_template<polyline> outlines;
    flatten_line_with_holes(outlines, line);
    area_light_sampler& sampler = light.sampler;
    for (const polyline& outline : outlines) {
        for (const vec3& p : outline)
            sampler.polygon.push_back(transform_point(p, to_world));
        // The outlines follow one another in one list: each ends on its own
        // first point, so the step to the next and the step back are one
        // segment twice. Otherwise the two steps cut a wedge out of the light
        // for the inside test and move its centroid.
        if (outlines.count > 1 && outline.count > 0)
            sampler.polygon.push_back(transform_point(outline.data()[0], to_world));
    }
    // If the sampler cannot be prepared, no record is made for the line.
    if (!sampler.prepare(*setting))
        return;

    light.position = sampler.centroid;
    light.color = line->base_color * base_color_value(line);
    light.intensity = line->area_light_intensity * light_joint_factor(line);
    double plane[4];
    // The axis is the plane normal of the world-space polygon, narrowed to float. It is negated
    // unless the walk's flip parity is odd.
    polygon_plane(sampler.polygon.count, sampler.polygon.data(), plane);
    light.axis = vec3(static_cast<float>(plane[0]), static_cast<float>(plane[1]), static_cast<float>(plane[2]));
    if (!(flip_parity & 1))
        light.axis = -light.axis;
    set_shadow_values(light, line->shadows, *setting);
    if (light.intensity > light_intensity_threshold)
        lights->append(light);
}
