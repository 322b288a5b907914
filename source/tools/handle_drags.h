#pragma once
// Drags of the modify tool on handles: each turns and stretches the handle
// about its pivot by the pointer's movement and lets the shapes decide what
// the handle moves (transform_selected_points). With Multi-handle on, every
// selected shape takes the same turn and stretch.

#include <cstdint>

#include "foundation/memory_stream_class.h"
#include "foundation/quaternion.h"
#include "scene/control_point_class.h"
#include "scene/shape_list.h"
#include "tools/dragging_tracker_class.h"

class line_class;
class part_class;
class shape_class;

class handle_dragging_base_class : public dragging_tracker_class {
public:
    handle_dragging_base_class(figure_window_class* window, shape_class* shape, bool multi_handle, point press,
                               uint32_t press_time, int32_t pane, const vec3& start, const vec3* origin);

    bool snaps() override { return false; }
    const shape_list& targets() const;

    shape_class* shape;
    shape_list own_targets;
    uint8_t multi_handle;
};

// The turn R and the stretch from the pivot c, the handle h and its new place
// n; false when the handle lies on the pivot (nothing to turn or stretch).
bool handle_turn(const vec3& c, const vec3& h, const vec3& n, const vec3& axis, bool keep_direction,
                 quaternion& rotation, float& scale);

// The drags that turn the handle of one index of every target's selected points.
class pivot_handle_dragging_class : public handle_dragging_base_class {
public:
    pivot_handle_dragging_class(figure_window_class* window, shape_class* shape, int32_t handle_index,
                                bool multi_handle, point press, uint32_t press_time, int32_t pane,
                                const vec3& start, const vec3* origin);

    bool begin() override;
    void update(const vec3& point, int32_t x, int32_t y) override;
    void end() override;

    int32_t handle_index;
    memory_stream_class saved_points;

protected:
    // The pivot, the handle (or start point) and the new place, in view space.
    virtual void handle_points(vec3& c, vec3& h, vec3& n) = 0;
    virtual float least_scale() const { return -1.0f; }
    void draw_targets(int32_t flags);
};

class joint_handle_dragging_class : public pivot_handle_dragging_class {
public:
    using pivot_handle_dragging_class::pivot_handle_dragging_class;

protected:
    void handle_points(vec3& c, vec3& h, vec3& n) override;
};

class sphere_handle_dragging_class : public pivot_handle_dragging_class {
public:
    using pivot_handle_dragging_class::pivot_handle_dragging_class;

protected:
    void handle_points(vec3& c, vec3& h, vec3& n) override;
    float least_scale() const override { return 0.0002f; }
};

class light_handle_dragging_class : public pivot_handle_dragging_class {
public:
    using pivot_handle_dragging_class::pivot_handle_dragging_class;

protected:
    void handle_points(vec3& c, vec3& h, vec3& n) override;
};

// The handle of a line that carries an area light: about the outline's centroid.
class area_light_handle_dragging_class : public pivot_handle_dragging_class {
public:
    using pivot_handle_dragging_class::pivot_handle_dragging_class;

protected:
    void handle_points(vec3& c, vec3& h, vec3& n) override;
};

// The target handle of a camera part: about the eye of the current state
// (motion point 0) or of motion point n.
class target_handle_dragging_class : public pivot_handle_dragging_class {
public:
    target_handle_dragging_class(figure_window_class* window, part_class* camera_part, int32_t motion_point,
                                 int32_t handle_index, bool multi_handle, point press, uint32_t press_time,
                                 int32_t pane, const vec3& start, const vec3* origin);
    void end() override;

    int32_t motion_point;

protected:
    void handle_points(vec3& c, vec3& h, vec3& n) override;
};

// A handle of a line's control point (1 in, 2 out); unlink with Z or Ctrl,
// retract with X.
class handle_dragging_class : public handle_dragging_base_class {
public:
    handle_dragging_class(figure_window_class* window, line_class* line, int32_t point_index, int32_t handle_index,
                          bool unlink, bool retract, bool multi_handle, point press, uint32_t press_time,
                          int32_t pane, const vec3& start, const vec3* origin);
    ~handle_dragging_class() override;

    bool begin() override;
    void update(const vec3& point, int32_t x, int32_t y) override;
    void end() override;

    line_class* line;
    int32_t point_index;
    int32_t handle_index;
    uint8_t unlink;
    uint8_t retract;
    memory_stream_class saved_points;
    control_point_class view_point;
    uint8_t* saved_selection = nullptr;

private:
    void select_pressed_point_only();
    void restore_selection();
    void draw_targets(int32_t flags);
    void record();
};
