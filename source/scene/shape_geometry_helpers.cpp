/*
 * Implements geometry helpers that editing, the converters and the renderer share, along with
 * several line, part and control-point-list members. Surface lookups check the kind first and then
 * climb the parent chain. The area-light direction marker puts the points into a common frame and
 * fits a plane to them. It then orients the normal by how many flipped shapes lie up the chain and
 * scales it by the light joints above, the marker size and the intensity. Other members append
 * points, converting world points into the line's frame where needed.
 */
#include "scene/shape_geometry_helpers.h"

#include "foundation/geometry.h"
#include "geometry/polygon_mesh_data.h"
#include "scene/camera_class.h"
#include "scene/figure_class.h"
#include "scene/control_point_list.h"
#include "scene/joint_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/skin_binding_list.h"
#include "scene/skin_rest_pose_scope.h"
#include "scene/texture_class.h"
#include "scene/world_matrices.h"

void deselect_points(shape_class* shape)
{
    if (!shape)
        return;
    if (shape->kind() == shape_kind_line) {
        for (control_point_class& point : static_cast<line_class*>(shape)->control_points)
            point.selected = 0;
    } else if (shape->kind() == shape_kind_polygon_mesh) {
        list_template<mesh_vertex>& vertices = static_cast<polygon_mesh_class*>(shape)->mesh.vertices;
        for (int32_t i = 0; i < vertices.count; ++i)
            vertices[i].selected = false;
    }
}

namespace {

// The kinds that find_surface_owner and surface_or_default treat as having a surface; any other
// kind gets null or the default.
bool may_own_surface(const shape_class* shape)
{
    switch (shape->kind()) {
    case shape_kind_part:
    case shape_kind_line:
    case shape_kind_sphere:
    case shape_kind_disk:
    case shape_kind_polygon_mesh: return true;
    default: return false;
    }
}

}  // namespace

shape_class* find_surface_owner(shape_class* shape)
{
    if (!shape || !may_own_surface(shape))
        return nullptr;
    // Starts with the shape itself, and the nearest shape with a non-null surface wins.
    for (shape_class* s = shape; s; s = s->parent())
        if (s->surface.get())
            return s;
    return nullptr;
}

texture_class* surface_or_default(const shape_class* shape)
{
    if (!shape || !may_own_surface(shape))
        return default_surface();
    // No fallback here: an eligible kind with no surface of its own returns null, not the default.
    return shape->surface.get();
}

void collect_line_chain(const line_class* line, std::vector<control_point_list>& out)
{
    // The first line is always copied, even if it is itself a hole.
    for (const shape_class* s = line;;) {
        const auto* current = static_cast<const line_class*>(s);
        out.push_back(current->control_points);
        const shape_class* next = current->next_sibling();
        // Stops at the first sibling that is missing, is not a line, or is a line that is not a
        // hole. With line A, holes B and C, then line D, this gives A, B and C.
        if (!next || next->kind() != shape_kind_line || !static_cast<const line_class*>(next)->is_hole())
            return;
        s = next;
    }
}

float light_joint_factor(const shape_class* shape)
{
    float f = 1.0f;
    // The root part is not examined; a rendering thread reads the render pose.
    for (const shape_class* s = shape; s && s->parent(); s = s->parent()) {
        const part_class* part = as_part(s);
        if (part && part->joint.type == joint_light)
            f *= joint_value_for_thread(part->joint).value.values[0];
    }
    return f;
}

mat4 point_skin_matrix(const skin_binding_list& bindings, const shape_class* shape)
{
    // Only a list that binds outside yields a skinning matrix.
    if (!bindings.binds_outside())
        return mat4_identity;
    // The blend, started from identity, then passes through the inverse of the shape's world
    // matrix, which brings the result back into the shape's own frame.
    return bindings.blend_transform(mat4_identity) * shape_world_matrix(shape, true).inverse();
}

mat4 part_class::matrix_with_joint() const
{
    // Only ball and camera joints add their joint matrix, taken at value 1.0; every other joint
    // type returns the plain transformation.
    if (joint.type == joint_ball || joint.type == joint_camera)
        return transformation * part_joint_matrix(this, 1.0f);
    return transformation;
}

void line_class::append_control_point(const vec3& position)
{
    control_points.append(control_point_class(position));
}

void line_class::append_world_points(const control_point_list& points)
{
    // The world matrix below is taken while this skin_rest_pose_scope is active on the line.
    skin_rest_pose_scope scope(this, true, false);
    // The inverse maps world coordinates into the line's coordinates, so the appended points keep
    // their world positions.
    const mat4 to_line = shape_world_matrix(this, true).inverse();
    for (const control_point_class& point : points)
        control_points.append(point.transformed(to_line));
}

void control_point_list::append_selected(const control_point_list& other)
{
    // Appends, in order, only the points whose selected flag is set; other keeps its points.
    for (const control_point_class& point : other)
        if (point.selected)
            append(point);
}

void line_class::from_camera(const camera_class& camera)
{
    append_control_point(camera.eye_point());
    append_control_point(camera.target_point());
    // The result holds the eye point, then the target point, and is left open.
    control_points.set_closed(false);
}

bool line_class::direction_marker(const vec3* points, int32_t count, const mat4& matrix, vec3& first,
                                  vec3& second) const
{
    // No marker when the intensity is not positive (NaN fails this test too) or there are no
    // points.
    if (!(area_light_intensity > 0.0f) || count <= 0)
        return false;
    std::vector<vec3> placed;
    placed.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        placed.push_back(transform_point(points[i], matrix));
    double plane[4];
    // Fails when polygon_plane cannot fit a plane through the placed points.
    if (!polygon_plane(static_cast<int>(placed.size()), placed.data(), plane))
        return false;
    vec3 normal{static_cast<float>(plane[0]), static_cast<float>(plane[1]), static_cast<float>(plane[2])};
    // Counts flipped shapes from this line up to the root; an even count reverses the plane
    // normal, and an odd count keeps it as fitted.
    int32_t flips = 0;
    for (const shape_class* s = this; s; s = s->parent())
        flips += s->flipped ? 1 : 0;
    if (flips % 2 == 0)
        normal = -normal;
    const vec3 centre = centroid(static_cast<int>(placed.size()), placed.data());
    const float marker = figure ? figure->settings.marker_size : 1.0f;
    const float length = vec3_length(normal);
    // Normalises the normal, then scales it to factor × marker size × intensity. A marker of 1, an
    // intensity of 2 and a factor of 0.5 give a length of 1.
    normal = normal * (light_joint_factor(this) * marker * area_light_intensity / length);
    // The inverse returns both marker ends into the frame the input points were given in.
    const mat4 back = matrix.inverse();
    first = transform_point(centre, back);
    second = transform_point(centre + normal, back);
    return true;
}
