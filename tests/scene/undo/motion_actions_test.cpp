/*
 * Tests undo and redo of key frame and motion point changes on a tree of joint parts: p, which
 * holds q, and r, both under the root. state() turns the key frame list and each part's motion
 * points into one string, so a whole scene is compared in one check. Each case rebuilds the same
 * three key frames and six pinned points, applies one change with its record, and checks that undo
 * gives the first string, redo the changed one and undo the first again. Further tests cover a
 * creation at a negative index, the merging of repeated joint edits into one step, and what
 * undoing a created key frame leaves in its points.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "scene/figure_class.h"
#include "scene/keyframe_class.h"
#include "scene/part_class.h"
#include "scene/shape_list.h"
#include "scene/shape_walk.h"
#include "scene/undo/undo_manager_class.h"
#include "support/motion_test_support.h"

namespace {

// Root: p (joint part holding the joint part q), r (joint part).
struct motion_undo_test : motion_test {
    undo_manager_class& undo = figure.undo_manager;
    part_class* p = nullptr;
    part_class* q = nullptr;
    part_class* r = nullptr;

    // Runs after the base SetUp, so root() exists; the names are those state() prints.
    void SetUp() override
    {
        motion_test::SetUp();
        p = joint_part(root());
        p->rename("p");
        q = joint_part(p);
        q->rename("q");
        r = joint_part(root());
        r->rename("r");
    }

    // The key frames (time, owner, selected) and each part's points (first
    // value @ key frame index).
    std::string state()
    {
        // Each key frame adds its time, its owner's name or "-", and "*" when selected; each part
        // adds its points' first value, "@" and the list index of the point's key frame.
        std::string out;
        keyframe_list_class& list = figure.keyframes;
        for (int32_t i = 0; i < list.count(); ++i) {
            const keyframe_class* k = list.keyframes[i];
            out += std::to_string(k->time) + (k->owner ? k->owner->name.c_str() : "-") +
                   (k->selected ? "*" : "") + " ";
        }
        walk_subtree(root(), [&](shape_class* shape) {
            part_class* part = as_part(shape);
            // Skips shapes that are not parts and the root itself, so only p, q and r are listed.
            if (!part || part == root())
                return;
            out += std::string("| ") + part->name.c_str() + ":";
            for (const motion_point_class& point : part->joint.motion.points)
                out += " " + std::to_string(point.value.value.values[0]) + "@" +
                       std::to_string(list.index_of(point.keyframe));
        });
        return out;
    }
};

TEST_F(motion_undo_test, each_key_frame_and_motion_point_change_undoes_and_redoes)
{
    struct change_case {
        const char* name;
        std::function<void(motion_undo_test&)> apply;  // the change with its record, as its caller does it
    };
    const change_case cases[] = {
        {"create key frame",
         [](motion_undo_test& t) {
             // The key frame is appended first and recorded after, with its owner and time.
             t.figure.keyframes.append(new keyframe_class(30, t.q, true));
             t.undo.start_new_step(true).record_create_keyframe(t.q, 30);
         }},
        {"create motion point",
         [](motion_undo_test& t) {
             motion_point_class point;
             point.value.value.values[0] = 7;
             // Pins the new point to k1, at time 10, and inserts it at index 1, before q's own k1
             // point.
             point.keyframe = t.figure.keyframes.keyframes[1];
             t.q->joint.motion.insert_at(point, 1);
             t.undo.start_new_step(true).record_create_motion_point(t.q, point, 1, 1);
         }},
        {"set motion point value",
         [](motion_undo_test& t) {
             motion_point_class& point = t.p->joint.motion.points[1];
             // Copied before the point is changed, so the record gets the old and the new value.
             const joint_value old = point.value;
             point.value.value.values[0] = 9;
             t.undo.start_new_step(true).record_set_motion_point_value(t.p, 1, old, point.value);
         }},
        {"shift key frames",
         [](motion_undo_test& t) {
             list_template<int32_t> indices;
             indices.append(0);
             indices.append(1);
             for (int32_t i = 0; i < indices.count; ++i)
                 t.figure.keyframes.set_keyframe_time(indices.items[i], t.figure.keyframes.keyframes[i]->time + 2.5);
             t.undo.start_new_step(true).record_shift_keyframes(indices, 2.5f);
         }},
        {"delete key frame used by three parts",
         [](motion_undo_test& t) {
             // Recorded before the delete, while key frame 1 (time 10) still exists with the
             // points of p, q and r pinned to it.
             t.undo.start_new_step(true).record_delete_keyframe(1);
             t.figure.keyframes.delete_keyframe_at(1);
         }},
        {"detach key frame",
         [](motion_undo_test& t) {
             // Recorded before the owner is cleared, so the record still sees q as the owner.
             t.undo.start_new_step(true).record_detach_keyframe(2);
             t.figure.keyframes.keyframes[2]->owner = nullptr;
         }},
        {"duplicate key frame",
         [](motion_undo_test& t) {
             t.figure.keyframes.duplicate_keyframe_at(0);
             t.undo.start_new_step(true).record_duplicate_keyframe(0);
         }},
        {"delete motion point",
         [](motion_undo_test& t) {
             // Copied before remove_at, so the record keeps the point that is removed.
             const motion_point_class point = t.r->joint.motion.points[0];
             t.undo.start_new_step(true).record_delete_motion_point(t.r, 0, point);
             t.r->joint.motion.remove_at(0);
         }},
    };
    for (const change_case& c : cases) {
        SCOPED_TRACE(c.name);
        // Key frames, every part's points and the history are cleared, so each case starts from
        // the same state.
        figure.keyframes.clear();
        for (part_class* part : {p, q, r})
            part->joint.motion.points.clear();
        undo.clear();
        // k0 at 0 is owned by p and selected, k1 at 10 by q, k2 at 20 by r.
        keyframe_class* k0 = keyframe(0, p, true);
        keyframe_class* k1 = keyframe(10, q);
        keyframe_class* k2 = keyframe(20, r);
        key(p, k0, 1);
        key(p, k1, 2);
        key(q, k0, 3);
        key(q, k1, 4);
        key(r, k1, 5);
        key(r, k2, 6);
        const std::string before = state();
        c.apply(*this);
        const std::string after = state();
        // Makes sure each change is visible in state(), so the later equalities test undo and redo
        // rather than a no-op.
        ASSERT_NE(before, after);
        undo.undo();
        EXPECT_EQ(state(), before);
        undo.redo();
        EXPECT_EQ(state(), after);
        undo.undo();
        EXPECT_EQ(state(), before);
    }
}

TEST_F(motion_undo_test, a_redone_motion_point_creation_with_a_negative_index_inserts_nothing)
{
    keyframe_class* k = keyframe(0, p);
    key(p, k, 1);
    motion_point_class point;
    // Recorded without inserting anything. With index -1, redo inserts nothing and undo removes
    // nothing, so p keeps its one point.
    undo.start_new_step(true).record_create_motion_point(p, point, -1, 0);
    undo.undo();
    EXPECT_EQ(p->joint.motion.count(), 1);
    undo.redo();
    EXPECT_EQ(p->joint.motion.count(), 1);
}

TEST_F(motion_undo_test, merged_edits_of_one_joint_make_one_step)
{
    auto edit = [&](part_class* part, float value) {
        // Recorded before set_scalar, so each step holds the joint's value before the edit.
        undo.start_new_step(true).record_modify_joints(shape_list::from_shape(part), true);
        part->joint.set_scalar(value);
    };
    p->joint.set_scalar(1);
    edit(p, 2);
    edit(p, 3);
    edit(p, 4);
    // Three edits of p with merging make one step; undo gives back 1, the value before the first
    // edit, and redo gives 4.
    EXPECT_EQ(undo.step_count(), 1);
    undo.undo();
    EXPECT_EQ(p->joint.scalar(), 1);
    undo.redo();
    EXPECT_EQ(p->joint.scalar(), 4);

    // After an undo a merged edit opens a step of its own.
    undo.undo();
    // Made after an undo: the redo step is dropped and this edit gets a step of its own, so there
    // is still one step and position is 1.
    edit(p, 5);
    EXPECT_EQ(undo.step_count(), 1);
    EXPECT_EQ(undo.position, 1);
    undo.undo();
    EXPECT_EQ(p->joint.scalar(), 1);
    undo.redo();

    // Another joint in between, or an edit without merging, starts a new step.
    edit(q, 8);
    edit(p, 6);
    EXPECT_EQ(undo.step_count(), 3);
    // With no new step asked for, the record goes into the last step and returns true, so the
    // count stays 3.
    EXPECT_TRUE(undo.record_modify_joints(shape_list::from_shape(p), false));
    EXPECT_EQ(undo.step_count(), 3);  // no new step asked for: it joined the last
    undo.start_new_step(true);
    // A step was just started, so even with merging asked for this record does not join p's last
    // step and makes a fourth.
    EXPECT_TRUE(undo.record_modify_joints(shape_list::from_shape(p), true));
    EXPECT_EQ(undo.step_count(), 4);
}

}  // namespace

TEST_F(motion_undo_test, undoing_a_created_key_frame_unpins_its_points_and_redo_pins_them_again)
{
    // As a paste brings a part whose points are pinned to a new key frame.
    auto* k = new keyframe_class(12, r, true);
    // Appended and pinned before the record, as when a pasted part arrives with its points pinned
    // to a new key frame.
    figure.keyframes.append(k);
    key(r, k, 4.0f);
    undo.start_new_step(true).record_create_keyframe(r, 12);
    const std::string created = state();

    undo.undo();
    EXPECT_EQ(figure.keyframes.count(), 0);
    ASSERT_EQ(r->joint.motion.count(), 1);
    // Undo keeps r's point but clears its key frame pointer, so it does not point at the removed
    // key frame; redo pins it again.
    EXPECT_EQ(r->joint.motion.points[0].keyframe, nullptr);  // not the freed one
    undo.redo();
    EXPECT_EQ(state(), created);
}
