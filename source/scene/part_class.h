#pragma once
// A part: holds its children in a ring headed by its own sentinel, and is
// the joint of an animated model when its joint kind is not 0.

#include <cstdint>
#include <memory>

#include "foundation/list_template.h"
#include "scene/camera_class.h"
#include "scene/joint_class.h"
#include "scene/shape_class.h"
#include "scene/skin_blend_cache.h"
#include "scene/skin_binding_list.h"
#include "scene/unit_record.h"

class joint_handle;
class shape_list;
class surface_saver_class;

class part_class : public shape_class {
public:
    explicit part_class(figure_class* figure);
    part_class(const part_class& source);
    ~part_class() override;

    shape_kind kind() const override { return shape_kind_part; }
    shape_class* clone() const override;
    void draw_wireframe(mat4 matrix, int32_t flags, part_class* joint_part = nullptr,
                        line_batch* batch = nullptr) override;
    bool accepts_child(const shape_class* shape) const override;
    bool is_object() const override { return true; }
    void forget_joint_bindings(part_class* joint) override;
    void resolve_references(shape_class* root) override;
    void remove_joint_bindings(part_class* joint) override;
    void point_by_type(vec3& out, int32_t index, int32_t type) const override;
    void transform_selected_points(bool recursive, int32_t type, const quaternion& rotation, float value) override;
    void update_camera_joint(bool recursive) override;
    void set_point_selection(const list_template<uint8_t>& flags) override;
    void select_all_points(bool value, bool recursive) override;
    bool has_point_selection() const override;
    void save_points(stream_class& stream, bool selected_only, bool recursive) const override;
    void load_points(stream_class& stream, bool selected_only, bool recursive) override;
    void move_selected_points(const mat4& m, bool recursive) override;
    void accumulate_selected_points(int32_t& count, vec3& sum) const override;
    void edit_selected_points(const vec3& position) override;
    void edit_selected_handles() override;
    void edit_selected_points_by_type(int32_t type) override;
    void delete_selected_points() override;
    void unlink_selected_handles() override;
    void iron_selected_points() override;
    void smooth_selected_points(bool smooth) override;
    void find_next_selected_point(shape_class*& shape, int32_t& index) override;
    void find_previous_selected_point(shape_class*& shape, int32_t& index) override;
    void first_point(shape_class*& shape, int32_t& index) override;
    void last_point(shape_class*& shape, int32_t& index) override;
    int32_t point_count() const override;
    bool get_point(int32_t index, vec3& out) const override;
    bool set_point(int32_t index, const vec3& v) override;
    bool has_segments() const override;
    bool has_handles() const override;
    void flip() override;
    bool is_switched() const override { return switched != 0; }
    bool moves_rigidly() const override { return part_type != 1; }
    void remap_to_clones() override;
    void collect_skin_joints(shape_list& bound, const shape_list& joint_set, shape_list& seen) override;
    vec3 center() const override;
    bool is_point_selected(int32_t i) const override;
    void select_point(int32_t index, bool value) override;
    int32_t selectable_point_count() const override;
    void get_point_selection(list_template<uint8_t>& out) const override;
    bool has_skin_bindings() const override;
    skin_binding_list* point_skin_bindings(int32_t index) override;
    vec3 point_position(int32_t index) const override;

    // Links the shape as a child: index -1 last, else after that many steps
    // from the sentinel (0 = first child).
    void insert_child(shape_class* shape, int32_t index);
    // n >= 0: n steps forward from the first child (the child count gives the
    // sentinel); n < 0: -n steps backward from it (-1 the sentinel).
    shape_class* child_at(int32_t n) const;
    int32_t child_count() const;
    // The transformation follows, corrected so that a joint keeps acting in place.
    void apply_transform(const mat4& m) override;
    mesh_class* make_mesh_grid(int32_t a, int32_t b) override;
    meshes_class* make_meshes(int32_t level, bool with_surface) override;
    polygon_mesh_class* make_polygon_mesh(int32_t level, bool with_surface) override;

    bool has_joint() const { return joint.type != 0; }
    // Ball and camera joints: transformation x the joint's full pose; other
    // parts: the transformation.
    mat4 matrix_with_joint() const;

    // Control points of the subtree by one running index (lines count their
    // control points; meshes their vertices for the two position operations).
    // An index past the last raises 414 at "Shapes" with the operation's line.
    // With world set, vectors are taken to and from the world (with skin).
    void set_point_position(int32_t index, const vec3& v, bool world);
    void get_point_position(int32_t index, vec3& out, bool world);
    void set_point_in_handle(int32_t index, const vec3& v, bool world);
    void remove_point_in_handle(int32_t index);
    void get_point_in_handle(int32_t index, vec3& out, bool world);
    bool point_has_in_handle(int32_t index);
    bool point_has_lateral_in_handle(int32_t index);
    void set_point_out_handle(int32_t index, const vec3& v, bool world);
    void remove_point_out_handle(int32_t index);
    void get_point_out_handle(int32_t index, vec3& out, bool world);
    bool point_has_out_handle(int32_t index);
    bool point_has_lateral_out_handle(int32_t index);
    void set_point_linked(int32_t index, bool linked);
    bool point_is_linked(int32_t index);
    void set_point_lateral_in_handle(int32_t index, const vec3& v, bool world);
    void remove_point_lateral_in_handle(int32_t index);
    void get_point_lateral_in_handle(int32_t index, vec3& out, bool world);
    void set_point_lateral_out_handle(int32_t index, const vec3& v, bool world);
    void remove_point_lateral_out_handle(int32_t index);
    void get_point_lateral_out_handle(int32_t index, vec3& out, bool world);
    void set_point_lateral_linked(int32_t index, bool linked);
    bool point_is_lateral_linked(int32_t index);
    // The closed flag of every line below; all closed (other kinds count as closed).
    void set_lines_closed(bool closed);
    bool all_lines_closed() const;

    // Over the child lines of a curved surface: whether all are closed (true
    // for none), their number, and the smallest and largest point counts (0
    // without lines). The last two may be null.
    void surface_line_stats(bool& all_closed, int32_t& line_count, int32_t* smallest, int32_t* largest) const;
    // Rows become columns: point k of every line goes to new line k (with its
    // main and lateral pairs swapped). Nothing changes while some line has no
    // point.
    void transpose_surface();
    // The handle through which skin bindings name this part (made on first
    // use; cleared when the part goes).
    joint_handle* skin_handle();
    // A joint whose name marks hold the vertical bar: a frame that flattening keeps.
    bool is_bar_marked_joint() const;
    bool effective_switch4() const;

    // The transformation moves into the children (and on down through the
    // parts below when recursive) and becomes the identity; the children keep
    // their place. No redraw and no modified mark.
    void freeze_transformation(bool recursive);
    // The frame moves to the joint's centre, its z axis along a rotator's
    // axis; the children keep their place. No redraw and no modified mark.
    void align_frame_to_joint();

    // Joint kind 13, with the camera record reset to its defaults and scaled
    // to the figure's unit.
    void make_camera_joint();

    // Saved value := current value (saved switch 1) for this part and every
    // part with a joint below it; restoring brings the current values back.
    void store_joint_states();
    void restore_joint_states();
    // A new saver of the child lines (meant for surface parts).
    std::unique_ptr<surface_saver_class> make_saver();
    // Current value := the motion at the sequence time, with shifting and
    // clamping, for this part and every part with a joint below it.
    void set_joint_states_at(float time);
    // Each listed part stores its joint states, then takes those at the time.
    static void pose_list_at(const shape_list& shapes, float time);

    // Fields, in the record's order.
    uint8_t disclosed;
    unit_record units;  // the figure's unit record when the part was made
    int32_t part_type;
    uint8_t surface_closed;
    uint8_t switched;
    uint8_t master_surface;
    joint_class joint;
    camera_class camera;  // bound to the joint's first axis point and value
    list_template<int32_t> skip_joint;
    int32_t switch4;
    skin_binding_list skin_bindings;
    int32_t rest_pose_depth = 0;  // skin rest-pose scopes that took the deformation off
    int32_t selection_cursor;
    // The weight-1 frame of this joint part's children, one per kind of thread.
    mutable skin_blend_cache skin_cache_for_interface;
    mutable skin_blend_cache skin_cache_for_rendering;
    // Takes points into the frame of a child whose surface follows its shape;
    // the ray-tracing set-up writes it (identity until then).
    mat4 texture_space_matrix;

private:
    joint_handle* skin_handle_ = nullptr;

protected:
    int32_t unimplemented_line(bool second_range) const override;
};

// The shape as a part; null when it is none (or null).
inline part_class* as_part(shape_class* shape)
{
    return shape != nullptr && shape->kind() == shape_kind_part ? static_cast<part_class*>(shape) : nullptr;
}

inline const part_class* as_part(const shape_class* shape)
{
    return shape != nullptr && shape->kind() == shape_kind_part ? static_cast<const part_class*>(shape)
                                                                : nullptr;
}
