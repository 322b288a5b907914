#include "scene/part_class.h"

#include "foundation/errors.h"
#include "scene/figure_class.h"
#include "scene/joint_handle.h"
#include "scene/motion_evaluation.h"
#include "scene/motion_window_notice.h"
#include "scene/sentinel_class.h"
#include "scene/shape_list.h"
#include "scene/shape_modification_class.h"
#include "scene/shape_walk.h"
#include "scene/unit_factors.h"

#include <vector>

part_class::part_class(figure_class* figure_)
    : shape_class(figure_), disclosed(1), units(figure_ ? figure_->settings.units[0] : unit_record()),
      part_type(0), surface_closed(0), switched(0), master_surface(0), joint(this), switch4(-1),
      selection_cursor(0)
{
    camera.bind(&joint.points[0], &joint.value);
    ring_head.assign(new sentinel_class(figure_));
    ring_head.get()->parent_link = this;
}

part_class::part_class(const part_class& source)
    : shape_class(source), disclosed(source.disclosed), units(source.units), part_type(source.part_type),
      surface_closed(source.surface_closed), switched(source.switched), master_surface(source.master_surface),
      joint(source.joint, this), camera(source.camera), switch4(source.switch4),
      skin_bindings(source.skin_bindings.copy_taking_stored_paths()), rest_pose_depth(source.rest_pose_depth),
      selection_cursor(source.selection_cursor)
{
    camera.bind(&joint.points[0], &joint.value);
    camera.assign(source.camera);
    ring_head.assign(new sentinel_class(figure));
    ring_head.get()->parent_link = this;
}

namespace {

// A shape held elsewhere (a plug-in's interface, an undo action) outlives the
// part that took it along. The walk from the root part does not reach it, so
// it would keep bindings and link targets to the joint parts that went.
void forget_joints_going_with(part_class* top)
{
    std::vector<part_class*> dying_joints;
    std::vector<shape_class*> survivors;
    walk_subtree(top, [&](shape_class* s) {
        // Linked shapes are held by their two ring neighbours; more is held elsewhere.
        if (s != top && s->kind() != shape_kind_sentinel && s->reference_count > 2) {
            survivors.push_back(s);
            return false;  // what lies below it stays with it
        }
        part_class* part = as_part(s);
        if (part && part->has_joint())
            dying_joints.push_back(part);
        return true;
    });
    if (dying_joints.empty())
        return;
    for (shape_class* survivor : survivors)
        walk_subtree(survivor, [&dying_joints](shape_class* s) {
            for (part_class* joint : dying_joints) {
                s->forget_joint_bindings(joint);
                if (s->link_target == joint)
                    s->link_target = nullptr;
            }
        });
}

}  // namespace

part_class::~part_class()
{
    if (has_joint())
        remove_keyframe_row(this);
    if (!taken_along())
        forget_joints_going_with(this);
    if (has_joint() && figure) {
        // Nothing in the tree may go on naming the part.
        walk_subtree(figure->root_part.get(), [this](shape_class* shape) {
            shape->forget_joint_bindings(this);
            if (shape->link_target == this)
                shape->link_target = nullptr;
        });
    }
    if (figure && figure->camera_joint == this)
        figure->camera_joint = nullptr;
    if (skin_handle_) {
        skin_handle_->part = nullptr;  // bindings kept anywhere now name no joint
        skin_handle_->release_reference();
    }
}

joint_handle* part_class::skin_handle()
{
    if (!skin_handle_)
        skin_handle_ = new joint_handle(this);
    return skin_handle_;
}

shape_class* part_class::clone() const
{
    return new part_class(*this);
}

bool part_class::accepts_child(const shape_class* shape) const
{
    switch (part_type) {
    case 0: return !master_surface || shape->kind() == shape_kind_master_surface;
    case 1: return shape->kind() == shape_kind_line && !shape->sweep.get();
    default: throw zolve_error(414, "Shapes", 268);
    }
}

void part_class::forget_joint_bindings(part_class* joint_part)
{
    // Keeping the deformed look (the compensating transform) comes with the
    // skin blend transforms.
    skin_bindings.remove_joint(joint_part);
}

bool part_class::effective_switch4() const
{
    for (const shape_class* s = this; s; s = s->parent_link)
        if (const part_class* part = as_part(s)) {
            const int32_t value = part->switch4;
            if (value != -1)
                return value != 0;
        }
    return true;
}

void part_class::make_camera_joint()
{
    joint.set_type(false, joint_camera);
    camera.set_defaults();
    if (figure)
        camera.scale(static_cast<float>(millimetres_per_unit(figure->settings.units[0].unit)));
}

namespace {

// Visits the joint of the part and of every part with a joint below it.
template <class Visitor> void for_each_joint_below(part_class* part, Visitor&& visit)
{
    walk_subtree(part, [&visit](shape_class* shape) {
        part_class* below = as_part(shape);
        if (!below)
            return;
        joint_class& j = below->joint;
        if (j.type != 0)
            visit(j);
    });
}

}  // namespace

void part_class::store_joint_states()
{
    for_each_joint_below(this, [](joint_class& j) {
        j.saved_value = j.value;
        j.saved_switch = 1;
    });
}

void part_class::restore_joint_states()
{
    for_each_joint_below(this, [](joint_class& j) {
        j.value = j.saved_value;
        j.saved_switch = 0;
    });
    // The motion window is told once it exists.
}

void part_class::set_joint_states_at(float time)
{
    walk_subtree(this, [time](shape_class* shape) {
        part_class* part = as_part(shape);
        if (part && part->joint.type != 0)
            part->joint.value = evaluate_part_motion(time, part, true, true);
    });
    // The motion window is told once it exists.
}

void part_class::pose_list_at(const shape_list& shapes, float time)
{
    for (shape_class* shape : shapes)
        if (part_class* part = as_part(shape)) {
            part->store_joint_states();
            part->set_joint_states_at(time);
        }
}

int32_t part_class::unimplemented_line(bool second_range) const
{
    return second_range ? 504 : 503;
}
