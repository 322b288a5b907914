/*
 * Checks how many render elements the object estimator expects for shapes by kind, closure, sweep
 * kind and detail level, and over whole trees. The helpers build open or closed lines, disks and
 * triangle meshes, giving sweep kind 1 for extrusion and 2 for revolution, as the row names use
 * them. estimate_alone puts one shape under a fresh part, sets the level and start shape, and
 * reads the total after run(). The tree tests call estimate_render_elements on parts that are
 * hidden, curved surfaces or path joints, and unknown sweep kinds must raise error 414 from
 * "source/SHAPE".
 */
#include <gtest/gtest.h>

#include "foundation/shared_pointer_template.h"
#include "render/apply_render_flags_subtree.h"
#include "render/raytrace/element_test_support.h"
#include "render/raytrace/object_estimator_class.h"
#include "scene/disk_class.h"
#include "scene/joint_class.h"
#include "scene/light_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/shape_modification_class.h"
#include "scene/sphere_class.h"

namespace {

line_class* make_line(int32_t points, bool closed, int32_t sweep = 0)
{
    auto* line = new line_class(nullptr);
    for (int32_t i = 0; i < points; ++i)
        line->append_control_point(vec3(float(i), float(i * i % 3), 0));
    line->set_closed(closed);
    if (sweep) {
        line->sweep = shared_pointer_template<shape_modification_class>(new shape_modification_class);
        line->sweep->kind = sweep;
    }
    return line;
}

disk_class* make_disk_shape(bool closed, int32_t sweep = 0)
{
    auto* disk = new disk_class(nullptr);
    disk->set_closed(closed);
    if (sweep) {
        disk->sweep = shared_pointer_template<shape_modification_class>(new shape_modification_class);
        disk->sweep->kind = sweep;
    }
    return disk;
}

polygon_mesh_class* make_mesh(int32_t faces, float round)
{
    auto* mesh = new polygon_mesh_class(nullptr);
    for (int32_t i = 0; i < 3; ++i)
        mesh->add_vertex(vec3(float(i), float(i == 2), 0));
    const int32_t corners[3] = {0, 1, 2};
    for (int32_t i = 0; i < faces; ++i)
        mesh->add_face(3, corners);
    // round is set directly on the mesh data; the rows show a rounded mesh counting 16 times its
    // face count at level 2.
    mesh->mesh.round = round;
    return mesh;
}

// The estimate of one shape under a plain part, at the level.
int64_t estimate_alone(shape_class* shape, int32_t level = 0)
{
    shared_pointer_template<part_class> root(new part_class(nullptr));
    root->insert_child(shape, -1);
    object_estimator_class estimator(nullptr);
    estimator.level_setting = level;
    estimator.start_shape = root.get();
    estimator.run();
    return estimator.total;
}

}  // namespace

TEST(object_estimator, counts_by_kind_and_sweep)
{
    struct row {
        const char* name;
        shape_class* shape;
        int32_t level;
        int64_t count;
    };
    // Level 0: one point per segment, 4 revolve steps; level 1: 2 points, 8 steps.
    const row rows[] = {
        {"sphere", new sphere_class(nullptr), 0, 1},
        {"light", new light_class(nullptr), 0, 0},
        {"closed line", make_line(4, true), 0, 2},
        {"open line", make_line(4, false), 0, 0},
        {"extruded closed line: P + 4", make_line(4, true, 1), 0, 8},
        {"extruded open line: P - 1", make_line(4, false, 1), 0, 3},
        {"revolved closed line: P R + 4", make_line(4, true, 2), 0, 20},
        {"revolved open line: (P - 1) R", make_line(4, false, 2), 0, 12},
        {"revolved open line, level 1", make_line(4, false, 2), 1, 6 * 8},
        {"open line of one point", make_line(1, false, 1), 0, 0},
        {"closed disk", make_disk_shape(true), 0, 1},
        {"open disk", make_disk_shape(false), 0, 0},
        {"extruded closed disk", make_disk_shape(true, 1), 0, 5},
        {"extruded open disk", make_disk_shape(false, 1), 0, 1},
        {"revolved disk: f^2 + 2", make_disk_shape(true, 2), 0, 18},
        {"revolved disk, level 1", make_disk_shape(true, 2), 1, 66},
        {"polygon mesh", make_mesh(7, 0), 2, 7},
        {"rounded polygon mesh", make_mesh(7, 0.5f), 2, 7 * 16},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(estimate_alone(r.shape, r.level), r.count);
    }
}

TEST(object_estimator, shapes_not_rendered_count_nothing)
{
    shared_pointer_template<part_class> root(new part_class(nullptr));
    auto* hidden = new part_class(nullptr);
    auto* shown = new sphere_class(nullptr);
    root->insert_child(hidden, -1);
    hidden->insert_child(new sphere_class(nullptr), -1);
    hidden->insert_child(shown, -1);
    // The part is renamed and given one switched child, then the render flags are applied from the
    // root; of the two spheres, only one is counted.
    hidden->rename("#hidden");
    shown->switch2 = 1;
    apply_render_flags_subtree(root.get(), 0);
    EXPECT_EQ(estimate_render_elements(nullptr, root.get()), 1);
}

TEST(object_estimator, a_curved_surface_counts_its_patches_and_is_not_entered)
{
    shared_pointer_template<part_class> root(new part_class(nullptr));
    auto* surface = new part_class(nullptr);
    surface->part_type = 1;
    root->insert_child(surface, -1);
    for (int32_t i = 0; i < 3; ++i)
        surface->insert_child(make_line(4, false), -1);
    // 2 b^2 x (3 - 1) x (4 - 1)
    EXPECT_EQ(estimate_render_elements(nullptr, root.get()), 12);
    surface->surface_closed = 1;
    surface->set_lines_closed(true);
    // Closing the surface and its lines makes the factors 3 and 4 instead of 2 and 3.
    EXPECT_EQ(estimate_render_elements(nullptr, root.get()), 2 * 3 * 4);
    // Without lines the count is none, not negative.
    shared_pointer_template<part_class> empty(new part_class(nullptr));
    empty->part_type = 1;
    EXPECT_EQ(estimate_render_elements(nullptr, empty.get()), 0);
}

TEST(object_estimator, a_path_line_counts_nothing_and_unknown_sweeps_are_refused)
{
    shared_pointer_template<part_class> root(new part_class(nullptr));
    auto* path = new part_class(nullptr);
    path->joint.type = joint_along_path;
    root->insert_child(path, -1);
    path->insert_child(make_line(4, true, 1), -1);
    // A line under a path joint adds nothing, even though a closed extruded line alone counts 8.
    EXPECT_EQ(estimate_render_elements(nullptr, root.get()), 0);

    // Sweep kinds 3 and 7 are neither extrusion nor revolution and must raise error 414.
    expect_error_at_file(414, "source/SHAPE", [] { estimate_alone(make_line(4, true, 3)); });
    expect_error_at_file(414, "source/SHAPE", [] { estimate_alone(make_disk_shape(true, 7)); });
}
