#pragma once
// Undo of key frames and motion points: made, deleted, detached from their
// owner, duplicated, shifted, and a point's value changed. Parts are named by
// their paths from the figure's root part, key frames by their place in the
// figure's list.

#include <cstdint>
#include <vector>

#include "foundation/list_template.h"
#include "scene/joint_value.h"
#include "scene/motion_point_class.h"
#include "scene/shape_path.h"
#include "scene/undo/undo_action_class.h"

class figure_class;
class part_class;

class action_create_keyframe_class : public undo_action_class {
public:
    // After the key frame was appended.
    action_create_keyframe_class(figure_class* figure, part_class* owner, float time);
    void redo() override;
    void undo() override;

private:
    shape_path owner_;
    float time_;
    figure_class* figure_;
};

class action_create_motion_point_class : public undo_action_class {
public:
    // After the point was inserted at index; its key frame at keyframe_index.
    action_create_motion_point_class(figure_class* figure, part_class* part, const motion_point_class& point,
                                     int32_t index, int32_t keyframe_index);
    void redo() override;
    void undo() override;

private:
    figure_class* figure_;
    shape_path part_;
    motion_point_class point_;
    int32_t index_;
    int32_t keyframe_index_;
};

class action_set_motion_point_value_class : public undo_action_class {
public:
    action_set_motion_point_value_class(figure_class* figure, part_class* part, int32_t index,
                                        const joint_value& old_value, const joint_value& new_value);
    void redo() override { apply(new_value_); }
    void undo() override { apply(old_value_); }

private:
    void apply(const joint_value& value);
    figure_class* figure_;
    shape_path part_;
    int32_t index_;
    joint_value old_value_;
    joint_value new_value_;
};

class action_shift_keyframes_class : public undo_action_class {
public:
    // After the key frames at the indices were shifted by amount.
    action_shift_keyframes_class(figure_class* figure, const list_template<int32_t>& indices, float amount);
    void redo() override { shift(amount_); }
    void undo() override { shift(-amount_); }

private:
    void shift(float amount);
    figure_class* figure_;
    list_template<int32_t> indices_;
    float amount_;
};

class action_delete_keyframe_class : public undo_action_class {
public:
    // Before the deletion: the key frame and every point pinned to it.
    action_delete_keyframe_class(figure_class* figure, int32_t index);
    void redo() override;
    void undo() override;

private:
    struct removed_point {
        int32_t position;
        motion_point_class point;
        shape_path part;
    };

    figure_class* figure_;
    int32_t index_;
    double time_ = 0.0;
    uint8_t selected_ = 0;
    shape_path owner_;
    std::vector<removed_point> points_;
};

class action_detach_keyframe_class : public undo_action_class {
public:
    // Before the key frame loses its owner.
    action_detach_keyframe_class(figure_class* figure, int32_t index);
    void redo() override;
    void undo() override;

private:
    figure_class* figure_;
    int32_t index_;
    shape_path owner_;
    bool has_owner_ = false;
};

class action_duplicate_keyframe_class : public undo_action_class {
public:
    // After the copy was appended to the list.
    action_duplicate_keyframe_class(figure_class* figure, int32_t index);
    void redo() override;
    void undo() override;

private:
    figure_class* figure_;
    int32_t source_;
};

class action_delete_motion_point_class : public undo_action_class {
public:
    // Before the point at index goes.
    action_delete_motion_point_class(figure_class* figure, part_class* part, int32_t index,
                                     const motion_point_class& point);
    void redo() override;
    void undo() override;

private:
    figure_class* figure_;
    shape_path part_;
    int32_t index_;
    motion_point_class point_;
};
