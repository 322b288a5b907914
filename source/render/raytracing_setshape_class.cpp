/*
 * Turns each shape the converter hands over into ray-tracing elements in the renderer's element
 * store, in world space. The converter calls the overrides (outlines, mesh grids, faces, spheres,
 * disks, cylinders, polygon mesh faces, or convert_whole_shape for a plugin attribute); each
 * builds its element through to_world, passes it through prepare and moves it into the store,
 * where join_group links it into the current solid group. Faces and polygon mesh facets read
 * corners from point_buffer, which set_point_count and set_point fill first. With shadow maps
 * enabled the polygons are also recorded there in conversion order.
 */
#include "render/raytracing_setshape_class.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "foundation/errors.h"
#include "foundation/geometry.h"
#include "foundation/run_in_parallel.h"
#include "geometry/meshes_class.h"
#include "geometry/polygon_mesh_data.h"
#include "interfaces/attribute_interface.h"
#include "platform/normalize_angle_range.h"
#include "render/area_light_emission.h"
#include "render/attribute_component_registry.h"
#include "render/raytrace/raytracing_element_store.h"
#include "render/render_flag_stop.h"
#include "render/renderer_class.h"
#include "scene/disk_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/plugin_attribute_entry.h"
#include "scene/shape_modification_class.h"

namespace {

// Nothing to intersect: a zero linear part, or one without an inverse.
bool degenerate_matrix(const mat4& m)
{
    // The minor over rows and columns 0 to 2 is the linear part's determinant; the test is written
    // so that a NaN determinant counts as degenerate too.
    const float d = mat4_minor(m, 0, 1, 2, 0, 1, 2);
    return mat4_linear_part_is_zero(m) || !(d < 0.0f || d > 0.0f);
}

// Whether the wall of an extruded disk has no thickness to speak of: the
// extrusion (the third row) lies in the disk's plane up to float noise. The
// inverse of such a matrix is noise, and so would be the wall's hits.
bool flat_sweep(const mat4& m)
{
    const double r[3][3] = {{m.m[0][0], m.m[0][1], m.m[0][2]},
                            {m.m[1][0], m.m[1][1], m.m[1][2]},
                            {m.m[2][0], m.m[2][1], m.m[2][2]}};
    // n is row 0 crossed with row 1, the normal of the disk's plane.
    const double n[3] = {r[0][1] * r[1][2] - r[0][2] * r[1][1], r[0][2] * r[1][0] - r[0][0] * r[1][2],
                         r[0][0] * r[1][1] - r[0][1] * r[1][0]};
    const double along = n[0] * r[2][0] + n[1] * r[2][1] + n[2] * r[2][2];
    // Dividing out both lengths keeps the test free of scale: rows (1,0,0), (0,1,0), (0,0,2) give
    // n = (0,0,1), along 2 and scale 2, a ratio of 1, so not flat. A zero row gives along 0 and a
    // NaN fails the comparison: both count as flat.
    const double scale = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]) *
                         std::sqrt(r[2][0] * r[2][0] + r[2][1] * r[2][1] + r[2][2] * r[2][2]);
    // The sine of the extrusion's angle to the plane; a rotation by a right
    // angle in floats leaves about 1e-7.
    return !(std::fabs(along) > 1e-5 * scale);
}

// A normalized copy; the argument stays as it is.
vec3 unit(const vec3& v)
{
    vec3 n = v;
    vec3_normalize(n);
    return n;
}

// The plane normal polygon_plane finds, in floats; the zero vector when the points form no plane,
// which callers test to drop the polygon.
vec3 newell_normal(const vec3* p, int32_t n)
{
    double plane[4];
    if (!polygon_plane(n, p, plane))
        return vec3(0, 0, 0);
    return vec3(static_cast<float>(plane[0]), static_cast<float>(plane[1]), static_cast<float>(plane[2]));
}

// Edge k runs from corner k to corner k + 1, wrapping: out[3] is the edge from corner 3 back to
// corner 0.
void edge_lengths_of(const vec3 corners[4], float out[4])
{
    for (int32_t k = 0; k < 4; ++k)
        out[k] = vec3_length(corners[(k + 1) % 4] - corners[k]);
}

// True when the shape or any ancestor has boolean code 9 or 10; quadric_parameter_mode then gives
// 0.
bool under_boolean_code_9_or_10(const shape_class* shape)
{
    for (const shape_class* s = shape; s; s = s->parent())
        if (s->boolean_code == 9 || s->boolean_code == 10)
            return true;
    return false;
}

// The first three values of the sweep's shape block; the zero vector without a sweep, which
// cylinder takes as nothing to build.
vec3 extrusion_of(const shape_class* shape)
{
    const shape_modification_class* sweep = shape->sweep.get();
    if (!sweep)
        return vec3(0, 0, 0);
    return vec3(sweep->shape_block[0], sweep->shape_block[1], sweep->shape_block[2]);
}

// Releases a custom element's objects when it is dropped before the store has it.
struct custom_element_guard {
    custom_element_class& element;
    // Cleared just before the element is moved to the store, so an element dropped by prepare, or
    // a throw before then, releases its plugin objects.
    bool armed = true;
    ~custom_element_guard()
    {
        if (armed)
            element.release_plugin_objects();
    }
};

}  // namespace

raytracing_setshape_class::raytracing_setshape_class(renderer_class& renderer_)
    : converter_class(renderer_.figure), renderer(&renderer_), context(&renderer_.context)
{
    surface_information_wanted = true;
}

raytracing_element_store& raytracing_setshape_class::store()
{
    // Converting without an element store in the context is error 414.
    if (!context->elements)
        throw zolve_error(414, "raytracing_setshape_class", __LINE__);
    return *context->elements;
}

bool raytracing_setshape_class::flipped() const
{
    // flip turned over by a nonzero flip_parity: flip true with parity 0 is flipped, flip true
    // with parity 1 is not.
    return flip != (flip_parity != 0);
}

shape_class* raytracing_setshape_class::surface_shape() const
{
    // Elements name surface_owner as their surface shape when one is set, else the shape being
    // converted.
    return surface_owner ? surface_owner : current_shape;
}

// Gives an element its shape, surface shape and switch1, and answers whether it may be stored;
// meshes sets switch1 on its facets itself and does not come here.
bool raytracing_setshape_class::prepare(raytracing_element_class& element)
{
    // A box of infinite floats (stored in a file) would give the grid garbage
    // cell ranges: the element goes like an empty one.
    if (!element.box.finite())
        return false;
    element.set_shape(current_shape);
    element.set_surface_shape(surface_shape());
    element.switch1 = current_shape->effective_switch1() ? 1 : 0;
    return true;
}

void raytracing_setshape_class::join_group(raytracing_element_class* element)
{
    // State 0: this element heads a new group and links to itself, and the state moves to 1. State
    // 1: it links to that head. Any other state: no group.
    switch (solid_group_state) {
    case 0:
        group_head = element;
        element->link = element;
        solid_group_state = 1;
        break;
    case 1: element->link = group_head; break;
    default: element->link = nullptr; break;
    }
}

void raytracing_setshape_class::set_emitter(raytracing_element_class& element)
{
    // Only a visible area-light line emits; its colour comes from the shape and outline_area.
    if (current_shape->kind() != shape_kind_line || !is_visible_area_light(current_shape))
        return;
    element.emitter = 1;
    element.emitter_color = area_light_emitted_color(current_shape, outline_area);
}

int32_t raytracing_setshape_class::quadric_parameter_mode() const
{
    // Shapes under boolean code 9 or 10 get parameter mode 0, the others mesh_flags.
    return under_boolean_code_9_or_10(current_shape) ? 0 : mesh_flags;
}

void raytracing_setshape_class::add_triangle(const vec3* corners, int32_t corner_count, int32_t a, int32_t b,
                                             int32_t c, const vec3& normal, const float* edge_lengths)
{
    // All corner_count corners are copied so corner_index can name any of them; a, b and c pick
    // this triangle's three.
    triangle_element_class t;
    for (int32_t k = 0; k < corner_count; ++k)
        t.corners[k] = corners[k];
    t.corner_index[0] = a;
    t.corner_index[1] = b;
    t.corner_index[2] = c;
    // Corners that form no plane give no element.
    if (!t.set_plane_from_corners())
        return;
    t.face_normal = normal;
    // conversion_word 1 marks an element converted while flipped.
    t.conversion_word = flipped() ? 1 : 0;
    // Only callers that pass edge lengths give the triangle a parameter mode and edge lengths.
    if (edge_lengths) {
        t.parameter_mode = mesh_flags;
        for (int32_t k = 0; k < 4; ++k)
            t.edge_lengths[k] = edge_lengths[k];
    }
    set_emitter(t);
    if (!prepare(t))
        return;
    join_group(store().add(std::move(t)));
}

void raytracing_setshape_class::add_disk(const mat4& to_world, float start, float end, bool full)
{
    disk_element_class d;
    d.set_matrices(to_world);
    d.start_angle = start;
    d.end_angle = end;
    d.full = full ? 1 : 0;
    // The unit disk's box gets a depth of 0.02 in z before it is carried to world space.
    d.box = transform_bounding_box(box_of(vec3(-1, -1, -0.01f), vec3(1, 1, 0.01f)), to_world);
    if (!prepare(d))
        return;
    join_group(store().add(std::move(d)));
}

void raytracing_setshape_class::add_quad_polygon(const vec3 points[4])
{
    // A four-point polygon, used for the cut faces of a partial cylinder; dropped when the points
    // form no plane or prepare refuses it.
    polygon_element_class p;
    p.add_contour(4, points);
    if (!p.set_plane_from_first_contour() || !prepare(p))
        return;
    join_group(store().add(std::move(p)));
}

// ---- The overrides

bool raytracing_setshape_class::convert_whole_shape()
{
    shape_class* shape = current_shape;
    // The first plugin attribute whose id has a registered component converts the whole shape into
    // that component's custom elements and answers true; without one the shape goes the usual way
    // (false).
    for (const plugin_attribute_entry& entry : shape->plugin_attributes) {
        if (entry.id == 0)
            continue;
        int32_t build = 0;
        attribute_interface* component = find_attribute_component(entry.id, &build);
        if (!component)
            continue;
        const int32_t count = component->count_custom_elements(shape);
        for (int32_t i = 0; i < count; ++i) {
            custom_element_class e;
            custom_element_guard guard{e};
            e.plugin = component;
            e.plugin_build = build;
            e.element_index = i;
            e.data = component->make_element_data(shape, i);
            float local[6] = {0, 0, 0, 0, 0, 0};
            // The component fills both matrices and a local box laid out as the three minima, then
            // the three maxima.
            component->get_element_bounds(e.data, e.local_to_world, e.world_to_local, local);
            e.box = transform_bounding_box(
                box_of(vec3(local[0], local[1], local[2]), vec3(local[3], local[4], local[5])),
                e.local_to_world);
            if (!prepare(e))
                continue;
            // One thread object per tracer thread of the store, made only for elements prepare
            // keeps.
            for (int32_t t = 0; t < store().thread_count(); ++t)
                e.thread_objects.push_back(component->make_thread_object(e.data, t));
            e.most_hits = component->get_most_hits(e.data);
            e.values_per_hit = component->get_values_per_hit(e.data);
            // From here the store holds the element and its plugin objects.
            guard.armed = false;
            join_group(store().add(std::move(e)));
        }
        return true;
    }
    return false;
}

void raytracing_setshape_class::end_shape()
{
    const part_class* part = as_part(current_shape);
    // A part of type 0 with a morph joint sets part_scale to -1.
    if (part && part->part_type == 0 && part->joint.type == joint_morph)
        part_scale = -1.0f;
}

void raytracing_setshape_class::before_convert()
{
    piece_counter = 0;
}

bool raytracing_setshape_class::wants_outlines()
{
    // Every shape but a disk is asked for outlines.
    return current_shape->kind() != shape_kind_disk;
}

void raytracing_setshape_class::polygon(const polyline_list& outlines, const polyline* mapping_quad)
{
    // No outline, no element.
    if (outlines.empty())
        return;
    shadow_map_set& recorder = context->shadow_maps;
    const polyline& first = outlines[0];
    // A line shape without a sweep, or with a sweep of kind 0.
    const bool plain_line = current_shape->kind() == shape_kind_line &&
                            (!current_shape->sweep || current_shape->sweep->kind == 0);
    // A single four-point outline of such a line becomes two triangles; anything else becomes one
    // polygon element with each outline a contour.
    if (outlines.size() == 1 && first.count == 4 && plain_line) {
        vec3 p[4];
        for (int32_t k = 0; k < 4; ++k)
            p[k] = transform_point(first.data()[k], to_world);
        // Shadow maps record the world-space quadrilateral before it can be dropped.
        if (recorder.is_enabled())
            recorder.record_polygon(4, p);
        const vec3 n = newell_normal(p, 4);
        if (n == vec3(0, 0, 0))
            return;
        float lengths[4];
        edge_lengths_of(p, lengths);
        // Edge lengths, and with them a parameter mode, go to the triangles only when mesh flag
        // bit 1 is set.
        const float* edges = (mesh_flags & 1) ? lengths : nullptr;
        // Split along a diagonal with a reflex corner at one end, so neither
        // half reaches outside the quadrilateral.
        auto turn = [&p, &n](int32_t k) {
            // The cross of the edges to the previous and next corner, along the normal: negative
            // at a convex corner, at least 0 at a reflex or straight one. A unit square wound
            // along its normal gives -1 at every corner.
            return vec3_dot((p[(k + 3) % 4] - p[k]).cross(p[(k + 1) % 4] - p[k]), n);
        };
        // Corner 1 or 3 reflex: split along the diagonal 1 to 3; else along 0 to 2, which is also
        // the split of a convex quadrilateral.
        if (turn(1) >= 0.0f || (turn(2) < 0.0f && turn(3) >= 0.0f)) {
            add_triangle(p, 4, 1, 2, 3, n, edges);
            add_triangle(p, 4, 3, 0, 1, n, edges);
        } else {
            add_triangle(p, 4, 0, 1, 2, n, edges);
            add_triangle(p, 4, 2, 3, 0, n, edges);
        }
        return;
    }
    polygon_element_class element;
    for (const polyline& outline : outlines) {
        // The outline's points go after those of earlier outlines; contour_sizes tells them apart.
        const size_t at = element.vertices.size();
        element.vertices.resize(at + static_cast<size_t>(outline.count));
        for (int32_t k = 0; k < outline.count; ++k)
            element.vertices[at + static_cast<size_t>(k)] = transform_point(outline.data()[k], to_world);
        element.contour_sizes.push_back(outline.count);
        if (recorder.is_enabled())
            recorder.record_polygon(outline.count, element.vertices.data() + at);
    }
    // The plane comes from the first outline alone; without one the whole polygon is dropped.
    if (!element.set_plane_from_first_contour())
        return;
    if (first.count == 4) {
        // Parameters only with mesh flag bit 1; the mode is then all of mesh_flags.
        element.parameter_mode = mesh_flags & 1 ? mesh_flags : 0;
        if (element.parameter_mode) {
            vec3 quad[4];
            // A mapping quad of at least four points sets the edge lengths; else the first outline
            // does.
            const polyline& q = mapping_quad && mapping_quad->count >= 4 ? *mapping_quad : first;
            for (int32_t k = 0; k < 4; ++k)
                quad[k] = transform_point(q.data()[k], to_world);
            edge_lengths_of(quad, element.edge_lengths);
        }
    }
    element.conversion_word = flipped() ? 1 : 0;
    set_emitter(element);
    if (!prepare(element))
        return;
    join_group(store().add(std::move(element)));
}

void raytracing_setshape_class::meshes(meshes_class& grid)
{
    // Each mesh grid gives the renderer a chance to check its state.
    tick();
    if (context->shadow_maps.is_enabled())
        context->shadow_maps.record_meshes(grid);
    raytracing_element_store& elements = store();
    // The grid is registered once; every facet keeps its index.
    const int32_t index = elements.add_mesh_grid(current_shape, &grid, surface_shape());
    const bool triangulated = grid.tessellated != 0;
    const uint8_t switch1 = current_shape->effective_switch1() ? 1 : 0;
    for (int32_t r = 0; r < grid.rows; ++r)
        for (int32_t c = 0; c < grid.columns; ++c) {
            const meshes_element_class& start = grid.node(r, c);
            // Each node heads a patch of u by v nodes, so (u - 1) by (v - 1) cells: a header of 3
            // by 2 gives 2 cells, each one quadrilateral or two triangles.
            const int32_t u = cell_header_rows(start.cell_header), v = cell_header_columns(start.cell_header);
            for (int32_t k = 0; k + 1 < u; ++k)
                for (int32_t l = 0; l + 1 < v; ++l)
                    for (int32_t half = 0; half < (triangulated ? 2 : 1); ++half) {
                        mesh_element_class facet;
                        facet.grid_index = index;
                        facet.row = static_cast<uint16_t>(r + k);
                        facet.column = static_cast<uint16_t>(c + l);
                        facet.parameter_mode = grid.options;
                        facet.smooth = start.flags & node_starts_patch;
                        facet.switch1 = switch1;
                        facet.facet_type = triangulated ? (half == 0 ? mesh_facet_upper : mesh_facet_lower)
                                                        : mesh_facet_quad;
                        facet.vertex_count = triangulated ? 3 : 4;
                        // Corners go round the cell: p00, p01, p11, p10.
                        const vec3 p00 = grid.node(r + k, c + l).position;
                        const vec3 p01 = grid.node(r + k, c + l + 1).position;
                        const vec3 p11 = grid.node(r + k + 1, c + l + 1).position;
                        const vec3 p10 = grid.node(r + k + 1, c + l).position;
                        vec3 corners[4] = {p00, p01, p11, p10};
                        // The lower triangle uses p00, p11, p10; the upper keeps p00, p01, p11.
                        if (facet.facet_type == mesh_facet_lower) {
                            corners[1] = p11;
                            corners[2] = p10;
                        }
                        double plane[4];
                        // The facet stores polygon_plane's plane negated; axis and box are set
                        // only when a plane exists.
                        if (polygon_plane(facet.vertex_count, corners, plane)) {
                            for (int32_t i = 0; i < 4; ++i)
                                facet.plane[i] = -plane[i];
                            facet.axis = dominant_axis(facet.plane);
                            for (int32_t i = 0; i < facet.vertex_count; ++i)
                                facet.box.include(corners[i]);
                        }
                        // Facets of one grid stay together in the store: one
                        // without a plane, or out of range, is kept empty.
                        if (!facet.box.finite())
                            facet.box = bounding_box();
                        // No prepare: switch1 is set above and every facet goes to the store,
                        // empty or not.
                        join_group(elements.add(std::move(facet)));
                    }
        }
}

bool raytracing_setshape_class::wants_control_nets()
{
    return false;
}

int32_t raytracing_setshape_class::max_polygon_sides()
{
    // Polygon meshes come in pieces of at most three sides, other shapes at most four.
    return current_shape->kind() == shape_kind_polygon_mesh ? 3 : 4;
}

void raytracing_setshape_class::set_point_count(int32_t n)
{
    // A negative count empties the buffer.
    point_buffer.resize(static_cast<size_t>(n > 0 ? n : 0));
}

void raytracing_setshape_class::set_point(int32_t i, const vec3& p)
{
    // An index out of range is ignored; points are kept in world space for face and mesh_facet.
    if (i >= 0 && static_cast<size_t>(i) < point_buffer.size())
        point_buffer[static_cast<size_t>(i)] = transform_point(p, to_world);
}

void raytracing_setshape_class::begin_faces(int32_t n)
{
    // Room for n elements is reserved before the faces arrive.
    store().reserve_elements(n);
}

void raytracing_setshape_class::face(bool, const list_template<int32_t>& corners, const list_template<vec3>&,
                                     const list_template<vec2>*, const double plane[4])
{
    const int32_t count = corners.size();
    // Only triangles and quadrilaterals; any other count is error 414.
    if (count != 3 && count != 4)
        throw zolve_error(414, "source/Drawb", __LINE__);
    vec3 p[4];
    for (int32_t k = 0; k < count; ++k) {
        // A flipped shape reads its corners backwards, turning the winding and so the Newell
        // normal over.
        const int32_t at = corners[flipped() ? count - 1 - k : k];
        // A corner index outside point_buffer drops the face.
        if (at < 0 || static_cast<size_t>(at) >= point_buffer.size())
            return;
        p[k] = point_buffer[static_cast<size_t>(at)];
    }
    if (context->shadow_maps.is_enabled())
        context->shadow_maps.record_polygon(count, p);
    vec3 n(0, 0, 0);
    // A plane with a nonzero normal supplies n: negated when flipped, taken through
    // transform_direction with from_world and made unit; otherwise the corners' own normal is
    // used.
    if (plane && (plane[0] != 0.0 || plane[1] != 0.0 || plane[2] != 0.0)) {
        n = vec3(static_cast<float>(plane[0]), static_cast<float>(plane[1]), static_cast<float>(plane[2]));
        if (flipped())
            n = -n;
        n = unit(transform_direction(n, from_world));
    } else {
        n = newell_normal(p, count);
    }
    // A zero normal means no plane: nothing is stored.
    if (n == vec3(0, 0, 0))
        return;
    if (count == 3) {
        add_triangle(p, 3, 0, 1, 2, n, nullptr);
    } else {
        // A quadrilateral face always splits along the diagonal 1 to 3, without the reflex test
        // polygon makes.
        add_triangle(p, 4, 1, 2, 3, n, nullptr);
        add_triangle(p, 4, 3, 0, 1, n, nullptr);
    }
}

bool raytracing_setshape_class::wants_spheres()
{
    // Spheres, disks and cylinders are asked for only when no shadow map is in use.
    return !renderer->any_shadow_map;
}

void raytracing_setshape_class::sphere(const mat4& matrix)
{
    tick();
    // The shape's matrix combined with to_world carries the unit sphere to world space.
    const mat4 m = matrix * to_world;
    // A matrix that collapses the sphere gives no element.
    if (degenerate_matrix(m))
        return;
    sphere_element_class s;
    s.set_matrices(m);
    s.parameter_mode = quadric_parameter_mode();
    // The box is the unit cube carried by the same matrix.
    s.box = transform_bounding_box(box_of(vec3(-1, -1, -1), vec3(1, 1, 1)), m);
    if (!prepare(s))
        return;
    join_group(store().add(std::move(s)));
}

bool raytracing_setshape_class::wants_disks()
{
    return !renderer->any_shadow_map;
}

void raytracing_setshape_class::disk(const mat4& matrix, float start, float end, bool closed)
{
    tick();
    // An open disk gives nothing.
    if (!closed)
        return;
    const mat4 m = matrix * to_world;
    if (degenerate_matrix(m))
        return;
    float from = start, to = end;
    // The normalized copies are not used: only normalize_angle_range's answer becomes the full
    // flag, and start and end are kept as given.
    add_disk(m, start, end, normalize_angle_range(from, to));
}

bool raytracing_setshape_class::wants_cylinders()
{
    return !renderer->any_shadow_map;
}

void raytracing_setshape_class::cylinder(const mat4& matrix, float start, float end, bool closed)
{
    tick();
    const mat4 disk_world = matrix * to_world;
    if (degenerate_matrix(disk_world))
        return;
    // The extrusion in the disk's own space becomes the local z axis.
    const vec3 e = transform_vector(extrusion_of(current_shape), matrix.inverse());
    // along's third row becomes e, so m carries the unit cylinder's height axis to the extrusion.
    mat4 along;
    along.m[2][0] = e.x;
    along.m[2][1] = e.y;
    along.m[2][2] = e.z;
    const mat4 m = along * disk_world;
    // No extrusion (or none that can be worked out): nothing. One within the
    // disk's plane has no wall to show, only the caps.
    if (!(std::isfinite(e.x) && std::isfinite(e.y) && std::isfinite(e.z)) || e == vec3(0, 0, 0))
        return;
    float from = start, to = end;
    const bool full = normalize_angle_range(from, to);
    // The wall only when m has an inverse and the extrusion leaves the disk's plane; the caps
    // below come either way.
    if (!degenerate_matrix(m) && !flat_sweep(m)) {
        cylinder_element_class c;
        c.set_matrices(m);
        c.start_angle = start;
        c.end_angle = end;
        c.full = full ? 1 : 0;
        c.parameter_mode = quadric_parameter_mode();
        // The box is the cube from -1 to 1 carried by m.
        c.box = transform_bounding_box(box_of(vec3(-1, -1, -1), vec3(1, 1, 1)), m);
        if (prepare(c))
            join_group(store().add(std::move(c)));
    }
    // An open cylinder has no caps.
    if (!closed)
        return;
    add_disk(disk_world, start, end, full);
    // The second cap: mat4(e), built from the extrusion, before disk_world.
    add_disk(mat4(e) * disk_world, start, end, full);
    if (full)
        return;
    // A partial cylinder gets a cut face at each end angle: from the axis out to the rim at that
    // angle, bottom to top, through m.
    for (const float angle : {start, end}) {
        const vec3 rim(std::cos(angle), std::sin(angle), 0.0f);
        const vec3 cut[4] = {transform_point(vec3(0, 0, 0), m), transform_point(rim, m),
                             transform_point(rim + vec3(0, 0, 1), m), transform_point(vec3(0, 0, 1), m)};
        add_quad_polygon(cut);
    }
}

bool raytracing_setshape_class::wants_area_light_lines()
{
    return false;
}

bool raytracing_setshape_class::mesh_facet(const ::polygon_mesh_face& f, bool smooth, bool record,
                                           polygonmesh_element_class& facet)
{
    const int32_t count = f.corner_count();
    // Fewer than three corners is no facet; more than four is error 414.
    if (count < 3)
        return false;
    if (count > 4)
        throw zolve_error(414, "source/Drawb", __LINE__);
    facet.smooth = smooth ? 1 : 0;
    // Parameters only when the face has one per corner.
    facet.has_parameters = f.uv.count == count ? 1 : 0;
    facet.parameter_mode = facet.has_parameters && (mesh_flags & 1) ? mesh_flags : 0;
    facet.vertex_count = count;
    // Corner normals only for a smooth face with one normal per corner.
    const bool corner_normals = smooth && f.corner_normals.size() == count;
    for (int32_t k = 0; k < count; ++k) {
        const int32_t at = f.corner(k);
        // A corner index outside point_buffer rejects the whole facet.
        if (at < 0 || static_cast<size_t>(at) >= point_buffer.size())
            return false;
        polygonmesh_vertex& v = facet.vertices[k];
        v.position = point_buffer[static_cast<size_t>(at)];
        if (facet.has_parameters)
            v.parameters = f.uv.data()[k];
        if (corner_normals)
            v.normal = unit(transform_direction(f.corner_normals[k], from_world));
        facet.box.include(v.position);
    }
    // The parallel path passes record false; it runs only with shadow maps off.
    if (record && context->shadow_maps.is_enabled()) {
        vec3 p[4];
        for (int32_t k = 0; k < count; ++k)
            p[k] = facet.vertices[k].position;
        context->shadow_maps.record_polygon(count, p);
    }
    // The face's plane normal in world space, made unit; a zero or non-finite one rejects the
    // facet.
    const vec3 n = unit(transform_direction(f.plane_normal(), from_world));
    if (n == vec3(0, 0, 0) || !vec3_is_finite(n))
        return false;
    facet.plane[0] = n.x;
    facet.plane[1] = n.y;
    facet.plane[2] = n.z;
    // d puts the first corner on the plane: n . p + d = 0 there.
    facet.plane[3] = -static_cast<double>(vec3_dot(n, facet.vertices[0].position));
    facet.axis = dominant_axis(facet.plane);
    return prepare(facet);
}

void raytracing_setshape_class::keep_mesh_facet(polygonmesh_element_class&& facet)
{
    polygonmesh_element_class* stored = store().add(std::move(facet));
    join_group(stored);
    // The first facet kept after a mesh's first face becomes the mesh's slot.
    if (!context->polygon_mesh_slot)
        context->polygon_mesh_slot = stored;
}

void raytracing_setshape_class::polygon_mesh_face(const polygon_mesh_data&, const ::polygon_mesh_face& f,
                                                  int32_t index, int32_t, bool smooth)
{
    // Face 0 starts a mesh: a check on the renderer, and the previous mesh's slot is cleared.
    if (index == 0) {
        tick();
        context->polygon_mesh_slot = nullptr;
    }
    polygonmesh_element_class facet;
    if (mesh_facet(f, smooth, true, facet))
        keep_mesh_facet(std::move(facet));
}

bool raytracing_setshape_class::polygon_mesh_faces(const polygon_mesh_data& mesh, bool smooth, bool planes_known)
{
    // Shadow maps record the faces in their order: those go one by one.
    const int32_t faces = mesh.faces.size();
    // Runs are capped by threads and by faces per run: 8 threads, 1000 faces and a minimum of 250
    // give min(8, 4) = 4 runs.
    const int32_t runs = std::min(renderer->thread_count(), faces / std::max(facets_per_run_minimum, 1));
    // False stores nothing: the faces then go one by one.
    if (runs < 2 || context->shadow_maps.is_enabled())
        return false;
    tick();
    // Each run of faces fills its part of the store's room in face order,
    // its facets packed at the part's start; the parts are then closed up
    // and kept in run order: the facets polygon_mesh_face would keep, in its
    // order. Every facet is made with the cache index and group link it gets
    // when no face before it is dropped; closing up mends the others. A run
    // that fails stops there; what came before is kept, as one by one.
    raytracing_element_store& elements = store();
    // Room for every face, though dropped faces leave part of it unused until closing up.
    const int32_t room = elements.reserve_polygonmesh_facets(faces);
    polygonmesh_element_class* const first_slot = &elements.polygonmesh_facet(room);
    // join_group's link for every facet of the mesh: the first facet heads a
    // new group, else the group goes on, else no group.
    raytracing_element_class* const link =
        solid_group_state == 0 ? first_slot : solid_group_state == 1 ? group_head : nullptr;
    // Runs split the faces evenly, the product in 64 bits: 10 faces in 3 runs start at 0, 3 and 6
    // and end at 10.
    auto run_start = [&](int32_t r) { return static_cast<int32_t>(int64_t(faces) * r / runs); };
    struct run_result {
        int32_t kept = 0;
        std::exception_ptr failure;
    };
    std::vector<run_result> results(static_cast<size_t>(runs));
    auto make_run = [&](int32_t r) {
        run_result& out = results[static_cast<size_t>(r)];
        const int32_t begin = run_start(r), end = run_start(r + 1);
        // Counted here: the runs' results share cache lines.
        int32_t kept = 0;
        try {
            ::polygon_mesh_face scratch;
            for (int32_t i = begin; i < end; ++i) {
                polygonmesh_element_class facet;
                if (!mesh_facet(mesh_face_with_plane(mesh, i, planes_known, scratch), smooth, false, facet))
                    continue;
                // Cache index and slot assume every earlier face of the mesh was kept; closing up
                // corrects those that were not.
                facet.cache_index = elements.reserved_cache_index(room, begin + kept);
                facet.link = link;
                elements.polygonmesh_facet(room + begin + kept++) = std::move(facet);
            }
        } catch (...) {
            // A failing run keeps the facets it made before the throw.
            out.failure = std::current_exception();
        }
        out.kept = kept;
    };
    run_in_parallel(runs, make_run);
    // The runs kept up to the first that failed, and the kept facets before each.
    int32_t kept = 0, taken = 0;
    std::exception_ptr failure;
    std::vector<int32_t> kept_before(static_cast<size_t>(runs));
    // The failing run is taken with its kept facets; the runs after it are left out.
    for (; taken < runs && !failure; ++taken) {
        const run_result& run = results[static_cast<size_t>(taken)];
        kept_before[static_cast<size_t>(taken)] = kept;
        kept += run.kept;
        failure = run.failure;
    }
    // Closing up, on the threads: a run's facets move down by the facets
    // dropped before it, in face order. Those that land before the run's
    // part (at most as many as were dropped) are set aside first and put in
    // place once every run is done; the others land in the run's own part
    // on places its own facets have already left.
    std::vector<std::vector<polygonmesh_element_class>> set_aside(static_cast<size_t>(taken));
    bool moving = false;
    for (int32_t r = 0; r < taken; ++r) {
        // Faces dropped before run r: its facets must move down by this much.
        const int32_t behind = run_start(r) - kept_before[static_cast<size_t>(r)];
        set_aside[static_cast<size_t>(r)].reserve(
            static_cast<size_t>(std::min(results[static_cast<size_t>(r)].kept, behind)));
        // Closing up runs only when some run with facets has something dropped before it.
        moving = moving || (behind > 0 && results[static_cast<size_t>(r)].kept > 0);
    }
    if (moving)
        run_in_parallel(taken, [&](int32_t r) {
            const int32_t from = run_start(r), to = kept_before[static_cast<size_t>(r)];
            const int32_t count = results[static_cast<size_t>(r)].kept;
            if (from == to)
                return;
            // Facets whose new place lies before the run's own part: the run before may still be
            // reading there, so they wait. Run start 3 with one face dropped earlier: the facet at
            // 3 is set aside for 2, the one at 4 moves to 3.
            const int32_t early = std::min(count, from - to);
            std::vector<polygonmesh_element_class>& aside = set_aside[static_cast<size_t>(r)];
            for (int32_t k = 0; k < early; ++k)
                aside.push_back(std::move(elements.polygonmesh_facet(room + from + k)));
            // Upward order: each destination is below its source and its old occupant has already
            // left.
            for (int32_t k = early; k < count; ++k) {
                polygonmesh_element_class& slot = elements.polygonmesh_facet(room + to + k);
                slot = std::move(elements.polygonmesh_facet(room + from + k));
                slot.cache_index = elements.reserved_cache_index(room, to + k);
            }
        });
    // After every run: the set-aside facets go in place one thread at a time, their cache indices
    // redone.
    for (int32_t r = 0; r < taken; ++r) {
        const int32_t to = kept_before[static_cast<size_t>(r)];
        std::vector<polygonmesh_element_class>& aside = set_aside[static_cast<size_t>(r)];
        for (size_t k = 0; k < aside.size(); ++k) {
            polygonmesh_element_class& slot = elements.polygonmesh_facet(room + to + static_cast<int32_t>(k));
            slot = std::move(aside[k]);
            slot.cache_index = elements.reserved_cache_index(room, to + static_cast<int32_t>(k));
        }
    }
    // Only the first kept facets of the room stay in the store.
    elements.keep_polygonmesh_facets(room, kept);
    context->polygon_mesh_slot = nullptr;
    if (kept > 0) {
        // The links set above assumed this: with any facet kept, the first slot is the mesh's slot
        // and heads a new group if none was open.
        context->polygon_mesh_slot = first_slot;
        if (solid_group_state == 0) {
            group_head = first_slot;
            solid_group_state = 1;
        }
    }
    // What came before the failing run stays stored; the failure then goes on to the caller.
    if (failure)
        std::rethrow_exception(failure);
    return true;
}

void raytracing_setshape_class::tick()
{
    // Lets the renderer make whatever check is due.
    renderer->check_when_due();
}

bool raytracing_setshape_class::output_space()
{
    return true;
}

bool raytracing_setshape_class::stop()
{
    // Stopping follows the render stop flags of the shape being converted.
    return render_flags_stop(current_shape);
}
