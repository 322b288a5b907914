#pragma once
// The drags that make a point light, a spotlight, a joint or a camera part
// from the press point, and the offset drag that moves a part's joint offset.
// Each creation shows its shape in the overlay and links it at the release
// as one undo step with one recorded script command.

#include <cstdint>

#include "tools/shape_creation_drags.h"

class light_class;
class part_class;

// The world length of 25 pixels: a new joint's half axis or radius.
float default_joint_extent(const figure_class& figure);

class point_light_dragging_class : public shape_creation_drag {
public:
    point_light_dragging_class(figure_window_class* window, point press, uint32_t press_time, int32_t pane,
                               const vec3& start, const vec3* origin);
    bool begin() override;
    void update(const vec3& point, int32_t x, int32_t y) override;
    void end() override;

    light_class* light() const;

protected:
    point_light_dragging_class(figure_window_class* window, point press, uint32_t press_time, int32_t pane,
                               const vec3& start, const vec3* origin, bool spot);
    void show_changed(const vec3& point);
};

class spotlight_dragging_class : public point_light_dragging_class {
public:
    spotlight_dragging_class(figure_window_class* window, point press, uint32_t press_time, int32_t pane,
                             const vec3& start, const vec3* origin);
    void update(const vec3& point, int32_t x, int32_t y) override;
    void end() override;
};

class joint_dragging_class : public shape_creation_drag {
public:
    // joint_kind: 10 rotator, 2 slider, 3 scale, 4 uni-scale, 12 ball joint.
    joint_dragging_class(figure_window_class* window, int32_t joint_kind, point press, uint32_t press_time,
                         int32_t pane, const vec3& start, const vec3* origin);
    // False (nothing made) outside the planes of axis 0 to 2.
    bool begin() override;
    void update(const vec3& point, int32_t x, int32_t y) override;
    void end() override;

    part_class* part() const;
    int32_t joint_kind;

private:
    bool begun_ = false;
};

class camera_dragging_class : public shape_creation_drag {
public:
    camera_dragging_class(figure_window_class* window, point press, uint32_t press_time, int32_t pane,
                          const vec3& start, const vec3* origin);
    bool begin() override;
    void update(const vec3& point, int32_t x, int32_t y) override;
    void end() override;

    part_class* part() const;
};

class offset_dragging_class : public dragging_tracker_class {
public:
    offset_dragging_class(part_class* part, figure_window_class* window, point press, uint32_t press_time,
                          int32_t pane, const vec3& start, const vec3* origin);
    bool begin() override;
    void update(const vec3& point, int32_t x, int32_t y) override;
    void end() override;
    bool constrains_with_shift() override { return true; }
    bool snap_reference(vec3& reference) override;

    part_class* part;
    vec3 saved_offset;
};

// Whether a joint drag can start in the pane: the View cursor plane of the
// perspective pane has no axis for it.
bool joint_drag_possible(const figure_class& figure, int32_t pane);
