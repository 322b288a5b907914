/*
 * Gathers a surface part's child lines and feeds them to the surface_lines routines. part_lines
 * collects the line points with their drag previews and one shared skin inverse, and
 * switched_lines exchanges lines with points. The morph helpers walk parts with morph joints to
 * find neighbouring targets. tessellate_surface_part chooses a source and target pair from the
 * blend and carries both into the part's space with placement matrices. It transposes the target
 * where the layouts differ, tessellates, and transposes the grid for switched parts.
 * resample_surface_part evaluates the control net on a regular grid.
 */
#include "geometry/surface_part.h"

#include "foundation/mat4.h"
#include "geometry/mesh_class.h"
#include "geometry/meshes_class.h"
#include "geometry/surface_lines.h"
#include "scene/child_range.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/sentinel_class.h"
#include "scene/world_matrices.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The child lines of a surface part, with their statistics.
struct part_lines {
    std::vector<surface_line> lines;
    surface_lines surface;

    std::vector<mat4> previews;
    std::vector<bool> moved;
    // Every line points at this one matrix, so a caller can set it after construction and the
    // lines see the new value.
    mat4 skin_inverse;

    // The lines point into this object.
    part_lines(const part_lines&) = delete;
    part_lines& operator=(const part_lines&) = delete;

    // With drag_preview, the lines in the selection show the transform drag under way.
    explicit part_lines(const part_class* part, bool drag_preview = false)
    {
        const figure_class* figure = part->figure;
        bool dragging = drag_preview && figure && figure->drag_preview;
        for (shape_class* s : children(part)) {
            // Only line children count, so a line's index here need not be its child index.
            if (s->kind() != shape_kind_line)
                continue;
            lines.push_back({&static_cast<const line_class*>(s)->control_points, nullptr});
            bool moving = dragging && figure->selection.contains(s);
            mat4 view = moving ? shape_view_matrix(s) : mat4();
            // The drag matrix is wrapped between the shape's view matrix and its inverse; a line
            // not being dragged gets the identity here and no preview pointer below.
            previews.push_back(moving ? view.product(figure->drag_preview_matrix).product(view.inverse())
                                      : view);
            moved.push_back(moving);
        }
        // Pointers into previews are taken only after the loop, because push_back may move its
        // elements.
        for (size_t i = 0; i < lines.size(); ++i) {
            if (moved[i])
                lines[i].preview = &previews[i];
            lines[i].skin_inverse = &skin_inverse;
        }
        surface.lines = lines.data();
        surface.line_count = static_cast<int32_t>(lines.size());
        surface.closed_across = part->surface_closed != 0;
        read_surface_line_stats(surface);
    }
};

// The same surface with lines and points exchanged: line j holds point j of every
// line, the lateral handles becoming the handles along the new lines.
struct switched_lines {
    std::vector<control_point_list> lists;
    std::vector<surface_line> lines;
    surface_lines surface;

    switched_lines(const switched_lines&) = delete;
    switched_lines& operator=(const switched_lines&) = delete;
    // lists is sized once to the point count (0 if negative) and never grows, so the pointers to
    // its lists taken below stay valid.
    explicit switched_lines(const surface_lines& from)
        : lists(static_cast<size_t>(std::max(from.point_count, 0)))
    {
        for (int32_t j = 0; j < from.point_count; ++j) {
            for (int32_t i = 0; i < from.line_count; ++i) {
                const control_point_list& line = *from.lines[i].points;
                control_point_class p = line[j].geometry_copy();
                p.swap_pairs();
                // The bindings without the stored references, which stay with the scene.
                if (line.extra_word() == 0)
                    for (int32_t k = 0; k < line[j].skin_bindings.count(); ++k)
                        p.skin_bindings.append(line[j].skin_bindings.entry(k).joint(),
                                               line[j].skin_bindings.entry(k).weight);
                lists[j].append(p);
            }
            // Each new line is closed when the old surface was closed across; 3 lines of 5 points
            // become 5 lines of 3 points, and the closed flags are exchanged the same way.
            lists[j].set_closed(from.closed_across);
        }
        const mat4* skin_inverse = from.line_count > 0 ? from.lines[0].skin_inverse : nullptr;
        for (auto& list : lists)
            lines.push_back({&list, nullptr, skin_inverse});
        surface.lines = lines.data();
        surface.line_count = static_cast<int32_t>(lines.size());
        surface.closed_across = from.closed_along;
        surface.point_count = from.line_count;
        surface.closed_along = from.closed_across;
        surface.placement = from.placement;
    }
};

const part_class* morph_part_above(const shape_class* shape)
{
    // Walks up from the parent, skipping shapes that are not parts, to the nearest part of type 0
    // with a morph joint.
    for (const shape_class* s = shape ? shape->parent() : nullptr; s; s = s->parent()) {
        const part_class* part = as_part(s);
        if (!part)
            continue;
        if (part->part_type == 0 && part->joint.type == joint_morph)
            return part;
    }
    return nullptr;
}

}  // namespace

int32_t morph_target_count(const shape_class* shape)
{
    return child_count(morph_part_above(shape));
}

shape_class* next_morph_target(const shape_class* shape)
{
    if (!shape || !shape->parent())
        return nullptr;
    const part_class* parent_part = as_part(shape->parent());
    if (!parent_part)
        return nullptr;
    // Directly under a morph part the next target is the next sibling; deeper down it is the child
    // at the same index in the parent's next target, found by recursion.
    if (parent_part->part_type == 0 && parent_part->joint.type == joint_morph)
        return child_at(parent_part, child_index(shape) + 1);
    const part_class* next_parent = as_part(next_morph_target(parent_part));
    if (!next_parent)
        return nullptr;
    return child_at(next_parent, child_index(shape));
}

void surface_part_control_net(const part_class* part, mesh_class& mesh)
{
    part_lines lines(part);
    build_control_net(lines.surface, mesh);
}

namespace {

// The world matrix of the part's lines: it holds the part's own
// transformation (with its joint and binding), in which the points are given.
mat4 lines_world_matrix(const part_class* part)
{
    return parent_chain_matrix(part->child_ring_head(), part->parent(), true, true) * shape_world_matrix(part);
}

}  // namespace

void tessellate_surface_part(int32_t level, const part_class* part, const mat4* matrix, float blend,
                             meshes_class& grid, bool drag_preview)
{
    mat4 world = lines_world_matrix(part);
    mat4 world_inverse = world.inverse();
    mat4 matrix_inverse = matrix ? matrix->inverse() : mat4();
    // Skinned points go back through the output matrix's inverse when one is given, otherwise
    // through the inverse of the lines' world matrix.
    mat4 skin_inverse = matrix ? matrix_inverse : world_inverse;
    // Without an output matrix the full interior rule works in world space.
    mat4 frame = matrix ? mat4() : world;
    const part_class* source_part = part;

    const part_class* target_part = nullptr;
    float local_blend = -1;
    if (blend >= 0) {
        int32_t c = morph_target_count(part);
        if (c >= 2) {
            // The blend is split into c - 1 equal spans, one for each neighbouring pair of
            // targets, and the loop advances to the span holding it, never past the last pair;
            // with c = 3 and blend 0.75, step is 0.5, one advance gives start 0.5, and local_blend
            // = (0.75 - 0.5) × 2 = 0.5.
            float step = 1.0f / static_cast<float>(c - 1), start = 0;
            const shape_class* s = part;
            for (int32_t taken = 0; s && s->is_surface_part() && blend > start + step && taken < c - 2;
                 ++taken) {
                start += step;
                s = next_morph_target(s);
            }
            const shape_class* t = s && s->is_surface_part() ? next_morph_target(s) : nullptr;
            // If either end of the pair is missing or is not a surface part, local_blend stays -1
            // and the part is tessellated alone.
            if (t && t->is_surface_part()) {
                source_part = as_part(s);
                target_part = as_part(t);
                local_blend = std::clamp((blend - start) * static_cast<float>(c - 1), 0.0f, 1.0f);
            }
        }
    }

    if (!target_part) {
        part_lines source(part, drag_preview);
        source.skin_inverse = skin_inverse;
        tessellate_surface_lines(level, source.surface, nullptr, -1, matrix, frame, grid);
    } else {
        part_lines from(source_part, drag_preview);
        part_lines to(target_part, drag_preview);
        // A later target as the source: its skinned points go back into its own
        // space, which the placement carries on; else they would move by its offset.
        mat4 source_world = source_part == part ? world : lines_world_matrix(source_part);
        mat4 target_world = lines_world_matrix(target_part);
        from.skin_inverse = source_part == part ? skin_inverse : source_world.inverse();
        to.skin_inverse = target_world.inverse();
        // Source and target are carried into the part's space (and on into the output space).
        mat4 source_placement = source_world.product(world_inverse);
        mat4 target_placement = target_world.product(world_inverse);
        if (matrix) {
            // prepared_point applies the placement after the matrix, so each placement is wrapped
            // between matrix_inverse and the matrix to act in output space.
            source_placement = matrix_inverse.product(source_placement).product(*matrix);
            target_placement = matrix_inverse.product(target_placement).product(*matrix);
        }
        from.surface.placement = &source_placement;
        to.surface.placement = &target_placement;
        const surface_lines* target = &to.surface;
        std::unique_ptr<switched_lines> switched;
        // A target switched differently from the source is transposed first.
        if ((source_part->switched != 0) != (target_part->switched != 0)) {
            switched = std::make_unique<switched_lines>(to.surface);
            target = &switched->surface;
        }
        const surface_lines& a = from.surface;
        const surface_lines& b = *target;
        // When the target's layout is the source's with lines and points exchanged, and is not
        // already the same, it is transposed again: a source of 3 lines of 5 points and a target
        // of 5 lines of 3 give a target of 3 by 5.
        bool crosswise = a.line_count == b.point_count && b.line_count == a.point_count &&
                         a.closed_across == b.closed_along && a.closed_along == b.closed_across;
        bool straight = a.line_count == b.line_count && a.point_count == b.point_count &&
                        a.closed_across == b.closed_across && a.closed_along == b.closed_along;
        std::unique_ptr<switched_lines> turned;
        if (crosswise && !straight) {
            turned = std::make_unique<switched_lines>(b);
            target = &turned->surface;
        }
        tessellate_surface_lines(level, from.surface, target, local_blend, matrix, frame, grid);
    }
    // A switched source part has its grid transposed; a grid with no rows is left alone.
    if (grid.rows > 0 && source_part->switched)
        grid.transpose();
}

void resample_surface_part(const part_class* part, meshes_class& grid, int32_t count, int32_t n,
                           bool uniform_parameters)
{
    mesh_class net;
    surface_part_control_net(part, net);
    // An empty net or a count below 1 leaves grid untouched.
    if (net.empty() || count < 1 || n < 1)
        return;
    grid.options = grid_option_parameters;
    // count + 1 by n + 1 nodes sample u and v in even steps: count = 4 gives u = 0, 0.25, 0.5,
    // 0.75 and 1.
    grid.set_size(count + 1, n + 1);
    for (int32_t i = 0; i <= count; ++i)
        for (int32_t j = 0; j <= n; ++j)
            grid.node(i, j).position =
                evaluate_control_net(static_cast<float>(i) / static_cast<float>(count),
                                     static_cast<float>(j) / static_cast<float>(n), net);
    grid.compute_grid_parameters(uniform_parameters);
    if (part->switched)
        for (int32_t i = 0; i <= count; ++i)
            for (int32_t j = 0; j <= n; ++j) {
                vec2& p = grid.parameter(i, j);
                p = vec2(p.y, p.x);
            }
}
