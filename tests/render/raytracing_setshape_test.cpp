/*
 * Checks how build_raytracing_elements and raytracing_setshape_class turn scene shapes into
 * raytracing elements. Tests build a figure of parts and shapes under figure.root_part, run the
 * build on a renderer and read the resulting store from renderer.context.elements by kind, box,
 * group link, owner and emission. setshape_test gives one figure and renderer per test with a
 * manual clock installed; row_scene gives each table row a fresh figure and renderer so rows share
 * nothing; component_test also installs a registry callback serving entries from
 * registered_components. One test drives the converter directly: the store goes into the context,
 * the points are set, then face is called.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "compat/manual_clock.h"
#include "foundation/errors.h"
#include "foundation/matrix_builders.h"
#include "geometry/polygon_mesh_data.h"
#include "interfaces/attribute_interface.h"
#include "render/attribute_component_registry.h"
#include "render/build_raytracing_elements.h"
#include "render/raytrace/raytracing_element_store.h"
#include "render/raytracing_setshape_class.h"
#include "render/renderer_class.h"
#include "scene/disk_class.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/plugin_attribute_entry.h"
#include "scene/polygon_mesh_class.h"
#include "scene/shape_edits.h"
#include "scene/shape_modification_class.h"
#include "scene/sphere_class.h"
#include "scene/texture_class.h"
#include "support/line_through.h"
#include "support/math_test_support.h"
#include "support/sweep_test_support.h"

namespace {

// π/2 as a float; two and four of it give the half and full turns the disk tables use.
constexpr float half_pi = 1.5707964f;
// Placed in a translation, a vertex or a box top, it makes a shape that yields no element.
constexpr float infinity = std::numeric_limits<float>::infinity();

// Tallies elements by rendering_object_kind; its ten slots hold every kind these tests count.
struct element_counts {
    int32_t by_kind[10] = {};
    int32_t operator[](rendering_object_kind k) const { return by_kind[k]; }
};

// One pass over the store's elements, indexing by each element's kind.
element_counts count_elements(const raytracing_element_store& store)
{
    element_counts counts;
    for (raytracing_element_class* e : store.elements())
        ++counts.by_kind[e->kind()];
    return counts;
}

// A closed line through the given points, in their order.
line_class* closed_line(figure_class* figure, std::initializer_list<vec3> points)
{
    return line_through(points, true, figure);
}

// A disk spanning the angles from..to; closed decides whether its flat faces become elements, as
// the tables show.
disk_class* make_disk(figure_class* figure, float from, float to, bool closed)
{
    auto* disk = new disk_class(figure);
    disk->from = from;
    disk->to = to;
    disk->closed = closed ? 1 : 0;
    return disk;
}

// A figure of its own for one row of a table, converted with the threads asked.
struct row_scene {
    row_scene() { figure.rendering_active.set(); }
    // Writes the thread count to the figure's settings before emplacing a fresh renderer over the
    // figure, then builds; the store returned lives in that renderer, so it is valid only while
    // the scene lives and build is not called again.
    const raytracing_element_store& build(int32_t threads = 1)
    {
        figure.current_rendering_settings().number_of_threads = threads;
        renderer.emplace(&figure);
        build_raytracing_elements(*renderer);
        return *renderer->context.elements;
    }
    part_class& root() { return *figure.root_part; }

    figure_class figure;
    // Optional so the renderer is made only in build, after the settings are written.
    std::optional<renderer_class> renderer;
};

struct setshape_test : ::testing::Test {
    setshape_test()
    {
        // The manual clock, started at 1000, stays installed for the whole test and is removed in
        // the destructor.
        install_manual_clock(1000);
        figure.rendering_active.set();
    }
    ~setshape_test() override { uninstall_manual_clock(); }

    part_class& root() { return *figure.root_part; }
    // Builds on the fixture's one renderer; a test may call it again after changing the scene or
    // renderer flags.
    const raytracing_element_store& build()
    {
        build_raytracing_elements(renderer);
        return *renderer.context.elements;
    }
    // Casts each element of the given kind to T; the caller must pair the kind with its element
    // class.
    template <typename T> std::vector<const T*> of_kind(rendering_object_kind kind)
    {
        std::vector<const T*> out;
        for (raytracing_element_class* e : renderer.context.elements->elements())
            if (e->kind() == kind)
                out.push_back(static_cast<const T*>(e));
        return out;
    }

    figure_class figure;
    // Declared after figure, so the figure exists when the renderer is constructed over it.
    renderer_class renderer{&figure};
};

}  // namespace

TEST_F(setshape_test, a_sphere_becomes_one_element_in_world_space)
{
    // The sphere's own scale of 2 and the part's move of 5 along x give the world box (3, -2, -2)
    // to (7, 2, 2).
    auto* part = new part_class(&figure);
    part->transformation = mat4(vec3(5, 0, 0));
    root().insert_child(part, -1);
    auto* sphere = new sphere_class(&figure);
    sphere->transformation = mat4(2.0f);
    part->insert_child(sphere, -1);
    const raytracing_element_store& store = build();
    ASSERT_EQ(store.elements().count, 1);
    const raytracing_element_class& e = *store.elements()[0];
    EXPECT_EQ(e.kind(), rendering_kind_sphere);
    EXPECT_EQ(e.shape(), sphere);
    // A lone sphere belongs to no group, so its link is null.
    EXPECT_EQ(e.link, nullptr);
    EXPECT_EQ(e.box.minimum, vec3(3, -2, -2));
    EXPECT_EQ(e.box.maximum, vec3(7, 2, 2));
    // The store is made with the renderer's thread count.
    EXPECT_EQ(store.thread_count(), renderer.thread_count());
}

TEST_F(setshape_test, spheres_that_cannot_be_intersected_make_nothing_and_the_rest_builds)
{
    // Four spheres: under a part scaled to zero, moved to infinity, squashed flat in z, and a
    // plain one; only the plain one, with box (-1, -1, -1) to (1, 1, 1), becomes an element.
    auto* flat = new part_class(&figure);
    flat->transformation = mat4(0.0f);
    root().insert_child(flat, -1);
    flat->insert_child(new sphere_class(&figure), -1);
    auto* far_away = new sphere_class(&figure);  // as a file may store it
    far_away->transformation = mat4(vec3(infinity, 0, 0));
    root().insert_child(far_away, -1);
    auto* pressed = new sphere_class(&figure);  // no inverse to intersect with
    // Zeroing the z scale of the identity leaves a singular matrix.
    pressed->transformation.m[2][2] = 0.0f;
    root().insert_child(pressed, -1);
    root().insert_child(new sphere_class(&figure), -1);
    const raytracing_element_store& store = build();
    ASSERT_EQ(store.elements().count, 1);
    EXPECT_EQ(store.elements()[0]->box.maximum, vec3(1, 1, 1));
}

TEST_F(setshape_test, disks_and_extruded_disks_by_their_angles)
{
    // An open flat disk gives nothing and a closed one a disk; extruded, the wall is one cylinder,
    // a closed disk adds two cap disks, and a quarter turn adds two polygons closing the sector's
    // cut sides, which a full turn does not have.
    struct row {
        const char* name;
        float to;
        bool closed;
        bool extruded;
        int32_t cylinders, disks, polygons;
    } rows[] = {
        {"open flat disk", 2 * half_pi, false, false, 0, 0, 0},
        {"closed flat disk", 2 * half_pi, true, false, 0, 1, 0},
        {"closed 0-90 extruded", half_pi, true, true, 1, 2, 2},
        {"closed 0-360 extruded", 4 * half_pi, true, true, 1, 2, 0},
        {"open 0-90 extruded", half_pi, false, true, 1, 0, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        row_scene scene;
        disk_class* disk = make_disk(&scene.figure, 0.0f, r.to, r.closed);
        if (r.extruded)
            extrude(disk, vec3(0, 0, 2));
        scene.root().insert_child(disk, -1);
        const raytracing_element_store& store = scene.build();
        const element_counts counts = count_elements(store);
        EXPECT_EQ(counts[rendering_kind_cylinder], r.cylinders);
        EXPECT_EQ(counts[rendering_kind_disk], r.disks);
        EXPECT_EQ(counts[rendering_kind_polygon], r.polygons);
        // Nothing of any other kind is made.
        EXPECT_EQ(store.elements().count, r.cylinders + r.disks + r.polygons);
    }
}

TEST_F(setshape_test, an_extruded_cylinder_reaches_the_end_of_its_vector_with_a_cap_there)
{
    // Radius 3 and extrusion 6 along z: the cylinder's local (1, 0, 1) maps to (3, 0, 6), so its
    // local unit radius and height stretch to the disk's radius and the extrusion's end.
    disk_class* disk = make_disk(&figure, 0.0f, half_pi, true);
    disk->transformation = mat4(3.0f);
    extrude(disk, vec3(0, 0, 6));
    root().insert_child(disk, -1);
    build();
    auto cylinders = of_kind<cylinder_element_class>(rendering_kind_cylinder);
    ASSERT_EQ(cylinders.size(), 1u);
    expect_near(transform_point(vec3(1, 0, 1), cylinders[0]->local_to_world), vec3(3, 0, 6));
    // A quarter turn is not full, so the cylinder keeps its angle test.
    EXPECT_EQ(cylinders[0]->full, 0);
    auto caps = of_kind<disk_element_class>(rendering_kind_disk);
    ASSERT_EQ(caps.size(), 2u);
    // Caps come bottom first: local (0, 1, 0) lands at z = 0 and then at z = 6.
    expect_near(transform_point(vec3(0, 1, 0), caps[0]->local_to_world), vec3(0, 3, 0));
    expect_near(transform_point(vec3(0, 1, 0), caps[1]->local_to_world), vec3(0, 3, 6));
    auto cuts = of_kind<polygon_element_class>(rendering_kind_polygon);
    ASSERT_EQ(cuts.size(), 2u);
    expect_near(cuts[1]->box.maximum, vec3(0, 3, 6));  // the face at 90 degrees lies in x = 0
    expect_near(cuts[1]->box.minimum, vec3(0, 0, 0));
}

TEST_F(setshape_test, a_four_point_line_splits_along_a_diagonal_through_its_reflex_corner)
{
    // A closed four-point line becomes two triangles split along the diagonal through its reflex
    // corner, or along 0-2 when convex; corner_index lists the line's points. For "reflex at 3",
    // point 3 at (1, 1) lies inside the triangle of 0, 1 and 2, so the split runs 1-3, giving
    // 1-2-3 and 3-0-1.
    struct row {
        const char* name;
        std::initializer_list<vec3> points;
        int32_t first[3], second[3];
    } rows[] = {
        {"convex, along 0-2",
         {vec3(0, 0, 0), vec3(2, 0, 0), vec3(2, 2, 0), vec3(0, 2, 0)},
         {0, 1, 2},
         {2, 3, 0}},
        // Arrowheads: the reflex corner is 3, 0, 1 and 2 in turn.
        {"reflex at 3", {vec3(0, 0, 0), vec3(4, 0, 0), vec3(0, 4, 0), vec3(1, 1, 0)}, {1, 2, 3}, {3, 0, 1}},
        {"reflex at 0", {vec3(1, 1, 0), vec3(0, 0, 0), vec3(4, 0, 0), vec3(0, 4, 0)}, {0, 1, 2}, {2, 3, 0}},
        {"reflex at 1", {vec3(0, 4, 0), vec3(1, 1, 0), vec3(0, 0, 0), vec3(4, 0, 0)}, {1, 2, 3}, {3, 0, 1}},
        {"reflex at 2", {vec3(4, 0, 0), vec3(0, 4, 0), vec3(1, 1, 0), vec3(0, 0, 0)}, {0, 1, 2}, {2, 3, 0}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        row_scene scene;
        scene.root().insert_child(closed_line(&scene.figure, r.points), -1);
        const raytracing_element_list& list = scene.build().elements();
        ASSERT_EQ(list.count, 2);
        for (int32_t t = 0; t < 2; ++t) {
            ASSERT_EQ(list[t]->kind(), rendering_kind_triangle);
            const auto& triangle = *static_cast<const triangle_element_class*>(list[t]);
            const int32_t* expected = t == 0 ? r.first : r.second;
            for (int32_t k = 0; k < 3; ++k)
                EXPECT_EQ(triangle.corner_index[k], expected[k]);
            // Every table's points wind counterclockwise seen from +z, and each triangle's normal
            // must be +z.
            expect_near(triangle.face_normal, vec3(0, 0, 1));
        }
    }
}

TEST_F(setshape_test, a_flipped_quad_gives_triangles_in_reverse_order_with_the_normal_negated)
{
    auto* line = closed_line(&figure, {vec3(0, 0, 0), vec3(1, 0, 0), vec3(1, 1, 0), vec3(0, 1, 0)});
    root().insert_child(line, -1);
    // The converter takes its store from the renderer's context, so the store is put there before
    // the converter is made.
    renderer.context.elements = new raytracing_element_store(1);
    raytracing_setshape_class converter(renderer);
    converter.current_shape = line;
    converter.set_point_count(4);
    const vec3 points[4] = {vec3(0, 0, 0), vec3(1, 0, 0), vec3(1, 1, 0), vec3(0, 1, 0)};
    for (int32_t i = 0; i < 4; ++i)
        converter.set_point(i, points[i]);
    list_template<int32_t> corners;
    for (int32_t i : {0, 1, 2, 3})
        corners.append(i);
    list_template<vec3> normals;
    const double plane[4] = {0, 0, 1, 0};
    // The plane z = 0 has normal +z; with flip set both triangles must face -z.
    converter.flip = true;
    converter.face(true, corners, normals, nullptr, plane);
    const raytracing_element_list& list = renderer.context.elements->elements();
    ASSERT_EQ(list.count, 2);
    const auto& first = *static_cast<const triangle_element_class*>(list[0]);
    const auto& second = *static_cast<const triangle_element_class*>(list[1]);
    // Corners 3, 2, 1, 0 in that order, split 1-2-3 and 3-0-1.
    EXPECT_EQ(first.corner(0), points[2]);
    EXPECT_EQ(first.corner(1), points[1]);
    EXPECT_EQ(first.corner(2), points[0]);
    EXPECT_EQ(second.corner(0), points[0]);
    EXPECT_EQ(second.corner(1), points[3]);
    EXPECT_EQ(second.corner(2), points[2]);
    expect_near(first.face_normal, vec3(0, 0, -1));
    expect_near(second.face_normal, vec3(0, 0, -1));

    corners.append(0);
    // With a fifth corner face throws a zolve_error whose code and location the catch checks;
    // getting past the call fails the test.
    try {
        converter.face(true, corners, normals, nullptr, plane);
        ADD_FAILURE() << "five corners were taken";
    } catch (const zolve_error& error) {
        EXPECT_EQ(error.code, 414);
        EXPECT_EQ(std::string(error.location).rfind("source/Drawb ", 0), 0u);
    }
}

TEST_F(setshape_test, an_extrusion_lying_in_the_disks_plane_gives_caps_but_no_wall)
{
    // A right-angle turn in floats leaves the extrusion a hair off the plane:
    // the wall's matrix is then all but singular and its hits are noise.
    struct row {
        const char* name;
        float turn;
        vec3 extrusion;
        int32_t cylinders;
    } rows[] = {
        {"turned a right angle, extruded within the plane", -1.5707963f, vec3(0, 0, 3), 0},
        {"unturned, extruded within the plane", 0.0f, vec3(3, 0, 0), 0},
        {"turned a right angle, extruded along the normal", -1.5707963f, vec3(0, 3, 0), 1},
        {"unturned, extruded at a shallow slant", 0.0f, vec3(3, 0, 0.01f), 1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        row_scene scene;
        disk_class* disk = make_disk(&scene.figure, 0.0f, 4 * half_pi, true);
        // The disk is moved along x, turned about x by the row's angle and squeezed in y; after
        // the quarter turn its plane holds x and z, so the rows pair extrusions along z with lying
        // in the plane and along y with the normal.
        disk->transformation = mat4(1.0f, 0, 0, 0, 0, 0.7f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1) *
                               rotation_matrix(vec3(1, 0, 0), r.turn) * mat4(vec3(4, 0, 0));
        extrude(disk, r.extrusion);
        scene.root().insert_child(disk, -1);
        const element_counts counts = count_elements(scene.build());
        EXPECT_EQ(counts[rendering_kind_cylinder], r.cylinders);
        // Both caps are made in every row; only the wall depends on the extrusion leaving the
        // plane.
        EXPECT_EQ(counts[rendering_kind_disk], 2);
    }
}

TEST_F(setshape_test, the_pieces_of_an_extruded_solid_form_one_group)
{
    // A triangle extruded along z, followed by a separate sphere that must stay outside the
    // prism's group.
    auto* prism = closed_line(&figure, {vec3(0, 0, 0), vec3(1, 0, 0), vec3(0, 1, 0)});
    extrude(prism, vec3(0, 0, 1));
    root().insert_child(prism, -1);
    root().insert_child(new sphere_class(&figure), -1);
    const raytracing_element_store& store = build();
    const raytracing_element_list& list = store.elements();
    ASSERT_GT(list.count, 3);
    raytracing_element_class* head = list[0];
    // The group's first element links to itself, and every later piece of the prism links to it.
    EXPECT_EQ(head->link, head);
    int32_t facets = 0;
    // The loop stops before the last element, the sphere.
    for (int32_t i = 1; i + 1 < list.count; ++i) {
        EXPECT_EQ(list[i]->link, head);
        facets += list[i]->kind() == rendering_kind_mesh;
    }
    EXPECT_EQ(facets, 3);  // the walls, one quad per side
    EXPECT_EQ(list[list.count - 1]->kind(), rendering_kind_sphere);
    // The sphere forms no group.
    EXPECT_EQ(list[list.count - 1]->link, nullptr);
}

TEST_F(setshape_test, with_shadow_maps_quadrics_arrive_as_grid_facets)
{
    root().insert_child(new sphere_class(&figure), -1);
    // With a shadow map in use the sphere is not kept as a quadric but tessellated into a mesh
    // grid.
    renderer.any_shadow_map = true;
    const raytracing_element_store& store = build();
    const element_counts counts = count_elements(store);
    EXPECT_EQ(counts[rendering_kind_sphere], 0);
    EXPECT_GT(counts[rendering_kind_mesh], 0);
    EXPECT_EQ(counts[rendering_kind_mesh], store.elements().count);
    // One grid, belonging to the sphere, the root's first child, whose facet count matches the
    // facets in the store.
    ASSERT_EQ(store.mesh_grid_count(), 1);
    EXPECT_EQ(store.mesh_grid(0).shape, figure.root_part->first_child());
    EXPECT_EQ(store.mesh_grid(0).facet_count, counts[rendering_kind_mesh]);
    // Every facet lies on the unit sphere, most of them with a plane.
    int32_t with_box = 0;
    // Facets with a non-empty box must stay within x in [-1, 1], with 1e-4 of slack.
    for (raytracing_element_class* e : store.elements())
        if (!e->box.empty) {
            ++with_box;
            EXPECT_LE(e->box.maximum.x, 1.0001f);
            EXPECT_GE(e->box.minimum.x, -1.0001f);
        }
    EXPECT_GT(with_box, counts[rendering_kind_mesh] / 2);
}

TEST_F(setshape_test, a_curved_surface_becomes_triangle_facets_of_its_grid)
{
    auto* surface = new part_class(&figure);
    // part_type 1 with two lines as children makes the surface between them; the part lifts it to
    // z = 3.
    surface->part_type = 1;
    surface->transformation = mat4(vec3(0, 0, 3));
    root().insert_child(surface, -1);
    for (float y : {0.0f, 1.0f}) {
        auto* line = new line_class(&figure);
        line->control_points.append(control_point_class(vec3(0, y, 0)));
        line->control_points.append(control_point_class(vec3(1, y, 0)));
        surface->insert_child(line, -1);
    }
    const raytracing_element_store& store = build();
    ASSERT_EQ(store.mesh_grid_count(), 1);
    const meshes_class& grid = *store.mesh_grid(0).grid;
    // The grid is tessellated, and its size fixes the expected facet count.
    ASSERT_EQ(grid.tessellated, 1);
    auto facets = of_kind<mesh_element_class>(rendering_kind_mesh);
    // Two triangles per grid cell: 3 rows and 4 columns would give 2·2·3 = 12 facets.
    ASSERT_EQ(static_cast<int32_t>(facets.size()), 2 * (grid.rows - 1) * (grid.columns - 1));
    EXPECT_EQ(store.elements().count, static_cast<int32_t>(facets.size()));
    for (size_t i = 0; i < facets.size(); ++i) {
        SCOPED_TRACE(i);
        // Facets alternate upper and lower, the upper first in each cell.
        EXPECT_EQ(facets[i]->facet_type, i % 2 == 0 ? mesh_facet_upper : mesh_facet_lower);
        EXPECT_EQ(facets[i]->vertex_count, 3);
        // axis is 2, the index of z, for a surface lying in z = 3, where |plane[3]| is 3 for a
        // unit normal along z.
        EXPECT_EQ(facets[i]->axis, 2);
        EXPECT_NEAR(facets[i]->box.minimum.z, 3.0f, 1e-5f);
        EXPECT_NEAR(std::fabs(facets[i]->plane[3]), 3.0, 1e-5);
    }
}

TEST_F(setshape_test, polygon_mesh_faces_become_world_space_facets)
{
    // A unit quad in z = 0 and a triangle using a vertex at x = infinity; the part lifts the mesh
    // to z = 2.
    polygon_mesh_data data;
    for (const vec3& p : {vec3(0, 0, 0), vec3(1, 0, 0), vec3(1, 1, 0), vec3(0, 1, 0), vec3(infinity, 0, 0)})
        data.add_vertex(mesh_vertex(p, 1.0f));
    ::polygon_mesh_face quad;
    for (int32_t v : {0, 1, 2, 3})
        quad.vertex_number.push_back(v);
    data.add_face(quad);
    ::polygon_mesh_face bad;  // a triangle with an infinite vertex is no element
    for (int32_t v : {0, 1, 4})
        bad.vertex_number.push_back(v);
    data.add_face(bad);
    auto* part = new part_class(&figure);
    part->transformation = mat4(vec3(0, 0, 2));
    root().insert_child(part, -1);
    auto* mesh = new polygon_mesh_class(&figure, data);
    part->insert_child(mesh, -1);
    const raytracing_element_store& store = build();
    auto facets = of_kind<polygonmesh_element_class>(rendering_kind_polygonmesh);
    // The quad gives two triangle facets and the infinite triangle none.
    ASSERT_EQ(facets.size(), 2u);
    EXPECT_EQ(store.elements().count, 2);
    // The context's polygon-mesh slot points at the mesh's first facet.
    EXPECT_EQ(renderer.context.polygon_mesh_slot, facets[0]);
    for (const polygonmesh_element_class* f : facets) {
        EXPECT_EQ(f->vertex_count, 3);
        EXPECT_EQ(f->box.minimum.z, 2.0f);
        EXPECT_EQ(f->box.maximum.z, 2.0f);
        EXPECT_NEAR(std::fabs(f->plane[2]), 1.0, 1e-6);
        // For a plane n·p + d = 0 through z = 2 with n = (0, 0, ±1), d = -2·n.z.
        EXPECT_NEAR(f->plane[3], -2.0 * f->plane[2], 1e-6);
        EXPECT_EQ(f->axis, 2);
    }
}

TEST_F(setshape_test, elements_show_their_surface_owner_or_with_none_their_own_shape)
{
    // Without any surface up the chain the shape itself answers, so that its
    // surface stack gives the default surface rather than nothing.
    auto* painted = new part_class(&figure);
    // The part carries a texture as its surface; the sphere under it has none of its own.
    painted->surface = new texture_class();
    root().insert_child(painted, -1);
    auto* inheriting = new sphere_class(&figure);
    painted->insert_child(inheriting, -1);
    auto* bare_sphere = new sphere_class(&figure);
    root().insert_child(bare_sphere, -1);
    polygon_mesh_data data;
    for (const vec3& p : {vec3(0, 0, 0), vec3(1, 0, 0), vec3(0, 1, 0)})
        data.add_vertex(mesh_vertex(p, 1.0f));
    ::polygon_mesh_face triangle;
    for (int32_t v : {0, 1, 2})
        triangle.vertex_number.push_back(v);
    data.add_face(triangle);
    auto* bare_mesh = new polygon_mesh_class(&figure, data);
    root().insert_child(bare_mesh, -1);
    for (const bool shadow_maps : {false, true}) {  // with shadow maps spheres arrive as grid facets
        SCOPED_TRACE(shadow_maps);
        // build runs again on the same renderer with the flag changed.
        renderer.any_shadow_map = shadow_maps;
        const raytracing_element_store& store = build();
        int32_t seen = 0;
        for (raytracing_element_class* e : store.elements()) {
            // Elements of the inheriting sphere answer with the painted part; all others answer
            // with their own shape.
            const shape_class* expected = e->shape() == inheriting ? painted : e->shape();
            EXPECT_EQ(e->surface_shape(), expected);
            // One bit per shape: 1 the inheriting sphere, 2 the bare sphere, 4 the bare mesh, so 7
            // means all three gave elements in this mode.
            seen |= e->shape() == inheriting ? 1 : e->shape() == bare_sphere ? 2 : e->shape() == bare_mesh ? 4 : 0;
        }
        EXPECT_EQ(seen, 7);
    }
}

TEST_F(setshape_test, unrendered_shapes_make_nothing_but_their_children_do)
{
    // A part with switch2 = 0: the sphere placed plainly beneath it is hidden with it, while the
    // sphere with switch2 = 1 is still converted.
    auto* hidden = new part_class(&figure);
    hidden->switch2 = 0;
    root().insert_child(hidden, -1);
    hidden->insert_child(new sphere_class(&figure), -1);  // hidden with its part
    auto* shown = new sphere_class(&figure);
    shown->switch2 = 1;
    hidden->insert_child(shown, -1);
    const raytracing_element_store& store = build();
    ASSERT_EQ(store.elements().count, 1);
    EXPECT_EQ(store.elements()[0]->shape(), shown);
}

TEST_F(setshape_test, a_stop_ends_the_walk_and_the_context_releases_what_was_made)
{
    for (int32_t i = 0; i < 3; ++i)
        root().insert_child(new sphere_class(&figure), -1);
    // The stop flag is set before the build, which throws abort_error partway; the store stays in
    // the context holding fewer than the three spheres.
    figure.stop_flag.set();
    EXPECT_THROW(build_raytracing_elements(renderer), abort_error);
    ASSERT_NE(renderer.context.elements, nullptr);
    EXPECT_LT(renderer.context.elements->elements().count, 3);
}

namespace {

// A component that makes a number of boxes of a shape.
class box_component : public attribute_interface {
public:
    // The id a sphere's plugin attribute must carry for this component to take the shape.
    int32_t get_attribute_id(void*) override { return id; }
    int32_t count_custom_elements(shape_class*, void*) override { return count; }
    // Records each index asked for and hands back no data.
    unknown_interface* make_element_data(shape_class*, int32_t index, void*) override
    {
        made.push_back(index);
        return nullptr;
    }
    void get_element_bounds(unknown_interface*, mat4& local_to_world, mat4& world_to_local, float box[6],
                            void*) override
    {
        // Every element gets the local box (-1, -1, -1) to (1, 1, box_top) moved 10 along x: with
        // box_top 1, the world box (9, -1, -1) to (11, 1, 1).
        local_to_world = mat4(vec3(10, 0, 0));
        // world_to_local is kept the inverse of local_to_world.
        world_to_local = local_to_world.inverse();
        const float b[6] = {-1, -1, -1, 1, 1, box_top};
        for (int32_t k = 0; k < 6; ++k)
            box[k] = b[k];
    }
    unknown_interface* make_thread_object(unknown_interface*, int32_t, void*) override
    {
        // Counts calls, one per element per thread as the test checks.
        ++thread_objects;
        return nullptr;
    }
    // At most 2 hits per ray, with 1 value each.
    int32_t get_most_hits(unknown_interface*, void*) override { return 2; }
    int32_t get_values_per_hit(unknown_interface*, void*) override { return 1; }

    int32_t id = 77;
    int32_t count = 2;
    float box_top = 1;
    std::vector<int32_t> made;
    int32_t thread_objects = 0;
};

// The registry that registered_component serves; each test fills it and the fixture's destructor
// clears it.
std::vector<attribute_component_entry> registered_components;

sphere_class* sphere_with_attribute(part_class& parent, int32_t id)
{
    auto* sphere = new sphere_class(parent.figure);
    plugin_attribute_entry entry;
    entry.id = id;
    sphere->plugin_attributes.append(entry);
    parent.insert_child(sphere, -1);
    return sphere;
}

bool registered_component(int32_t index, attribute_component_entry& out)
{
    // Indexes outside the list give false; the others copy their entry.
    if (index < 0 || index >= static_cast<int32_t>(registered_components.size()))
        return false;
    out = registered_components[static_cast<size_t>(index)];
    return true;
}

struct component_test : setshape_test {
    // Installs the callback for the test; the destructor removes it and empties the list so later
    // tests see no components.
    component_test() { install_attribute_components(registered_component); }
    ~component_test() override
    {
        install_attribute_components(nullptr);
        registered_components.clear();
    }
};

}  // namespace

TEST_F(component_test, a_component_newer_than_build_29107_makes_the_shape)
{
    struct row {
        int32_t build;
        int32_t attribute;
        int32_t customs, spheres;
    } rows[] = {{29107, 77, 0, 1}, {29108, 77, 2, 0}, {29108, 78, 0, 1}, {29108, 0, 0, 1}};
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << "build " << r.build << ", attribute " << r.attribute);
        box_component component;
        registered_components = {{&component, r.build}};
        row_scene scene;
        sphere_class* sphere = sphere_with_attribute(scene.root(), r.attribute);
        const raytracing_element_store& store = scene.build(3);
        const element_counts counts = count_elements(store);
        EXPECT_EQ(counts[rendering_kind_custom], r.customs);
        EXPECT_EQ(counts[rendering_kind_sphere], r.spheres);
        EXPECT_EQ(store.elements().count, r.customs + r.spheres);
        if (r.customs == 0)
            continue;
        EXPECT_EQ(component.made, (std::vector<int32_t>{0, 1}));
        // One thread object per element per thread: 2 elements times 3 threads.
        EXPECT_EQ(component.thread_objects, 2 * 3);
        // The second custom element, whose element_index is 1.
        const auto& custom = *static_cast<const custom_element_class*>(store.elements()[1]);
        EXPECT_EQ(custom.element_index, 1);
        EXPECT_EQ(custom.plugin, &component);
        EXPECT_EQ(custom.plugin_build, 29108);
        EXPECT_EQ(custom.most_hits, 2);
        EXPECT_EQ(custom.thread_objects.size(), 3u);
        EXPECT_EQ(custom.shape(), sphere);
        // The local box moved 10 along x.
        EXPECT_EQ(custom.box.minimum, vec3(9, -1, -1));
        EXPECT_EQ(custom.box.maximum, vec3(11, 1, 1));
    }
}

TEST_F(component_test, a_shape_the_component_makes_nothing_of_is_still_handled)
{
    box_component component;
    component.count = 0;
    registered_components = {{&component, 29108}};
    sphere_with_attribute(root(), 77);
    // With count 0 the component makes nothing and the sphere is not made either, so the store is
    // empty.
    EXPECT_EQ(build().elements().count, 0);

    component.count = 1;
    component.box_top = infinity;  // a box that is not finite makes no element
    EXPECT_EQ(build().elements().count, 0);
    // No element was made, so no thread objects were asked for.
    EXPECT_EQ(component.thread_objects, 0);
}

TEST_F(setshape_test, a_visible_area_light_emits_and_a_hidden_one_makes_nothing)
{
    for (const bool visible : {true, false}) {
        SCOPED_TRACE(visible ? "visible" : "hidden");
        row_scene scene;
        // The five points outline a 2 by 2 square with a triangle of base 2 and height 1 on top,
        // an area of 5.
        line_class* light = closed_line(
            &scene.figure, {vec3(0, 0, 0), vec3(2, 0, 0), vec3(2, 2, 0), vec3(0, 2, 0), vec3(1, 3, 0)});
        light->area_light_intensity = 1.0f;
        light->area_light_visible = visible ? 1 : 0;
        // Colour (1, 0.5, 0.25): scaling every channel by one factor keeps x = 4z and y = 2z.
        set_shape_base_color(light, rgb(1, 0.5f, 0.25f), 1.0f);
        scene.root().insert_child(light, -1);
        const raytracing_element_list& list = scene.build().elements();
        // A hidden light makes no element at all.
        ASSERT_EQ(list.count, visible ? 1 : 0);
        if (!visible)
            continue;
        EXPECT_EQ(list[0]->kind(), rendering_kind_polygon);
        EXPECT_EQ(list[0]->emitter, 1);
        // The light's colour, scaled by its intensity over its area.
        const rgb& emitted = list[0]->emitter_color;
        EXPECT_GT(emitted.x, 0.0f);
        EXPECT_NEAR(emitted.x, 4.0f * emitted.z, 1e-5f);
        EXPECT_NEAR(emitted.y, 2.0f * emitted.z, 1e-5f);
    }
}
