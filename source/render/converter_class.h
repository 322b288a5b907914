#pragma once
// Turns the shapes of a walk into geometric primitives and hands each to an
// output operation that a subclass overrides: polylines, flat polygons,
// indexed polygon meshes, tessellated grids, control nets, spheres, disks,
// cylinders and lights. The base decides what each kind becomes; its outputs
// are empty and its queries say what is wanted.

#include <cstdint>

#include "foundation/list_template.h"
#include "foundation/mat4.h"
#include "foundation/rgb.h"
#include "foundation/vec2.h"
#include "scene/traverser_class.h"

class disk_class;
class line_class;
class mesh_class;
class meshes_class;
class part_class;
class polygon_mesh_class;
class polygon_mesh_data;
class sphere_class;
struct polygon_mesh_face;

using polyline_list = list_template<polyline>;

class converter_class : public traverser_class {
public:
    // Refreshes the render flags of the whole tree.
    explicit converter_class(figure_class* figure);
    // refresh_render_flags false: the walk decides itself what is rendered
    // and the shapes' render flags are neither written nor read.
    converter_class(figure_class* figure, bool refresh_render_flags);

    // Slots after the traverser's four, in order.
    int32_t enter() override;
    int32_t leave() override;
    virtual bool skips_shape();
    virtual void set_matrix(const mat4& m);
    virtual void reset_matrix();
    virtual bool convert_whole_shape();
    virtual void begin_conversion();
    virtual void end_conversion();
    virtual void begin_shape();
    virtual void end_shape();
    virtual void before_convert();
    virtual void after_convert();
    virtual bool predivide_option();
    virtual bool wants_open_lines();
    virtual void open_line(const polyline& line);
    virtual bool wants_outlines();
    virtual void convert_line(line_class* line);
    // The outline followed by its holes; the quad's first four points take the
    // texture coordinates (1, 0), (1, 1), (0, 1), (0, 0).
    virtual void polygon(const polyline_list& outlines, const polyline* mapping_quad);
    virtual void meshes(meshes_class& grid);
    virtual bool wants_control_nets();
    virtual bool control_net_option();
    virtual void control_net(mesh_class& net);
    virtual bool wants_polygon_meshes();
    virtual bool wants_triangles();
    virtual int32_t max_polygon_sides();
    virtual void begin_polygon_mesh();
    virtual void set_point_count(int32_t n);
    virtual void set_point(int32_t i, const vec3& p);
    virtual void end_points();
    virtual void begin_faces(int32_t n);
    // Corner normals one per corner; texture coordinates one per corner or
    // null; the plane a x + b y + c z + d = 0.
    virtual void face(bool flat, const list_template<int32_t>& corners, const list_template<vec3>& normals,
                      const list_template<vec2>* uv, const double plane[4]);
    virtual void end_faces();
    virtual void end_polygon_mesh();
    virtual bool wants_whole_polygon_meshes();
    virtual void whole_polygon_mesh(polygon_mesh_class& mesh);
    virtual bool wants_spheres();
    virtual void sphere(const mat4& matrix);
    virtual bool wants_disks();
    virtual void disk(const mat4& matrix, float start, float end, bool closed);
    virtual bool wants_cylinders();
    virtual void cylinder(const mat4& matrix, float start, float end, bool closed);
    virtual bool wants_lights();
    virtual void light(bool spotlight, const rgb& colour, const vec3& position, const vec3& direction, float cone,
                       float softness);
    virtual bool wants_area_light_lines();
    virtual void convert();
    virtual void polygon_mesh_face(const polygon_mesh_data& mesh, const ::polygon_mesh_face& f, int32_t index,
                                   int32_t face_count, bool smooth);
    virtual void tick();
    virtual bool output_space();
    virtual bool stop();
    // Hands out every face of a mesh that has none to divide, as
    // polygon_mesh_face would one by one in their order; false leaves them
    // to polygon_mesh_face. planes_known false: each face's plane is worked
    // out from the mesh (mesh_face_with_plane).
    virtual bool polygon_mesh_faces(const polygon_mesh_data& mesh, bool smooth, bool planes_known);

    // Members, in order.
    int32_t solid_group_state = 2;
    float morph_parameter = -1.0f;
    float outline_area = 0.0f;
    int32_t shape_counter = 0;
    bool flip = false;
    bool surface_information_wanted = false;
    bool bake_pictures = false;
    int32_t mesh_flags = 0;
    shape_class* surface_owner = nullptr;
    bool polygon_guard = false;
    int32_t bake_picture_size = 0;
    bool preview_flag = false;
    // The walk's surface-update switch.
    bool surface_update = true;
    bool uses_render_flags = true;

    // The flat polygon of a line, disk or solid's cap, by what the subclass wants.
    void emit_flat_polygon(bool closed, bool area_light, const polyline_list& outlines, const polyline* mapping_quad,
                           const list_template<vec2>* uv);
    // The grid's (u, v) by chord length, or in uniform steps when the
    // surface maps by parameter; only with surface information wanted.
    void compute_mesh_parameters(meshes_class& grid);
    // The N x N pictures of the surface for exporters (N the bake picture size).
    void bake_grid_picture(shape_class* shape, meshes_class& grid);
    void bake_mesh_picture(shape_class* shape, polygon_mesh_class& mesh);
    // The surface owner, its mesh flags and whether to bake pictures.
    void update_surface();
    // 1 when a picture layer wraps by parameters, 3 when it is also a bump.
    static int32_t surface_mesh_flags(shape_class* shape);

protected:
    // One convex piece of a divided outline as one small polygon mesh.
    void emit_piece(const list_template<vec3>& points, const list_template<vec2>* uv);

private:
    // outline_area: the area of the outline in the world, for the emitted colour.
    void note_outline_area(const polyline& outline);
    void extrude_line(line_class* line);
    void convert_part(part_class* part);
    void convert_sphere(sphere_class* sphere);
    void convert_disk(disk_class* disk);
    void convert_polygon_mesh(polygon_mesh_class* mesh);
    // planes_known false: each face's plane is worked out as it goes out.
    void emit_mesh_faces(const polygon_mesh_data& mesh, bool triangles_only, int32_t n, bool smooth,
                         bool planes_known);
};

// Face i with its plane: the face itself when the plane is known, else a copy
// in scratch with the plane worked out from the mesh's vertices.
const polygon_mesh_face& mesh_face_with_plane(const polygon_mesh_data& mesh, int32_t i, bool planes_known,
                                              polygon_mesh_face& scratch);

