#pragma once
// The scenes the renderers are measured on, described once: the same
// description fills a figure and writes the matching POV-Ray 3.7 scene, so
// the two programs trace the same shapes, lights and camera.
//   S1: 1,000 spheres of radius 50 on a 10 x 10 x 10 lattice (200 apart in
//       x and z, 120 in y) over a floor 4,000 wide, all 30% reflective, a
//       parallel light and a point light reaching past the scene.
//   S2: a mesh of about 200k triangles with flat normals.
//   S3: 50 glass spheres of index 1.2 that reflect too.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/rgb.h"
#include "foundation/vec3.h"

class figure_class;
class renderer_class;
struct rendering_settings_record;

struct bench_surface {
    rgb color{0.6f, 0.6f, 0.6f};
    float reflection = 0.0f;
    float transparency = 0.0f;
    float refraction = 1.0f;
    float highlight = 0.5f;
};

struct bench_sphere {
    vec3 centre;
    float radius = 1.0f;
    int32_t surface = 0;
};

// Triangles over shared vertices, drawn with flat normals.
struct bench_mesh {
    std::vector<vec3> vertices;
    std::vector<int32_t> corners;  // three a triangle
    int32_t surface = 0;
    int32_t triangle_count() const { return int32_t(corners.size() / 3); }
};

struct bench_scene {
    std::string name;
    std::vector<bench_surface> surfaces;
    std::vector<bench_sphere> spheres;
    std::vector<bench_mesh> meshes;
    vec3 parallel_light{0.0f, 1.0f, 0.0f};  // unit, towards the light
    float parallel_intensity = 1.0f;
    float ambient = 0.2f;
    bool point_light = false;
    vec3 point_light_position;
    float point_light_intensity = 1.0f;
    vec3 eye, target;
};

// Scene 1, 2 or 3. The mesh of scene 2 has 2 n^2 triangles (n = 316: 199,712;
// the poles' degenerate ones are dropped by both renderers).
bench_scene make_bench_scene(int32_t number, int32_t mesh_rows = 316);

// What a rendering of it is matched on.
struct bench_render_options {
    int32_t width = 640, height = 480;
    int32_t threads = 1;
    bool antialiasing = false;  // over-sampling 1 against +A0.3 +AM1 +R2
    int32_t ray_cast_level = 5;
    bool constant_color = false;  // unshaded base colours, for comparing outlines
};

// Puts the scene's shapes under the figure's root, its lights and camera
// into the figure (surface_start_up must have run). With constant_color the
// surfaces are unshaded and neither reflect nor transmit, under one light
// that casts no shadow.
void fill_bench_figure(figure_class& figure, const bench_scene& scene, bool constant_color);
// The rendering setting for the options: ray tracing, shadows on.
void apply_bench_setting(rendering_settings_record& setting, const bench_render_options& options);

// The POV-Ray scene: the camera from the renderer's frame matrices (after
// its frame steps), max_trace_level one above our cast level, no bailout
// (we trace every ray to the level), assumed_gamma 1.0.
std::string bench_scene_pov(const bench_scene& scene, const bench_render_options& options,
                            const renderer_class& renderer);
// Command-line switches for POV-Ray matching the options.
std::string bench_pov_switches(const bench_render_options& options);
