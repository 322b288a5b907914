/*
 * Builds scene shapes from primitives and from other shapes. Mesh faces become closed lines.
 * Spheres, disks and swept lines become parts made of lines and surface parts, and a closed line
 * with four corners becomes the rows of a surface part. Surface parts are resampled into lines or
 * into a quad polygon mesh. Most builders make a unit or untransformed shape first and apply the
 * given matrices afterwards; children added with insert_first end up in reverse order. Curves use
 * handles at distance kappa, both along a line and laterally across a surface.
 */
#include "geometry/shape_conversions.h"

#include <vector>

#include "foundation/mat4.h"
#include "foundation/matrix_builders.h"
#include "geometry/mesh_class.h"
#include "geometry/meshes_class.h"
#include "geometry/polygon_mesh_data.h"
#include "geometry/surface_lines.h"
#include "geometry/surface_part.h"
#include "geometry/surface_part_line_builder.h"
#include "scene/child_range.h"
#include "scene/control_point_list.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/skin_rest_pose_scope.h"

namespace {

// A quarter turn in radians, π/2.
constexpr float quarter_turn = 1.5707963f;

// An anchor with linked in and out handles at the given absolute positions.
control_point_class handled_point(const vec3& at, const vec3& in, const vec3& out)
{
    control_point_class point(at);
    point.handle_kind = handle_kind_linked;
    point.in_handle_point = in;
    point.out_handle_point = out;
    return point;
}

// Inserting after a part's ring head makes the shape its first child.
void insert_first(part_class* part, shape_class* shape)
{
    part->insert_child(shape, 0);
}

void append_child(part_class* part, shape_class* shape)
{
    part->insert_child(shape, -1);
}

// A new line holding a copy of the points, with its closed flag set.
line_class* new_line(figure_class* figure, const control_point_list& points, bool closed)
{
    auto* line = new line_class(figure);
    line->control_points.copy_items(points);
    line->control_points.set_closed(closed);
    return line;
}

line_class* circle_line(figure_class* figure, const mat4& matrix)
{
    auto* line = new line_class(figure);
    append_unit_circle(line->control_points);
    line->apply_transform(matrix);
    return line;
}

// part_type 1 and a surface_closed flag taken from closed, as every surface part built here uses.
part_class* new_surface_part(figure_class* figure, bool closed)
{
    auto* part = new part_class(figure);
    part->part_type = 1;
    part->surface_closed = closed ? 1 : 0;
    return part;
}

}  // namespace

void append_unit_circle(control_point_list& points)
{
    const float k = kappa;
    // Four points going clockwise in the xy plane from the bottom, with handles kappa along the
    // tangent; each in handle leans toward the previous point of the ring, as the bottom point's
    // in handle (k, -1) leans toward the right point that closes it.
    points.append(handled_point(vec3(0, -1, 0), vec3(k, -1, 0), vec3(-k, -1, 0)));
    points.append(handled_point(vec3(-1, 0, 0), vec3(-1, -k, 0), vec3(-1, k, 0)));
    points.append(handled_point(vec3(0, 1, 0), vec3(-k, 1, 0), vec3(k, 1, 0)));
    points.append(handled_point(vec3(1, 0, 0), vec3(1, k, 0), vec3(1, -k, 0)));
    points.set_closed(true);
}

void set_revolve_lateral_handles(line_class& line)
{
    for (control_point_class& point : line.control_points) {
        const vec3 p = point.anchor_point;
        point.lateral_kind = handle_kind_linked;
        // The lateral handles lie on the circle round the z axis through the point: the tangent
        // (-y, x) scaled by kappa, so their length grows with the distance from the axis. For p =
        // (2,0,0) the in handle is (2, 2k, 0); a point on the axis gets both handles on itself.
        point.lateral_in_handle_point = vec3(p.x - kappa * p.y, p.y + kappa * p.x, p.z);
        point.lateral_out_handle_point = vec3(p.x + kappa * p.y, p.y - kappa * p.x, p.z);
    }
}

// ---- Polygon meshes, spheres and disks

shared_pointer_template<part_class> polygon_mesh_to_lines(figure_class* figure, const polygon_mesh_data& mesh)
{
    shared_pointer_template<part_class> part(new part_class(figure));
    for (const polygon_mesh_face& face : mesh.faces) {
        auto* line = new line_class(figure);
        insert_first(part.get(), line);
        line->control_points.set_closed(true);
        // Corners are taken in reverse order, which reverses each face's winding in the line.
        for (int32_t k = face.corner_count() - 1; k >= 0; --k)
            line->control_points.append(control_point_class::from_vertex(mesh.vertices[face.corner(k)]));
    }
    return part;
}

shared_pointer_template<part_class> sphere_to_surface_part(figure_class* figure, const mat4& sphere)
{
    shared_pointer_template<part_class> part(new_surface_part(figure, true));
    const float k = kappa;
    auto* line = new line_class(figure);
    // A half circle in the xy plane from pole to pole through (1,0,0). The poles' lateral handles
    // sit on their anchors, and the middle point's lateral handles run along z, across the turn
    // round y.
    control_point_class top = handled_point(vec3(0, 1, 0), vec3(-k, 1, 0), vec3(k, 1, 0));
    control_point_class middle = handled_point(vec3(1, 0, 0), vec3(1, k, 0), vec3(1, -k, 0));
    control_point_class bottom = handled_point(vec3(0, -1, 0), vec3(k, -1, 0), vec3(-k, -1, 0));
    top.lateral_kind = bottom.lateral_kind = middle.lateral_kind = handle_kind_linked;
    top.lateral_in_handle_point = top.lateral_out_handle_point = top.anchor_point;
    bottom.lateral_in_handle_point = bottom.lateral_out_handle_point = bottom.anchor_point;
    middle.lateral_in_handle_point = vec3(1, 0, k);
    middle.lateral_out_handle_point = vec3(1, 0, -k);
    for (const control_point_class* p : {&top, &middle, &bottom})
        line->control_points.append(*p);
    append_child(part.get(), line);
    const mat4 turn = rotation_matrix(vec3(0, 1, 0), quarter_turn);
    // Each copy is the previous one turned a further quarter round y, giving four meridians at 0,
    // 90, 180 and 270 degrees.
    for (int i = 0; i < 3; ++i) {
        auto* next = static_cast<line_class*>(line->clone());
        next->apply_transform(turn);
        append_child(part.get(), next);
        line = next;
    }
    // The sphere matrix comes last, once the unit sphere is complete.
    for (shape_class* child : children(part.get()))
        child->apply_transform(sphere);
    return part;
}

shared_pointer_template<line_class> disk_to_line(figure_class* figure, const mat4& disk)
{
    return shared_pointer_template<line_class>(circle_line(figure, disk));
}

shared_pointer_template<part_class> extruded_disk_to_part(figure_class* figure, const vec3& extrusion,
                                                          const mat4& disk)
{
    const mat4 moved = disk * translation_matrix(extrusion);
    shared_pointer_template<part_class> part(new part_class(figure));
    // Each insert_first goes before the others, so the children end up as side, bottom, top.
    insert_first(part.get(), circle_line(figure, moved));
    line_class* bottom = circle_line(figure, disk);
    // The bottom cap and the side are flipped; the top is not.
    bottom->flipped = 1;
    insert_first(part.get(), bottom);
    part_class* side = new_surface_part(figure, false);
    side->flipped = 1;
    insert_first(part.get(), side);
    // The side surface part holds the two rims, with the disk circle first.
    insert_first(side, circle_line(figure, moved));
    insert_first(side, circle_line(figure, disk));
    return part;
}

shared_pointer_template<part_class> revolved_disk_to_part(figure_class* figure, const mat4& first,
                                                          const mat4& second, const mat4& disk)
{
    // The unit circle is transformed point by point by disk, then revolved as a closed profile.
    control_point_list circle;
    append_unit_circle(circle);
    for (control_point_class& point : circle)
        point.transform(disk);
    return revolved_line_to_part(figure, first, second, circle, true);
}

// ---- Swept lines

shared_pointer_template<part_class> extruded_line_to_part(figure_class* figure, const vec3& extrusion,
                                                          const control_point_list& points, bool closed)
{
    const mat4 move = translation_matrix(extrusion);
    shared_pointer_template<part_class> part(new part_class(figure));
    line_class* top = new_line(figure, points, closed);
    top->apply_transform(move);
    insert_first(part.get(), top);
    line_class* bottom = new_line(figure, points, closed);
    bottom->flipped = 1;
    insert_first(part.get(), bottom);
    part_class* side = new_surface_part(figure, false);
    side->flipped = 1;
    insert_first(part.get(), side);
    // The side gets its own two copies of the profile, so the change below leaves the cap lines
    // untouched.
    line_class* side_top = new_line(figure, points, closed);
    side_top->apply_transform(move);
    line_class* side_bottom = new_line(figure, points, closed);
    // The side runs straight between the two: no lateral bulge.
    for (line_class* line : {side_top, side_bottom})
        for (control_point_class& point : line->control_points)
            point.lateral_kind = handle_kind_none;
    insert_first(side, side_top);
    insert_first(side, side_bottom);
    return part;
}

shared_pointer_template<part_class> revolved_line_to_part(figure_class* figure, const mat4& first,
                                                          const mat4& second, const control_point_list& points,
                                                          bool closed)
{
    shared_pointer_template<part_class> part(new_surface_part(figure, true));
    // Four copies of the profile at quarter turns round z. second is applied before the turn and
    // first after, and the lateral handles are set while the revolve axis is z, which
    // set_revolve_lateral_handles measures round.
    for (int i = 0; i < 4; ++i) {
        line_class* line = new_line(figure, points, closed);
        line->apply_transform(second);
        line->apply_transform(rotation_matrix(vec3(0, 0, 1), quarter_turn * static_cast<float>(i)));
        set_revolve_lateral_handles(*line);
        line->apply_transform(first);
        // Inserted first, so the copy for i = 3 ends first.
        insert_first(part.get(), line);
    }
    return part;
}

// ---- A closed line with four corners

namespace {

// rows x columns control points, indices wrapping.
class control_point_grid {
public:
    control_point_grid(int32_t rows, int32_t columns) : rows_(rows), columns_(columns), points_(size_t(rows) * columns) {}
    control_point_class& at(int32_t r, int32_t c)
    {
        // Indices wrap both ways: with 5 rows, r = -1 reads row 4 and r = 5 reads row 0.
        return points_[size_t(((r % rows_) + rows_) % rows_) * columns_ + ((c % columns_) + columns_) % columns_];
    }

private:
    int32_t rows_, columns_;
    std::vector<control_point_class> points_;
};

vec3 mirror(const vec3& position, const vec3& handle)
{
    // Reflects the handle through the position: position (1,0,0) and handle (1.5,0,0) give
    // (0.5,0,0).
    return position * 2.0f - handle;
}

// The handle vectors of a pair made relative; zero without handles.
void pair_vectors(const control_point_class& p, bool lateral, vec3& in, vec3& out)
{
    // Callers pass points whose handles are already relative, so the stored handles are vectors; a
    // pair without handles counts as zero and pulls a blend toward no handle.
    int32_t kind = lateral ? p.lateral_kind : p.handle_kind;
    if (!has_handles(kind)) {
        in = out = vec3(0, 0, 0);
        return;
    }
    in = lateral ? p.lateral_in_handle_point : p.in_handle_point;
    out = lateral ? p.lateral_out_handle_point : p.out_handle_point;
}

// Sets a pair of target to (1 - w) a + w b of the same pair (handles relative).
void blend_pair(control_point_class& target, const control_point_class& a, const control_point_class& b, float w,
                bool lateral)
{
    vec3 ai, ao, bi, bo;
    pair_vectors(a, lateral, ai, ao);
    pair_vectors(b, lateral, bi, bo);
    int32_t kind = combine_handle_kinds(lateral ? a.lateral_kind : a.handle_kind,
                                        lateral ? b.lateral_kind : b.handle_kind);
    // Linear in w: w = 0 copies a's pair and w = 1 copies b's.
    vec3 in = ai * (1 - w) + bi * w, out = ao * (1 - w) + bo * w;
    if (lateral) {
        target.lateral_kind = kind;
        target.lateral_in_handle_point = in;
        target.lateral_out_handle_point = out;
    } else {
        target.handle_kind = kind;
        target.in_handle_point = in;
        target.out_handle_point = out;
    }
}

// Step 5: a corner with handles along the line takes lateral handles from them.
enum class corner_place { first_first, first_last, last_last, last_first };

void shape_corner(control_point_class& p, corner_place place)
{
    if (!has_handles(p.handle_kind))
        return;
    // The corner keeps one line handle as a lateral handle and replaces it with the mirror of the
    // other, so the line pair lies along one side of the grid and the lateral pair along the
    // other, each pair straight through the anchor.
    p.handle_kind = handle_kind_linked;
    p.lateral_kind = handle_kind_linked;
    const vec3 at = p.anchor_point;
    switch (place) {
    case corner_place::first_first:
        p.lateral_in_handle_point = p.in_handle_point;
        p.lateral_out_handle_point = mirror(at, p.lateral_in_handle_point);
        p.in_handle_point = mirror(at, p.out_handle_point);
        break;
    case corner_place::first_last:
        p.lateral_in_handle_point = p.out_handle_point;
        p.lateral_out_handle_point = mirror(at, p.lateral_in_handle_point);
        p.out_handle_point = mirror(at, p.in_handle_point);
        break;
    case corner_place::last_last:
        p.lateral_out_handle_point = p.out_handle_point;
        p.lateral_in_handle_point = mirror(at, p.lateral_out_handle_point);
        p.out_handle_point = mirror(at, p.in_handle_point);
        break;
    case corner_place::last_first:
        p.lateral_out_handle_point = p.in_handle_point;
        p.lateral_in_handle_point = mirror(at, p.lateral_out_handle_point);
        p.in_handle_point = mirror(at, p.out_handle_point);
        break;
    }
}

}  // namespace

shared_pointer_template<part_class> closed_line_to_surface_part(figure_class* figure, conversion_query* query,
                                                                const control_point_list& points)
{
    const int32_t n = points.count();
    // Four corners are needed, so three or fewer points give nothing.
    if (n <= 3)
        return {};
    int32_t c[4] = {0, 1, 2, 3};
    // With exactly four points they are the corners; with more, the first four selected points
    // are, and fewer than four selected gives nothing.
    if (n > 4) {
        int32_t found = 0;
        for (int32_t i = 0; i < n && found < 4; ++i)
            if (points[i].selected)
                c[found++] = i;
        if (found < 4)
            return {};
    }
    // C counts the points from corner 0 to corner 1 inclusive, E those from corner 1 to corner 2;
    // opposite sides must have the same counts, the last side wrapping past the end. For n = 12
    // and corners 0, 3, 6, 9: C = E = 4 and 12 + 0 - 9 + 1 = 4.
    const int32_t C = c[1] - c[0] + 1, E = c[2] - c[1] + 1;
    if (c[3] - c[2] + 1 != C || n + c[0] - c[3] + 1 != E)
        return {};
    // A query only learns that the conversion is possible; nothing is built.
    if (query) {
        query->feasible = true;
        return {};
    }
    // Copies points by wrapped index, so c[0] - i reaches back past 0 to the end of the list.
    auto point = [&](int32_t i) { return points[((i % n) + n) % n].geometry_copy(); };

    // Step 4: the four sides into the grid's border.
    control_point_grid grid(E, C);
    // Row 0 runs from c[0] to c[1]; row E - 1 runs from c[3] down to c[2], so its in and out
    // handles are swapped for the reversed direction.
    for (int32_t i = 0; i < C; ++i) {
        grid.at(0, i) = point(c[0] + i);
        control_point_class last = point(c[3] - i);
        last.swap_in_out();
        grid.at(E - 1, i) = last;
    }
    // Column 0 takes the side before c[0] walked backwards, and column C - 1 takes the side after
    // c[1] walked forward with in and out swapped; both go through swap_pairs.
    for (int32_t i = 1; i < E - 1; ++i) {
        control_point_class left = point(c[0] - i);
        left.swap_pairs();
        grid.at(i, 0) = left;
        control_point_class right = point(c[1] + i);
        right.swap_in_out();
        right.swap_pairs();
        grid.at(i, C - 1) = right;
    }
    // Step 5: the corners.
    shape_corner(grid.at(0, 0), corner_place::first_first);
    shape_corner(grid.at(0, C - 1), corner_place::first_last);
    shape_corner(grid.at(E - 1, C - 1), corner_place::last_last);
    shape_corner(grid.at(E - 1, 0), corner_place::last_first);
    // Step 6: handles relative.
    for (int32_t r = 0; r < E; ++r)
        for (int32_t i = 0; i < C; ++i)
            if (r == 0 || r == E - 1 || i == 0 || i == C - 1)
                grid.at(r, i).make_handles_relative();
    // Step 7: the first and last rows take lateral handles across.
    for (int32_t r : {0, E - 1})
        for (int32_t i = 1; i < C - 1; ++i)
            blend_pair(grid.at(r, i), grid.at(r, 0), grid.at(r, C - 1), float(i) / float(C - 1), true);
    // Step 8: the first and last columns take row handles down.
    for (int32_t col : {0, C - 1})
        for (int32_t j = 1; j < E - 1; ++j)
            blend_pair(grid.at(j, col), grid.at(0, col), grid.at(E - 1, col), float(j) / float(E - 1), false);
    // Step 9: the inner points.
    for (int32_t j = 1; j < E - 1; ++j) {
        // s is the row's fraction down the columns and t the column's fraction along the rows:
        // with E = 4 and j = 1, s = 1/3.
        const float s = float(j) / float(E - 1);
        for (int32_t i = 1; i < C - 1; ++i) {
            const float t = float(i) / float(C - 1);
            control_point_class& p = grid.at(j, i);
            // The anchor is linear between the column's top and bottom; line handles blend down
            // the column by s and lateral handles across the row by t, from the border points
            // already blended in steps 7 and 8.
            p = control_point_class(grid.at(0, i).anchor_point * (1 - s) + grid.at(E - 1, i).anchor_point * s);
            blend_pair(p, grid.at(0, i), grid.at(E - 1, i), s, false);
            blend_pair(p, grid.at(j, 0), grid.at(j, C - 1), t, true);
        }
    }
    // Step 10: absolute again, one open line per row, the last row first.
    shared_pointer_template<part_class> part(new_surface_part(figure, false));
    for (int32_t r = 0; r < E; ++r) {
        auto* line = new line_class(figure);
        insert_first(part.get(), line);
        for (int32_t i = 0; i < C; ++i) {
            control_point_class p = grid.at(r, i);
            // Every grid point, inner ones included, holds relative handles by now, so each
            // converts back before going into its line.
            p.make_handles_absolute();
            line->control_points.append(p);
        }
    }
    return part;
}

// ---- Surface parts

shared_pointer_template<part_class> resample_surface_part_lines(part_class* part, int32_t a, int32_t b)
{
    skin_rest_pose_scope rest_pose(part, true, false);
    // At least one step each way, so the divisions by a and b below never divide by zero.
    a = a < 1 ? 1 : a;
    b = b < 1 ? 1 : b;
    bool lines_closed = true;
    // The lines count as closed only if every line child is closed.
    for (shape_class* child : children(part))
        if (child->is_line() && !static_cast<line_class*>(child)->control_points.closed())
            lines_closed = false;
    mesh_class net;
    surface_part_control_net(part, net);

    surface_part_line_builder builder;
    builder.begin(part->figure, part->surface_closed != 0, lines_closed);
    shared_pointer_template<part_class> result = builder.result();
    result->rename("@");
    result->transformation = part->transformation;
    result->switched = part->switched;
    // With an empty net the result keeps its name, transformation and switched flag but gets no
    // lines.
    if (net.empty())
        return result;
    // A closed direction takes a samples because parameter 1 meets parameter 0; an open one takes
    // a + 1 to reach the far end. For an open surface with a = 4, f / a runs 0, 0.25, 0.5, 0.75,
    // 1.
    const int32_t rows = part->surface_closed ? a : a + 1;
    const int32_t columns = lines_closed ? b : b + 1;
    for (int32_t f = 0; f < rows; ++f) {
        builder.new_line();
        for (int32_t i = 0; i < columns; ++i)
            builder.add_point(evaluate_control_net(float(f) / float(a), float(i) / float(b), net));
    }
    return result;
}

shared_pointer_template<polygon_mesh_class> surface_part_to_polygon_mesh(part_class* part, int32_t a, int32_t b,
                                                                         bool switched)
{
    skin_rest_pose_scope rest_pose(part, true, false);
    shared_pointer_template<meshes_class> grid(new meshes_class);
    resample_surface_part(part, *grid, a, b, false);
    shared_pointer_template<polygon_mesh_class> shape(new polygon_mesh_class(part->figure));
    polygon_mesh_data& mesh = shape->mesh;
    const int32_t rows = grid->rows, columns = grid->columns;
    // One mesh vertex per grid node, row by row.
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < columns; ++c)
            mesh.add_vertex(mesh_vertex(grid->node(r, c).position, 1.0f));
    for (int32_t r = 0; r + 1 < rows; ++r)
        for (int32_t c = 0; c + 1 < columns; ++c) {
            // Each cell's quad runs (r,c), (r,c+1), (r+1,c+1), (r+1,c); switched reads the corners
            // backwards, reversing the winding.
            int32_t corners[4][2] = {{r, c}, {r, c + 1}, {r + 1, c + 1}, {r + 1, c}};
            polygon_mesh_face face;
            for (int32_t k = 0; k < 4; ++k) {
                const int32_t* at = corners[switched ? 3 - k : k];
                face.vertex_number.push_back(grid->index(at[0], at[1]));
                // Texture coordinates, one per corner, come from the grid's parameters when it has
                // them.
                if (grid->has_parameters())
                    face.uv.push_back(grid->parameter(at[0], at[1]));
            }
            mesh.add_face(face);
        }
    // Grid nodes at the same position become one vertex, and faces left with fewer than three
    // corners go; edges are rebuilt afterwards from the renumbered faces.
    mesh.merge_coincident_vertices();
    mesh.rebuild_edges();
    // The mesh is built from the part's rest pose and takes the part's transformation last.
    shape->apply_transform(part->transformation);
    return shape;
}
