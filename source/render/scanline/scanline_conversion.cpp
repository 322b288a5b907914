// The conversion of the scan-line converter: faces, grids, flat polygons and
// spheres become clipped screen polygons in the row buckets.

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "foundation/geometry.h"
#include "foundation/restorer_template.h"
#include "foundation/shared_pointer_template.h"
#include "geometry/meshes_class.h"
#include "geometry/sphere_mesh.h"
#include "render/area_light_emission.h"
#include "render/renderer_class.h"
#include "render/scanline/scanline_converter_class.h"
#include "render/shading/flat_preview_color.h"
#include "scene/bump_mapping_info_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/shape_class.h"
#include "scene/shape_geometry_helpers.h"
#include "scene/shape_kind.h"
#include "scene/texture_class.h"

namespace {

bool is_finite(const vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Only the upper-left 3x3 block, the linear part, enters; a negative result means the
// transformation mirrors, which update_normal_matrix keeps in mirrored_.
float determinant3(const mat4& m)
{
    return m.m[0][0] * (m.m[1][1] * m.m[2][2] - m.m[1][2] * m.m[2][1]) -
           m.m[0][1] * (m.m[1][0] * m.m[2][2] - m.m[1][2] * m.m[2][0]) +
           m.m[0][2] * (m.m[1][0] * m.m[2][1] - m.m[1][1] * m.m[2][0]);
}

}  // namespace

// ---- The steps every polygon goes through

void scanline_converter_class::update_normal_matrix()
{
    // The inverse and mirror flag are cached for the last second_transformation seen; the bytewise
    // compare reuses them only for a bit-identical matrix, and any other matrix recomputes.
    if (std::memcmp(&normal_matrix_for_, &second_transformation, sizeof(mat4)) == 0)
        return;
    normal_matrix_for_ = second_transformation;
    normal_matrix_of_ = second_transformation.inverse();
    mirrored_ = determinant3(second_transformation) < 0.0f;
}

bool scanline_converter_class::carry_plane(const double object_plane[4])
{
    update_normal_matrix();
    // A plane goes by the inverse of the point transformation, as a column.
    const mat4& inverse = normal_matrix_of_;
    double carried[4];
    for (int i = 0; i < 4; ++i)
        carried[i] = inverse.m[i][0] * object_plane[0] + inverse.m[i][1] * object_plane[1] +
                     inverse.m[i][2] * object_plane[2] + inverse.m[i][3] * object_plane[3];
    if (setting->single_sided_face && mirrored_)
        for (double& c : carried)
            c = -c;
    // Only the normal part is measured, so dividing all four components gives a unit normal and
    // plane[3] as a signed distance: (0, 0, 2, 4) becomes (0, 0, 1, 2). A zero or non-finite
    // length, from a degenerate plane or a non-finite inverse, rejects the face.
    const double length = std::sqrt(carried[0] * carried[0] + carried[1] * carried[1] + carried[2] * carried[2]);
    if (!(length > 0.0) || !std::isfinite(length))
        return false;
    for (int i = 0; i < 4; ++i)
        plane[i] = carried[i] / length;
    return std::isfinite(plane[3]);
}

vec3 scanline_converter_class::carry_normal(const vec3& n)
{
    update_normal_matrix();
    const mat4& inverse = normal_matrix_of_;
    // Only the 3x3 part of the inverse enters, the same row-by-column product as carry_plane
    // without the distance term, so a carried normal stays perpendicular to the carried surface;
    // the result is then made unit.
    const vec3 carried(inverse.m[0][0] * n.x + inverse.m[0][1] * n.y + inverse.m[0][2] * n.z,
                       inverse.m[1][0] * n.x + inverse.m[1][1] * n.y + inverse.m[1][2] * n.z,
                       inverse.m[2][0] * n.x + inverse.m[2][1] * n.y + inverse.m[2][2] * n.z);
    return carried.normalized();
}

bool scanline_converter_class::face_eye_or_colour(clip_ring* normals)
{
    const double* eye = renderer->eye;
    // The plane evaluated at the renderer's eye as a homogeneous point; its sign tells which side
    // of the face the eye is on.
    const double at_eye = plane[0] * eye[0] + plane[1] * eye[1] + plane[2] * eye[2] + plane[3] * eye[3];
    // Smooth polygons are never culled here: the plane, and each vertex normal with it, is turned
    // so the eye lies on the positive side, keeping the interpolated normals on the plane's side.
    if (smooth) {
        if (at_eye < 0.0) {
            for (double& c : plane)
                c = -c;
            if (normals)
                for (clip_vertex& v : *normals)
                    v.normal = -v.normal;
        }
        return true;
    }
    if (setting->single_sided_face) {
        const bool one = flip, other = flip_parity != 0;
        // Culling depends on whether flip and flip_parity agree: when they do, a face with the eye
        // on its negative side is dropped; when they differ, one with the eye on its positive
        // side. Example: flip false, parity 0, at_eye -0.3 drops the face; an eye exactly on the
        // plane keeps it.
        if ((one == other && at_eye < 0.0) || (one != other && at_eye > 0.0))
            return false;
    }
    if (at_eye < 0.0)
        for (double& c : plane)
            c = -c;
    flat_color = flat_preview_color(current_shape, vec3(float(plane[0]), float(plane[1]), float(plane[2])));
    return true;
}

clip_vertex scanline_converter_class::clip_point(const vec3& p) const
{
    const auto& m = to_world.m;
    clip_vertex v;
    v.x = double(p.x) * m[0][0] + double(p.y) * m[1][0] + double(p.z) * m[2][0] + m[3][0];
    v.y = double(p.x) * m[0][1] + double(p.y) * m[1][1] + double(p.z) * m[2][1] + m[3][1];
    v.z = double(p.x) * m[0][2] + double(p.y) * m[1][2] + double(p.z) * m[2][2] + m[3][2];
    v.w = double(p.x) * m[0][3] + double(p.y) * m[1][3] + double(p.z) * m[2][3] + m[3][3];
    return v;
}

bool scanline_converter_class::project_ring(clip_ring& ring, bool with_normals, bool first)
{
    clip_ring_to_view(ring, clip_scratch_, with_normals);
    if (ring.count < 3)
        return !first;  // a hole clipped away leaves the outline
    const auto& m = viewport.m;
    scanline_ring screen;
    for (const clip_vertex& c : ring) {
        // Without a near plane, a vertex at the eye (w = 0) passes the side
        // planes: its divide would give rows far outside the buckets.
        if (!(c.w > 0.0))
            return false;
        scanline_vertex v;
        const double x = c.x / c.w, y = c.y / c.w;
        // Only the viewport's scale and offset terms are applied; depth stays as the divided z / w
        // with no viewport term.
        v.x = x * m[0][0] + m[3][0];
        v.y = y * m[1][1] + m[3][1];
        v.depth = c.z / c.w;
        v.normal = c.normal;
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.depth))
            return false;
        screen.push_back(v);
    }
    // screen_rings gathers one polygon's rings, outline first and then any holes, until
    // add_screen_polygon moves them into the new polygon.
    screen_rings.push_back(std::move(screen));
    return true;
}

void scanline_converter_class::add_screen_polygon(bool smooth_polygon, mapping_info_class* mapping)
{
    int32_t first_row = INT32_MAX, last_row = INT32_MIN;
    for (const scanline_ring& ring : screen_rings)
        for (const scanline_vertex& v : ring) {
            first_row = std::min(first_row, scanline_first_row(v.y));
            last_row = std::max(last_row, scanline_last_row(v.y));
        }
    // Rows stay within the region's buckets whatever the vertices gave.
    first_row = std::clamp(first_row, top, bottom + 1);
    // first_row may reach bottom + 1 and last_row top - 1, so a polygon wholly below the region
    // comes out with first after last. With top 0 and bottom 99, rows 120 to 130 give first 100
    // and last 99; index 100 is the extra list that reset(height + 1) provides.
    last_row = std::clamp(last_row, top - 1, bottom);

    const bool light = is_visible_area_light(current_shape);
    const rgb emitted = light ? area_light_emitted_color(current_shape, outline_area) : rgb_black;
    // Only visible area lights have an emission; a non-finite one drops the polygon, and
    // screen_rings is cleared so the next polygon does not inherit these rings.
    if (!is_finite(emitted)) {
        screen_rings.clear();
        return;  // a light of no area
    }

    screen_polygon& p = buckets.new_polygon();
    p.rings = std::move(screen_rings);
    screen_rings.clear();
    p.first_row = first_row;
    p.last_row = last_row;
    // State 0 makes this polygon the head of a new solid group and moves to 1; in state 1 later
    // polygons share that head, or head themselves if none is set; any other state gives each
    // polygon its own head. group_head points into the buckets' pool, which keeps it valid through
    // the sweep.
    switch (solid_group_state) {
    case 0:
        group_head = &p;
        solid_group_state = 1;
        p.head = &p;
        break;
    case 1: p.head = group_head ? group_head : &p; break;
    default: p.head = &p; break;
    }
    p.smooth = smooth_polygon;
    p.flipped = flip != (flip_parity != 0);
    p.shape = current_shape;
    p.flat_color = flat_color;
    for (int i = 0; i < 4; ++i)
        p.plane[i] = plane[i];
    p.mapping = mapping;
    p.light = light;
    p.emitted = emitted;
    p.radiosity_face = radiosity_face_;
    buckets.append(first_row - top, &p);
    first_row_seen = std::min(first_row_seen, first_row);
    last_row_seen = std::max(last_row_seen, last_row);
}

int32_t scanline_converter_class::next_radiosity_face()
{
    // A shape with an empty list never advances the counter. Otherwise it advances on every call,
    // even without radiosity or past the list's end, and after_convert throws when, with radiosity
    // on, the final count differs from the list's size.
    const list_template<int32_t>& faces = current_shape->stored_values;
    if (faces.size() == 0)
        return -1;
    const int32_t at = shape_counter++;
    if (!setting->radiosity || at >= faces.size())
        return -1;
    return faces[at];
}

mapping_info_class* scanline_converter_class::make_mapping(const vec3* corners, int32_t count, const vec2* uv)
{
    // Only a surface with a layer mapped by the parameters reads the record.
    if (count < 3 || count > 4 || !(mesh_flags & 1))
        return nullptr;
    const bool bump = (mesh_flags & 2) != 0;
    mapping_info_class* mapping = buckets.new_mapping(bump);
    mapping->corner_count = count;
    for (int32_t i = 0; i < count; ++i) {
        mapping->corners[i] = corners[i];
        mapping->parameters[i][0] = uv[i].x;
        mapping->parameters[i][1] = uv[i].y;
        // Each edge runs to the next corner, wrapping: with four corners the last length is from
        // corner 3 back to corner 0.
        mapping->edge_lengths[i] = vec3_distance(corners[i], corners[(i + 1) % count]);
    }
    if (bump && count == 4)
        static_cast<bump_mapping_info_class*>(mapping)->set_edge_tangents();
    return mapping;
}

void scanline_converter_class::add_face(const vec3* points, int32_t count, const vec3* normals, bool smooth_normals,
                                        const vec2* uv, const double* object_plane)
{
    tick();
    if (count < 3)
        return;
    // Every face takes its entry, shown or not: the solution lists them all.
    radiosity_face_ = next_radiosity_face();
    shadow_map_set& maps = renderer->context.shadow_maps;
    // Shadow maps are recorded only in the pixel run; the doubled run neither begins nor builds a
    // recording in convert_shapes.
    if (!doubled && maps.is_enabled())
        maps.record_polygon(count, points);
    surface = surface_or_default(current_shape);

    double own_plane[4];
    // A missing plane, or one with a zero normal, is replaced by the one polygon_plane finds from
    // the corners; a face where that fails is dropped.
    if (!object_plane || (object_plane[0] == 0.0 && object_plane[1] == 0.0 && object_plane[2] == 0.0)) {
        if (!polygon_plane(count, points, own_plane))
            return;
        object_plane = own_plane;
    }
    if (!carry_plane(object_plane))
        return;

    const bool smooth_polygon = smooth && smooth_normals && normals;
    clip_ring& ring = clip_ring_;
    empty_clip_ring(ring);
    for (int32_t i = 0; i < count; ++i) {
        clip_vertex v = clip_point(points[i]);
        if (smooth_polygon)
            v.normal = carry_normal(normals[i]);
        ring.push_back(v);
    }
    // Called once the ring is built so that, for a smooth face, turning the plane to the eye turns
    // the ring's normals too.
    if (!face_eye_or_colour(smooth_polygon ? &ring : nullptr))
        return;

    mapping_info_class* mapping = nullptr;
    // The mapping record holds scene-space corners (second_transformation, not the clip matrix),
    // and only triangles and quads fit the four-slot array.
    if (smooth && uv && count <= 4) {
        vec3 scene[4];
        for (int32_t i = 0; i < count; ++i)
            scene[i] = transform_point(points[i], second_transformation);
        mapping = make_mapping(scene, count, uv);
    }
    screen_rings.clear();
    if (!project_ring(ring, smooth_polygon, true)) {
        screen_rings.clear();
        return;
    }
    add_screen_polygon(smooth_polygon, mapping);
}

// ---- The overrides that convert

void scanline_converter_class::polygon(const polyline_list& outlines, const polyline* mapping_quad)
{
    tick();
    if (outlines.empty() || current_shape->is_in_surface_part())
        return;
    radiosity_face_ = next_radiosity_face();
    const polyline& outline = outlines[0];
    double outer[4];
    if (outline.count < 3 || !polygon_plane(outline.count, outline.data(), outer))
        return;
    shadow_map_set& maps = renderer->context.shadow_maps;
    if (!doubled && maps.is_enabled())
        maps.record_polygon(outline.count, outline.data());
    surface = surface_or_default(current_shape);
    // The outline's plane is negated before carrying, as grid cells are in add_grid_face.
    for (double& c : outer)
        c = -c;
    if (!carry_plane(outer) || !face_eye_or_colour(nullptr))
        return;

    mapping_info_class* mapping = nullptr;
    // A line's own outline is its quad only when it has four corners: any
    // other would map by an arbitrary four of its points.
    if (smooth && mapping_quad && mapping_quad->count == 4) {
        static const vec2 quad_uv[4] = {vec2(1, 0), vec2(1, 1), vec2(0, 1), vec2(0, 0)};
        vec3 scene[4];
        for (int32_t i = 0; i < 4; ++i)
            scene[i] = transform_point(mapping_quad->data()[i], second_transformation);
        mapping = make_mapping(scene, 4, quad_uv);
    }

    screen_rings.clear();
    for (int32_t k = 0; k < outlines.size(); ++k) {
        const polyline& line = outlines[k];
        // A hole turning the same way as the outline is reversed.
        bool reversed = false;
        double hole[4];
        if (k > 0 && polygon_plane(line.count, line.data(), hole))
            reversed = hole[0] * -outer[0] + hole[1] * -outer[1] + hole[2] * -outer[2] > 0.0;
        clip_ring& ring = clip_ring_;
        empty_clip_ring(ring);
        for (int32_t i = 0; i < line.count; ++i) {
            // A reversed hole is read from its last point back, so its winding opposes the
            // outline's; its fixed normal is not interpolated at crossings, as the ring is clipped
            // with normals off.
            clip_vertex v = clip_point(line.data()[reversed ? line.count - 1 - i : i]);
            v.normal = vec3(0, 1, 0);
            ring.push_back(v);
        }
        // Only the outline (k == 0) vanishing in clipping drops the polygon; a clipped-away hole
        // is skipped, but a vertex that cannot be divided drops every ring.
        if (!project_ring(ring, false, k == 0)) {
            screen_rings.clear();
            return;
        }
    }
    add_screen_polygon(false, mapping);
}

void scanline_converter_class::add_grid_face(const vec3* points, int32_t count, const vec3* normals, bool smooth_patch,
                                             const vec2* uv)
{
    // A grid's cells turn against its normals (the ray tracer's facets
    // negate their Newell planes alike).
    double cell_plane[4];
    if (!polygon_plane(count, points, cell_plane)) {
        tick();
        next_radiosity_face();  // a cell of no area still has its entry
        return;
    }
    for (double& c : cell_plane)
        c = -c;
    add_face(points, count, normals, smooth_patch, uv, cell_plane);
}

void scanline_converter_class::meshes(meshes_class& grid)
{
    tick();
    shadow_map_set& maps = renderer->context.shadow_maps;
    if (!doubled && maps.is_enabled())
        maps.record_meshes(grid);
    // Cells are split into two triangles only for a tessellated grid with radiosity on; otherwise
    // each cell goes as one quad.
    const bool triangles = grid.tessellated != 0 && setting->radiosity;
    const bool parameters = grid.has_parameters();
    for (int32_t r = 0; r < grid.rows; ++r)
        for (int32_t c = 0; c < grid.columns; ++c) {
            const meshes_element_class& start = grid.node(r, c);
            // A node's cell header gives u rows and v columns of nodes from it, so (u - 1) x (v -
            // 1) cells: u = 3, v = 3 gives four, and a header of 1 or less gives none.
            const int32_t u = cell_header_rows(start.cell_header), v = cell_header_columns(start.cell_header);
            const bool smooth_patch = (start.flags & node_starts_patch) != 0;
            for (int32_t k = 0; k + 1 < u; ++k)
                for (int32_t l = 0; l + 1 < v; ++l) {
                    // The corners go around the cell: (r, c), (r, c + 1), (r + 1, c + 1), (r + 1,
                    // c), with k and l added.
                    const int32_t rows[4] = {r + k, r + k, r + k + 1, r + k + 1};
                    const int32_t columns[4] = {c + l, c + l + 1, c + l + 1, c + l};
                    vec3 points[4], normals[4];
                    vec2 uv[4];
                    for (int32_t i = 0; i < 4; ++i) {
                        const meshes_element_class& node = grid.node(rows[i], columns[i]);
                        points[i] = node.position;
                        normals[i] = smooth_patch ? node.normal : vec3(0, 0, 0);
                        if (parameters)
                            uv[i] = grid.parameter(rows[i], columns[i]);
                    }
                    // A grid without parameters gives none (not zeros).
                    const vec2* cell_uv = parameters ? uv : nullptr;
                    if (!triangles) {
                        add_grid_face(points, 4, normals, smooth_patch, cell_uv);
                        continue;
                    }
                    // (i, j), (i, j + 1), (i + 1, j + 1) and (i + 1, j + 1), (i + 1, j), (i, j).
                    add_grid_face(points, 3, normals, smooth_patch, cell_uv);
                    // The second triangle takes corners 2, 3 and 0, so both halves share the
                    // diagonal from corner 0 to corner 2.
                    const int32_t second[3] = {2, 3, 0};
                    vec3 p2[3], n2[3];
                    vec2 uv2[3];
                    for (int32_t i = 0; i < 3; ++i) {
                        p2[i] = points[second[i]];
                        n2[i] = normals[second[i]];
                        uv2[i] = uv[second[i]];
                    }
                    add_grid_face(p2, 3, n2, smooth_patch, parameters ? uv2 : nullptr);
                }
        }
}

void scanline_converter_class::face(bool flat, const list_template<int32_t>& corners,
                                    const list_template<vec3>& normals, const list_template<vec2>* uv,
                                    const double given_plane[4])
{
    const int32_t count = corners.size();
    if (count < 3)
        return;
    // Smooth normals apply only to polygon meshes with smooth edges; normals and uv are used only
    // when they hold one entry per corner.
    const bool smooth_normals = current_shape->kind() == shape_kind_polygon_mesh &&
                                static_cast<const polygon_mesh_class*>(current_shape)->get_smooth_edges();
    const bool with_normals = normals.size() == count;
    const bool with_uv = uv && uv->size() == count;
    // The whole face, or a quad as the triangles (0, 1, 2) and (2, 3, 0).
    const bool whole = flat || count != 4;
    static const int32_t halves[2][3] = {{0, 1, 2}, {2, 3, 0}};
    for (int32_t part = 0; part < (whole ? 1 : 2); ++part) {
        const int32_t n = whole ? count : 3;
        scanline_array<vec3, 4> points;
        scanline_array<vec3, 4> corner_normals;
        scanline_array<vec2, 4> corner_uv;
        for (int32_t i = 0; i < n; ++i) {
            const int32_t k = whole ? i : halves[part][i];
            const int32_t at = corners[k];
            // A corner indexing outside point_buffer abandons the rest of the face; a first half
            // already added stays.
            if (at < 0 || at >= point_buffer.size())
                return;
            points.push_back(point_buffer[at]);
            if (with_normals)
                corner_normals.push_back(normals[k]);
            if (with_uv)
                corner_uv.push_back((*uv)[k]);
        }
        // Only the whole face gets given_plane; each half passes none, so add_face finds its plane
        // from its three corners.
        add_face(points.begin(), n, with_normals ? corner_normals.begin() : nullptr, smooth_normals,
                 with_uv ? corner_uv.begin() : nullptr, whole ? given_plane : nullptr);
    }
}

void scanline_converter_class::sphere(const mat4& matrix)
{
    shared_pointer_template<meshes_class> grid;
    // The grid is built with the identity matrix; bits 1 and 2 of mesh_flags go to sphere_mesh and
    // the whole flags to its options.
    grid.adopt(sphere_mesh(level(), mat4_identity, true, (mesh_flags & 1) != 0, (mesh_flags & 2) != 0));
    grid->options = static_cast<uint8_t>(mesh_flags);
    // The sphere's own matrix joins the three for the grid and leaves with it.
    restorer_template<mat4> clip(to_world, matrix * to_world);
    restorer_template<mat4> scene(second_transformation, matrix * second_transformation);
    restorer_template<mat4> back(from_world, from_world * matrix.inverse());
    restorer_template<bool> flipped(flip, !flip);
    meshes(*grid);
}
