#pragma once
// The exporter bridge: an export walk whose converter calls go one by one to
// a plug-in's exporter component, with the program's point lists, meshes and
// grids wrapped in the interfaces plug-ins read. The run counts the shapes,
// shows a progress box per shape and calls the component's export_scene,
// which walks through the plug-in exporter interface once per pass.
//
// Converter operation        -> exporter operation
//   begin_conversion         -> begin_export
//   end_conversion           -> end_export
//   enter                    -> enter_shape (then the shape's conversion)
//   leave                    -> leave_shape (after it)
//   begin_shape, end_shape   -> begin_shape, end_shape
//   set_matrix               -> set_transformation
//   reset_matrix             -> reset_transformation
//   open_line                -> add_line (a points_interface)
//   polygon                  -> add_polygons (one points_interface per polyline)
//   meshes                   -> add_meshes (a meshes_interface)
//   sphere                   -> add_sphere
//   control_net              -> add_patch_mesh (a mesh_interface)
//   begin_polygon_mesh       -> begin_polygon_mesh
//   set_point_count          -> begin_vertices
//   set_point                -> add_vertex
//   end_points               -> end_vertices
//   begin_faces              -> begin_faces
//   face                     -> add_face, from build 32065 then add_face_ex
//   end_faces                -> end_faces
//   end_polygon_mesh         -> end_polygon_mesh
//   wants_open_lines         -> accepts_lines
//   wants_outlines           -> accepts_polygons
//   wants_spheres            -> accepts_spheres
//   wants_control_nets       -> accepts_patches
//   control_net_option       -> patch_grid_option from build 32078, else false
//   wants_polygon_meshes     -> accepts_polygon_meshes
//   wants_triangles          -> wants_triangles
//   max_polygon_sides        -> get_max_face_vertices from build 29011, else -1
//   wants_disks              -> accepts_disks
//   disk                     -> add_disk

#include <cstdint>

#include "foundation/file_path_class.h"
#include "interfaces/exporter_walk_view.h"
#include "render/exporter_class.h"

class exporter_interface;
class plugin_exporter_interface;

class plugin_exporter_class : public exporter_class {
public:
    plugin_exporter_class(figure_class* figure, stream_class* output, exporter_interface* exporter);
    ~plugin_exporter_class() override;

    // Counts, shows and calls the component's export_scene; the stream's
    // own progress monitor is back afterwards, also on an error.
    void run(plugin_exporter_interface* view);
    // From build 28002 the component's finish_export.
    void finish();
    bool is_whole_scene() const { return whole_scene != 0; }
    bool is_binary() const { return binary != 0; }

    uint8_t whole_scene = 1;
    uint8_t binary = 0;
    file_path_class path;
    exporter_interface* exporter;
    int32_t build_number = 0;

    // Converter operations forwarded.
    int32_t enter() override;
    int32_t leave() override;
    void set_matrix(const mat4& m) override;
    void reset_matrix() override;
    void begin_conversion() override;
    void end_conversion() override;
    void begin_shape() override;
    void end_shape() override;
    bool wants_open_lines() override;
    void open_line(const polyline& line) override;
    bool wants_outlines() override;
    void polygon(const polyline_list& outlines, const polyline* mapping_quad) override;
    void meshes(meshes_class& grid) override;
    bool wants_control_nets() override;
    bool control_net_option() override;
    void control_net(mesh_class& net) override;
    bool wants_polygon_meshes() override;
    bool wants_triangles() override;
    int32_t max_polygon_sides() override;
    void begin_polygon_mesh() override;
    void set_point_count(int32_t n) override;
    void set_point(int32_t i, const vec3& p) override;
    void end_points() override;
    void begin_faces(int32_t n) override;
    void face(bool flat, const list_template<int32_t>& corners, const list_template<vec3>& normals,
              const list_template<vec2>* uv, const double plane[4]) override;
    void end_faces() override;
    void end_polygon_mesh() override;
    bool wants_spheres() override;
    void sphere(const mat4& matrix) override;
    bool wants_disks() override;
    void disk(const mat4& matrix, float start, float end, bool closed) override;

    // What the plug-in exporter interface reads of the walk.
    class walk_view : public exporter_walk_view {
    public:
        explicit walk_view(plugin_exporter_class& bridge) : bridge(bridge) {}
        int32_t surface_division_level() override;
        shape_class* current_shape() override;
        const mat4& current_transformation() override;
        bool is_flipped() override;
        bool first_option() override;
        bool second_option() override;
        bool converter_switch() override;
        void set_normals(bool on) override;
        stream_class* output_stream() override;
        text_stream_class* output_text() override;
        const file_path_class& output_path() override;
        int32_t walk(bool from_root) override;

    private:
        plugin_exporter_class& bridge;
        mat4 transformation;
    };
    walk_view view{*this};

    // The last answer of a forwarded operation whose result the converter
    // does not take.
    int32_t last_answer = 0;

private:
    // The figure's exporter before this one (a nested export's).
    plugin_exporter_class* previous_exporter_ = nullptr;
};
