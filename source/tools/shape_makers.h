#pragma once
// The Pen and Part tools that make a shape with one drag from the press:
// rectangle, disk, sphere, point light, spotlight, camera and joint makers.
// Without keep the selection tool replaces the maker after one press.

#include <cstdint>

#include "foundation/point.h"
#include "tools/click_handler_class.h"

class mouse_tracker_class;

// What the makers share: the press saves the selection and starts the drag.
class shape_maker_class : public click_handler_class {
public:
    shape_maker_class(figure_class* owner, bool keep);
    ~shape_maker_class() override;

    void mouse_down(int32_t button, vec3 point, int32_t pane, int32_t x, int32_t y, int32_t modifier_bits,
                    int32_t time, vec3* depth_half_point) override;
    bool takes_presses() override { return true; }

    uint32_t keep = 0;  // bool32

protected:
    // The drag of the press, or null when the tool has none (yet).
    virtual mouse_tracker_class* make_drag(point press, uint32_t time, int32_t pane, const vec3& at) = 0;
};

class rectangle_maker_class : public shape_maker_class {
public:
    rectangle_maker_class(figure_class* owner, bool keep);
    bool is_pen_tool() override { return true; }

protected:
    mouse_tracker_class* make_drag(point press, uint32_t time, int32_t pane, const vec3& at) override;
};

class disk_maker_class : public shape_maker_class {
public:
    disk_maker_class(figure_class* owner, bool keep);
    bool is_pen_tool() override { return true; }

protected:
    mouse_tracker_class* make_drag(point press, uint32_t time, int32_t pane, const vec3& at) override;
};

class sphere_maker_class : public shape_maker_class {
public:
    sphere_maker_class(figure_class* owner, bool keep);
    bool is_pen_tool() override { return true; }

protected:
    mouse_tracker_class* make_drag(point press, uint32_t time, int32_t pane, const vec3& at) override;
};

class point_light_maker_class : public shape_maker_class {
public:
    point_light_maker_class(figure_class* owner, bool keep);
    bool is_pen_tool() override { return true; }

protected:
    mouse_tracker_class* make_drag(point press, uint32_t time, int32_t pane, const vec3& at) override;
};

class spotlight_maker_class : public shape_maker_class {
public:
    spotlight_maker_class(figure_class* owner, bool keep);
    bool is_pen_tool() override { return true; }

protected:
    mouse_tracker_class* make_drag(point press, uint32_t time, int32_t pane, const vec3& at) override;
};

class camera_maker_class : public shape_maker_class {
public:
    camera_maker_class(figure_class* owner, bool keep);

protected:
    mouse_tracker_class* make_drag(point press, uint32_t time, int32_t pane, const vec3& at) override;
};

class joint_maker_class : public shape_maker_class {
public:
    joint_maker_class(figure_class* owner, int32_t joint_kind, bool keep);

    int32_t joint_kind;

protected:
    mouse_tracker_class* make_drag(point press, uint32_t time, int32_t pane, const vec3& at) override;
};
