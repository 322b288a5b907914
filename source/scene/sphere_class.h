#pragma once
// A sphere: its transformation alone is its geometry (the centre is the
// translation row, the radii the lengths of the first three rows).

#include <cstdint>
#include <memory>

#include "scene/shape_class.h"
#include "scene/skin_binding_list.h"

class sphere_saver_class;

class sphere_class : public shape_class {
public:
    explicit sphere_class(figure_class* figure) : shape_class(figure) {}
    // Takes the source's stored joint paths over.
    sphere_class(const sphere_class& source);

    shape_kind kind() const override { return shape_kind_sphere; }
    shape_class* clone() const override;
    void draw_wireframe(mat4 matrix, int32_t flags, part_class* joint_part = nullptr,
                        line_batch* batch = nullptr) override;
    bool is_object() const override { return true; }
    bool is_leaf_object() const override { return true; }
    void forget_joint_bindings(part_class* joint) override;
    void resolve_references(shape_class* root) override;
    void remove_joint_bindings(part_class* joint) override;
    void point_by_type(vec3& out, int32_t index, int32_t type) const override;
    void transform_selected_points(bool recursive, int32_t type, const quaternion& rotation, float value) override;
    void set_point_selection(const list_template<uint8_t>& flags) override;
    void select_all_points(bool value, bool recursive) override;
    vec3 world_point(int32_t index) const override;
    bool has_point_selection() const override;
    void save_points(stream_class& stream, bool selected_only, bool recursive) const override;
    void load_points(stream_class& stream, bool selected_only, bool recursive) override;
    void move_selected_points(const mat4& m, bool recursive) override;
    void accumulate_selected_points(int32_t& count, vec3& sum) const override;
    void edit_selected_points(const vec3& position) override;
    bool moves_rigidly() const override { return true; }
    void remap_to_clones() override;
    void morph_to(float t) override;
    void collect_skin_joints(shape_list& bound, const shape_list& joint_set, shape_list& seen) override;
    bool is_point_selected(int32_t i) const override;
    void apply_transform(const mat4& m) override;
    void select_point(int32_t index, bool value) override;
    int32_t selectable_point_count() const override { return 1; }
    void get_point_selection(list_template<uint8_t>& out) const override;
    vec3 center() const override;
    bool has_skin_bindings() const override;
    skin_binding_list* point_skin_bindings(int32_t index) override;

    // The lengths of the transformation's first three rows; setting rescales
    // each row whose new length is above 0 (the others keep theirs).
    vec3 radii() const;
    void set_radii(const vec3& r);
    // A uniform scale by the radius with the centre as translation.
    void set_geometry(const vec3& centre, float radius);
    mesh_class* make_mesh_grid(int32_t a, int32_t b) override;
    meshes_class* make_meshes(int32_t level, bool with_surface) override;
    polygon_mesh_class* make_polygon_mesh(int32_t level, bool with_surface) override;

    // The sphere's own operations (sphere_class_operations.cpp).
    void set_center(const vec3& centre);
    void get_center(vec3& out) const;
    // Components above 0 rescale the first, second and third row to that length.
    void set_radius(const vec3& radii);
    void get_radius(vec3& out) const;
    void get_matrix(mat4& out) const { out = transformation; }
    void set_matrix(const mat4& m);
    std::unique_ptr<sphere_saver_class> make_saver();

    uint8_t point_selected = 0;
    skin_binding_list skin_bindings;
    int32_t rest_pose_depth = 0;  // skin rest-pose scopes that took the deformation off

protected:
    int32_t unimplemented_line(bool second_range) const override;
};
