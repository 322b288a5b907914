#pragma once
// The transformation drags of the Move and Copy tools: the pointer's
// movement becomes one matrix (translate, rotate, scale, uni-scale, skew),
// shown while the button is held and applied at the release. A click
// without moving sets the pivot of the next pivot drag.

#include <cstdint>
#include <memory>

#include "foundation/mat4.h"
#include "foundation/memory_stream_class.h"
#include "tools/dragging_tracker_class.h"

class mover_class;
class skin_rest_pose_scope;

class trans_dragging_class : public dragging_tracker_class {
public:
    trans_dragging_class(mover_class* mover, figure_window_class* window, point press, uint32_t press_time,
                         int32_t pane, const vec3& start, const vec3* origin);
    ~trans_dragging_class() override;

    bool started() override;
    bool begin() override;
    void update(const vec3& point, int32_t x, int32_t y) override;
    void end() override;
    bool constrains_with_shift() override { return true; }
    bool snap_reference(vec3& reference) override;
    virtual bool uses_pivot() { return true; }

    vec3 pivot{0, 0, 0};
    float scale[3] = {1, 1, 1};
    float angles[3] = {0, 0, 0};  // degrees
    vec3 translation{0, 0, 0};
    mat4 matrix;
    mover_class* mover;  // not owned; gone once the release gives the tool back
    memory_stream_class saved_points;
    std::unique_ptr<skin_rest_pose_scope> rest_pose;

protected:
    // The matrix for the pointer at p.
    virtual void compute(const vec3& p) = 0;
};

class translate_dragging_class : public trans_dragging_class {
public:
    using trans_dragging_class::trans_dragging_class;
    bool uses_pivot() override { return false; }
    bool constrains_with_shift() override;
    bool snap_reference(vec3& reference) override;

protected:
    void compute(const vec3& p) override;
};

class rotate_dragging_class : public trans_dragging_class {
public:
    using trans_dragging_class::trans_dragging_class;
    bool snaps() override { return false; }

protected:
    void compute(const vec3& p) override;
};

class scale_dragging_class : public trans_dragging_class {
public:
    using trans_dragging_class::trans_dragging_class;

protected:
    void compute(const vec3& p) override;
};

class uniscale_dragging_class : public trans_dragging_class {
public:
    using trans_dragging_class::trans_dragging_class;

protected:
    void compute(const vec3& p) override;
};

class shear_dragging_class : public trans_dragging_class {
public:
    using trans_dragging_class::trans_dragging_class;

protected:
    void compute(const vec3& p) override;
};

// The angle of (cosine, sine) in [0, 2 pi), 0 for the zero vector.
float full_turn_angle(float cosine, float sine);

// Installs the drags as the Move and Copy tools' press; at start-up.
void install_transformation_drags();
