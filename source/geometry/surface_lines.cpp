/*
 * Works on a row of control-point lines that span a surface. read_surface_line_stats fills
 * point_count and closed_along, and the other functions rely on both. build_control_net packs one
 * bicubic patch per pair of neighbouring lines and points into a mesh, and evaluate_control_net
 * reads a point back from such a net. tessellate_surface_lines samples each cell directly into a
 * node grid and can blend towards a second set of lines. In each direction that is closed, strips
 * and segments wrap back to the first line or point.
 */
#include "geometry/surface_lines.h"

#include "geometry/line_flattening.h"
#include "geometry/mesh_class.h"
#include "scene/control_point_list.h"

#include <algorithm>
#include <cmath>

namespace {

// A closed surface adds the strip from the last line back to the first: 4 lines give 4 strips when
// closed, 3 when open.
int32_t strip_count(const surface_lines& s)
{
    return s.closed_across ? s.line_count : s.line_count - 1;
}

int32_t segment_count(const surface_lines& s)
{
    return s.closed_along ? s.point_count : s.point_count - 1;
}

// A working copy of a point: geometry only, bindings stay with the line.
control_point_class prepared_point(const surface_line& line, int32_t index, bool straight, const mat4* matrix,
                                   const mat4* placement)
{
    const control_point_class& p = (*line.points)[index];
    control_point_class q = p.geometry_copy();
    if (straight)
        q.handle_kind = q.lateral_kind = handle_kind_none;
    // Skin-bound points are moved by their blend transform combined with skin_inverse, only when
    // skin_inverse is set, the list's extra word is 0 and the bindings reach outside; preview,
    // matrix and placement follow in that order.
    if (line.skin_inverse && line.points->extra_word() == 0 && p.skin_bindings.binds_outside())
        q.transform(p.skin_bindings.blend_transform(mat4()).product(*line.skin_inverse));
    if (line.preview)
        q.transform(*line.preview);
    if (matrix)
        q.transform(*matrix);
    if (placement)
        q.transform(*placement);
    return q;
}

}  // namespace

void read_surface_line_stats(surface_lines& surface)
{
    surface.point_count = 0;
    // closed_along starts true only if there is a line, and any open line clears it; point_count
    // takes the smallest count, so lines of 5, 4 and 6 points give 4.
    surface.closed_along = surface.line_count > 0;
    for (int32_t i = 0; i < surface.line_count; ++i) {
        const control_point_list& points = *surface.lines[i].points;
        surface.point_count = i == 0 ? points.count() : std::min(surface.point_count, points.count());
        if (!points.closed())
            surface.closed_along = false;
    }
}

void build_control_net(const surface_lines& s, mesh_class& mesh)
{
    if (s.line_count < 2 || s.point_count < 2)
        return;
    int32_t strips = strip_count(s), segments = segment_count(s), n = s.point_count;
    // Neighbouring patches share a boundary row or column, so each adds 3, plus 1 closing row or
    // column when open; 3 open lines of 4 open points give 2 strips, 3 segments and a 7 × 10 net.
    mesh.set_size(3 * strips + (s.closed_across ? 0 : 1), 3 * segments + (s.closed_along ? 0 : 1));
    mesh.closed_across = s.closed_across ? 1 : 0;
    mesh.closed_along = s.closed_along ? 1 : 0;
    mat4 identity;
    for (int32_t i = 0; i < strips; ++i) {
        const control_point_list& a = *s.lines[i].points;
        const control_point_list& b = *s.lines[(i + 1) % s.line_count].points;
        for (int32_t j = 1; j <= segments; ++j) {
            bezier_patch patch = cell_patch(a[j - 1], a[j % n], b[j - 1], b[j % n]);
            complete_patch(patch, false, identity);
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c)
                    mesh.at(3 * i + r, 3 * (j - 1) + c) = patch.at(r, c);
        }
    }
}

void tessellate_surface_lines(int32_t level, const surface_lines& source, const surface_lines* target,
                              float blend, const mat4* matrix, const mat4& frame, meshes_class& grid,
                              patch_scratch* scratch)
{
    // Source and target are worked over only the lines and points both have, and count as closed
    // only where both are closed.
    surface_lines s = source;
    if (target) {
        s.closed_along = source.closed_along && target->closed_along;
        s.closed_across = source.closed_across && target->closed_across;
        s.line_count = std::min(source.line_count, target->line_count);
        s.point_count = std::min(source.point_count, target->point_count);
    } else {
        // Without a target the blend is forced to -1, whatever was passed.
        blend = -1;
    }
    if (s.line_count < 2 || s.point_count < 2)
        return;
    int32_t n = intervals_for_level(level);
    int32_t strips = strip_count(s), segments = segment_count(s), count = s.point_count;
    // Unlike the control net, cells share no nodes: each gets its own n + 1 by n + 1 block, so
    // every shared edge is sampled twice.
    grid.set_size(strips * (n + 1), segments * (n + 1));
    // Cleared here and set again by the loop on every cell's first node, (0, 0) included.
    grid.node(0, 0).flags &= static_cast<uint8_t>(~node_starts_patch);
    grid.closed_across = s.closed_across ? 1 : 0;
    grid.closed_along = s.closed_along ? 1 : 0;
    grid.tessellated = 1;
    grid.subdivided = level > 0 ? 1 : 0;

    patch_scratch local;
    patch_scratch& work = scratch ? *scratch : local;
    bool straight = level == 0;
    const mat4* target_placement = target ? target->placement : nullptr;
    for (int32_t i = 0; i < strips; ++i) {
        const surface_line& a = source.lines[i];
        const surface_line& b = source.lines[(i + 1) % s.line_count];
        control_point_class points[4], targets[4];
        // Sliding window: the end points of one segment start the next.
        points[1] = prepared_point(a, 0, straight, matrix, source.placement);
        points[3] = prepared_point(b, 0, straight, matrix, source.placement);
        if (target) {
            targets[1] = prepared_point(target->lines[i], 0, straight, matrix, target_placement);
            targets[3] =
                prepared_point(target->lines[(i + 1) % s.line_count], 0, straight, matrix, target_placement);
        }
        for (int32_t j = 1; j <= segments; ++j) {
            // k is 0 on the last segment of a closed line, so that cell ends on the first point
            // again.
            int32_t k = j % count;
            points[0] = points[1];
            points[2] = points[3];
            points[1] = prepared_point(a, k, straight, matrix, source.placement);
            points[3] = prepared_point(b, k, straight, matrix, source.placement);
            if (target) {
                targets[0] = targets[1];
                targets[2] = targets[3];
                targets[1] = prepared_point(target->lines[i], k, straight, matrix, target_placement);
                targets[3] = prepared_point(target->lines[(i + 1) % s.line_count], k, straight, matrix,
                                            target_placement);
            }
            int32_t row = i * (n + 1), column = (j - 1) * (n + 1);
            tessellate_patch_cell(grid, row, column, n, points, target ? targets : nullptr, blend, frame,
                                  &work);
            meshes_element_class& first = grid.node(row, column);
            first.cell_header = make_cell_header(n + 1, n + 1);
            first.flags |= node_starts_patch;
        }
    }
}

vec3 evaluate_control_net(float u, float v, const mesh_class& mesh)
{
    // Every 3 rows or columns hold one patch, since the shared boundary drops out: an open net of
    // 7 rows has 2 patches.
    int32_t p = mesh.rows / 3, q = mesh.columns / 3;
    if (p == 0 || q == 0)
        return vec3(0, 0, 0);
    // locate splits t into a patch index and a local parameter: with 2 patches, t = 0.75 gives f =
    // 1.5, so patch 1 at 0.5, and t = 1 gives patch 1 at 1 instead of a third patch.
    auto locate = [](float t, int32_t patches, int32_t& index) {
        float f = static_cast<float>(patches) * t;
        float k = std::floor(f);
        index = static_cast<int32_t>(k);
        if (index >= patches) {
            index = patches - 1;
            return 1.0f;
        }
        if (index < 0) {  // below 0 would read outside the net
            index = 0;
            return 0.0f;
        }
        return f - k;
    };
    int32_t a, b;
    float lu = locate(u, p, a);
    float lv = locate(v, q, b);
    bezier_patch patch;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            patch.at(r, c) = mesh.at(3 * a + r, 3 * b + c);
    return evaluate_patch(lu, lv, patch);
}
