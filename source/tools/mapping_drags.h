#pragma once
// Drags on the texture-mapping gizmo of the selection tool: the origin moves
// the current mapping layer, an axis handle turns it about its origin and
// sizes it. The 3-D cursor stays hidden while they run; they record no undo.

#include <cstdint>

#include "foundation/mat4.h"
#include "scene/cursor_hide_scope.h"
#include "tools/handle_drags.h"

class mapping_class;

class mapping_point_dragging_class : public dragging_tracker_class {
public:
    mapping_point_dragging_class(figure_window_class* window, point press, uint32_t press_time, int32_t pane,
                                 const vec3& start, const vec3* origin);

    bool begin() override;
    void update(const vec3& point, int32_t x, int32_t y) override;
    void end() override;

    cursor_hide_scope hidden_cursor;
};

class mapping_handle_dragging_class : public handle_dragging_base_class {
public:
    // axis_code: 5 -x, 6 +x, 7 -y, 8 +y, 9 -z, 10 +z.
    mapping_handle_dragging_class(figure_window_class* window, shape_class* shape, int32_t axis_code, point press,
                                  uint32_t press_time, int32_t pane, const vec3& start, const vec3* origin);

    bool begin() override;
    void update(const vec3& point, int32_t x, int32_t y) override;
    void end() override;

    int32_t axis_code;
    mat4 saved_matrix;
    float saved_scale = 1.0f;
    cursor_hide_scope hidden_cursor;
};
