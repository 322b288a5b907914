#pragma once
// The camera record: where the eye is, where it looks, its roll, zoom and
// lens adjustments, and its history of views. Lengths in millimetres.
// The position, offset, rotation, distance, zoom and bank are reached through
// pointers: a free-standing record points them at its own storage, a camera
// joint's part at its joint value.
// A record of a figure's camera list is counted: the list holds one
// reference, and a camera interface made over it holds another, so removing
// the record from the list leaves the interface reading it. A joint's record
// lives inside its part and is never counted itself.

#include <cstdint>

#include "foundation/mat4.h"
#include "foundation/quaternion.h"
#include "foundation/shared_object_class.h"
#include "foundation/vec2.h"
#include "foundation/vec3.h"
#include "scene/joint_value.h"
#include "scene/plugin_attribute_list.h"
#include "scene/view_history_class.h"

#include <vector>

class figure_class;
class motion_point_class;
struct point;
struct stored_camera;

class camera_class : public shared_object_class {
public:
    int32_t anchor_mode = 0;  // 0: the position is the eye; 1: the position is the target
    vec3* position;
    vec3* offset;
    quaternion* rotation;
    float* distance;
    float* zoom;
    float* bank;
    vec3 focus_point;
    float focus = 0.0f;
    float correction_value = 0.0f;
    vec2 shift;
    vec2 film_shift;
    vec2 film_tilt;
    vec2 lens_tilt;
    float parallel = 0.0f;
    uint8_t distant = 0;
    float scale_factor = 1.0f;  // "scale"
    int32_t camera_mode = 0;    // 0 Normal, 1 Top, 2 Free
    plugin_attribute_list plugin_data;
    uint8_t show_volume = 0;
    uint8_t show_sight = 0;
    uint8_t show_path = 0;
    int32_t master_mode = 0;  // inside a camera joint: 1 eye, 2 target
    view_history_class view_history;

    // Own storage of the six geometric values, laid out as a joint value.
    vec3 own_position;
    joint_value own_value;

    camera_class();
    // Copies the values into the copy's own storage and duplicates the
    // plug-in data; the history starts empty.
    camera_class(const camera_class& other);
    camera_class& operator=(const camera_class& other) = delete;
    ~camera_class() override = default;

    // A camera with the defaults set from the older flat record, lengths from
    // the figure's unit to millimetres.
    static camera_class from_stored(const stored_camera& stored, const figure_class* figure);

    // Copies everything but the pointers and the view history.
    void assign(const camera_class& other);
    // Points the six geometric values at a joint value (and its position) kept elsewhere.
    void bind(vec3* position_storage, joint_value* value_storage);
    void set_defaults();
    void set_from_joint_value(const joint_value& value);

    vec3 view_vector() const;
    vec3 eye_point() const;
    vec3 target_point() const;
    // Gives the previous mode.
    int32_t set_anchor_mode(int32_t mode, bool keep_position);
    void set_eye(const vec3& point, bool keep_position);
    void look_at(const vec3& target, bool keep_position);
    void scale(float factor);
    // Position as a point, offset as a direction, rotation turned by the matrix's.
    void transform(const mat4& m);
    camera_class transformed(const mat4& m) const;
    // A camera joint's anchor changes: each point's offset moves by the
    // difference of its view vector from the camera's, then the mode changes.
    void rebase_motion(int32_t mode, std::vector<motion_point_class>& points);
    // The projection matrix, turned a quarter about z for sideways renderings.
    mat4 render_view_matrix(const figure_class& figure) const;
    // The render view matrix times the projection fitted to the image.
    mat4 render_matrix(const figure_class& figure, const point& image_size) const;
    // The viewing transform of the camera mode; the identity for unknown modes.
    mat4 projection_matrix() const;
};
