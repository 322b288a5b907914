/*
 * Meshes swept solids for a converter: an extrusion as a two-row wall grid with optional flat caps
 * at both ends, and a revolution as a grid of angle steps by profile rows, capped when a closed
 * profile turns through part of a circle. Profiles are runs of records; a smooth run shares its
 * nodes between neighbouring segments, a sharp run gives each segment two rows of its own. Caps go
 * through cap_frame, which puts a matrix in front of the converter's output for one polygon. Flip,
 * mesh flags and group state are changed through restorers held for the function's scope.
 */
#include "render/converter/solid_meshing.h"

#include <cmath>
#include <cstring>

#include "foundation/mat4.h"
#include "foundation/math_constants.h"
#include "foundation/matrix_builders.h"
#include "foundation/restorer_template.h"
#include "foundation/shared_pointer_template.h"
#include "geometry/line_flattening.h"
#include "geometry/meshes_class.h"
#include "platform/normalize_angle_range.h"
#include "render/converter_class.h"
#include "render/revolve_step.h"
#include "scene/shape_modification_class.h"

namespace {

// One cap's frame: the matrix goes in front of the converter's output matrix
// (its inverse behind the inverse), between set_matrix and reset_matrix. The
// matrices come back, and reset_matrix runs, also when the cap's output throws.
class cap_frame {
public:
    cap_frame(converter_class& converter, const mat4& m)
        : converter_(converter), output_(converter.to_world), inverse_(converter.from_world)
    {
        // m is applied before the old output matrix, and its inverse after the old inverse, so the
        // pair stays inverse to each other.
        converter.set_matrix(m);
        converter.to_world = m * converter.to_world;
        converter.from_world = converter.from_world * m.inverse();
    }
    cap_frame(const cap_frame&) = delete;
    cap_frame& operator=(const cap_frame&) = delete;
    ~cap_frame()
    {
        output_.restore();
        inverse_.restore();
        if (open_) {
            try {
                converter_.reset_matrix();
            } catch (...) {
                // The output's own exception is the one that passes on.
            }
        }
    }
    // The normal ending: unlike the destructor, close lets an exception from reset_matrix through.
    void close()
    {
        output_.restore();
        inverse_.restore();
        open_ = false;
        converter_.reset_matrix();
    }

private:
    converter_class& converter_;
    restorer_template<mat4> output_;
    restorer_template<mat4> inverse_;
    bool open_ = true;
};

// Texture coordinates for the corners of a cap whose first outline has exactly four points, in
// outline order.
const vec2 quad_texture[4] = {vec2(1, 0), vec2(1, 1), vec2(0, 1), vec2(0, 0)};

// A cap corner from the profile: where one run ends and the next begins the
// profile holds the point twice; a cap takes it once, or its pre-division
// makes a piece of no area.
void add_cap_corner(polyline& cap, const vec3& p)
{
    // Example: profile points A, B, B, C give the cap A, B, C; only a repeat of the last kept
    // point is dropped.
    if (cap.count == 0 || !(p == cap.data()[cap.count - 1]))
        cap.push_back(p);
}

void emit_cap(converter_class& converter, const list_template<polyline>& outlines, const polyline* mapping_quad,
              bool flipped)
{
    list_template<vec2> uv;
    const bool quad = outlines[0].count == 4;
    if (quad)
        for (const vec2& t : quad_texture)
            uv.append(t);
    // A flipped cap toggles the converter's flip for this polygon only.
    restorer_template<bool> flip(converter.flip, flipped ? !converter.flip : converter.flip);
    converter.emit_flat_polygon(true, false, outlines, mapping_quad, quad ? &uv : nullptr);
}

void emit_extrusion_caps(converter_class& converter, const vec3& vector, const list_template<polyline>* line_outlines,
                         const run_record_list& profile, bool disk)
{
    restorer_template<int32_t> flags(converter.mesh_flags);
    // Disk caps go out with no mesh flags; mesh_extrusion does the opposite for the wall, clearing
    // them unless it is a disk.
    if (disk)
        converter.mesh_flags = 0;
    list_template<polyline> disk_outline;
    if (!line_outlines) {
        disk_outline.append(polyline());
        // Every profile point but the last becomes a corner.
        for (int32_t i = 0; i + 1 < profile.count(); ++i)
            add_cap_corner(disk_outline[0], profile[i].position);
    }
    const list_template<polyline>& outlines = line_outlines ? *line_outlines : disk_outline;
    if (outlines.empty())
        return;
    const polyline* quad = disk ? nullptr : &outlines[0];
    // The start cap is flipped and the end cap, moved by vector, is not, so the two face opposite
    // ways.
    emit_cap(converter, outlines, quad, true);
    cap_frame frame(converter, translation_matrix(vector));
    emit_cap(converter, outlines, quad, false);
    frame.close();
}

float determinant3(const mat4& m)
{
    // The upper-left 3×3 determinant; negative when the matrix mirrors.
    return mat4_minor(m, 0, 1, 2, 0, 1, 2);
}

void emit_extrusion_wall(converter_class& converter, const vec3& vector, const run_record_list& profile,
                         bool output_space)
{
    shared_pointer_template<meshes_class> grid(new meshes_class);
    grid->options = static_cast<uint8_t>(converter.mesh_flags);
    const int32_t n = profile.count();
    // Column i holds profile record i; row 0 is the far end (position + vector), row 1 the profile
    // itself.
    grid->set_size(n, 2);
    const mat4& output = converter.to_world;
    const bool mirrored = determinant3(output) < 0.0f;
    for (int32_t i = 0; i < n; ++i) {
        const run_record& r = profile[i];
        meshes_element_class& top = grid->node(i, 0);
        meshes_element_class& bottom = grid->node(i, 1);
        // A record that starts a run puts a cell header of its run length by 2 on its top node;
        // curved runs are also flagged as starting a patch.
        if (r.run_length != 0) {
            top.cell_header = make_cell_header(r.run_length, 2);
            top.flags = r.curved ? node_starts_patch : 0;
        }
        vec3 p = r.position, q = r.position + vector;
        // The wall normal is perpendicular both to the sweep and to the profile's tangent.
        vec3 normal = vector.cross(r.tangent);
        if (output_space) {
            p = transform_point(p, output);
            q = transform_point(q, output);
            normal = transform_vector(normal, output);
            if (mirrored)
                normal = -normal;
        }
        vec3_normalize(normal);
        bottom.position = p;
        top.position = q;
        bottom.normal = top.normal = normal;
    }
    grid->closed_across = grid->closed_along = 0;
    grid->tessellated = 0;
    grid->subdivided = 1;
    converter.compute_mesh_parameters(*grid);
    // Tangents: first along the profile, second along the sweep, the same on both rows.
    if (grid->has_tangents()) {
        const vec3 along = vector.normalized();
        for (int32_t i = 0; i < n; ++i)
            for (int32_t row = 0; row < 2; ++row) {
                vec3* t = grid->tangents(i, row);
                t[0] = profile[i].tangent.normalized();
                t[1] = along;
            }
    }
    converter.meshes(*grid);
}

// A run of the profile: its first record and its length, clamped to the records.
struct profile_run {
    int32_t first;
    int32_t count;
    bool smooth;
};

list_template<profile_run> runs_of(const run_record_list& profile)
{
    list_template<profile_run> runs;
    const int32_t n = profile.count();
    for (int32_t i = 0; i < n;) {
        // Example: run lengths 3, 0, 0, 4, 0 give runs {0, 3} and {3, 2}: the second is clamped to
        // the two records left, and lengths inside a run are never read.
        int32_t k = profile[i].run_length;
        if (k <= 0) {
            ++i;
            continue;
        }
        if (k > n - i)
            k = n - i;
        runs.append({i, k, profile[i].curved != 0});
        i += k;
    }
    return runs;
}

int32_t rows_of(const profile_run& run)
{
    // A sharp run gives each of its count - 1 segments two rows, so corners keep separate normals:
    // 4 records make 6 rows, one record makes none.
    return run.smooth ? run.count : 2 * run.count - 2;
}

mat4 axis_matrix_of(const shape_modification_class& sweep)
{
    mat4 m;
    // The sweep's axis frame, copied byte for byte from shape_block.
    std::memcpy(&m.m[0][0], sweep.shape_block, sizeof sweep.shape_block);
    return m;
}

// A node of the revolved wall: the point and its profile normal carried by M.
void set_revolved_node(meshes_class& grid, int32_t step, int32_t row, const vec3& point, const vec3& profile_normal,
                       const mat4& m, const mat4& inverse, float sign, const vec3& circle)
{
    meshes_element_class& node = grid.node(step, row);
    node.position = project_point(point, m);
    // Normals go through the inverse matrix and are renormalised; sign sets the side they face.
    node.normal = transform_direction(profile_normal, inverse).normalized() * sign;
    if (grid.has_tangents()) {
        vec3* t = grid.tangents(step, row);
        t[0] = circle;
        t[1] = node.normal.cross(circle).normalized();
    }
}

}  // namespace

void mesh_extrusion(converter_class& converter, const vec3& vector, const list_template<polyline>* cap_outlines,
                    bool caps, const run_record_list& profile, bool output_space, bool disk)
{
    // Group state is 0 for the whole extrusion, caps and wall alike.
    restorer_template<int32_t> group(converter.solid_group_state, 0);
    if (caps)
        emit_extrusion_caps(converter, vector, cap_outlines, profile, disk);
    restorer_template<int32_t> flags(converter.mesh_flags);
    if (!disk)
        converter.mesh_flags = 0;
    if (profile.count() > 0)
        emit_extrusion_wall(converter, vector, profile, output_space);
}

void mesh_revolution(converter_class& converter, const shape_modification_class& sweep,
                     const run_record_list& profile, bool closed, bool output_space)
{
    float start = sweep.start_angle, end = sweep.end_angle;
    // normalize_angle_range may adjust start and end; a full range gets no end caps.
    const bool full = normalize_angle_range(start, end);
    const int32_t n = profile.count();
    if (n == 0)
        return;
    const mat4 axis = axis_matrix_of(sweep);
    const mat4& to_axis = sweep.inverse_block;

    // The profile in the axis frame; the point farthest from the axis sets
    // the turn that lays the profile into the x-z plane.
    list_template<vec3> frame_points;
    int32_t far = 0;
    float far_distance = -1.0f;
    for (int32_t i = 0; i < n; ++i) {
        vec3 q = project_point(profile[i].position, to_axis);
        frame_points.append(q);
        float d = q.x * q.x + q.y * q.y;
        if (d > far_distance) {
            far_distance = d;
            far = i;
        }
    }
    const float a = std::sqrt(far_distance);
    if (!(a >= geometric_zero))
        return;  // the whole profile lies on the axis
    // Cosine and sine of the turn that brings the farthest point onto +x: a point at (0, 2) gives
    // a = 2, c = 0, s = -1.
    const float c = frame_points[far].x / a, s = -frame_points[far].y / a;
    list_template<vec3> points, normals;
    for (int32_t i = 0; i < n; ++i) {
        const vec3& q = frame_points[i];
        // Each point keeps its radius and height, laid at y = 0 in the x-z plane.
        points.append(vec3(std::sqrt(q.x * q.x + q.y * q.y), 0.0f, q.z));
        vec3 t = transform_vector(profile[i].tangent, to_axis);
        // The tangent turned by c and s has x component c·t.x - s·t.y; with its z this gives the
        // in-plane normal (-t.z, 0, that x).
        normals.append(vec3(-t.z, 0.0f, c * t.x - s * t.y));
    }

    int32_t level = converter.level();
    if (level < 0)
        level = 0;
    if (level > max_subdivision_level)
        level = max_subdivision_level;
    const float quarter_turn = 2.0f * revolve_step;
    // Steps are quarter_turn / 2^level wide: two quarter turns at level 1 give x = 3.999 and 4
    // steps; without the 0.001 an exact multiple would get 5.
    const float x = (end - start) / (quarter_turn / static_cast<float>(1 << level)) - 0.001f;
    const int32_t steps = x >= 0.0f ? static_cast<int32_t>(x) + 1 : 0;
    // An empty range would divide 0 by 0 for its step: it makes nothing.
    if (steps == 0)
        return;
    const float step = (end - start) / static_cast<float>(steps);

    const list_template<profile_run> runs = runs_of(profile);
    int32_t rows = 0;
    for (const profile_run& run : runs)
        rows += rows_of(run);
    shared_pointer_template<meshes_class> grid(new meshes_class);
    grid->options = static_cast<uint8_t>(converter.mesh_flags);
    grid->set_size(steps + 1, rows);
    for (int32_t row = 0, r = 0; r < runs.size(); row += rows_of(runs[r]), ++r) {
        if (runs[r].smooth) {
            // A smooth run is one patch spanning all steps and all its records; a sharp run has
            // one two-row patch per segment, starting at row + 2k.
            grid->node(0, row).cell_header = make_cell_header(steps + 1, runs[r].count);
            grid->node(0, row).flags = node_starts_patch;
        } else {
            for (int32_t k = 0; k + 1 < runs[r].count; ++k) {
                grid->node(0, row + 2 * k).cell_header = make_cell_header(steps + 1, 2);
                grid->node(0, row + 2 * k).flags = node_starts_patch;
            }
        }
    }
    for (int32_t k = 0; k <= steps; ++k) {
        // Step k's frame: the turn by start + k·step about the frame's z axis, then the sweep's
        // axis, then the output when in output space.
        mat4 m = rotation_matrix(vec3(0, 0, 1), start + static_cast<float>(k) * step) * axis;
        if (output_space)
            m = m * converter.to_world;
        // sign is -1 unless the step's matrix mirrors; the wall is then emitted with flip toggled.
        const float sign = determinant3(m) < 0.0f ? 1.0f : -1.0f;
        const mat4 inverse = m.inverse();
        // The points lie at y = 0, so the image of the y axis is the direction of travel round the
        // circle.
        const vec3 circle = vec3(m.m[1][0], m.m[1][1], m.m[1][2]).normalized();
        int32_t row = 0;
        for (const profile_run& run : runs) {
            if (run.smooth) {
                for (int32_t i = run.first; i < run.first + run.count; ++i)
                    set_revolved_node(*grid, k, row++, points[i], normals[i], m, inverse, sign, circle);
                continue;
            }
            for (int32_t i = run.first; i + 1 < run.first + run.count; ++i) {
                const vec3 e = points[i + 1] - points[i];
                // A sharp segment's normal is perpendicular to it in the x-z plane; both of its
                // rows share it.
                const vec3 segment_normal(-e.z, 0.0f, e.x);
                set_revolved_node(*grid, k, row++, points[i], segment_normal, m, inverse, sign, circle);
                set_revolved_node(*grid, k, row++, points[i + 1], segment_normal, m, inverse, sign, circle);
            }
        }
    }
    grid->closed_across = grid->closed_along = 0;
    grid->tessellated = 0;
    grid->subdivided = 1;
    converter.compute_mesh_parameters(*grid);
    {
        restorer_template<bool> flip(converter.flip, !converter.flip);
        converter.meshes(*grid);
    }
    grid.release();

    // Caps close only a closed profile turned through part of a circle.
    if (!closed || full)
        return;
    restorer_template<int32_t> flags(converter.mesh_flags, 0);
    list_template<polyline> outline;
    outline.append(polyline());
    for (int32_t i = 0; i + 1 < n; ++i)
        add_cap_corner(outline[0], points[i]);
    {
        cap_frame frame(converter, rotation_matrix(vec3(0, 0, 1), start) * axis);
        converter.emit_flat_polygon(true, false, outline, nullptr, nullptr);
        frame.close();
    }
    // The end cap toggles flip so it faces away from the start cap.
    restorer_template<bool> flip(converter.flip, !converter.flip);
    cap_frame frame(converter, rotation_matrix(vec3(0, 0, 1), end) * axis);
    converter.emit_flat_polygon(true, false, outline, nullptr, nullptr);
    frame.close();
}
