#pragma once
// A line object: an open or closed chain of cubic Bezier segments over its
// control points; also an area light when its intensity is above 0.

#include <cstdint>
#include <memory>

#include "scene/control_point_list.h"
#include "scene/shadow_settings.h"
#include "scene/shape_class.h"
#include "scene/skin_binding_list.h"

class camera_class;
class line_saver_class;

class line_class : public shape_class {
public:
    explicit line_class(figure_class* figure);
    line_class(const line_class& source);

    shape_kind kind() const override { return shape_kind_line; }
    shape_class* clone() const override;
    void draw_wireframe(mat4 matrix, int32_t flags, part_class* joint_part = nullptr,
                        line_batch* batch = nullptr) override;
    bool is_object() const override { return true; }
    bool is_leaf_object() const override { return true; }
    bool is_line() const override { return true; }
    void forget_joint_bindings(part_class* joint) override;
    void resolve_references(shape_class* root) override;
    void remove_joint_bindings(part_class* joint) override;
    void point_by_type(vec3& out, int32_t index, int32_t type) const override;
    void transform_selected_points(bool recursive, int32_t type, const quaternion& rotation, float value) override;
    part_class* switch_surface_keeping_selection() override;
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
    void edit_selected_handles() override;
    void edit_selected_points_by_type(int32_t type) override;
    void unlink_selected_handles() override;
    void iron_selected_points() override;
    void smooth_selected_points(bool smooth) override;
    int32_t point_count() const override;
    bool get_point(int32_t index, vec3& out) const override;
    bool set_point(int32_t index, const vec3& v) override;
    bool has_segments() const override;
    bool has_handles() const override;
    void flip() override;
    bool has_line_parameter() const override { return area_light_intensity > 0.0f; }
    float line_parameter() const override { return area_light_intensity; }
    bool moves_rigidly() const override { return is_swept(); }
    void remap_to_clones() override;
    void morph_to(float t) override;
    void collect_skin_joints(shape_list& bound, const shape_list& joint_set, shape_list& seen) override;
    vec3 center() const override;
    bool is_point_selected(int32_t i) const override;
    void apply_transform(const mat4& m) override;
    polygon_mesh_class* make_polygon_mesh(int32_t level, bool with_surface) override;
    const shadow_settings* shadow_group() const override;
    void select_point(int32_t index, bool value) override;
    int32_t selectable_point_count() const override;
    void get_point_selection(list_template<uint8_t>& out) const override;
    bool has_skin_bindings() const override;
    skin_binding_list* point_skin_bindings(int32_t index) override;
    vec3 point_position(int32_t index) const override;
    // The camera's eye point then its target point, appended; the line opens.
    void from_camera(const camera_class& camera);
    // The area-light handle: the centre of the points (taken through matrix)
    // and that centre moved along the plane's normal by the light's size,
    // both taken back by the matrix's inverse; false without an area light
    // or a plane.
    bool direction_marker(const vec3* points, int32_t count, const mat4& matrix, vec3& first, vec3& second) const;
    // A point at the position with no handles.
    void append_control_point(const vec3& position);
    // Inside a rest-pose scope of the line, every point of the list taken
    // from the world into the line's coordinates.
    void append_world_points(const control_point_list& points);
    // A sweep of a kind other than 0 makes the line move as one.
    bool is_swept() const;

    // Operations on the control points (line_class_points.cpp). An index outside
    // the list throws 414 unless said otherwise.
    int32_t number_of_control_points() const;
    void set_anchor_point(int32_t index, const vec3& v);
    void get_anchor_point(int32_t index, vec3& out) const;
    void set_in_handle(int32_t index, const vec3& v);
    void get_in_handle(int32_t index, vec3& out) const;
    void set_out_handle(int32_t index, const vec3& v);
    void get_out_handle(int32_t index, vec3& out) const;
    void set_linked(int32_t index, bool linked);
    bool is_linked(int32_t index) const;
    void set_lateral_in_handle(int32_t index, const vec3& v);
    void get_lateral_in_handle(int32_t index, vec3& out) const;
    void set_lateral_out_handle(int32_t index, const vec3& v);
    void get_lateral_out_handle(int32_t index, vec3& out) const;
    void set_lateral_linked(int32_t index, bool linked);
    bool is_lateral_linked(int32_t index) const;
    void set_closed(bool closed);
    bool is_closed() const;
    void set_hole(bool is_hole);
    bool is_hole() const;
    int32_t number_of_selected_control_points() const;
    int32_t first_selected_control_point();
    int32_t next_selected_control_point();
    void select_all_control_points();
    void deselect_all_control_points();
    void select_control_point(int32_t index);  // outside the list: nothing
    void set_skip_joint(int32_t n);
    int32_t unused_operation() const { return 0; }  // kept for its place among the operations
    void reverse();
    // x = segment + parameter; a point on the curve that keeps its shape.
    void insert_control_point_at(float x);
    int32_t remove_control_point(int32_t index);  // outside the list: 0
    // n < 0: every listed operation works on every point.
    void smooth_control_points(int32_t n, const int32_t* indices);
    void auto_handles(int32_t n, const int32_t* indices);
    void clear_handles(int32_t n, const int32_t* indices);
    // Cut the edge this line forms with its neighbours in its surface part.
    void round_edge(float radius);
    void bevel_edge(float radius);
    void collapse_control_points();
    float get_area_light_intensity() const;
    void set_area_light_intensity(float intensity);
    float get_area_light_specular() const;
    void set_area_light_specular(float specular);
    bool is_area_light_visible() const;
    void set_area_light_visible(bool visible);
    bool has_in_handle(int32_t index) const;
    bool has_out_handle(int32_t index) const;
    bool has_lateral_in_handle(int32_t index) const;
    bool has_lateral_out_handle(int32_t index) const;
    void remove_in_handle(int32_t index);
    void remove_out_handle(int32_t index);
    void remove_lateral_in_handle(int32_t index);
    void remove_lateral_out_handle(int32_t index);
    // A new saver of the control points and the sweep.
    std::unique_ptr<line_saver_class> make_saver();
    control_point_class& checked_point(int32_t index);
    const control_point_class& checked_point(int32_t index) const;

    control_point_list control_points;
    uint8_t hole = 0;
    uint8_t line_selected = 0;
    int32_t selection_cursor = 0;
    int32_t skip_joint = 0;
    skin_binding_list skin_bindings;
    int32_t rest_pose_depth = 0;  // skin rest-pose scopes that took the deformation off
    float area_light_intensity = 0.0f;
    uint8_t lumen = 0;
    float area_light_specular = 0.0f;
    uint8_t area_light_visible = 0;
    shadow_settings shadows;

protected:
    int32_t unimplemented_line(bool second_range) const override;
};

// The shape as a line; null when it is none (or null).
inline line_class* as_line(shape_class* shape)
{
    return shape != nullptr && shape->is_line() ? static_cast<line_class*>(shape) : nullptr;
}

inline const line_class* as_line(const shape_class* shape)
{
    return shape != nullptr && shape->is_line() ? static_cast<const line_class*>(shape) : nullptr;
}
