/*
 * Checks that the interface make_kind_interface builds for a light, a disk, a sphere and a polygon
 * mesh passes each call on to the object it wraps. It also checks that a sphere's shape interface
 * hands out a meshes interface. Each test builds its object under the fixture's root, holds the
 * interface in an interface_pointer_template, and casts it down to the kind's own interface before
 * calling it. Setters are checked by reading the value back through the matching getter. Each
 * get_*_object call must return the very object that was wrapped.
 */
#include <gtest/gtest.h>

#include "foundation/errors.h"
#include "foundation/mat4.h"
#include "geometry/meshes_class.h"
#include "interfaces/disk_interface.h"
#include "interfaces/light_interface.h"
#include "interfaces/meshes_interface.h"
#include "interfaces/polygon_mesh_interface.h"
#include "interfaces/sphere_interface.h"
#include "scene/disk_class.h"
#include "scene/light_class.h"
#include "scene/sphere_class.h"
#include "support/interface_fixture.h"
#include "support/model_seams_environment.h"

namespace {

using kind_interfaces = interface_test;

TEST_F(kind_interfaces, each_kind_forwards_to_its_shape)
{
    auto* light = new light_class(&figure);
    root()->insert_child(light, -1);
    // static_cast does no run-time check, so the test relies on make_kind_interface returning a
    // light_interface for a light_class; the same holds for the disk and sphere below.
    interface_pointer_template<shape_interface> light_face(make_kind_interface(light));
    auto* as_light = static_cast<light_interface*>(light_face.get());
    as_light->set_angle(60.0f);
    EXPECT_FLOAT_EQ(as_light->get_angle(), 60.0f);
    as_light->set_light_position(vec3{1, 2, 3});
    vec3 out;
    // get_light_position fills out and also returns the value, so the return is compared directly.
    EXPECT_EQ(as_light->get_light_position(out), (vec3{1, 2, 3}));
    EXPECT_EQ(as_light->get_light_object(), light);

    auto* disk = new disk_class(&figure);
    root()->insert_child(disk, -1);
    interface_pointer_template<shape_interface> disk_face(make_kind_interface(disk));
    auto* as_disk = static_cast<disk_interface*>(disk_face.get());
    as_disk->set_end_angle(1.5f);
    EXPECT_FLOAT_EQ(as_disk->get_end_angle(), 1.5f);
    EXPECT_EQ(as_disk->get_disk_object(), disk);

    auto* sphere = add_sphere(root());
    interface_pointer_template<shape_interface> sphere_face(make_kind_interface(sphere));
    auto* as_sphere = static_cast<sphere_interface*>(sphere_face.get());
    // The radius is set per axis, so all three components must come back unchanged.
    as_sphere->set_radius(vec3{2, 3, 4});
    EXPECT_EQ(as_sphere->get_radius(out), (vec3{2, 3, 4}));
    EXPECT_EQ(as_sphere->get_sphere_object(), sphere);
}

TEST_F(kind_interfaces, the_mesh_batch_openers_forward_so_that_batches_work)
{
    // The mesh starts with 4 vertices, which is the count the later checks start from.
    polygon_mesh_class* mesh = add_mesh(root(), 4);
    interface_pointer_template<polygon_mesh_interface> face(
        static_cast<polygon_mesh_interface*>(make_kind_interface(mesh)));
    // Ending a removal batch that was never begun throws rather than doing nothing.
    EXPECT_THROW(face->end_removing_vertices(), zolve_error);  // nothing open
    EXPECT_FALSE(face->begin_removing_vertices());
    // Inside the batch, removals only mark vertices 0 and 2; the count stays 4 until
    // end_removing_vertices drops it to 2.
    face->remove_vertex(0);
    face->remove_vertex(2);
    EXPECT_EQ(mesh->mesh.vertices.count, 4);  // marked only
    face->end_removing_vertices();
    EXPECT_EQ(mesh->mesh.vertices.count, 2);
    EXPECT_EQ(face->get_polygon_mesh_object(), mesh);
}

TEST_F(kind_interfaces, a_sphere_gives_its_meshes_through_the_shape_interface)
{
    auto* sphere = add_sphere(root());
    // Here the interface comes from get_shape_interface rather than make_kind_interface;
    // get_meshes_interface(0, 0) must return an interface that carries a grid.
    interface_pointer_template<shape_interface> face(get_shape_interface(sphere));
    interface_pointer_template<meshes_interface> meshes(face->get_meshes_interface(0, 0));
    ASSERT_NE(meshes.get(), nullptr);
    EXPECT_NE(meshes->grid(), nullptr);
}

}  // namespace
