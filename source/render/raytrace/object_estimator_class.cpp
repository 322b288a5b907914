/*
 * Estimates how many render elements a shape tree will make, walking it with a traverser. The walk
 * calls enter for each shape, which adds visit's estimate for that shape to total and tells the
 * walk whether to go into the shape's children. visit scales every count by b = 2^level and hands
 * each shape kind to a helper below. estimate_render_elements builds one estimator, sets its start
 * shape, runs it and answers total.
 */
#include "render/raytrace/object_estimator_class.h"

#include <algorithm>
#include <cmath>

#include "foundation/errors.h"
#include "foundation/math_constants.h"
#include "geometry/line_flattening.h"
#include "render/revolve_step.h"
#include "scene/disk_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/shape_modification_class.h"

namespace {

// Sweep codes as a shape's sweep record holds them; a shape with no sweep counts as no_sweep.
constexpr int32_t no_sweep = 0, extruded = 1, revolved = 2;

int32_t sweep_kind(const shape_class* shape)
{
    const int32_t kind = shape->sweep ? shape->sweep->kind : no_sweep;
    // Any other code throws rather than falling to a default count.
    if (kind != no_sweep && kind != extruded && kind != revolved)
        throw zolve_error(414, "source/SHAPE", __LINE__);
    return kind;
}

// 2*b*b elements for each cell of an across-by-along grid; e.g. b 2, 5 lines with the surface open
// (across 4) and smallest 3 with every line closed (along 3): 2*2*2*4*3 = 96.
int64_t curved_surface_estimate(const part_class* part, int64_t b)
{
    bool all_closed = true;
    int32_t lines = 0, smallest = 0;
    part->surface_line_stats(all_closed, lines, &smallest, nullptr);
    // An empty surface would give a negative count.
    const int64_t across = std::max<int64_t>(part->surface_closed ? lines : lines - 1, 0);
    // Along works like across: one fewer than smallest unless every line is closed.
    const int64_t along = std::max<int64_t>(all_closed ? smallest : smallest - 1, 0);
    return 2 * b * b * across * along;
}

int64_t line_estimate(const line_class* line, int32_t points_per_segment, int64_t revolve_steps)
{
    const part_class* parent = as_part(line->parent());
    // A line of a part joined along a path adds nothing of its own.
    if (parent != nullptr && parent->joint.type == joint_along_path)
        return 0;
    const bool closed = line->is_closed();
    // With points_per_segment b, a closed line of 10 flattened points gives 14 extruded, 64
    // revolved in 6 steps, and 2 unswept.
    const int64_t points = flattened_point_count(true, line->control_points, points_per_segment, closed);
    const int64_t edges = std::max<int64_t>(points - 1, 0);
    switch (sweep_kind(line)) {
    case extruded: return closed ? points + 4 : edges;
    case revolved: return closed ? points * revolve_steps + 4 : edges * revolve_steps;
    default: return closed ? 2 : 0;
    }
}

int64_t disk_estimate(const disk_class* disk, int64_t b)
{
    const bool closed = disk->is_closed();
    switch (sweep_kind(disk)) {
    case extruded: return closed ? 5 : 1;
    case revolved: {
        // The revolve step count is rounded here and squared, plus 2.
        const int64_t f = std::lround(pi_float / revolve_step * static_cast<float>(b));
        return f * f + 2;
    }
    default: return closed ? 1 : 0;
    }
}

int64_t polygon_mesh_estimate(const polygon_mesh_class* mesh, int32_t level, int64_t b)
{
    const polygon_mesh_data& data = mesh->mesh;
    if (data.nurbs.is_nurbs) {
        const nurbs_domain domain = data.nurbs.domain();
        // 2*(2b)^2 for each span; e.g. b 2 and 3 by 2 spans: 2*4*4*6 = 192.
        return 2 * (2 * b) * (2 * b) * domain.u_spans * domain.v_spans;
    }
    int64_t faces = data.faces.count;
    if (data.round > 0.0002f)
        faces <<= 2 * level;
    return faces;
}

}  // namespace

object_estimator_class::object_estimator_class(figure_class* figure) : traverser_class(figure)
{
    // Transformation matrices are switched off, since only counts are needed.
    apply_transformations = 0;  // counts need no matrices
}

int32_t object_estimator_class::enter()
{
    bool descend = true;
    total += visit(current_shape, descend);
    return descend ? go_on : skip_children;
}

int64_t object_estimator_class::visit(const shape_class* shape, bool& descend)
{
    descend = true;
    // A negative level counts as 0, so b is at least 1.
    const int32_t l = std::max(level(), 0);
    const int64_t b = int64_t(1) << l;
    // Bit 0 of render_flags set means the shape is not rendered and counts 0.
    const bool rendered = (shape->render_flags & 1) == 0;
    switch (shape->kind()) {
    case shape_kind_part: {
        const part_class* part = as_part(shape);
        if (!part->is_surface_part())
            return 0;
        // A surface part's estimate covers its children, so the walk skips them; any other part
        // counts 0 and the walk still visits its children.
        descend = false;
        return rendered ? curved_surface_estimate(part, b) : 0;
    }
    case shape_kind_line: {
        if (!rendered)
            return 0;
        // The step count is truncated here, while disk_estimate rounds it.
        const int64_t revolve_steps = static_cast<int64_t>(pi_float / revolve_step * static_cast<float>(b));
        return line_estimate(static_cast<const line_class*>(shape), static_cast<int32_t>(b), revolve_steps);
    }
    case shape_kind_light:
    case shape_kind_master_surface: return 0;
    case shape_kind_sphere: return rendered ? 1 : 0;
    case shape_kind_disk: return rendered ? disk_estimate(static_cast<const disk_class*>(shape), b) : 0;
    case shape_kind_polygon_mesh:
        return rendered ? polygon_mesh_estimate(static_cast<const polygon_mesh_class*>(shape), l, b) : 0;
    default: throw zolve_error(414, "source/SHAPE", __LINE__);
    }
}

int64_t estimate_render_elements(figure_class* figure, shape_class* start)
{
    object_estimator_class estimator(figure);
    estimator.start_shape = start;
    estimator.run();
    return estimator.total;
}
