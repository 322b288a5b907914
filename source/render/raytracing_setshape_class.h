#pragma once
// The converter that turns a figure's shapes into ray-tracing elements in the
// render context's element store: analytic spheres, disks and cylinders,
// triangles and polygons of flat pieces, facets of grids and polygon meshes,
// and the elements that attribute components compute.

#include <cstdint>
#include <vector>

#include "render/converter_class.h"

class polygonmesh_element_class;
class raytracing_element_class;
class raytracing_element_store;
class renderer_class;
class triangle_element_class;
struct render_context;

class raytracing_setshape_class : public converter_class {
public:
    // Over the renderer's figure, with surface information on; the elements go
    // to the renderer's context, whose store must exist.
    explicit raytracing_setshape_class(renderer_class& renderer);

    // Overrides, in the base's slot order.
    bool convert_whole_shape() override;
    void end_shape() override;
    void before_convert() override;
    bool wants_outlines() override;
    void polygon(const polyline_list& outlines, const polyline* mapping_quad) override;
    void meshes(meshes_class& grid) override;
    bool wants_control_nets() override;
    int32_t max_polygon_sides() override;
    void set_point_count(int32_t n) override;
    void set_point(int32_t i, const vec3& p) override;
    // The store's list makes room for the faces to come.
    void begin_faces(int32_t n) override;
    void face(bool flat, const list_template<int32_t>& corners, const list_template<vec3>& normals,
              const list_template<vec2>* uv, const double plane[4]) override;
    bool wants_spheres() override;
    void sphere(const mat4& matrix) override;
    bool wants_disks() override;
    void disk(const mat4& matrix, float start, float end, bool closed) override;
    bool wants_cylinders() override;
    void cylinder(const mat4& matrix, float start, float end, bool closed) override;
    bool wants_area_light_lines() override;
    void polygon_mesh_face(const polygon_mesh_data& mesh, const ::polygon_mesh_face& f, int32_t index,
                           int32_t face_count, bool smooth) override;
    void tick() override;
    bool output_space() override;
    bool stop() override;
    // A large mesh's facets are made on the setting's threads, in runs of
    // faces, and kept in face order.
    bool polygon_mesh_faces(const polygon_mesh_data& mesh, bool smooth, bool planes_known) override;

    // Fewer faces per thread than this are made on fewer threads.
    int32_t facets_per_run_minimum = 16384;

    // Fields, in order.
    renderer_class* renderer;
    render_context* context;
    float part_scale = -1.0f;
    raytracing_element_class* group_head = nullptr;
    std::vector<vec3> point_buffer;  // the current piece's points in world space
    int32_t piece_counter = 0;

private:
    raytracing_element_store& store();
    // What every element gets: shape, surface, switch, emitter and its place
    // in the solid group; false (nothing kept) for a box that is empty or not
    // finite.
    bool prepare(raytracing_element_class& element);
    void join_group(raytracing_element_class* element);
    // The facet of a mesh face as the store gets it (record: into the shadow
    // maps too); false when the face gives none. Reads only the converter's
    // state, so runs of faces are made at once.
    bool mesh_facet(const ::polygon_mesh_face& f, bool smooth, bool record, polygonmesh_element_class& facet);
    // Into the store, the solid group and the mesh's first slot.
    void keep_mesh_facet(polygonmesh_element_class&& facet);
    bool flipped() const;
    // Whose surface the elements show: the owner, else the shape itself,
    // whose surface stack then gives the default surface.
    shape_class* surface_shape() const;
    // Triangle k1-k2-k3 of the four (or three) world corners.
    void add_triangle(const vec3* corners, int32_t corner_count, int32_t a, int32_t b, int32_t c,
                      const vec3& normal, const float* edge_lengths);
    void add_disk(const mat4& to_world, float start, float end, bool full);
    void add_quad_polygon(const vec3 points[4]);
    void set_emitter(raytracing_element_class& element);
    // The mesh flags of a quadric: none under a boolean operand of code 9 or 10.
    int32_t quadric_parameter_mode() const;
};
