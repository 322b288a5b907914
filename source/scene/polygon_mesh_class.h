#pragma once
// A polygon mesh shape over its mesh record.

#include <cstdint>
#include <memory>

#include "foundation/owner_pointer_template.h"
#include "foundation/shared_pointer_template.h"
#include "geometry/polygon_mesh_data.h"
#include "scene/shape_class.h"

class meshes_class;
class offscreen_class;
class polygon_mesh_saver_class;

class polygon_mesh_class : public shape_class {
public:
    explicit polygon_mesh_class(figure_class* figure);
    // A mesh whose record is a copy of the given one.
    polygon_mesh_class(figure_class* figure, const polygon_mesh_data& data);
    // A mesh built from the grid; it takes over the grid's picture.
    polygon_mesh_class(figure_class* figure, const meshes_class& meshes);
    polygon_mesh_class(const polygon_mesh_class& source);
    ~polygon_mesh_class() override;

    shape_kind kind() const override { return shape_kind_polygon_mesh; }
    shape_class* clone() const override;
    void draw_wireframe(mat4 matrix, int32_t flags, part_class* joint_part = nullptr,
                        line_batch* batch = nullptr) override;
    bool is_object() const override { return true; }
    bool is_leaf_object() const override { return true; }
    void apply_transform(const mat4& m) override;
    void forget_joint_bindings(part_class* joint) override;
    void resolve_references(shape_class* root) override;
    polygon_mesh_class* make_polygon_mesh(int32_t level, bool with_surface) override;
    void remove_joint_bindings(part_class* joint) override;
    void point_by_type(vec3& out, int32_t index, int32_t type) const override;
    void set_point_selection(const list_template<uint8_t>& flags) override;
    void select_all_points(bool value, bool recursive) override;
    vec3 world_point(int32_t index) const override;
    bool has_point_selection() const override;
    void save_points(stream_class& stream, bool selected_only, bool recursive) const override;
    void load_points(stream_class& stream, bool selected_only, bool recursive) override;
    void move_selected_points(const mat4& m, bool recursive) override;
    void accumulate_selected_points(int32_t& count, vec3& sum) const override;
    void edit_selected_points(const vec3& position) override;
    void delete_selected_points() override;
    void find_next_selected_point(shape_class*& shape, int32_t& index) override;
    void find_previous_selected_point(shape_class*& shape, int32_t& index) override;
    void first_point(shape_class*& shape, int32_t& index) override;
    void last_point(shape_class*& shape, int32_t& index) override;
    uint8_t* copy_point_selection() const override;
    void restore_point_selection(const uint8_t* buffer) override;
    int32_t point_count() const override;
    bool get_point(int32_t index, vec3& out) const override;
    bool set_point(int32_t index, const vec3& v) override;
    // Inside a removal batch: the element is only marked (414 outside the
    // list). Outside a removal batch: one element goes under the figure's scene
    // lock; an index outside does nothing.
    void remove_vertex(int32_t index);
    void remove_edge(int32_t index);
    void remove_face(int32_t index);
    void remap_to_clones() override;
    void morph_to(float t) override;
    void collect_skin_joints(shape_list& bound, const shape_list& joint_set, shape_list& seen) override;
    vec3 center() const override;
    bool is_point_selected(int32_t i) const override;
    void select_point(int32_t index, bool value) override;
    int32_t selectable_point_count() const override;
    void get_point_selection(list_template<uint8_t>& out) const override;
    bool has_skin_bindings() const override;
    skin_binding_list* point_skin_bindings(int32_t index) override;
    vec3 point_position(int32_t index) const override;

    // The mesh subdivided n times, owned by the caller; null for n of 0 or less
    // or a round amount not above 0.0002. The mesh's own faces keep their
    // orientation.
    polygon_mesh_data* subdivided(int32_t n);


    // The mesh's own operations (polygon_mesh_class_operations.cpp). Indices
    // outside their list raise 414 "Index out of range." unless said.
    void set_threshold(float degrees);
    float get_threshold() const { return mesh.threshold; }
    void add_vertex(const vec3& point);
    void connect_vertices(int32_t a, int32_t b);
    void rebuild_edges();
    void set_smooth_edges(bool value);
    bool get_smooth_edges() const { return smooth_edges != 0; }
    int32_t number_of_edges() const;
    int32_t number_of_faces() const;
    void get_edge(int32_t i, int32_t& a, int32_t& b) const;
    void get_face_corners4(int32_t i, int32_t out[4]) const;
    // Both in the rest pose.
    void set_vertex_position(int32_t i, const vec3& v);
    void get_vertex_position(int32_t i, vec3& out);
    int32_t number_of_selected_vertices() const;
    int32_t first_selected_vertex();
    int32_t next_selected_vertex();
    void select_all_vertices();
    void deselect_all_vertices();
    void select_vertex(int32_t i);
    void set_round(float value);
    float get_round() const { return mesh.round; }
    // The corner count; with an array, every corner index copied into it.
    int32_t get_face_corners(int32_t i, int32_t* out) const;
    void set_show_edges(bool value);
    bool get_show_edges() const { return mesh.show_edges; }
    void add_face(int32_t n, const int32_t* corners);
    void make_subdivided_copy(int32_t n);
    void drop_subdivided_copy();
    std::unique_ptr<polygon_mesh_saver_class> make_saver();
    int32_t get_face_parameters(int32_t i, vec2* out) const;
    void set_uv(int32_t face, int32_t corner, const vec2& value);
    void get_uv(int32_t face, int32_t corner, vec2& out) const;
    bool has_uv(int32_t face) const;
    void clear_uv(int32_t face);
    void add_edge(int32_t a, int32_t b);
    void deselect_vertex(int32_t i);
    bool begin_removing_vertices();
    void end_removing_vertices();
    bool begin_update();
    void end_update();
    bool begin_removing_faces();
    void end_removing_faces();
    bool begin_removing_edges();
    void end_removing_edges();
    bool is_vertex_selected(int32_t i) const;

    polygon_mesh_data mesh;
    int32_t rest_pose_depth = 0;  // skin rest-pose scopes that took the deformation off
    uint8_t smooth_edges = 1;
    // Open batches (none is copied).
    uint8_t removing_vertices = 0;
    uint8_t removing_edges = 0;
    uint8_t removing_faces = 0;
    uint8_t updating = 0;
    int32_t selection_cursor = 0;
    // The mesh subdivided for a subdivided view; while present, the edge and
    // face queries answer for it. Not copied.
    owner_pointer_template<polygon_mesh_data> subdivided_copy;
    // The picture of a mesh built from a grid, shared with that grid; not copied.
    shared_pointer_template<offscreen_class> image;

protected:
    int32_t unimplemented_line(bool second_range) const override;

private:
    // The subdivided copy when there is one, else the mesh.
    const polygon_mesh_data& shown_mesh() const;
    void check_vertex(int32_t i) const;
    polygon_mesh_face& checked_face(int32_t i);
    const polygon_mesh_face& checked_face(int32_t i) const;
    void refresh_quick_rendering();
};
