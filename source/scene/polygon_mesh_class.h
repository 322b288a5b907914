#pragma once
// A polygon mesh shape over its mesh record.

#include <cstdint>

#include "foundation/owner_pointer_template.h"
#include "foundation/shared_pointer_template.h"
#include "geometry/polygon_mesh_data.h"
#include "scene/shape_class.h"

class meshes_class;

class polygon_mesh_class : public shape_class {
public:
    explicit polygon_mesh_class(figure_class* figure);
    // A mesh whose record is a copy of the given one.
    polygon_mesh_class(figure_class* figure, const polygon_mesh_data& data);
    // A mesh built from the grid; it shares the grid's NURB surface object.
    polygon_mesh_class(figure_class* figure, const meshes_class& meshes);
    polygon_mesh_class(const polygon_mesh_class& source);
    ~polygon_mesh_class() override;

    shape_kind kind() const override { return shape_kind_polygon_mesh; }
    shape_class* clone() const override;
    bool is_object() const override { return true; }
    bool is_leaf_object() const override { return true; }
    void apply_transform(const mat4& m) override;
    void forget_joint_bindings(part_class* joint) override;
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
    // Outside a removal batch: one element goes under the figure's scene
    // lock; an index outside does nothing.
    void remove_vertex(int32_t index);
    void remove_edge(int32_t index);
    void remove_face(int32_t index);
    void remap_to_clones() override;
    void morph_to(float t) override;
    void collect_skin_joints(shape_list& bound, const shape_list& joint_set, shape_list& seen) override;
    vec3 center() const override;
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

    polygon_mesh_data mesh;
    int32_t rest_pose_depth = 0;  // skin rest-pose scopes that took the deformation off
    uint8_t smooth_edges = 1;
    uint8_t further_bytes[4] = {0, 0, 0, 0};
    // While present, the editable points are its vertices.
    owner_pointer_template<polygon_mesh_data> cached_mesh;
    // The NURB surface object the mesh was made from; not copied.
    shared_pointer_template<shared_object_class> nurb_surface;

protected:
    int32_t unimplemented_line(bool second_range) const override;
};
