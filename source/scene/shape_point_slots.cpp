// The per-kind answers on selectable points: their count, selection and skin
// bindings. Indices come from plug-ins and saved point streams too, so each
// kind checks them against its own range and raises 414 before writing.

#include "foundation/list_template.h"
#include "scene/child_range.h"
#include "scene/control_point_class.h"
#include "scene/disk_class.h"
#include "scene/keyframe_class.h"
#include "scene/light_class.h"
#include "scene/line_class.h"
#include "scene/motion_point_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/shape_class.h"
#include "scene/shape_modification_class.h"
#include "scene/sphere_class.h"

namespace {

// An index outside 0..last raises 414 "Index out of range." and writes nothing.
void check_point_index(int32_t index, int32_t last, int32_t line)
{
    // Example: with last 3, indices 0 to 3 pass and -1 or 4 raise. Callers pass count or count-1
    // as last, depending on whether one past the final point names something.
    if (index < 0 || index > last)
        throw_index_error("shape_point_slots", line);
}

// Stores a flag as 1 or 0, so every kind fills selection lists with the same byte values, however
// it keeps its own flag.
void append_flag(list_template<uint8_t>& out, bool flag)
{
    out.append(flag ? 1 : 0);
}

}  // namespace

// Base: no points.

int32_t shape_class::selectable_point_count() const
{
    // The base kind exposes no points, so its selection list is empty and its center is the
    // origin.
    return 0;
}

void shape_class::get_point_selection(list_template<uint8_t>& out) const
{
    out.clear();
}

vec3 shape_class::center() const
{
    return {0, 0, 0};
}

bool shape_class::has_skin_bindings() const
{
    return false;
}

skin_binding_list* shape_class::point_skin_bindings(int32_t)
{
    return nullptr;
}

// Kinds without their own point positions fall back to their center, which a kind may override.
vec3 shape_class::point_position(int32_t) const
{
    return center();
}

// Spheres, disks and lights: one point, the whole shape.

#define WHOLE_SHAPE_POINT_SLOTS(kind_class, centre_expression)                                   \
    void kind_class::select_point(int32_t, bool value)                                           \
    {                                                                                            \
        if (editable)                                                                            \
            point_selected = value ? 1 : 0;                                                      \
    }                                                                                            \
    void kind_class::get_point_selection(list_template<uint8_t>& out) const                      \
    {                                                                                            \
        out.clear();                                                                             \
        append_flag(out, point_selected != 0);                                                   \
    }                                                                                            \
    vec3 kind_class::center() const { return centre_expression; }                                \
    bool kind_class::has_skin_bindings() const { return skin_bindings.binds_outside(); }         \
    skin_binding_list* kind_class::point_skin_bindings(int32_t) { return &skin_bindings; }

// Each whole-shape kind ignores the index. select_point does nothing unless editable, the
// selection list holds exactly one flag, and every index maps to the one shared skin binding list.
// Spheres and disks take their center from the translation row of their transformation, lights
// from their position.
WHOLE_SHAPE_POINT_SLOTS(sphere_class, transformation.translation_row())
WHOLE_SHAPE_POINT_SLOTS(disk_class, transformation.translation_row())
WHOLE_SHAPE_POINT_SLOTS(light_class, position)

#undef WHOLE_SHAPE_POINT_SLOTS

// Lines: control point i, index count the line as a whole; a swept line is one point.

bool line_class::is_swept() const
{
    // A line counts as swept only when it has a sweep object whose kind is nonzero, so a null
    // sweep leaves it an ordinary line.
    return sweep.get() && sweep->kind != 0;
}

int32_t line_class::selectable_point_count() const
{
    // Example: a line with 5 control points reports 1 when swept and 5 otherwise.
    return is_swept() ? 1 : control_points.count();
}

void line_class::get_point_selection(list_template<uint8_t>& out) const
{
    out.clear();
    if (is_swept()) {
        // For a swept line the single reported flag is the line's own flag, not a control point's.
        append_flag(out, line_selected != 0);
        return;
    }
    for (const control_point_class& point : control_points)
        append_flag(out, point.selected != 0);
}

void line_class::select_point(int32_t index, bool value)
{
    // Non-editable lines ignore selection changes silently rather than raising.
    if (!editable)
        return;
    if (is_swept()) {
        line_selected = value ? 1 : 0;
        return;
    }
    // The last allowed index is count, not count-1. With 4 control points, indices 0 to 3 select a
    // point and index 4 selects the line as a whole.
    check_point_index(index, control_points.count(), __LINE__);
    if (index == control_points.count())
        line_selected = value ? 1 : 0;
    else
        control_points[index].selected = value ? 1 : 0;
}

bool line_class::has_skin_bindings() const
{
    if (is_swept())
        return skin_bindings.binds_outside();
    return control_points.has_skin_bindings();
}

skin_binding_list* line_class::point_skin_bindings(int32_t index)
{
    if (is_swept())
        return &skin_bindings;
    check_point_index(index, control_points.count(), __LINE__);
    // An index equal to count passes the check but names the whole line, which has no per-point
    // binding list here, so the answer is null.
    return index < control_points.count() ? &control_points[index].skin_bindings : nullptr;
}

vec3 line_class::point_position(int32_t index) const
{
    const int32_t n = control_points.count();
    if (is_swept()) {
        // A swept line's single point sits at the mean of its control points. With no points the
        // sum stays at the origin, which avoids dividing by zero.
        vec3 sum{0, 0, 0};
        for (const control_point_class& point : control_points)
            sum = sum + point.position();
        return n > 0 ? sum * (1.0f / static_cast<float>(n)) : sum;
    }
    // Only real control points are valid here, so the last index is n-1, and with no points every
    // index raises.
    check_point_index(index, n - 1, __LINE__);
    return control_points[index].position();
}

// Polygon meshes: vertex i.

int32_t polygon_mesh_class::selectable_point_count() const
{
    return mesh.vertices.count;
}

void polygon_mesh_class::get_point_selection(list_template<uint8_t>& out) const
{
    out.clear();
    for (int32_t i = 0; i < mesh.vertices.count; ++i)
        append_flag(out, mesh.vertices[i].selected);
}

void polygon_mesh_class::select_point(int32_t index, bool value)
{
    if (!editable)
        return;
    check_point_index(index, mesh.vertices.count - 1, __LINE__);
    // The flag lives on the vertex itself, so the next get_point_selection call reports it.
    mesh.vertices[index].selected = value;
}

bool polygon_mesh_class::has_skin_bindings() const
{
    // Returns true as soon as one vertex binds outside. An empty mesh reports false.
    for (int32_t i = 0; i < mesh.vertices.count; ++i)
        if (mesh.vertices[i].skin_bindings.binds_outside())
            return true;
    return false;
}

skin_binding_list* polygon_mesh_class::point_skin_bindings(int32_t index)
{
    check_point_index(index, mesh.vertices.count - 1, __LINE__);
    return &mesh.vertices[index].skin_bindings;
}

vec3 polygon_mesh_class::point_position(int32_t index) const
{
    check_point_index(index, mesh.vertices.count - 1, __LINE__);
    return mesh.vertices[index].position;
}

// Parts: a curved surface numbers its child lines' points one after the
// other; any other part is one point, its joint (ball and camera joints add
// their motion points).

namespace {

// The child line holding running point index i of a curved surface, and the
// index within it; null when i lies beyond them.
line_class* surface_line_at(const part_class* part, int32_t& index)
{
    // Walks the children in order, skipping any that are not lines, and takes each passed line's
    // point count off index. Example: with lines of 3 and 4 points, index 5 passes the first (5 >=
    // 3, so index becomes 2) and returns the second with index 2.
    for (shape_class* child : children(part)) {
        if (child->kind() != shape_kind_line)
            continue;
        auto* line = static_cast<line_class*>(child);
        const int32_t n = line->control_points.count();
        if (index < n)
            return line;
        index -= n;
    }
    // On null, index has already had every line's count taken off it.
    return nullptr;
}

bool has_motion_points(const part_class* part)
{
    // Only ball and camera joints add motion points beyond the joint itself.
    return part->joint.type == joint_ball || part->joint.type == joint_camera;
}

}  // namespace

int32_t part_class::selectable_point_count() const
{
    // part_type 1 is the curved surface, whose count sums its children's counts. Every other part
    // answers as one point.
    if (part_type != 1)
        return 1;
    int32_t count = 0;
    for (shape_class* child : children(this))
        count += child->selectable_point_count();
    return count;
}

void part_class::get_point_selection(list_template<uint8_t>& out) const
{
    out.clear();
    if (part_type != 1) {
        append_flag(out, true);
        return;
    }
    // One buffer is reused for every child. Each child's get_point_selection clears it first, so
    // flags do not build up across children.
    list_template<uint8_t> flags;
    for (shape_class* child : children(this)) {
        child->get_point_selection(flags);
        for (int32_t i = 0; i < flags.count; ++i)
            out.append(flags[i]);
    }
}

void part_class::select_point(int32_t index, bool value)
{
    if (part_type == 1) {
        int32_t within = index;
        // Negative indices are rejected before the walk, because surface_line_at only tests index
        // < n and would hand them to the first line.
        line_class* line = index >= 0 ? surface_line_at(this, within) : nullptr;
        // Raises the same 414 error as check_point_index, tagged with this file's name and the
        // current line.
        if (!line)
            throw_index_error("shape_point_slots", __LINE__);
        // The line then applies its own editable check and range check to the index within it.
        line->select_point(within, value);
        return;
    }
    if (!editable)
        return;
    // Index 0 is the joint and 1 to count are the motion points, so count itself is the last valid
    // index. A part without motion points accepts only 0.
    const int32_t motion_points = has_motion_points(this) ? joint.motion.count() : 0;
    check_point_index(index, motion_points, __LINE__);
    if (index == 0) {
        joint.selected = value ? 1 : 0;
        return;
    }
    // Motion point i sits at index i-1. A motion point without a keyframe is left unchanged.
    keyframe_class* key = joint.motion.points[static_cast<size_t>(index - 1)].keyframe;
    if (key)
        key->selected = value ? 1 : 0;
}

bool part_class::has_skin_bindings() const
{
    // The part's own bindings are checked first, for every part type.
    if (skin_bindings.binds_outside())
        return true;
    if (part_type != 1)
        return false;
    for (shape_class* child : children(this))
        if (child->has_skin_bindings())
            return true;
    return false;
}

skin_binding_list* part_class::point_skin_bindings(int32_t index)
{
    if (part_type != 1)
        return &skin_bindings;
    int32_t within = index;
    line_class* line = index >= 0 ? surface_line_at(this, within) : nullptr;
    if (!line)
        throw_index_error("shape_point_slots", __LINE__);
    // Here within is relative to the returned line and lies below its control point count.
    return &line->control_points[within].skin_bindings;
}

vec3 part_class::point_position(int32_t index) const
{
    if (part_type != 1)
        return center();
    int32_t within = index;
    line_class* line = index >= 0 ? surface_line_at(this, within) : nullptr;
    if (!line)
        throw_index_error("shape_point_slots", __LINE__);
    // The control point position is mapped through the part's transformation before it is
    // returned.
    return transform_point(line->control_points[within].position(), transformation);
}
