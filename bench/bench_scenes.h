#pragma once
// The rendering benchmarks' scenes, one builder for every method:
//  S1  1,000 spheres of radius 50 (a 10 x 10 x 10 lattice 200 apart in x and
//      z, 120 in y) over a 4,000-wide floor, 30% reflective, a parallel
//      light and a point light whose cut-off lies beyond the scene;
//  S2  a polygon mesh of 99,856 quads (about 200,000 triangles once
//      divided), flat normals, a wavy tube.
// Both are seen by the figure's default camera, which looks at the origin.

#include <cmath>
#include <cstdint>

#include "geometry/meshes_class.h"
#include "geometry/polygon_mesh_data.h"
#include "scene/control_point_class.h"
#include "scene/figure_class.h"
#include "scene/light_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/shape_edits.h"
#include "scene/sphere_class.h"
#include "scene/texture_class.h"

enum class bench_scene { s1_spheres, s2_mesh };

inline const char* bench_scene_name(bench_scene scene)
{
    return scene == bench_scene::s1_spheres ? "S1" : "S2";
}

inline void add_bench_lights(figure_class& figure, bool point_light)
{
    distant_light_record& sun = figure.distant_lights[0];
    sun.direction = vec3(0.3f, 1.0f, 0.5f).normalized();
    sun.intensity = 0.8f;
    sun.ambient = 0.2f;
    sun.shadow = 1.0f;
    if (!point_light)
        return;
    // Cut off at 36 x intensity: 4,320, beyond the floor's far corners.
    auto* lamp = new light_class(&figure);
    lamp->intensity = 120.0f;
    lamp->position = vec3(0.0f, 2000.0f, 0.0f);
    figure.root_part->insert_child(lamp, -1);
}

inline void build_s1_spheres(figure_class& figure)
{
    auto* shiny = new texture_class();
    shiny->highlight = 0.5f;
    shiny->reflection = 0.3f;
    for (int32_t i = 0; i < 10; ++i)
        for (int32_t j = 0; j < 10; ++j)
            for (int32_t k = 0; k < 10; ++k) {
                auto* sphere = new sphere_class(&figure);
                const vec3 at{(float(i) - 4.5f) * 200.0f, float(j) * 120.0f, (float(k) - 4.5f) * 200.0f};
                sphere->transformation = mat4(50.0f) * mat4(at);
                sphere->surface = shiny;
                set_shape_base_color(sphere, rgb(0.8f, 0.5f, 0.3f), 1.0f);
                figure.root_part->insert_child(sphere, -1);
            }
    auto* floor = new line_class(&figure);
    for (const vec3& p : {vec3(-2000, -50, -2000), vec3(2000, -50, -2000), vec3(2000, -50, 2000),
                          vec3(-2000, -50, 2000)})
        floor->control_points.append(control_point_class(p));
    floor->control_points.set_closed(true);
    // A surface of its own: shapes sharing a surface share its base colour,
    // and the floor's grey would pass to every sphere.
    auto* floor_surface = new texture_class();
    floor_surface->highlight = shiny->highlight;
    floor_surface->reflection = shiny->reflection;
    floor->surface = floor_surface;
    set_shape_base_color(floor, rgb(0.7f, 0.7f, 0.7f), 1.0f);
    figure.root_part->insert_child(floor, -1);
    add_bench_lights(figure, true);
}

inline void build_s2_mesh(figure_class& figure)
{
    constexpr int32_t side = 317;  // 316 x 316 cells
    meshes_class grid;
    grid.set_size(side, side);
    grid.closed_along = 1;
    for (int32_t r = 0; r < side; ++r)
        for (int32_t c = 0; c < side; ++c) {
            const float a = 6.2831853f * float(c) / float(side);
            const float radius = 10.0f + std::sin(float(r) * 0.2f) * std::cos(a * 3.0f);
            grid.node(r, c).position = vec3(radius * std::cos(a), float(r) * 0.2f - 31.6f, radius * std::sin(a));
        }
    grid.node(0, 0).cell_header = make_cell_header(side, side + 1);
    polygon_mesh_data data(grid);
    data.rebuild_edges();
    // A mesh's vertices are where it stands.
    data.transform_vertices(mat4(30.0f));
    data.compute_face_planes();
    auto* mesh = new polygon_mesh_class(&figure, data);
    mesh->smooth_edges = 0;  // flat normals
    set_shape_base_color(mesh, rgb(0.5f, 0.7f, 0.9f), 1.0f);
    figure.root_part->insert_child(mesh, -1);
    add_bench_lights(figure, false);
}

inline void build_bench_scene(figure_class& figure, bench_scene scene)
{
    surface_start_up();
    if (scene == bench_scene::s1_spheres)
        build_s1_spheres(figure);
    else
        build_s2_mesh(figure);
}
