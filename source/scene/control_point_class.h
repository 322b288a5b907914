#pragma once
// One control point of a line object: its position, the pair of handles along the
// line (in toward the previous point, out toward the next) and the lateral pair that
// shapes a surface part across its lines.

#include <cstdint>

#include "foundation/vec3.h"
#include "scene/skin_binding_list.h"

struct mat4;
struct mesh_vertex;

// Handle pair kinds.
enum : int32_t {
    handle_kind_none = 0,
    handle_kind_independent = 1,
    handle_kind_linked = 2,
    handle_kind_no_points = 3,  // counts no editable points
};

class control_point_class {
public:
    vec3 anchor_point{0, 0, 0};
    int32_t handle_kind = handle_kind_none;
    vec3 in_handle_point{0, 0, 0};  // absolute; meaningful for kinds 1 and 2 only
    vec3 out_handle_point{0, 0, 0};
    int32_t lateral_kind = handle_kind_none;
    vec3 lateral_in_handle_point{0, 0, 0};
    vec3 lateral_out_handle_point{0, 0, 0};
    uint8_t selected = 0;
    int32_t mark = 0;  // run-time word, copied with the point, never stored
    skin_binding_list skin_bindings;
    int32_t rest_pose_depth = 0;  // skin rest-pose scopes that took the deformation off

    control_point_class() = default;
    explicit control_point_class(const vec3& position);
    // A point without handles at the vertex, with a copy of its bindings and
    // its rest-pose depth; the vertex's stored joint paths come along.
    static control_point_class from_vertex(const mesh_vertex& vertex);
    // Copies take the stored joint references over from the source.
    control_point_class(const control_point_class& other);
    control_point_class& operator=(const control_point_class& other);

    static control_point_class move_construct(control_point_class& other);
    void assign(control_point_class& other);
    void assign_keeping_handles(const control_point_class& other);
    void take_position_and_handles(const control_point_class& other, bool lateral);
    // Position, kinds and handles only: no selection, mark or bindings (and so no
    // taking over of the source's stored joint references).
    control_point_class geometry_copy() const;

    control_point_class transformed(const mat4& matrix) const;
    void transform(const mat4& matrix);
    control_point_class scaled(float s) const;
    control_point_class sum(const control_point_class& other) const;
    void translate(const vec3& v);
    void make_handles_relative();
    void make_handles_absolute();

    const vec3& position() const { return anchor_point; }
    void set_position(const vec3& p) { anchor_point = p; }
    vec3 in_handle() const;
    vec3 out_handle() const;
    vec3 lateral_in_handle() const;
    vec3 lateral_out_handle() const;
    bool has_in_handle() const;
    bool has_out_handle() const;
    bool has_lateral_in_handle() const;
    bool has_lateral_out_handle() const;
    bool is_linked() const { return handle_kind == handle_kind_linked; }
    bool lateral_is_linked() const { return lateral_kind == handle_kind_linked; }

    int32_t point_count() const;
    vec3 point_at(int32_t index) const;
    vec3& point_at(int32_t index);

    int32_t set_handle_kind(int32_t kind);
    int32_t set_lateral_kind(int32_t kind);
    void set_in_handle(const vec3& v);
    void set_out_handle(const vec3& v);
    void set_lateral_in_handle(const vec3& v);
    void set_lateral_out_handle(const vec3& v);
    void set_linked(bool linked);
    void set_lateral_linked(bool linked);
    void retract_in_handle();
    void retract_out_handle();
    void retract_lateral_in_handle();
    void retract_lateral_out_handle();
    void update_linked();
    void update_lateral_linked();
    void clear_handles();
    void swap_in_out();
    void swap_pairs();
};

// Editable points for a pair kind: 1 for none, 3 with handles, 0 for kind 3.
int32_t points_for_kind(int32_t kind);
int32_t combine_handle_kinds(int32_t first, int32_t second);
bool nearly_collinear(const vec3& a, const vec3& b);

inline bool has_handles(int32_t kind)
{
    return kind == handle_kind_independent || kind == handle_kind_linked;
}
