// The walk to the joint parts that bindings by distance name, and each
// kind's resolution of the joints its records stored as paths.

#include "scene/next_joint_part.h"

#include <algorithm>

#include "foundation/mat4.h"
#include "geometry/polygon_mesh_data.h"
#include "scene/child_range.h"
#include "scene/disk_class.h"
#include "scene/light_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/sentinel_class.h"
#include "scene/sphere_class.h"
#include "scene/world_matrices.h"

namespace {

// A shape counts only when it is a part and also has a joint.
bool is_joint_part(const shape_class* shape)
{
    const part_class* part = as_part(shape);
    return part && part->has_joint();
}

// The joint part that points bound by distance n take: the root part when
// the walk from the line's parent runs out.
part_class* joint_at_distance(const line_class& line, int32_t n, shape_class* root)
{
    if (part_class* joint = joint_part_up_chain(line.parent(), n))
        return joint;
    return as_part(root);
}

}  // namespace

shape_class* next_joint_part(const shape_class* shape)
{
    // Earlier siblings are searched first for a flat-joint part, up to the sentinel that bounds
    // the sibling list, because a flat joint also moves the siblings after it. Only when none is
    // found is the parent next.
    for (shape_class* s = shape->previous_sibling(); s && s->kind() != shape_kind_sentinel;
         s = s->previous_sibling())
        if (is_joint_part(s) && as_part(s)->joint.flat_joint)
            return s;
    return shape->parent();
}

part_class* joint_part_up_chain(const shape_class* start, int32_t n, bool* met_any)
{
    const shape_class* found = start;
    // First climbs from start to the nearest joint part, which may be start itself.
    while (found && !is_joint_part(found))
        found = next_joint_part(found);
    // met_any tells whether any joint part was reached before the n further steps are taken.
    if (met_any)
        *met_any = found != nullptr;
    // Each step moves past the current joint part to the next one; n = 2 returns the third joint
    // part met, or null if the chain ends sooner.
    for (int32_t k = 0; k < n && found; ++k) {
        found = next_joint_part(found);
        while (found && !is_joint_part(found))
            found = next_joint_part(found);
    }
    return const_cast<part_class*>(as_part(found));
}

// A plain shape stores no joint paths, so there is nothing to resolve.
void shape_class::resolve_references(shape_class*) {}

void sphere_class::resolve_references(shape_class* root)
{
    skin_bindings.resolve_paths(figure, root);
}

void disk_class::resolve_references(shape_class* root)
{
    skin_bindings.resolve_paths(figure, root);
}

void light_class::resolve_references(shape_class* root)
{
    skin_bindings.resolve_paths(figure, root);
}

void polygon_mesh_class::resolve_references(shape_class* root)
{
    // Each vertex carries its own bindings, so each is resolved separately.
    for (mesh_vertex& vertex : mesh.vertices)
        vertex.skin_bindings.resolve_paths(figure, root);
}

void part_class::resolve_references(shape_class* root)
{
    // Only part_type 1 uses the skip_joint distances; every other part resolves its stored binding
    // paths.
    if (part_type != 1) {
        skin_bindings.resolve_paths(figure, root);
        return;
    }
    // Older files: a joint distance per control point index of the lines.
    if (skip_joint.count == 0)
        return;
    for (shape_class* child : children(this)) {
        if (child->kind() != shape_kind_line)
            continue;
        auto* line = static_cast<line_class*>(child);
        // Distances beyond the line's point count, and points beyond the distance list, are
        // ignored.
        const int32_t n = std::min(skip_joint.count, line->control_points.count());
        for (int32_t j = 0; j < n; ++j) {
            part_class* joint = joint_at_distance(*line, skip_joint.unchecked(j), root);
            if (!joint)
                continue;
            control_point_class& point = line->control_points[j];
            // The distance replaces any existing binding with a single full-weight binding to that
            // joint.
            point.skin_bindings.clear();
            point.skin_bindings.append(joint, 1.0f);
            // The point is transformed by the chain matrix between the line and its new joint.
            point.transform(parent_chain_matrix(line, joint, false, true));
        }
    }
    // The distances are cleared after use, so this conversion runs only once.
    skip_joint.clear();
}

void line_class::resolve_references(shape_class* root)
{
    // A sweep line binds as a whole rather than point by point.
    if (sweep) {
        skin_bindings.resolve_paths(figure, root);
        return;
    }
    bool bound = control_points.resolve_skin_references(figure, as_part(root));
    // The distance fallback applies only when no point resolved a stored binding.
    if (!bound && skip_joint > 0) {
        if (part_class* joint = joint_at_distance(*this, skip_joint, root)) {
            for (control_point_class& point : control_points) {
                point.skin_bindings.clear();
                point.skin_bindings.append(joint, 1.0f);
            }
            control_points.transform(parent_chain_matrix(this, joint, false, true));
            bound = true;
        }
        // The distance is reset whether or not a joint was found, so the fallback is never
        // retried.
        skip_joint = 0;
    }
    // The parent's display cache depends on bound points, so it is invalidated after any binding.
    if (bound && parent())
        parent()->invalidate_display_cache();
}
