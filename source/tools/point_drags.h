#pragma once
// Drags of the modify tool on control points: moving the selected points by
// the pointer's displacement, and (Z or Ctrl) pulling a linked handle pair
// out of a line's point or a new vertex and edge out of a mesh's vertex.

#include <cstdint>

#include "foundation/mat4.h"
#include "foundation/memory_stream_class.h"
#include "scene/control_point_class.h"
#include "tools/dragging_tracker_class.h"

class shape_class;

class control_point_dragging_class : public dragging_tracker_class {
public:
    control_point_dragging_class(figure_window_class* window, shape_class* shape, int32_t point_index, point press,
                                 uint32_t press_time, int32_t pane, const vec3& start, const vec3* origin);

    bool begin() override;
    void update(const vec3& point, int32_t x, int32_t y) override;
    void end() override;
    bool constrains_with_shift() override { return true; }
    bool snap_reference(vec3& reference) override;

    shape_class* shape;
    memory_stream_class saved_points;
    uint8_t single_shape = 0;
};

class new_control_point_dragging_class : public dragging_tracker_class {
public:
    new_control_point_dragging_class(figure_window_class* window, shape_class* shape, int32_t point_index,
                                     point press, uint32_t press_time, int32_t pane, const vec3& start,
                                     const vec3* origin);

    bool begin() override;
    void update(const vec3& point, int32_t x, int32_t y) override;
    void end() override;
    bool constrains_with_shift() override { return true; }
    bool snaps() override;
    bool snap_reference(vec3& reference) override;

    shape_class* shape;
    int32_t point_index;
    vec3 view_position;
    control_point_class original_point;
    mat4 to_shape;  // view space back to the shape's own
    uint8_t appended_vertex = 0;

private:
    bool begin_line();
    bool begin_mesh();
    void update_line(const vec3& p);
    void update_mesh(const vec3& p, int32_t x, int32_t y);
    void end_mesh();
    bool begun_ = false;
};

// The quick renderer's cached objects of the selected shapes that have
// selected points (and of their surface parts) go.
void drop_selected_point_caches(figure_class& figure);
