// The properties of the active shape that belong to its kind: parts,
// lines, polygon meshes, disks, spheres and lights, and the sweep of any
// shape. Each goes through the kind's checked cast (std::bad_cast on
// another kind, before anything changes); lengths are in the figure's unit,
// angles in degrees, points and directions in script coordinates.

#include <cmath>

#include "foundation/errors.h"
#include "foundation/mat4.h"
#include "foundation/vec2.h"
#include "foundation/vec3.h"
#include "interfaces/disk_interface.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/light_interface.h"
#include "interfaces/line_interface.h"
#include "interfaces/part_interface.h"
#include "interfaces/polygon_mesh_interface.h"
#include "interfaces/scene_interface.h"
#include "interfaces/shape_interface.h"
#include "interfaces/sphere_interface.h"
#include "interfaces/zolve_interface.h"
#include "script/script_interface.h"
#include "script/script_interface_execution.h"
#include "script/script_record.h"

namespace {

// Script accessors for properties that belong to the active shape's kind, with conversions between
// script values and stored ones. Each kind accessor runs through on_kind, which takes the active
// shape from the scene and casts it with one of the as_ member pointers. on_kind throws 414 before
// the call when the cast yields nothing; the sweep accessors use on_shape, with no cast. Setters
// act only with the execute bit and getters in every mode, and five setters also pass their script
// value to record_key. Lengths are scaled by the scene's unit factors, disk and revolution angles
// are converted between degrees and radians, and light and extrusion vectors are moved between
// script and local space.
constexpr const char* here = "source/scriptinterface";

float radians(float degrees)
{
    // 0.005555555555555556 is 1/180, so 90 becomes about 1.5708; the last product runs in double
    // and is rounded back to float.
    return static_cast<float>(degrees * 3.1415927f * 0.005555555555555556);
}

float degrees(float radians)
{
    // The inverse of radians: 1.5708 gives about 90.
    return static_cast<float>(radians * 180.0 / 3.1415927f);
}

// A setter given no value or a value that is not finite changes nothing.
float finite(float value, int32_t line)
{
    // NaN and both infinities are refused with 414 at the given line; any finite value, 0 and
    // negatives included, passes.
    if (!std::isfinite(value))
        throw zolve_error(414, here, line);
    return value;
}

const vec3& finite(const vec3* value, int32_t line)
{
    // A null pointer is refused like a component that is NaN or infinite; the result refers to the
    // caller's vector, not a copy.
    if (value == nullptr || !std::isfinite(value->x) || !std::isfinite(value->y) || !std::isfinite(value->z))
        throw zolve_error(414, here, line);
    return *value;
}

// A member of shape_interface that answers the kind's interface or null; on_kind calls it with
// nullptr as its argument.
template <class Kind> using cast_function = Kind* (shape_interface::*)(void*);

// The kind's operation on the active shape; the kind, the shape and the
// scene interfaces are released in that order.
template <class Kind, class Call> auto on_kind(cast_function<Kind> cast, Call call)
{
    return on_active_scene([&](scene_interface& scene) {
        interface_pointer_template<shape_interface> shape(active_shape_interface(scene));
        interface_pointer_template<Kind> kind((shape.get()->*cast)(nullptr));
        // The kind is checked before call runs, so a shape of another kind changes nothing.
        if (!kind)
            throw zolve_error(414, here, __LINE__);
        // call gets the scene as well, for the unit factors and the space matrices some accessors
        // need.
        return call(scene, *shape.get(), *kind.get());
    });
}

// Setters act with the execute bit only.
template <class Kind, class Call> void set_on_kind(cast_function<Kind> cast, Call call)
{
    // Without the execute bit neither the cast nor the call runs, so a wrong kind is not reported
    // in that mode.
    if (script_mode & script_mode_execute)
        on_kind(cast, call);
}

template <class Call> auto on_shape(Call call)
{
    return on_active_scene([&](scene_interface& scene) {
        // Works on any kind of shape, with no cast and no kind check.
        interface_pointer_template<shape_interface> shape(active_shape_interface(scene));
        return call(scene, *shape.get());
    });
}

// The record part of the five setters the shape dialogs report through.
void record_key(const char* key, double value, const vec3* point = nullptr, const mat4* matrix = nullptr)
{
    // Only the record bit matters here; in the five setters that call this, a pass with both bits
    // changes the shape first and then records.
    if (!(script_mode & script_mode_record))
        return;
    // The key, two null pointers, the value and the current mode make the record; a point and a
    // matrix are added only when given.
    script_record record{key, nullptr, nullptr, value, script_mode};
    if (point != nullptr) {
        record.points[0] = *point;
        record.point_count = 1;
    }
    if (matrix != nullptr) {
        record.has_matrix = 1;
        // The matrix is copied element by element, with the same row r and column c.
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                record.matrix[r][c] = matrix->m[r][c];
    }
    script_record_hook(record);
}

constexpr cast_function<part_interface> as_part = &shape_interface::as_part_interface;
constexpr cast_function<line_interface> as_line = &shape_interface::as_line_interface;
constexpr cast_function<polygon_mesh_interface> as_mesh = &shape_interface::as_polygon_mesh_interface;
constexpr cast_function<disk_interface> as_disk = &shape_interface::as_disk_interface;
constexpr cast_function<sphere_interface> as_sphere = &shape_interface::as_sphere_interface;
constexpr cast_function<light_interface> as_light = &shape_interface::as_light_interface;

}  // namespace

// ---- Polygon mesh queries and host forwards

void script_interface::polygon_mesh_get_edge(int32_t index, int32_t* a, int32_t* b, void*)
{
    on_kind(as_mesh, [&](scene_interface&, shape_interface&, polygon_mesh_interface& mesh) {
        // Both ends start at -1 before the mesh is asked, and a null out pointer is not written.
        int32_t first = -1, second = -1;
        mesh.get_edge(index, first, second);
        if (a)
            *a = first;
        if (b)
            *b = second;
    });
}

void script_interface::polygon_mesh_get_face(int32_t index, int32_t* a, int32_t* b, int32_t* c, int32_t* d, void*)
{
    on_kind(as_mesh, [&](scene_interface&, shape_interface&, polygon_mesh_interface& mesh) {
        // Four slots, prefilled with -1, take the face's corners; each non-null out pointer gets
        // its slot, in order a to d.
        int32_t corners[4] = {-1, -1, -1, -1};
        mesh.get_face_corners4(index, corners[0], corners[1], corners[2], corners[3]);
        int32_t* out[4] = {a, b, c, d};
        for (int i = 0; i < 4; ++i)
            if (out[i])
                *out[i] = corners[i];
    });
}

int32_t script_interface::polygon_mesh_get_face_vertices(int32_t index, int32_t* values, void*)
{
    return on_kind(as_mesh, [&](scene_interface&, shape_interface&, polygon_mesh_interface& mesh) {
        // values goes to the mesh unchanged, and the mesh's answer becomes the result.
        return mesh.get_face_corners(index, values);
    });
}

void script_interface::reserved_183(int32_t, void*)
{
    if (script_mode & script_mode_execute)
        script_root().reserved_22();
}

bool script_interface::inert_184(void*)
{
    return script_root().inert_23();
}

// ---- Parts

void script_interface::part_set_surface_closed(bool closed, void*)
{
    set_on_kind(as_part, [&](scene_interface&, shape_interface&, part_interface& part) {
        part.set_surface_closed(closed);
    });
    // Records 1.0 for closed and 0.0 for open, in every mode that has the record bit.
    record_key("surface_closed", closed ? 1.0 : 0.0);
}

bool script_interface::part_is_surface_closed(void*)
{
    return on_kind(as_part,
                   [](scene_interface&, shape_interface&, part_interface& part) { return part.is_surface_closed(); });
}

void script_interface::part_set_switched(bool switched, void*)
{
    set_on_kind(as_part, [&](scene_interface&, shape_interface&, part_interface& part) {
        part.set_surface_switched(switched);
    });
}

bool script_interface::part_is_switched(void*)
{
    return on_kind(as_part, [](scene_interface&, shape_interface&, part_interface& part) {
        return part.is_surface_switched();
    });
}

bool script_interface::part_is_flat_joint(void*)
{
    return on_kind(as_part,
                   [](scene_interface&, shape_interface&, part_interface& part) { return part.is_flat_joint(); });
}

void script_interface::part_set_flat_joint(int32_t flat, void*)
{
    // Any nonzero flat, for instance 2, sets a flat joint; part_is_flat_joint then reads true.
    set_on_kind(as_part,
                [&](scene_interface&, shape_interface&, part_interface& part) { part.set_flat_joint(flat != 0); });
}

float script_interface::part_get_joint_blend(void*)
{
    return on_kind(as_part,
                   [](scene_interface&, shape_interface&, part_interface& part) { return part.get_blend_factor(); });
}

void script_interface::part_set_joint_blend(float blend, void*)
{
    set_on_kind(as_part,
                [&](scene_interface&, shape_interface&, part_interface& part) { part.set_blend_factor(blend); });
    // The blend is recorded as given, even when no part was changed because the execute bit was
    // clear.
    record_key("joint_blend", blend);
}

// ---- Lines

void script_interface::line_set_closed(bool closed, void*)
{
    // Line setters take their values as given, with no finite check, no scaling and no record.
    set_on_kind(as_line, [&](scene_interface&, shape_interface&, line_interface& line) { line.set_closed(closed); });
}

bool script_interface::line_is_closed(void*)
{
    return on_kind(as_line, [](scene_interface&, shape_interface&, line_interface& line) { return line.is_closed(); });
}

void script_interface::line_set_hole(bool hole, void*)
{
    set_on_kind(as_line, [&](scene_interface&, shape_interface&, line_interface& line) { line.set_hole(hole); });
}

bool script_interface::line_is_hole(void*)
{
    return on_kind(as_line, [](scene_interface&, shape_interface&, line_interface& line) { return line.is_hole(); });
}

void script_interface::line_set_area_light_intensity(float intensity, void*)
{
    // The area-light values go to the line unscaled, unlike the light shape's intensity, which is
    // converted by the unit factor.
    set_on_kind(as_line, [&](scene_interface&, shape_interface&, line_interface& line) {
        line.set_area_light_intensity(intensity);
    });
}

float script_interface::line_get_area_light_intensity(void*)
{
    return on_kind(as_line, [](scene_interface&, shape_interface&, line_interface& line) {
        return line.get_area_light_intensity();
    });
}

void script_interface::line_set_area_light_specular(float specular, void*)
{
    set_on_kind(as_line, [&](scene_interface&, shape_interface&, line_interface& line) {
        line.set_area_light_specular(specular);
    });
}

float script_interface::line_get_area_light_specular(void*)
{
    return on_kind(as_line, [](scene_interface&, shape_interface&, line_interface& line) {
        return line.get_area_light_specular();
    });
}

void script_interface::line_set_area_light_visible(bool visible, void*)
{
    set_on_kind(as_line, [&](scene_interface&, shape_interface&, line_interface& line) {
        line.set_area_light_visible(visible);
    });
}

bool script_interface::line_is_area_light_visible(void*)
{
    return on_kind(as_line, [](scene_interface&, shape_interface&, line_interface& line) {
        return line.is_area_light_visible();
    });
}

// ---- Polygon meshes

void script_interface::polygon_mesh_set_smooth(bool smooth, void*)
{
    set_on_kind(as_mesh, [&](scene_interface&, shape_interface&, polygon_mesh_interface& mesh) {
        mesh.set_smooth_edges(smooth);
    });
}

bool script_interface::polygon_mesh_is_smooth(void*)
{
    return on_kind(as_mesh, [](scene_interface&, shape_interface&, polygon_mesh_interface& mesh) {
        return mesh.get_smooth_edges();
    });
}

void script_interface::polygon_mesh_set_round(float round, void*)
{
    // Round is passed as given, with no finite check and no unit scaling.
    set_on_kind(as_mesh,
                [&](scene_interface&, shape_interface&, polygon_mesh_interface& mesh) { mesh.set_round(round); });
}

float script_interface::polygon_mesh_get_round(void*)
{
    return on_kind(as_mesh,
                   [](scene_interface&, shape_interface&, polygon_mesh_interface& mesh) { return mesh.get_round(); });
}

void script_interface::polygon_mesh_set_threshold_angle(float degrees, void*)
{
    set_on_kind(as_mesh, [&](scene_interface&, shape_interface&, polygon_mesh_interface& mesh) {
        // The threshold is stored in the degrees given, with no conversion, and is refused when
        // not finite.
        mesh.set_threshold(finite(degrees, __LINE__));
    });
}

float script_interface::polygon_mesh_get_threshold_angle(void*)
{
    return on_kind(as_mesh, [](scene_interface&, shape_interface&, polygon_mesh_interface& mesh) {
        return mesh.get_threshold();
    });
}

int32_t script_interface::polygon_mesh_get_edge_count(void*)
{
    return on_kind(as_mesh, [](scene_interface&, shape_interface&, polygon_mesh_interface& mesh) {
        return mesh.number_of_edges();
    });
}

int32_t script_interface::polygon_mesh_get_face_count(void*)
{
    return on_kind(as_mesh, [](scene_interface&, shape_interface&, polygon_mesh_interface& mesh) {
        return mesh.number_of_faces();
    });
}

void script_interface::polygon_mesh_set_show_edges(bool show, void*)
{
    set_on_kind(as_mesh,
                [&](scene_interface&, shape_interface&, polygon_mesh_interface& mesh) { mesh.set_show_edges(show); });
}

bool script_interface::polygon_mesh_get_show_edges(void*)
{
    return on_kind(as_mesh, [](scene_interface&, shape_interface&, polygon_mesh_interface& mesh) {
        return mesh.get_show_edges();
    });
}

// ---- Disks

void script_interface::disk_set_closed(bool closed, void*)
{
    // disk_set_closed records nothing, unlike the disk's centre, radius and matrix setters.
    set_on_kind(as_disk, [&](scene_interface&, shape_interface&, disk_interface& disk) { disk.set_closed(closed); });
}

bool script_interface::disk_is_closed(void*)
{
    return on_kind(as_disk, [](scene_interface&, shape_interface&, disk_interface& disk) { return disk.is_closed(); });
}

void script_interface::disk_set_start_angle(float degrees, void*)
{
    // The conversion runs before the mode test; a NaN or infinite degree value is refused inside
    // the call, after the disk cast has succeeded.
    const float angle = radians(degrees);
    set_on_kind(as_disk, [&](scene_interface&, shape_interface&, disk_interface& disk) {
        disk.set_start_angle(finite(angle, __LINE__));
    });
}

float script_interface::disk_get_start_angle(void*)
{
    // Stored radians come back as degrees: a start at about 3.1416 reads as 180.
    return degrees(on_kind(
        as_disk, [](scene_interface&, shape_interface&, disk_interface& disk) { return disk.get_start_angle(); }));
}

void script_interface::disk_set_end_angle(float degrees, void*)
{
    const float angle = radians(degrees);
    set_on_kind(as_disk, [&](scene_interface&, shape_interface&, disk_interface& disk) {
        disk.set_end_angle(finite(angle, __LINE__));
    });
}

float script_interface::disk_get_end_angle(void*)
{
    // As for the start angle: about 1.5708 stored reads as 90.
    return degrees(on_kind(
        as_disk, [](scene_interface&, shape_interface&, disk_interface& disk) { return disk.get_end_angle(); }));
}

void script_interface::disk_set_center(const vec3* centre, void*)
{
    if (script_mode & script_mode_execute) {
        // The check runs before the disk cast, so a null or non-finite centre is refused even on a
        // shape of another kind.
        const vec3& value = finite(centre, __LINE__);
        on_kind(as_disk, [&](scene_interface& scene, shape_interface&, disk_interface& disk) {
            // Script units become millimetres: with 10 millimetres per unit, a centre at (1, 2, 0)
            // is stored as (10, 20, 0).
            disk.set_center(value.scaled(scene.get_millimetres_per_unit()));
        });
    }
    // The centre is recorded as given, in script units; a null centre in a pass without the
    // execute bit records no point.
    record_key("disk_object_center", 0.0, centre);
}

vec3 script_interface::disk_get_center(void*)
{
    return on_kind(as_disk, [](scene_interface& scene, shape_interface&, disk_interface& disk) {
        vec3 centre;
        disk.get_center(centre);
        // The inverse factor: with 0.1 units per millimetre, (10, 20, 0) reads back as (1, 2, 0).
        return centre.scaled(scene.get_units_per_millimetre());
    });
}

void script_interface::disk_set_radius(const float* radii, void*)
{
    if (script_mode & script_mode_execute) {
        // A null radii pointer is refused only when executing; without the execute bit the call
        // still records, without a point.
        if (radii == nullptr)
            throw zolve_error(414, here, __LINE__);
        // The two radii are read from radii[0] and radii[1] and put in a vec3 with z = 0, so one
        // finite check covers both.
        const vec3 given{radii[0], radii[1], 0.0f};
        const vec3& value = finite(&given, __LINE__);
        on_kind(as_disk, [&](scene_interface& scene, shape_interface&, disk_interface& disk) {
            disk.set_radius(value.scaled(scene.get_millimetres_per_unit()));
        });
    }
    // The record rebuilds the same vec3, or records no point when radii is null.
    const vec3 given = radii ? vec3{radii[0], radii[1], 0.0f} : vec3{};
    record_key("disk_object_radius", 0.0, radii ? &given : nullptr);
}

vec2 script_interface::disk_get_radius(void*)
{
    return on_kind(as_disk, [](scene_interface& scene, shape_interface&, disk_interface& disk) {
        float x = 0.0f, y = 0.0f;
        disk.get_radius(x, y);
        const float u = scene.get_units_per_millimetre();
        // Both radii are scaled by the same factor: 25 and 40 millimetres read as 2.5 and 4 at 0.1
        // units per millimetre.
        return vec2{x * u, y * u};
    });
}

void script_interface::disk_set_matrix(const mat4* matrix, void*)
{
    if (script_mode & script_mode_execute) {
        if (matrix == nullptr)
            throw zolve_error(414, here, __LINE__);
        // The matrix is passed as given, with no unit scaling, unlike the centre and radius.
        on_kind(as_disk, [&](scene_interface&, shape_interface&, disk_interface& disk) { disk.set_matrix(*matrix); });
    }
    // The matrix goes into the record only when the pointer is non-null.
    record_key("disk_object_matrix", 0.0, nullptr, matrix);
}

mat4 script_interface::disk_get_matrix(void*)
{
    return on_kind(as_disk, [](scene_interface&, shape_interface&, disk_interface& disk) {
        mat4 matrix;
        disk.get_matrix(matrix);
        return matrix;
    });
}

// ---- Spheres

void script_interface::sphere_set_center(const vec3* centre, void*)
{
    // The sphere setters return at once without the execute bit and record nothing.
    if (!(script_mode & script_mode_execute))
        return;
    const vec3& value = finite(centre, __LINE__);
    on_kind(as_sphere, [&](scene_interface& scene, shape_interface&, sphere_interface& sphere) {
        // Same unit scaling as the disk: script units times millimetres per unit.
        sphere.set_center(value.scaled(scene.get_millimetres_per_unit()));
    });
}

vec3 script_interface::sphere_get_center(void*)
{
    return on_kind(as_sphere, [](scene_interface& scene, shape_interface&, sphere_interface& sphere) {
        vec3 centre;
        sphere.get_center(centre);
        // The getter converts back through units per millimetre.
        return centre.scaled(scene.get_units_per_millimetre());
    });
}

void script_interface::sphere_set_radius(const vec3* radii, void*)
{
    if (!(script_mode & script_mode_execute))
        return;
    // Each of the three radius components must be finite, and all are scaled by millimetres per
    // unit alike.
    const vec3& value = finite(radii, __LINE__);
    on_kind(as_sphere, [&](scene_interface& scene, shape_interface&, sphere_interface& sphere) {
        sphere.set_radius(value.scaled(scene.get_millimetres_per_unit()));
    });
}

vec3 script_interface::sphere_get_radius(void*)
{
    return on_kind(as_sphere, [](scene_interface& scene, shape_interface&, sphere_interface& sphere) {
        vec3 radii;
        sphere.get_radius(radii);
        return radii.scaled(scene.get_units_per_millimetre());
    });
}

void script_interface::sphere_set_matrix(const mat4* matrix, void*)
{
    if (!(script_mode & script_mode_execute))
        return;
    // A null matrix is refused before the sphere cast, so it throws even on another kind.
    if (matrix == nullptr)
        throw zolve_error(414, here, __LINE__);
    on_kind(as_sphere,
            [&](scene_interface&, shape_interface&, sphere_interface& sphere) { sphere.set_matrix(*matrix); });
}

mat4 script_interface::sphere_get_matrix(void*)
{
    return on_kind(as_sphere, [](scene_interface&, shape_interface&, sphere_interface& sphere) {
        mat4 matrix;
        sphere.get_matrix(matrix);
        return matrix;
    });
}

// ---- Lights

vec3 script_interface::light_object_get_position(void*)
{
    return on_kind(as_light, [](scene_interface& scene, shape_interface& shape, light_interface& light) {
        vec3 position;
        light.get_light_position(position);
        // The stored position is in the shape's local space and is moved into script space with
        // local_to_script_matrix for this scene and shape.
        return transform_point(position, local_to_script_matrix(scene, shape));
    });
}

void script_interface::light_object_set_position(const vec3* position, void*)
{
    if (!(script_mode & script_mode_execute))
        return;
    // A null or non-finite position is refused before the light cast.
    const vec3& value = finite(position, __LINE__);
    on_kind(as_light, [&](scene_interface& scene, shape_interface& shape, light_interface& light) {
        // The reverse path: the script point goes through script_to_local_matrix before the light
        // stores it.
        light.set_light_position(transform_point(value, script_to_local_matrix(scene, shape)));
    });
}

void script_interface::light_object_set_intensity(float intensity, void*)
{
    set_on_kind(as_light, [&](scene_interface& scene, shape_interface&, light_interface& light) {
        // Intensity is scaled like a length: 3 at 10 millimetres per unit is stored as 30, and the
        // getter multiplies back by units per millimetre.
        light.set_intensity(intensity * scene.get_millimetres_per_unit());
    });
}

float script_interface::light_object_get_intensity(void*)
{
    return on_kind(as_light, [](scene_interface& scene, shape_interface&, light_interface& light) {
        return light.get_intensity() * scene.get_units_per_millimetre();
    });
}

void script_interface::light_object_set_spotlight(bool spotlight, void*)
{
    set_on_kind(as_light,
                [&](scene_interface&, shape_interface&, light_interface& light) { light.set_spotlight(spotlight); });
}

bool script_interface::light_object_is_spotlight(void*)
{
    return on_kind(as_light,
                   [](scene_interface&, shape_interface&, light_interface& light) { return light.is_spotlight(); });
}

// The light keeps its attenuation as the one byte of its square fall-off.
void script_interface::light_object_set_attenuation(int32_t kind, void*)
{
    // Any nonzero kind turns on the square fall-off: 2 is stored as true and reads back as 1.
    set_on_kind(as_light,
                [&](scene_interface&, shape_interface&, light_interface& light) { light.set_square(kind != 0); });
}

uint8_t script_interface::light_object_get_attenuation(void*)
{
    return on_kind(as_light, [](scene_interface&, shape_interface&, light_interface& light) {
        // The getter answers only 0 or 1, whatever nonzero kind was set.
        return static_cast<uint8_t>(light.is_square() ? 1 : 0);
    });
}

void script_interface::light_object_set_angle(float value, void*)
{
    set_on_kind(as_light, [&](scene_interface&, shape_interface&, light_interface& light) {
        // The angle is stored as given, with no degree conversion, after the finite check.
        light.set_angle(finite(value, __LINE__));
    });
}

float script_interface::light_object_get_angle(void*)
{
    return on_kind(as_light,
                   [](scene_interface&, shape_interface&, light_interface& light) { return light.get_angle(); });
}

void script_interface::light_object_set_edge_softness(float value, void*)
{
    // Softness, shadow, specular and diffuse values go to the light with no finite check and no
    // scaling.
    set_on_kind(as_light,
                [&](scene_interface&, shape_interface&, light_interface& light) { light.set_softness(value); });
}

float script_interface::light_object_get_edge_softness(void*)
{
    return on_kind(as_light,
                   [](scene_interface&, shape_interface&, light_interface& light) { return light.get_softness(); });
}

void script_interface::light_object_set_shadow(float value, void*)
{
    set_on_kind(as_light, [&](scene_interface&, shape_interface&, light_interface& light) { light.set_shadow(value); });
}

float script_interface::light_object_get_shadow(void*)
{
    return on_kind(as_light,
                   [](scene_interface&, shape_interface&, light_interface& light) { return light.get_shadow(); });
}

void script_interface::light_object_set_shadow_softness(float value, void*)
{
    set_on_kind(as_light,
                [&](scene_interface&, shape_interface&, light_interface& light) { light.set_shadow_softness(value); });
}

float script_interface::light_object_get_shadow_softness(void*)
{
    return on_kind(as_light, [](scene_interface&, shape_interface&, light_interface& light) {
        return light.get_shadow_softness();
    });
}

void script_interface::light_object_set_specular(float value, void*)
{
    set_on_kind(as_light,
                [&](scene_interface&, shape_interface&, light_interface& light) { light.set_specular(value); });
}

float script_interface::light_object_get_specular(void*)
{
    return on_kind(as_light,
                   [](scene_interface&, shape_interface&, light_interface& light) { return light.get_specular(); });
}

void script_interface::light_object_set_diffuse(float value, void*)
{
    set_on_kind(as_light, [&](scene_interface&, shape_interface&, light_interface& light) { light.set_diffuse(value); });
}

float script_interface::light_object_get_diffuse(void*)
{
    return on_kind(as_light,
                   [](scene_interface&, shape_interface&, light_interface& light) { return light.get_diffuse(); });
}

void script_interface::light_object_set_direction(const vec3* direction, void*)
{
    if (!(script_mode & script_mode_execute))
        return;
    const vec3& value = finite(direction, __LINE__);
    on_kind(as_light, [&](scene_interface& scene, shape_interface& shape, light_interface& light) {
        // The direction is transformed with transform_vector through script_to_local_matrix and
        // stored without normalizing.
        light.set_direction(transform_vector(value, script_to_local_matrix(scene, shape)));
    });
}

// A unit vector, unless its length is 0, not a number or too small to invert.
vec3 script_interface::light_object_get_direction(void*)
{
    return on_kind(as_light, [](scene_interface& scene, shape_interface& shape, light_interface& light) {
        vec3 direction;
        // The stored direction is local; it is moved into script space before the length is taken.
        light.get_direction(direction);
        const vec3 converted = transform_vector(direction, local_to_script_matrix(scene, shape));
        const float length = vec3_length(converted);
        if (!(length > 0.0f) || !std::isfinite(1.0f / length))
            return converted;
        // Example: a converted direction of (0, 3, 4) has length 5 and is returned as (0, 0.6,
        // 0.8).
        return converted.scaled(1.0f / length);
    });
}

// ---- The sweep of any shape

bool script_interface::is_extruded(void*)
{
    return on_shape([](scene_interface&, shape_interface& shape) { return shape.is_extruded(); });
}

bool script_interface::is_revolved(void*)
{
    return on_shape([](scene_interface&, shape_interface& shape) { return shape.is_revolved(); });
}

mat4 script_interface::get_revolution_matrix(void*)
{
    // The revolution matrix is handed back as the shape fills it, with no space conversion.
    return on_shape([](scene_interface&, shape_interface& shape) {
        mat4 matrix;
        shape.get_revolution_matrix(matrix);
        return matrix;
    });
}

void script_interface::set_extrusion_vector(const vec3* vector, void*)
{
    if (!(script_mode & script_mode_execute))
        return;
    // The vector is checked before the shape is looked up; a null or non-finite one throws 414.
    const vec3& value = finite(vector, __LINE__);
    on_shape([&](scene_interface& scene, shape_interface& shape) {
        // The script vector goes into local space through script_to_local_matrix and is stored
        // with set_extrusion_direction, without normalizing.
        shape.set_extrusion_direction(transform_vector(value, script_to_local_matrix(scene, shape)));
    });
}

vec3 script_interface::get_extrusion_vector(void*)
{
    return on_shape([](scene_interface& scene, shape_interface& shape) {
        vec3 vector;
        shape.get_extrusion_vector(vector);
        // The vector is read back into script space through local_to_script_matrix, again without
        // normalizing.
        return transform_vector(vector, local_to_script_matrix(scene, shape));
    });
}

void script_interface::set_revolution_start_angle(float degrees, void*)
{
    // The conversion runs before the mode test; without the execute bit nothing else happens, and
    // a NaN or infinite angle is refused only when executing.
    const float angle = radians(degrees);
    if (script_mode & script_mode_execute)
        on_shape([&](scene_interface&, shape_interface& shape) { shape.set_revolve_from(finite(angle, __LINE__)); });
}

float script_interface::get_revolution_start_angle(void*)
{
    // Stored radians come back as degrees: about 6.2832 reads as 360.
    return degrees(on_shape([](scene_interface&, shape_interface& shape) { return shape.get_revolve_from(); }));
}

void script_interface::set_revolution_end_angle(float degrees, void*)
{
    const float angle = radians(degrees);
    if (script_mode & script_mode_execute)
        on_shape([&](scene_interface&, shape_interface& shape) { shape.set_revolve_to(finite(angle, __LINE__)); });
}

float script_interface::get_revolution_end_angle(void*)
{
    return degrees(on_shape([](scene_interface&, shape_interface& shape) { return shape.get_revolve_to(); }));
}
