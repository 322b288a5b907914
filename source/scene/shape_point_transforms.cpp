// Element codes of points (the handles the views draw and drag), turning
// and scaling selected handles, keying camera joints, and switching a curved
// surface from a line.

#include "foundation/geometry.h"
#include "foundation/matrix_builders.h"
#include "foundation/quaternion.h"
#include "geometry/line_flattening.h"
#include "geometry/polygon_mesh_data.h"
#include "scene/camera_class.h"
#include "scene/child_range.h"
#include "scene/control_point_class.h"
#include "scene/disk_class.h"
#include "scene/figure_class.h"
#include "scene/joint_class.h"
#include "scene/light_class.h"
#include "scene/line_class.h"
#include "scene/motion_keying.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/refresh_after_edit.h"
#include "scene/shape_geometry_helpers.h"
#include "scene/shape_specifier.h"
#include "scene/skin_binding_list.h"
#include "scene/sphere_class.h"
#include "scene/world_matrices.h"

#include <cmath>

namespace {

// Falls back to 1 when the shape is outside a figure, so handle sizes still have a unit scale.
float marker_size_of(const shape_class* shape)
{
    return shape->figure ? shape->figure->settings.marker_size : 1.0f;
}


// The identity stands in for the figure's view matrix when the shape has no figure; it is the
// frame used for handles bound outside their line.
mat4 view_frame_of(const shape_class* shape)
{
    return shape->figure ? shape->figure->view_matrix() : mat4_identity;
}

}  // namespace

// Kinds without elements leave out untouched, so the caller keeps whatever value it put there.
void shape_class::point_by_type(vec3&, int32_t, int32_t) const {}
// Kinds with no selectable handles ignore turning and scaling, and have no camera joint to key.
void shape_class::transform_selected_points(bool, int32_t, const quaternion&, float) {}
void shape_class::update_camera_joint(bool) {}

// Only a line inside a curved surface can switch; every other kind answers null.
part_class* shape_class::switch_surface_keeping_selection()
{
    return nullptr;
}

// Element codes.

void line_class::point_by_type(vec3& out, int32_t index, int32_t type) const
{
    // The area-light handle (17) exists only while the line casts area light; it comes from
    // direction_marker over the outline flattened in world space, and out keeps its value if no
    // marker is found.
    if (type == 17) {
        // The negated comparison also returns for a NaN intensity.
        if (!(area_light_intensity > 0.0f))
            return;
        polyline outline;
        flatten_line(outline, this, control_points, false, control_points.closed(), 4);
        vec3 first, second;
        if (direction_marker(outline.data(), outline.count, shape_world_matrix(this, true), first, second))
            out = second;
        return;
    }
    // Codes 0, 1 and 2 pick the anchor, the in handle and the out handle; other codes and indices
    // outside the control points leave out alone.
    if (type < 0 || type > 2 || index < 0 || index >= control_points.count())
        return;
    const control_point_class& point = control_points[index];
    const vec3 p = type == 0 ? point.position() : type == 1 ? point.in_handle() : point.out_handle();
    // Each point goes through its own skin matrix, so bound points follow their bindings.
    out = transform_point(p, point_skin_matrix(point.skin_bindings, this));
}

void polygon_mesh_class::point_by_type(vec3& out, int32_t index, int32_t type) const
{
    // Meshes expose only their vertices, under code 0.
    if (type != 0 || index < 0 || index >= mesh.vertices.count)
        return;
    const mesh_vertex& vertex = mesh.vertices[index];
    out = project_point(vertex.position, point_skin_matrix(vertex.skin_bindings, this));
}

void sphere_class::point_by_type(vec3& out, int32_t, int32_t type) const
{
    // Code 0 is the centre, taken from the translation row; codes 5 to 10 put a unit axis
    // direction through the whole transformation. Example: code 6 sends (1, 0, 0) through it.
    if (type == 0)
        out = transformation.translation_row();
    else if (type >= 5 && type <= 10)
        out = transform_point(axis_direction(type), transformation);
}

void disk_class::point_by_type(vec3& out, int32_t, int32_t type) const
{
    // Disks answer only codes 5 to 8, the x and y pairs, because axis_direction maps 9 and 10 onto
    // z.
    if (type == 0)
        out = transformation.translation_row();
    else if (type >= 5 && type <= 8)
        out = transform_point(axis_direction(type), transformation);
}

void light_class::point_by_type(vec3& out, int32_t, int32_t type) const
{
    const mat4 world = shape_world_matrix(this, true);
    const vec3 p = transform_point(position, world);
    // Handle reach r grows with the joint factor, the figure's marker size and the intensity.
    float r = light_joint_factor(this) * marker_size_of(this) * intensity;
    // Spotlights put the direction handle (18) at full reach along the world direction and shrink
    // the axis handles to a fifth of r.
    if (spotlight) {
        if (type == 18) {
            out = p + transform_vector(direction, world).normalized() * r;
            return;
        }
        r *= 0.2f;
    }
    if (type == 0) {
        out = p;
    } else if (type >= 11 && type <= 16) {
        // Codes 11 to 16 come in pairs per axis, with the even offset negative. Example: 14 gives
        // axis (14 - 11) / 2 = 1 and (14 - 11) % 2 = 1, so out = p + (0, r, 0).
        vec3 step{0, 0, 0};
        const int axis = (type - 11) / 2;
        (axis == 0 ? step.x : axis == 1 ? step.y : step.z) = (type - 11) % 2 == 0 ? -r : r;
        out = p + step;
    }
}

void part_class::point_by_type(vec3& out, int32_t index, int32_t type) const
{
    // Ball and camera joints address keys: index 0 is the live value and index k from 1 is motion
    // point k - 1; an index past the keys leaves out alone.
    if (joint.type == joint_ball || joint.type == joint_camera) {
        const motion_point_class* key =
            index > 0 && index <= joint.motion.count() ? &joint.motion.points[static_cast<size_t>(index - 1)] : nullptr;
        if (index > 0 && !key)
            return;
        // A ball joint exposes only its pivot, moved by the key's offset or by the live offset.
        if (joint.type == joint_ball) {
            if (type == 0)
                out = joint.points[0] + (key ? key->value.offset : joint.value.offset);
            return;
        }
        // Without a key the camera shows its live eye and target.
        if (!key) {
            if (type == 0)
                out = camera.eye_point();
            else if (type == 19)
                out = camera.target_point();
            return;
        }
        // With a key, the eye is the pivot plus the key's offset, and the target lies the camera
        // distance down -z, turned by the key's rotation; with no distance the target falls on the
        // eye.
        const vec3 p = joint.points[0] + key->value.offset;
        if (type == 0)
            out = p;
        else if (type == 19)
            out = p + transform_vector({0, 0, -(camera.distance ? *camera.distance : 0.0f)},
                                       key->value.rotation.to_matrix());
        return;
    }
    // Other joints expose their centre under code 0 and their two points under codes 3 and 4.
    if (type == 0)
        out = joint.center();
    else if (type == 3)
        out = joint.points[0];
    else if (type == 4)
        out = joint.points[1];
}

// Turning and scaling selected handles.

void line_class::transform_selected_points(bool, int32_t type, const quaternion& rotation, float value)
{
    const mat4 r = rotation.to_matrix();
    const mat4 view = shape_view_matrix(this);
    // The area-light handle turns the whole line about its outline's centroid and scales the area
    // intensity; it needs the line itself selected, not its points.
    if (type == 17) {
        if (!line_selected)
            return;
        polyline outline;
        flatten_line(outline, this, control_points, false, control_points.closed(), 4);
        if (outline.count == 0)
            return;
        const vec3 c = transform_point(centroid(outline.count, outline.data()), view);
        // The product takes points into view space, moves the centroid to the origin, turns them,
        // moves them back and leaves view space.
        const mat4 m = view * translation_matrix(-c) * r * translation_matrix(c) * view.inverse();
        for (control_point_class& point : control_points)
            point.transform(m);
        area_light_intensity *= value;
        return;
    }
    // Only the handle codes 1 and 2 act on points.
    if (type != 1 && type != 2)
        return;
    const mat4 frame = view_frame_of(this);
    for (control_point_class& point : control_points) {
        if (!point.selected || !::has_handles(point.handle_kind))
            continue;
        // Points bound outside the line work in the skin blend times the figure frame, others in
        // the line's view matrix; the edited handles are mapped back with that frame's inverse.
        const mat4 c = point.skin_bindings.binds_outside()
                           ? point.skin_bindings.blend_transform(mat4_identity) * frame
                           : view;
        const mat4 back = c.inverse();
        const vec3 p = transform_point(point.anchor_point, c);
        vec3& edited = type == 1 ? point.in_handle_point : point.out_handle_point;
        // The handle's offset from the anchor is scaled by value, turned and added back. Example:
        // anchor at the origin, handle at (1, 0, 0), value 2 and no turn give (2, 0, 0).
        edited = transform_point(transform_vector((transform_point(edited, c) - p) * value, r) + p, back);
        // A linked partner handle is turned but not scaled, so only the dragged side changes
        // length.
        if (point.handle_kind == handle_kind_linked) {
            vec3& other = type == 1 ? point.out_handle_point : point.in_handle_point;
            other = transform_point(transform_vector(transform_point(other, c) - p, r) + p, back);
        }
    }
}

namespace {

// Sets the handle's axis entry of a to value, so the shape is scaled along that axis before its
// transformation; the turn is applied in view space about the shape's centre. Example: code 7
// gives axis (7 - 5) / 2 = 1, the y axis.
void turn_axis_handle(shape_class* shape, int32_t type, const quaternion& rotation, float value)
{
    mat4 a;
    const int axis = (type - 5) / 2;
    a.m[axis][axis] = value;
    const mat4 view = shape_view_matrix(shape);
    const vec3 c = transform_point(shape->transformation.translation_row(), view);
    const mat4 vc = view * translation_matrix(-c);
    shape->transformation = a * shape->transformation * vc * rotation.to_matrix() * vc.inverse();
}

}  // namespace

void sphere_class::transform_selected_points(bool, int32_t type, const quaternion& rotation, float value)
{
    // Acts only while the shape's point is selected and the code names one of its axis handles.
    if (point_selected && type >= 5 && type <= 10)
        turn_axis_handle(this, type, rotation, value);
}

void disk_class::transform_selected_points(bool, int32_t type, const quaternion& rotation, float value)
{
    if (point_selected && type >= 5 && type <= 8)
        turn_axis_handle(this, type, rotation, value);
}

void light_class::transform_selected_points(bool, int32_t type, const quaternion& rotation, float value)
{
    if (!point_selected)
        return;
    // A spotlight turns its direction in view space and scales its intensity from handle 18; a
    // point light only scales its intensity from its axis handles.
    if (spotlight && type == 18) {
        const mat4 view = shape_view_matrix(this);
        direction = transform_vector(direction, view * rotation.to_matrix() * view.inverse());
        intensity *= value;
    } else if (!spotlight && type >= 11 && type <= 16) {
        intensity *= value;
    }
}

void part_class::transform_selected_points(bool recursive, int32_t type, const quaternion& rotation, float value)
{
    // After the joint points (3, 4) or a camera target (19) of a selected joint are edited, the
    // transformation absorbs before times the inverse of after, offsetting the change in the joint
    // matrix.
    if (has_joint() && joint.selected && (type == 3 || type == 4 || (type == 19 && joint.type == joint_camera))) {
        const mat4 before = part_joint_matrix(this, 1.0f);
        if (type == 19) {
            // The target handle turns the camera's rotation and scales its distance; either step
            // is skipped when that value is absent.
            if (camera.rotation)
                *camera.rotation = camera.rotation->product(rotation);
            if (camera.distance)
                *camera.distance *= value;
        } else {
            const mat4 view = shape_view_matrix(this);
            const vec3 centre = transform_point(joint.center(), view);
            // Code 3 moves points[0] and takes points[1] as the opposite point; code 4 does the
            // reverse.
            vec3& moved = joint.points[type - 3];
            vec3& other = joint.points[4 - type];
            const vec3 p = transform_point(moved, view);
            moved = transform_point(transform_vector((p - centre) * value, rotation.to_matrix()) + centre,
                                    view.inverse());
            const vec3 local_centre = transform_point(centre, view.inverse());
            // Unless the opposite point sits on the old centre, it is mirrored through that
            // centre, so the centre stays where it was.
            if (!(other == local_centre))
                other = local_centre * 2.0f - moved;
        }
        const mat4 after = part_joint_matrix(this, 1.0f);
        transformation = transformation * before * after.inverse();
    }
    // Every child receives the same drag, and each acts only where its own selection matches.
    if (recursive)
        for (shape_class* child : children(this))
            child->transform_selected_points(true, type, rotation, value);
}

// Keying camera joints.

void part_class::update_camera_joint(bool recursive)
{
    // Keys a selected camera joint at the figure's current frame.
    if (joint.type == joint_camera && joint.selected && figure)
        set_motion_point_at_time(this, figure->settings.current_frame, 1);
    if (recursive)
        for (shape_class* child : children(this))
            child->update_camera_joint(true);
}

// Switching a curved surface from one of its lines.

part_class* line_class::switch_surface_keeping_selection()
{
    // Only the figure's first selected shape can switch, and only when it is a line directly
    // inside a part of type 1.
    part_class* part = as_part(parent());
    if (!part || part->part_type != 1 || !figure || figure->first_selected() != this)
        return nullptr;
    // Transposing unlinks this line: held until the operation ends.
    const shared_pointer_template<shape_class> keep(this);
    // i is this line's position among the part's children; after transposing it becomes the index
    // of the point to select.
    int32_t i = 0;
    for (shape_class* child : children(part)) {
        if (child == this)
            break;
        ++i;
    }
    // j is the index of the first selected point, or the point count when none is selected; after
    // transposing it picks the line.
    int32_t j = control_points.count();
    for (int32_t k = 0; k < control_points.count(); ++k)
        if (control_points[k].selected) {
            j = k;
            break;
        }
    part->transpose_surface();
    shape_class* chosen = nullptr;
    int32_t n = 0;
    // If j lies past the last child, the walk ends on the last child.
    for (shape_class* child : children(part)) {
        chosen = child;
        if (n++ == j)
            break;
    }
    // The chosen line keeps only point i selected and becomes the single selection and the active
    // shape.
    if (auto* line = static_cast<line_class*>(chosen)) {
        for (control_point_class& point : line->control_points)
            point.selected = 0;
        if (i < line->control_points.count())
            line->control_points[i].selected = 1;
        figure->selection.assign_single(line);
        figure->active_shape = line;
    }
    // The refresh runs even when no child was chosen.
    refresh_after_edit(true);
    return part;
}
