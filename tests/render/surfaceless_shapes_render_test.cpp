// Shapes with no surface anywhere up their chain render in the default
// surface with their own base colour, in both renderers alike.

#include <gtest/gtest.h>

#include "geometry/polygon_mesh_data.h"
#include "scene/polygon_mesh_class.h"
#include "support/render_starter.h"
#include "support/starter_scene.h"

namespace {

const rgb green_blue(0.2f, 0.6f, 0.4f);

// A square facing the eye around the camera's target.
void add_square_mesh(starter_scene& scene)
{
    const vec3 back = (scene.eye - scene.target).normalized();
    const vec3 right = vec3_cross(vec3(0.0f, 1.0f, 0.0f), back).normalized();
    const vec3 up = vec3_cross(back, right);
    const float half = 0.1f * vec3_length(scene.target - scene.eye);
    polygon_mesh_data data;
    for (const vec3& corner : {-right - up, right - up, right + up, -right + up})
        data.add_vertex(mesh_vertex(scene.target + corner * half, 1.0f));
    ::polygon_mesh_face square;
    for (int32_t v : {0, 1, 2, 3})
        square.vertex_number.push_back(v);
    data.add_face(square);
    data.compute_face_planes();
    auto* mesh = new polygon_mesh_class(&scene.figure, data);
    set_shape_base_color(mesh, green_blue, 1.0f);
    scene.figure.root_part->insert_child(mesh, -1);
}

void add_bare_sphere(starter_scene& scene)
{
    auto* sphere = new sphere_class(&scene.figure);
    sphere->transformation = mat4(0.2f * vec3_length(scene.target - scene.eye)) * mat4(scene.target);
    set_shape_base_color(sphere, green_blue, 1.0f);
    scene.figure.root_part->insert_child(sphere, -1);
}

}  // namespace

TEST(surfaceless_shapes_render, ray_tracing_and_scan_lines_show_them_alike)
{
    for (const bool mesh : {true, false}) {
        SCOPED_TRACE(mesh ? "polygon mesh" : "sphere");
        starter_scene scene;
        mesh ? add_square_mesh(scene) : add_bare_sphere(scene);
        // From well above the view: no highlight at the centre.
        scene.light_from((scene.eye - scene.target).normalized() + vec3(0.0f, 1.5f, 0.0f));
        scene.setting.show_texture = true;  // smooth scan lines
        scene.setting.method = 2;
        render_figure(scene.figure, scene.setting);
        const uint32_t scanned = scene.centre_pixel();
        scene.setting.method = 0;
        render_figure(scene.figure, scene.setting);
        const uint32_t traced = scene.centre_pixel();
        EXPECT_EQ(traced >> 24, 255u);
        EXPECT_EQ(scanned >> 24, 255u);
        for (int32_t shift : {0, 8, 16}) {
            SCOPED_TRACE(shift);
            EXPECT_NEAR(int32_t(traced >> shift & 0xFF), int32_t(scanned >> shift & 0xFF), 2);
        }
        // The shape's own colour: green (the middle byte) strongest, red and blue apart.
        EXPECT_GT(traced >> 8 & 0xFF, traced & 0xFF);
        EXPECT_GT(traced >> 8 & 0xFF, traced >> 16 & 0xFF);
        EXPECT_NE(traced & 0xFF, traced >> 16 & 0xFF);
    }
}
