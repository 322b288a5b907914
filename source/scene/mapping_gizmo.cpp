// The gizmo of the texture-mapping tool: the current mapping layer's
// projection shape with its centre and axis handles.

#include "compat/gl/gl.h"
#include "foundation/matrix_builders.h"
#include "foundation/preference_values.h"
#include "platform/gl_glyphs.h"
#include "platform/gl_scopes.h"
#include "scene/figure_class.h"
#include "scene/mapping_class.h"
#include "scene/mapping_layer_list.h"
#include "scene/shape_class.h"
#include "scene/texture_class.h"
#include "scene/wireframe_drawing.h"

namespace {

void segment(const vec3& a, const vec3& b)
{
    gl_begin(GL_LINES);
    emit_vertex(a);
    emit_vertex(b);
    gl_end();
}

// The square of side 2 in the plane normal to axis.
void square(int32_t axis)
{
    const int32_t u = (axis + 1) % 3, v = (axis + 2) % 3;
    gl_begin(GL_LINE_LOOP);
    for (const auto& [a, b] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}}) {
        vec3 p{0, 0, 0};
        p[u] = a;
        p[v] = b;
        emit_vertex(p);
    }
    gl_end();
}

void draw_gizmo_body(int32_t projection)
{
    switch (projection) {
    case mapping_projection_x:
    case mapping_projection_y:
    case mapping_projection_z: {
        square(projection);
        vec3 a{0, 0, 0}, b{0, 0, 0};
        a[projection] = -1.0f;
        b[projection] = 1.0f;
        segment(a, b);
        break;
    }
    case mapping_projection_wrap:
        for (int32_t axis = 0; axis < 3; ++axis)
            square(axis);
        break;
    default: {
        const vec3* circle = unit_circle(1);
        gl_begin(GL_LINE_LOOP);
        for (int i = 0; i < 16; ++i)
            emit_vertex(circle[i]);
        gl_end();
        segment({0, -1, 0}, {0, 1, 0});
        break;
    }
    }
}

// The centre (name 0) and the six axis points (5 to 10; a box's all 5),
// each under its single name.
void draw_gizmo_handles(bool box)
{
    static constexpr struct {
        GLuint name;
        vec3 at;
    } points[] = {{0, {0, 0, 0}},  {5, {-1, 0, 0}}, {6, {1, 0, 0}},  {7, {0, -1, 0}},
                  {8, {0, 1, 0}}, {9, {0, 0, -1}}, {10, {0, 0, 1}}};
    for (const auto& p : points) {
        gl_name_scope name(box && p.name != 0 ? 5 : p.name);
        draw_point_marker(p.at, true);
    }
}

}  // namespace

mat4 mapping_class::shape_to_layer_matrix(const shape_class* shape) const
{
    // The frame the texture is looked up in, so that the gizmo shows where
    // the layer applies and its drags move what they show.
    return shape ? layer_to_world_matrix(shape) : matrix.inverse();
}

void mapping_class::draw_gizmo(shape_class* shape, int32_t flags)
{
    if (!shape || !shape->figure)
        return;
    figure_class& figure = *shape->figure;
    const int32_t kind = pattern_kind >= 0 && pattern_kind < pattern_kind_count ? pattern_kind : 0;
    const int32_t projection = projections[kind];
    // A picture wrapped as a box has no gizmo at all.
    if (projection == mapping_projection_wrap && kind == pattern_kind_image)
        return;
    const float s = 200.0f * mapping_size * mapping_scale;
    const mat4 placed = scaling_matrix({s, s, s}) * shape_to_layer_matrix(shape);
    gl_color_scope colour;
    gl_color(preference_values.modify_wireframe);
    for (int32_t pane = 0; pane < 4; ++pane) {
        if (pane_skipped(flags, pane, figure) || !figure.set_pane_view(pane, mat4_identity))
            continue;
        gl_matrix_scope pushed(placed);
        if (flags & wireframe_body)
            draw_gizmo_body(projection);
        if (flags & wireframe_active_handles) {
            const uint8_t active = marker_active, large = marker_large;
            marker_active = 1;
            marker_large = figure.large_handles;
            draw_gizmo_handles(projection == mapping_projection_wrap);
            marker_active = active;
            marker_large = large;
        }
    }
}

void shape_class::draw_mapping_gizmo(int32_t flags)
{
    if (mapping_class* layer = current_mapping_layer(this))
        layer->draw_gizmo(this, flags);
}
