#pragma once
// The joint record every part carries: its kind, axis points, current, render,
// rest and saved values, limits, and motion. Kind 0 is a plain part.

#include "foundation/mat4.h"
#include "scene/joint_value.h"
#include "scene/motion_class.h"

#include <cstdint>

class part_class;

enum joint_kind : int32_t {
    joint_none = 0,
    joint_rotator = 1,
    joint_slider = 2,
    joint_scale = 3,
    joint_uni_scale = 4,
    joint_light = 5,
    joint_along_path = 6,
    joint_morph = 9,
    joint_handed_rotator = 10,
    joint_custom = 11,
    joint_ball = 12,
    joint_camera = 13,
};

class joint_class {
public:
    explicit joint_class(part_class* owner_part);
    // A copy for the owner's copy: every field but the owner; the motion
    // points are copied and bound to the copy.
    joint_class(const joint_class& source, part_class* owner_part);
    joint_class(const joint_class&) = delete;
    joint_class& operator=(const joint_class&) = delete;

    // Kind predicates.
    bool has_rotation() const;
    bool has_offset() const;
    bool has_value() const;
    bool has_value_vector() const;
    bool is_ik_joint() const;
    bool is_posable() const;
    bool shows_handles() const;
    int32_t axis_point_count() const;

    // Makes the kind's rest value and range current; with keep saved the rest
    // value also becomes the saved value.
    void set_type(bool keep_saved, int32_t kind);
    void reset_to_rest();
    vec3 center() const;
    // The owning part is transformed by m.
    void transform(const mat4& m);

    // Inverse-kinematics steps.
    void apply_step(const joint_value& step);
    static void invert_step(joint_value& step);
    static void halve_step(joint_value& step);

    // The current scalar value (first of the value vector).
    float scalar() const { return value.value.values[0]; }
    void set_scalar(float v) { value.value.values[0] = v; }

    int32_t type = joint_none;
    vec3 points[2]{};
    vec3 offset{};  // moved by the offset tool
    joint_value value;
    joint_value render_value;
    float min_value = 0;
    float max_value = 0;
    float default_min_value = 0;
    float default_max_value = 0;
    joint_value rest_value;
    motion_class motion;
    float blend_factor = 0.5f;
    uint8_t flat_joint = 0;
    uint8_t selected = 0;
    uint8_t saved_switch = 0;
    joint_value saved_value;
    // The motion window's row switches: the first stored inverted as bit 4 of
    // the flags, the second as bit 2.
    uint8_t display_switches[2] = {1, 0};
    part_class* owner;
    uint8_t custom_switches[3] = {0, 0, 1};  // rotation on, offset on, value on
    uint8_t changed_since_key = 0;
    // How large the uni-scale and ball joints' glyphs are drawn; not stored.
    float size_value = 100.0f;
};

// A default camera record's rotation, offset, distance, zoom and bank as a
// joint value: the rest pose of a camera joint.
joint_value default_camera_joint_value();
