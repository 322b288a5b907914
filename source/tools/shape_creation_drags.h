#pragma once
// The drags that build a rectangle, a disk or a sphere from the press point:
// the new shape shows in the overlay while the button is held and is linked
// into the tree at the release as one undo step.

#include <cstdint>

#include "foundation/shared_pointer_template.h"
#include "tools/dragging_tracker_class.h"
#include "tools/plugin_hand_over.h"

struct mat4;
class line_class;
class disk_class;
class shape_class;
class sphere_class;
class xor_overlay_scope;
class creator_interface;
class modifier_interface;
class ktdll_class;

// The component of a plug-in tool that a drag hands its geometry to (one of
// the two set), with the module record that keeps its module in use.
struct plugin_drag_source {
    creator_interface* creator = nullptr;
    modifier_interface* modifier = nullptr;
    ktdll_class* module = nullptr;
};

// The four corners of the rectangle spanned by a and b on the plane of the
// axis (0 YZ, 1 XZ, 2 XY, 3 facing the view through view's rotation).
void rectangle_corners(int32_t axis, const mat4& view, vec3 a, vec3 b, vec3 corners[4]);

// Holds the new shape, unlinked, as the figure's shape under creation.
class shape_creation_drag : public dragging_tracker_class {
public:
    shape_creation_drag(figure_window_class* window, point press, uint32_t press_time, int32_t pane,
                        const vec3& start, const vec3* origin, shape_class* shape,
                        const plugin_drag_source& source = {});
    ~shape_creation_drag() override;

    // The shape stays in the overlay until the release: no repaint in between.
    void redraw() override {}
    bool redraw_repaints() override { return false; }

protected:
    void draw(const xor_overlay_scope& scope);
    // Erases the overlay, links the shape after the selection as one undo
    // step and reports it (report runs in record mode). Started by a plug-in
    // tool: geometry hands the values over to its component instead.
    void create(void (*report)(dragging_tracker_class& drag, void* context),
                void (*geometry)(creator_interface* creator, modifier_interface* modifier, const void* values),
                const void* values);

    shared_pointer_template<shape_class> shape_;
    plugin_hand_over hand_over_;
    bool drawn_ = false;
};

class rectangle_dragging_class : public shape_creation_drag {
public:
    rectangle_dragging_class(figure_window_class* window, point press, uint32_t press_time, int32_t pane,
                             const vec3& start, const vec3* origin, const plugin_drag_source& source = {});
    bool begin() override;
    void update(const vec3& point, int32_t x, int32_t y) override;
    void end() override;

    line_class* line() const;
};

class disk_dragging_class : public shape_creation_drag {
public:
    disk_dragging_class(figure_window_class* window, point press, uint32_t press_time, int32_t pane,
                        const vec3& start, const vec3* origin, const plugin_drag_source& source = {});
    bool begin() override;
    void update(const vec3& point, int32_t x, int32_t y) override;
    void end() override;

    disk_class* disk() const;
    float radius = 0.0f;  // world units
};

class sphere_dragging_class : public shape_creation_drag {
public:
    sphere_dragging_class(figure_window_class* window, point press, uint32_t press_time, int32_t pane,
                          const vec3& start, const vec3* origin, const plugin_drag_source& source = {});
    bool begin() override;
    void update(const vec3& point, int32_t x, int32_t y) override;
    void end() override;

    sphere_class* sphere() const;
    float radius = 0.0f;  // world units
};
