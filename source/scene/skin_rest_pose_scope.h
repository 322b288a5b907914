#pragma once
// Edits of skin-bound geometry run in the rest pose: a scope takes the
// deformation off its shapes when it starts and puts it back when it ends
// (also on an exception). Each bound element counts the scopes over it, so
// nested scopes undeform once and redeform when the outermost one ends.

#include <cstdint>

#include "scene/shape_list.h"

class part_class;

class skin_rest_pose_scope {
public:
    // Restricted: bindings to joints inside the covered shapes do not count.
    skin_rest_pose_scope(shape_class* shape, bool enabled, bool restricted);
    static skin_rest_pose_scope from_list(const shape_list& list, bool enabled, bool restricted);
    skin_rest_pose_scope(const skin_rest_pose_scope&) = delete;
    skin_rest_pose_scope& operator=(const skin_rest_pose_scope&) = delete;
    ~skin_rest_pose_scope();

    uint8_t enabled;
    shape_list shapes;
    uint8_t restricted;

private:
    skin_rest_pose_scope(const shape_list& list, bool is_enabled, bool is_restricted, int);
    void enter_all();
};

// Forced calls transform whatever the counts and leave them (copies that
// inherited their source's counts, whole-model operations). joints may be null.
void skin_enter_rest_pose(shape_class* shape, bool forced, const shape_list* joints);
void skin_leave_rest_pose(shape_class* shape, bool forced, const shape_list* joints);

// Appends (joint, weight) to the bindings of every selected point of the
// shape's subtree; bindings that would have a part follow a joint inside
// itself are skipped.
void bind_selected_points(shape_class* shape, part_class* joint, float weight);
// Empties the bindings of the selected points (all points, and the subtree's,
// when all is set).
void unbind_points(shape_class* shape, bool all);
