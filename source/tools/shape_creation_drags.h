#pragma once
// The drags that build a rectangle, a disk or a sphere from the press point:
// the new shape shows in the overlay while the button is held and is linked
// into the tree at the release as one undo step.

#include <cstdint>

#include "foundation/shared_pointer_template.h"
#include "tools/dragging_tracker_class.h"

struct mat4;
class line_class;
class disk_class;
class shape_class;
class sphere_class;
class xor_overlay_scope;

// The four corners of the rectangle spanned by a and b on the plane of the
// axis (0 YZ, 1 XZ, 2 XY, 3 facing the view through view's rotation).
void rectangle_corners(int32_t axis, const mat4& view, vec3 a, vec3 b, vec3 corners[4]);

// Holds the new shape, unlinked, as the figure's shape under creation.
class shape_creation_drag : public dragging_tracker_class {
public:
    shape_creation_drag(figure_window_class* window, point press, uint32_t press_time, int32_t pane,
                        const vec3& start, const vec3* origin, shape_class* shape);
    ~shape_creation_drag() override;

    // The shape stays in the overlay until the release: no repaint in between.
    void redraw() override {}

protected:
    void draw(const xor_overlay_scope& scope);
    // Erases the overlay, links the shape after the selection as one undo
    // step and reports it (report runs in record mode).
    void create(void (*report)(dragging_tracker_class& drag, void* context));

    shared_pointer_template<shape_class> shape_;
    bool drawn_ = false;
};

class rectangle_dragging_class : public shape_creation_drag {
public:
    rectangle_dragging_class(figure_window_class* window, point press, uint32_t press_time, int32_t pane,
                             const vec3& start, const vec3* origin);
    bool begin() override;
    void update(const vec3& point, int32_t x, int32_t y) override;
    void end() override;

    line_class* line() const;
};

class disk_dragging_class : public shape_creation_drag {
public:
    disk_dragging_class(figure_window_class* window, point press, uint32_t press_time, int32_t pane,
                        const vec3& start, const vec3* origin);
    bool begin() override;
    void update(const vec3& point, int32_t x, int32_t y) override;
    void end() override;

    disk_class* disk() const;
    float radius = 0.0f;  // world units
};

class sphere_dragging_class : public shape_creation_drag {
public:
    sphere_dragging_class(figure_window_class* window, point press, uint32_t press_time, int32_t pane,
                          const vec3& start, const vec3* origin);
    bool begin() override;
    void update(const vec3& point, int32_t x, int32_t y) override;
    void end() override;

    sphere_class* sphere() const;
    float radius = 0.0f;  // world units
};
