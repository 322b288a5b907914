/*
 * Finds where a cutting line drawn in a pane first crosses a shape, and cuts the shape there.
 * cut_at_selection recurses from parts into their children and calls find_cut on each shape. It
 * then hands a line to cut_line or cut_surface_part, or splits a polygon mesh edge and records the
 * split for undo. find_cut projects the shape's world geometry into the pane through cut_search.
 * cut_search tests each projected piece (a flattened line segment or a mesh edge) against the
 * projected cutting line and keeps the crossing nearest the line's start. scissors_project maps
 * world points to side, top or front pane pixels, or through a matrix for the perspective pane.
 */
#include "scene/scissors.h"

#include <algorithm>

#include "foundation/errors.h"
#include "foundation/geometry.h"
#include "foundation/mat4.h"
#include "geometry/line_flattening.h"
#include "scene/camera_class.h"
#include "scene/child_range.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/line_cuts.h"
#include "scene/pane_transforms.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/skin_rest_pose_scope.h"
#include "scene/world_matrices.h"

namespace {

// Must match the level 6 that find_cut passes to flatten_line. Piece p is segment p / 64 at local
// step p % 64; for example, piece 130 lies in segment 2, starting 2/64 of the way along it.
constexpr int32_t pieces_per_segment = 64;  // subdivision level 6

// The world-to-device matrix of the perspective pane.
mat4 perspective_projection(const figure_class& figure)
{
    return figure.view_matrix().inverse() * figure.camera_view_matrix * figure.fitted_projection;
}

// Holds the best crossing found so far. best starts at 2, so the first crossing with a line
// parameter below 2 is always taken.
struct cut_search {
    const figure_class& figure;
    int32_t pane;
    mat4 projection;
    vec3 start, end;  // the cutting line, projected
    float best = 2.0f;
    // Stays -1 until a crossing is accepted; find_cut checks for that.
    int32_t best_piece = -1;
    float best_along_piece = 0.0f;

    cut_search(const figure_class& f, int32_t p, const vec3& s, const vec3& e) : figure(f), pane(p)
    {
        // Pane 3 is the perspective pane. Only there is a matrix built and a pixel scale set; the
        // other panes project straight to pixels and keep half sizes of 1.
        if (pane == 3) {
            projection = perspective_projection(figure);
            const rectangle& r = figure.panes.perspective_pixels;
            // Half the pane size in pixels, at least 1, so a collapsed pane does not squash every
            // point onto one spot. A 640 by 480 pane gives 320 and 240.
            half_width = std::max(1.0f, 0.5f * static_cast<float>(r.right - r.left));
            half_height = std::max(1.0f, 0.5f * static_cast<float>(r.bottom - r.top));
        }
        // Projected in the body because project reads the matrix and the half sizes, which are set
        // just above.
        start = project(s);
        end = project(e);
    }
    // Device coordinates in the perspective pane are taken to pixels: the
    // crossing test's tolerance is made for pixel-sized values.
    vec3 project(const vec3& p) const
    {
        if (pane != 3)
            return scissors_project(figure, pane, p, nullptr);
        const vec3 d = scissors_project(figure, pane, p, &projection);
        return vec3(d.x * half_width, d.y * half_height, 0.0f);
    }
    float half_width = 1.0f, half_height = 1.0f;
    // Ties keep the earlier piece.
    void test(int32_t piece, const vec3& a, const vec3& b)
    {
        float along_piece = 0.0f, along_line = 0.0f;
        // segment_crossing fills along_piece, the parameter on the piece a-b, and along_line, the
        // parameter on start-end. Only along_line ranks the crossings.
        if (segment_crossing(nullptr, a, b, start, end, along_piece, along_line) && along_line < best) {
            best = along_line;
            best_piece = piece;
            best_along_piece = along_piece;
        }
    }
};

bool is_polygon_mesh(const shape_class* shape)
{
    return shape->kind() == shape_kind_polygon_mesh;
}

}  // namespace

vec3 scissors_project(const figure_class& figure, int32_t pane, const vec3& point, const mat4* projection)
{
    float pixel[2];
    switch (pane) {
    case 0: world_to_side_pixel(figure, point, false, pixel); break;
    case 1: world_to_top_pixel(figure, point, false, pixel); break;
    case 2: world_to_front_pixel(figure, point, false, pixel); break;
    case 3: return projection ? project_point(point, *projection) : point;
    default: throw zolve_error(414, "scissors", 194);
    }
    return vec3(pixel[0], pixel[1], 0.0f);
}

bool find_cut(figure_class& figure, int32_t pane, const vec3& start, const vec3& end, shape_class* shape,
              int32_t& index, float& t)
{
    cut_search search(figure, pane, start, end);
    // Shape coordinates are taken to world space with the shape's view matrix before each
    // projection.
    const mat4 to_world = shape_view_matrix(shape);
    if (shape->is_line()) {
        const auto* line = static_cast<const line_class*>(shape);
        const control_point_list& points = line->control_points;
        // A line with fewer than two control points has no segment to cut.
        if (points.count() < 2)
            return false;
        polyline samples;
        // For a closed line of 3 points there are 3 × 64 = 192 pieces. If flattening gives 193
        // samples, the last one repeats the first and the loop covers all 192 pieces. With 192
        // samples the loop covers 191, and the closing test below adds piece 191.
        flatten_line(samples, line, points, true, points.closed(), 6);
        const int32_t n = samples.count;
        if (n < 2)
            return false;
        vec3 previous = search.project(transform_point(samples[0], to_world));
        // Kept to close the loop of a closed line.
        const vec3 first = previous;
        for (int32_t i = 1; i < n; ++i) {
            const vec3 next = search.project(transform_point(samples[i], to_world));
            search.test(i - 1, previous, next);
            previous = next;
        }
        // The closing piece, unless the flattening repeated the first sample.
        if (points.closed() && n - 1 < points.count() * pieces_per_segment)
            search.test(n - 1, previous, first);
        if (search.best_piece < 0)
            return false;
        // Turns the piece back into a segment and parameter. Piece 130 with best_along_piece 0.5
        // gives index 2 and t = (2 + 0.5) / 64 ≈ 0.039.
        index = search.best_piece / pieces_per_segment;
        t = (static_cast<float>(search.best_piece % pieces_per_segment) + search.best_along_piece) /
            static_cast<float>(pieces_per_segment);
        return true;
    }
    if (is_polygon_mesh(shape)) {
        auto* mesh = static_cast<polygon_mesh_class*>(shape);
        // The scope lasts until the mesh branch returns, so every edge is tested with the skin in
        // its rest pose.
        skin_rest_pose_scope rest(mesh, true, false);
        const polygon_mesh_data& data = mesh->mesh;
        for (int32_t i = 0; i < data.edges.count; ++i) {
            const mesh_edge& e = data.edges[i];
            // An edge with a vertex index outside the vertex array is skipped rather than read.
            if (e.vertex0 < 0 || e.vertex1 < 0 || e.vertex0 >= data.vertices.count ||
                e.vertex1 >= data.vertices.count)
                continue;
            search.test(i, search.project(transform_point(data.vertices[e.vertex0].position, to_world)),
                        search.project(transform_point(data.vertices[e.vertex1].position, to_world)));
        }
        if (search.best_piece < 0)
            return false;
        // For a mesh, index is the edge's position in the edge array and t is the crossing's
        // parameter along that edge.
        index = search.best_piece;
        t = search.best_along_piece;
        return true;
    }
    // Shapes that are neither lines nor polygon meshes never have a cut.
    return false;
}

bool cut_at_selection(shape_class* shape, int32_t pane, const vec3& start, const vec3& end)
{
    figure_class* figure = shape->figure;
    // A shape that belongs to no figure is never cut.
    if (figure == nullptr)
        return false;
    // A part tries its children in ring order and stops at the first that takes the cut, so at
    // most one shape is cut per call.
    if (part_class* part = as_part(shape)) {
        for (shape_class* child : children(part))
            if (cut_at_selection(child, pane, start, end))
                return true;
        return false;
    }
    int32_t index = 0;
    float t = 0.0f;
    if (!find_cut(*figure, pane, start, end, shape, index, t))
        return false;
    if (shape->is_line()) {
        auto* line = static_cast<line_class*>(shape);
        if (shape->is_in_surface_part())
            cut_surface_part(line, index, t);
        else
            cut_line(line, index, t);
        return true;
    }
    // A mesh edge is split only for t between 0 and 1. Otherwise nothing is split, but true is
    // still returned because a crossing was found.
    if (is_polygon_mesh(shape) && t >= 0.0f && t <= 1.0f) {
        auto* mesh = static_cast<polygon_mesh_class*>(shape);
        // Copied by value, so the vertex pair given to the undo record stays the same whatever the
        // split does to the edge array.
        const mesh_edge edge = mesh->mesh.edges[index];
        split_mesh_edge(mesh, edge.vertex0, edge.vertex1, t);
        // Recorded after the split, with the same vertices and parameter.
        figure->undo_manager.record_scissors_polygonmesh(mesh, edge.vertex0, edge.vertex1, t);
    }
    return true;
}
