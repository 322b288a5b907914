#pragma once
// The scan-line method's converter: turns the shape tree into screen
// polygons, clipped in clip space and projected into the region's pixels,
// bucketed by the row where they begin, then has the rows swept. One run per
// pass: the pixel run, and with anti-aliasing the doubled run.

#include <cstdint>

#include "foundation/list_template.h"
#include "foundation/mat4.h"
#include "foundation/rgb.h"
#include "render/converter_class.h"
#include "render/scanline/scanline_buckets.h"
#include "render/scanline/scanline_clipping.h"

class csg_state_list;
class renderer_class;
class mapping_info_class;
class texture_class;
struct rendering_settings_record;

class scanline_converter_class : public converter_class {
public:
    // Over the renderer's figure, with surface information on.
    scanline_converter_class(renderer_class& renderer, const csg_state_list& states);

    // Overrides, in the base's slot order.
    void after_convert() override;
    bool predivide_option() override;
    bool wants_outlines() override;
    void polygon(const polyline_list& outlines, const polyline* mapping_quad) override;
    void meshes(meshes_class& grid) override;
    bool wants_control_nets() override;
    bool wants_triangles() override;
    int32_t max_polygon_sides() override;
    void set_point_count(int32_t n) override;
    void set_point(int32_t i, const vec3& p) override;
    void face(bool flat, const list_template<int32_t>& corners, const list_template<vec3>& normals,
              const list_template<vec2>* uv, const double plane[4]) override;
    void sphere(const mat4& matrix) override;
    bool wants_area_light_lines() override;
    void tick() override;
    bool stop() override;

    // One run: set-up for the camera matrix and projection, the walk into the
    // buckets, the sweep; the buckets are emptied on every exit.
    void run(const mat4& camera_matrix, const mat4& projection, bool doubled_run);
    // Region, smooth flag, matrices and empty buckets for one run.
    void set_up(const mat4& camera_matrix, const mat4& projection, bool doubled_run);
    // Walks the shape tree from the root part into the buckets.
    void convert_shapes();

    // Fields.
    renderer_class* renderer;
    rendering_settings_record* setting;  // the renderer's copy
    const csg_state_list* states;        // the frame's boolean-part states
    bool doubled = false;                // this run is the doubled one
    // The sample region, every side inclusive, and its size in samples.
    int32_t left = 0, top = 0, right = -1, bottom = -1;
    int32_t width = 0, height = 0;
    bool smooth = false;
    // World to clip space (camera x projection, depth as z / w below 0 in
    // front), its inverse, the viewport from divided clip space to pixels and
    // the inverse of clip x viewport, which takes a pixel (x, y, depth) back
    // into the world.
    mat4 clip_matrix;
    mat4 clip_inverse;
    mat4 viewport;
    mat4 pixel_inverse;
    // One list per region row plus one, by first row relative to the top.
    scanline_buckets buckets;

    // The current shape's and polygon's conversion state.
    rgb flat_color;
    const texture_class* surface = nullptr;
    double plane[4] = {0.0, 0.0, 0.0, 0.0};
    float polygon_area = 0.0f;
    screen_polygon* group_head = nullptr;
    // The running face counter of the radiosity faces is the base's
    // shape_counter, cleared before each shape.
    list_template<vec3> point_buffer;
    // The smallest first row and largest last row of the run's polygons.
    int32_t first_row_seen = 0;
    int32_t last_row_seen = -1;

private:
    // One face of the point buffer, a grid cell or a flat piece: the corners
    // in object space with their normals (object space, or null), texture
    // coordinates (or null) and object-space plane (or null: Newell's).
    void add_face(const vec3* points, int32_t count, const vec3* normals, bool smooth_normals, const vec2* uv,
                  const double* object_plane);
    // A grid cell: its plane is the negated Newell plane of its corners.
    void add_grid_face(const vec3* points, int32_t count, const vec3* normals, bool smooth_patch, const vec2* uv);
    // The current plane from an object-space one: into scene space, negated
    // for a mirrored shape under Single Face, made unit. False without a normal.
    bool carry_plane(const double object_plane[4]);
    // A normal from object into scene space, unit length.
    vec3 carry_normal(const vec3& normal);
    // Smooth: the plane (and the ring's normals) turned to the eye. Flat: the
    // flat colour; false when Single Face rejects the polygon.
    bool face_eye_or_colour(clip_ring* normals);
    // An object-space point into clip space.
    clip_vertex clip_point(const vec3& p) const;
    // Clips, divides and appends the ring to `screen_rings`; false when the
    // polygon must be dropped.
    bool project_ring(clip_ring& ring, bool with_normals, bool first);
    // The polygon of `screen_rings` into the bucket of its first row.
    void add_screen_polygon(bool smooth_polygon, mapping_info_class* mapping);
    // The radiosity face of the next face of the shape (-1 without).
    int32_t next_radiosity_face();
    int32_t radiosity_face_ = -1;  // of the face being converted
    mapping_info_class* make_mapping(const vec3* scene_corners, int32_t count, const vec2* uv);

    mat4 normal_matrix_of_;  // inverse of the object-to-scene transformation
    mat4 normal_matrix_for_;
    bool mirrored_ = false;
    void update_normal_matrix();
    clip_ring clip_ring_;
    clip_ring clip_scratch_;
    scanline_ring_list screen_rings;
};
