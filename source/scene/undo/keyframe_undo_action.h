#pragma once
// Undoable deletion and duplication of a key frame. They keep the key frame's
// place in the figure's list and name parts by their paths from the root.

#include <cstdint>
#include <vector>

#include "scene/motion_point_class.h"
#include "scene/shape_path.h"
#include "scene/undo/undo_action_class.h"

class figure_class;

class keyframe_deletion_action : public undo_action_class {
public:
    // Made before the deletion: what the key frame and its points were.
    keyframe_deletion_action(figure_class* owner, int32_t at);
    void redo() override;
    void undo() override;

private:
    struct removed_point {
        shape_path part;
        int32_t position;
        motion_point_class point;
    };

    figure_class* figure;
    int32_t index;
    double time = 0.0;
    uint8_t selected = 0;
    shape_path owner;
    std::vector<removed_point> points;
};

class keyframe_duplication_action : public undo_action_class {
public:
    // Made before the duplication: the copy goes to the end of the list.
    keyframe_duplication_action(figure_class* owner, int32_t at);
    void redo() override;
    void undo() override;

private:
    figure_class* figure;
    int32_t source;
    int32_t copy_index;
};
