#include "bench/support/bench_scenes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "foundation/math_constants.h"
#include "foundation/restorer_template.h"
#include "geometry/polygon_mesh_data.h"
#include "render/renderer_class.h"
#include "scene/camera_class.h"
#include "scene/camera_list_class.h"
#include "scene/distant_light_record.h"
#include "scene/figure_class.h"
#include "scene/light_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/rendering_settings_record.h"
#include "scene/shape_edits.h"
#include "scene/sphere_class.h"
#include "scene/texture_class.h"

namespace {

// A square floor at height 0, two triangles.
bench_mesh floor_mesh(float width, int32_t surface)
{
    const float h = width / 2;
    bench_mesh floor;
    floor.vertices = {{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}};
    floor.corners = {0, 2, 1, 0, 3, 2};
    floor.surface = surface;
    return floor;
}

// A sphere of radius 800 with ripples, rows x rows quads of two triangles.
bench_mesh rippled_sphere(int32_t rows, int32_t surface)
{
    bench_mesh mesh;
    mesh.surface = surface;
    const int32_t n = rows;
    // Columns wrap round; the rows run from pole to pole.
    for (int32_t j = 0; j <= n; ++j)
        for (int32_t i = 0; i < n; ++i) {
            const float u = 2 * pi_float * float(i) / float(n), v = pi_float * (float(j) / float(n) - 0.5f);
            const float r = 800 * (1 + 0.1f * std::sin(7 * u) * std::cos(5 * v));
            mesh.vertices.push_back({r * std::cos(v) * std::cos(u), r * std::sin(v), r * std::cos(v) * std::sin(u)});
        }
    mesh.corners.reserve(size_t(6) * n * n);
    for (int32_t j = 0; j < n; ++j)
        for (int32_t i = 0; i < n; ++i) {
            const int32_t a = j * n + i, b = j * n + (i + 1) % n, c = b + n, d = a + n;
            for (int32_t k : {a, c, b, a, d, c})
                mesh.corners.push_back(k);
        }
    return mesh;
}

void add_both_lights(bench_scene& scene)
{
    scene.parallel_light = vec3(0.5f, 1.0f, 0.3f).normalized();
    scene.parallel_intensity = 1.0f;
    scene.ambient = 0.2f;
    // Reach 36 x 200: past the farthest floor corner (about 6,400 away).
    scene.point_light = true;
    scene.point_light_position = vec3(1500, 3000, 2500);
    scene.point_light_intensity = 200.0f;
}

bench_scene spheres_scene()
{
    bench_scene scene;
    scene.name = "S1";
    scene.surfaces = {{rgb(0.8f, 0.3f, 0.2f), 0.3f}, {rgb(0.5f, 0.6f, 0.7f), 0.3f}};
    for (int32_t i = 0; i < 10; ++i)
        for (int32_t j = 0; j < 10; ++j)
            for (int32_t k = 0; k < 10; ++k)
                scene.spheres.push_back({vec3(-900.0f + 200 * i, 50.0f + 120 * j, -900.0f + 200 * k), 50.0f, 0});
    scene.meshes.push_back(floor_mesh(4000, 1));
    add_both_lights(scene);
    scene.eye = vec3(1200, 1900, 3400);
    scene.target = vec3(0, 450, 0);
    return scene;
}

bench_scene mesh_scene(int32_t rows)
{
    bench_scene scene;
    scene.name = "S2";
    scene.surfaces = {{rgb(0.7f, 0.7f, 0.6f)}};
    scene.meshes.push_back(rippled_sphere(rows, 0));
    add_both_lights(scene);
    scene.eye = vec3(600, 900, 2400);
    scene.target = vec3(0, 0, 0);
    return scene;
}

bench_scene glass_scene()
{
    bench_scene scene;
    scene.name = "S3";
    // Clear glass: its own colour is little more than the light it lets
    // through would leave (POV-Ray's pigment gets it over 1 - transmit).
    bench_surface glass;
    glass.color = rgb(0.09f, 0.09f, 0.09f);
    glass.reflection = 0.1f;
    glass.transparency = 0.9f;
    glass.refraction = 1.2f;
    scene.surfaces = {glass, {rgb(0.4f, 0.6f, 0.3f)}};
    for (int32_t i = 0; i < 10; ++i)
        for (int32_t k = 0; k < 5; ++k)
            scene.spheres.push_back({vec3(-900.0f + 200 * i, 90.0f, -400.0f + 200 * k), 80.0f, 0});
    scene.meshes.push_back(floor_mesh(4000, 1));
    add_both_lights(scene);
    scene.eye = vec3(300, 900, 2000);
    scene.target = vec3(0, 90, 0);
    return scene;
}

texture_class* make_surface(const bench_surface& s, bool constant_color)
{
    auto* surface = new texture_class();
    surface->highlight = constant_color ? 0.0f : s.highlight;
    if (constant_color) {
        surface->switches |= surface_no_shading;
        return surface;
    }
    surface->reflection = s.reflection;
    surface->transparency = s.transparency;
    surface->refraction = s.refraction;
    return surface;
}

polygon_mesh_class* make_mesh(figure_class& figure, const bench_mesh& m)
{
    polygon_mesh_data data;
    restorer_template<uint8_t> vertex_growth(data.vertices.bulk_growth, 1);
    restorer_template<uint8_t> face_growth(data.faces.bulk_growth, 1);
    for (const vec3& p : m.vertices)
        data.vertices.append(mesh_vertex(p, 1.0f));
    for (size_t t = 0; t + 2 < m.corners.size(); t += 3) {
        polygon_mesh_face face;
        for (size_t k = 0; k < 3; ++k)
            face.vertex_number.push_back(m.corners[t + k]);
        data.add_face(face);
    }
    auto* mesh = new polygon_mesh_class(&figure, data);
    mesh->smooth_edges = 0;
    return mesh;
}

// POV-Ray numbers: enough digits that the camera lands on the same pixels.
void put_vector(std::string& out, double x, double y, double z)
{
    char text[96];
    std::snprintf(text, sizeof text, "<%.9g, %.9g, %.9g>", x, y, z);
    out += text;
}

void put_vector(std::string& out, const vec3& v)
{
    put_vector(out, v.x, v.y, v.z);
}

void put_number(std::string& out, double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", v);
    out += text;
}

// (x, y, 1, 1) through the row-vector matrix, without the divide: the ray
// direction of image point (x, y).
void pixel_direction(const mat4& a, double x, double y, double out[3])
{
    for (int32_t c = 0; c < 3; ++c)
        out[c] = x * a.m[0][c] + y * a.m[1][c] + a.m[2][c] + a.m[3][c];
}

// POV-Ray traces pixel (x, y) through its centre, along direction +
// ((x + 0.5) / W - 0.5) right + (0.5 - (y + 0.5) / H) up, and we along
// A + x B + y C: right = W B, up = -H C and direction = A + (W - 1) / 2 B +
// (H - 1) / 2 C give the same rays.
void put_camera(std::string& out, const renderer_class& renderer)
{
    const double W = renderer.setting.width, H = renderer.setting.height;
    double A[3], A1[3], A2[3], B[3], C[3], D[3];
    pixel_direction(renderer.pixel_to_world, 0, 0, A);
    pixel_direction(renderer.pixel_to_world, 1, 0, A1);
    pixel_direction(renderer.pixel_to_world, 0, 1, A2);
    for (int32_t c = 0; c < 3; ++c) {
        B[c] = A1[c] - A[c];
        C[c] = A2[c] - A[c];
        D[c] = A[c] + (W - 1) / 2 * B[c] + (H - 1) / 2 * C[c];
    }
    out += "camera {\n  perspective\n  location ";
    put_vector(out, renderer.eye[0], renderer.eye[1], renderer.eye[2]);
    out += "\n  direction ";
    put_vector(out, D[0], D[1], D[2]);
    out += "\n  right ";
    put_vector(out, W * B[0], W * B[1], W * B[2]);
    out += "\n  up ";
    put_vector(out, -H * C[0], -H * C[1], -H * C[2]);
    out += "\n}\n";
}

// A declared texture T<i>; the interior goes on the objects.
void put_texture(std::string& out, size_t index, const bench_surface& s, bool constant_color)
{
    // POV-Ray lights a transmitting pigment's colour times 1 - transmit; ours
    // lights the base colour as it is.
    const float opaque = constant_color || !(s.transparency > 0.0f) ? 1.0f : std::max(1.0f - s.transparency, 0.01f);
    out += "#declare T" + std::to_string(index) + " = texture {\n  pigment { rgbt <";
    put_number(out, s.color.x / opaque);
    out += ", ";
    put_number(out, s.color.y / opaque);
    out += ", ";
    put_number(out, s.color.z / opaque);
    out += ", ";
    put_number(out, constant_color ? 0.0f : s.transparency);
    out += "> }\n";
    if (constant_color) {
        out += "  finish { ambient 1 diffuse 0 }\n}\n";
        return;
    }
    out += "  finish { ambient 1 diffuse 0.8 phong ";
    put_number(out, s.highlight);
    out += " reflection ";
    put_number(out, s.reflection);
    out += " }\n}\n";
}

// Ours fades a point light as intensity / r, less the value it has at its
// reach of 36 x intensity, stretched back to the intensity at r = intensity;
// POV-Ray's light does not fade, so it gets our brightness at the scene's
// centre.
double point_light_brightness_at_centre(const bench_scene& scene)
{
    const double r = std::max(1.0f, vec3_length(scene.point_light_position));
    return std::max(0.0, (scene.point_light_intensity / r - 1.0 / 36.0) * 36.0 / 35.0);
}

}  // namespace

bench_scene make_bench_scene(int32_t number, int32_t mesh_rows)
{
    switch (number) {
    case 1: return spheres_scene();
    case 2: return mesh_scene(mesh_rows);
    default: return glass_scene();
    }
}

void fill_bench_figure(figure_class& figure, const bench_scene& scene, bool constant_color)
{
    std::vector<texture_class*> surfaces;
    for (const bench_surface& s : scene.surfaces)
        surfaces.push_back(make_surface(s, constant_color));
    // Each shape holds its surface; the last holder lets it go.
    auto place = [&](shape_class* shape, int32_t surface) {
        shape->surface = surfaces[size_t(surface)];
        set_shape_base_color(shape, scene.surfaces[size_t(surface)].color, 1.0f);
        figure.root_part->insert_child(shape, -1);
    };
    for (const bench_sphere& s : scene.spheres) {
        auto* sphere = new sphere_class(&figure);
        sphere->transformation = mat4(s.radius) * mat4(s.centre);
        place(sphere, s.surface);
    }
    for (const bench_mesh& m : scene.meshes)
        place(make_mesh(figure, m), m.surface);

    for (distant_light_record& light : figure.distant_lights)
        light.intensity = 0.0f;
    distant_light_record& sun = figure.distant_lights[0];
    sun.direction = scene.parallel_light;
    sun.intensity = scene.parallel_intensity;
    sun.ambient = scene.ambient;
    sun.shadow = 1.0f;
    if (constant_color) {
        // Unshaded surfaces under one light of 1 without shadow show their
        // base colour as it is.
        sun.intensity = 1.0f;
        sun.ambient = 0.0f;
        sun.shadow = 0.0f;
    } else if (scene.point_light) {
        auto* light = new light_class(&figure);
        light->position = scene.point_light_position;
        light->intensity = scene.point_light_intensity;
        light->shadow = 1.0f;
        figure.root_part->insert_child(light, -1);
        // White at full value, as the POV-Ray scene has it: a light without a
        // base colour of its own would take the root part's value of 0 and
        // shine black.
        set_shape_base_color(light, rgb(1.0f, 1.0f, 1.0f), 1.0f);
    }

    camera_class& camera = *figure.cameras.current_camera();
    camera.set_eye(scene.eye, false);
    camera.look_at(scene.target, false);
}

void apply_bench_setting(rendering_settings_record& setting, const bench_render_options& options)
{
    setting.method = 0;
    setting.width = options.width;
    setting.height = options.height;
    setting.number_of_threads = options.threads;
    setting.antialiasing = options.antialiasing;
    setting.over_sampling = 1;
    setting.ray_cast_level = options.ray_cast_level;
    setting.show_shadow = true;
    setting.shadow_kind = 1;
    setting.show_background = false;
    setting.reflect_background = false;
    setting.radiosity = false;
}

std::string bench_scene_pov(const bench_scene& scene, const bench_render_options& options,
                            const renderer_class& renderer)
{
    std::string out;
    out.reserve(64 + scene.spheres.size() * 160 +
                (scene.meshes.empty() ? 0 : scene.meshes[0].vertices.size() * 40 + scene.meshes[0].corners.size() * 12));
    out += "// " + scene.name + ", written by the zolve benchmark.\n#version 3.7;\n";
    out += "global_settings {\n  assumed_gamma 1.0\n  max_trace_level ";
    put_number(out, options.ray_cast_level + 1);
    out += "\n  adc_bailout 0\n  ambient_light ";
    put_number(out, options.constant_color ? 1.0 : scene.ambient);
    out += "\n}\nbackground { rgb 0 }\n";
    put_camera(out, renderer);

    if (!options.constant_color) {
        const vec3 far = scene.parallel_light * 100000.0f;
        out += "light_source {\n  ";
        put_vector(out, far);
        out += " color rgb ";
        put_number(out, scene.parallel_intensity);
        out += "\n  parallel point_at <0, 0, 0>\n}\n";
        if (scene.point_light) {
            out += "light_source {\n  ";
            put_vector(out, scene.point_light_position);
            out += " color rgb ";
            put_number(out, point_light_brightness_at_centre(scene));
            out += "\n}\n";
        }
    }

    for (size_t i = 0; i < scene.surfaces.size(); ++i)
        put_texture(out, i, scene.surfaces[i], options.constant_color);
    auto put_material = [&](int32_t surface) {
        out += "  texture { T" + std::to_string(surface) + " }";
        const bench_surface& s = scene.surfaces[size_t(surface)];
        if (!options.constant_color && s.transparency > 0.0f) {
            out += " interior { ior ";
            put_number(out, s.refraction);
            out += " }";
        }
        out += "\n";
    };
    for (const bench_sphere& s : scene.spheres) {
        out += "sphere { ";
        put_vector(out, s.centre);
        out += ", ";
        put_number(out, s.radius);
        out += "\n";
        put_material(s.surface);
        out += "}\n";
    }
    for (const bench_mesh& m : scene.meshes) {
        out += "mesh2 {\n  vertex_vectors { " + std::to_string(m.vertices.size());
        for (const vec3& v : m.vertices) {
            out += ",\n    ";
            put_vector(out, v);
        }
        out += "\n  }\n  face_indices { " + std::to_string(m.triangle_count());
        char text[64];
        for (size_t t = 0; t + 2 < m.corners.size(); t += 3) {
            std::snprintf(text, sizeof text, ",\n    <%d, %d, %d>", m.corners[t], m.corners[t + 1], m.corners[t + 2]);
            out += text;
        }
        out += "\n  }\n";
        put_material(m.surface);
        out += "}\n";
    }
    return out;
}

std::string bench_pov_switches(const bench_render_options& options)
{
    std::string out = "+W" + std::to_string(options.width) + " +H" + std::to_string(options.height);
    out += options.antialiasing ? " +A0.3 +AM1 +R2" : " -A";
    // Linear output, as ours is.
    out += " File_Gamma=1.0";
    out += " +WT" + std::to_string(options.threads);
    return out;
}
