// Key frames and the motion points pinned to them: ordering, re-timing,
// selection, deletion, copying, resolving and pruning.

#include "scene/keyframe_list_class.h"
#include "scene/motion_snapshot.h"
#include "scene/shape_list.h"
#include "support/motion_test_support.h"
#include "scene/undo/undo_manager_class.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using keyframe_operations = motion_test;

// Points keyed at an equal time stay in the order they were keyed, and an earlier time goes in
// front. Here a and b, both at 10, end up behind the point at 5 as early, a, b.
TEST_F(keyframe_operations, a_new_point_at_an_existing_time_goes_behind)
{
    part_class* part = joint_part(root());
    keyframe_class* a = keyframe(10);
    keyframe_class* b = keyframe(10);
    keyframe_class* early = keyframe(5);
    key(part, a, 1);
    key(part, b, 2);
    key(part, early, 3);
    const auto& points = part->joint.motion.points;
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].keyframe, early);
    EXPECT_EQ(points[1].keyframe, a);
    EXPECT_EQ(points[2].keyframe, b);
}

TEST_F(keyframe_operations, retiming_moves_points_into_order_and_equal_times_stay)
{
    // Each row gives the middle key frame (15) of three a new time, then lists the resulting point
    // times and the index where that point lands. For example, 25 moves it past 20 to index 2, and
    // -1 moves it to the front.
    struct row {
        double new_time;
        std::vector<double> expected;
        int32_t position;  // where the re-timed point ends
    };
    // The rows that meet a neighbour's time exactly (20 or 10) keep the point at index 1, so equal
    // times never reorder points.
    const row rows[] = {
        {25, {10, 20, 25}, 2}, {15, {10, 15, 20}, 1}, {-1, {-1, 10, 20}, 0},
        {20, {10, 20, 20}, 1},  // level with its neighbour: no move
        {10, {10, 10, 20}, 1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.new_time);
        // The key frames are cleared here and the points at the end of each row, so each row
        // starts from three fresh key frames on a newly made part.
        figure.keyframes.clear();
        part_class* part = joint_part(root());
        keyframe_class* k10 = keyframe(10);
        keyframe_class* k15 = keyframe(15);
        keyframe_class* k20 = keyframe(20);
        key(part, k10);
        key(part, k15);
        key(part, k20);
        // set_keyframe_time takes a list index. The check on k15's position shows that index 1
        // addresses the key frame made second.
        figure.keyframes.set_keyframe_time(1, r.new_time);
        EXPECT_EQ(times(part->joint.motion), r.expected);
        EXPECT_EQ(part->joint.motion.index_of_keyframe(k15), r.position);
        EXPECT_EQ(part->joint.motion.dirty, 0);  // re-derived at once
        part->joint.motion.points.clear();          // the next row's key frames are new
    }
}

// Two parts are each keyed on both key frames, and only the key frame at 10 is selected and made
// the anchor. delete_selected should leave kept, clear the anchor, remove one point from each
// part, mark each motion dirty and add exactly one undo step.
TEST_F(keyframe_operations, deleting_selected_key_frames_removes_their_points_and_records_undo)
{
    part_class* first = joint_part(root());
    part_class* second = joint_part(first);
    keyframe_class* kept = keyframe(0);
    // The third argument selects the key frame. It is reached as index 1 of the list, after kept
    // at index 0.
    keyframe(10, nullptr, true);
    key(first, kept);
    key(second, kept);
    key(first, figure.keyframes.keyframes[1]);
    key(second, figure.keyframes.keyframes[1]);
    // The anchor is put on the key frame about to be deleted, so the test can see delete_selected
    // null it.
    figure.keyframes.set_anchor(1);
    // The step count is read just before the call, so the one step it adds is measured alone.
    int32_t steps_before = figure.undo_manager.step_count();

    figure.keyframes.delete_selected();

    ASSERT_EQ(figure.keyframes.count(), 1);
    EXPECT_EQ(figure.keyframes.keyframes[0], kept);
    EXPECT_EQ(figure.keyframes.anchor, nullptr);
    for (part_class* part : {first, second}) {
        ASSERT_EQ(part->joint.motion.count(), 1);
        EXPECT_EQ(part->joint.motion.points[0].keyframe, kept);
        // Re-timing left dirty at 0, but deletion leaves the motion marked for later
        // re-derivation.
        EXPECT_EQ(part->joint.motion.dirty, 1);
    }
    EXPECT_EQ(figure.undo_manager.step_count(), steps_before + 1);
}

TEST_F(keyframe_operations, copying_moves_the_selection_to_copies_with_their_own_points)
{
    part_class* part = joint_part(root());
    keyframe_class* a = keyframe(0, nullptr, true);
    keyframe_class* b = keyframe(10, nullptr, true);
    keyframe_class* unselected = keyframe(20);
    key(part, a, 1);
    key(part, b, 2);
    key(part, unselected, 3);

    // copy_selected appends a copy of each selected key frame. It moves the selection from the
    // originals to the copies and gives each part keyed on an original a point on the copy with
    // the same value.
    figure.keyframes.copy_selected();

    // Three originals plus two copies make five. The copies sit at indices 3 and 4, in the order
    // of their originals.
    ASSERT_EQ(figure.keyframes.count(), 5);
    EXPECT_FALSE(a->selected);
    EXPECT_FALSE(b->selected);
    EXPECT_FALSE(unselected->selected);
    keyframe_class* copy_a = figure.keyframes.keyframes[3];
    keyframe_class* copy_b = figure.keyframes.keyframes[4];
    EXPECT_TRUE(copy_a->selected);
    EXPECT_TRUE(copy_b->selected);
    EXPECT_EQ(copy_a->time, 0);
    EXPECT_EQ(copy_b->time, 10);
    const auto& points = part->joint.motion.points;
    ASSERT_EQ(points.size(), 5u);
    // Each copy's point lands right after its original's, because the times are equal and a new
    // point at an existing time goes behind. The order is a(1), copy_a(1), b(2), copy_b(2),
    // unselected(3).
    EXPECT_EQ(points[0].keyframe, a);
    EXPECT_EQ(points[1].keyframe, copy_a);
    EXPECT_EQ(points[1].value.value.values[0], 1);
    EXPECT_EQ(points[2].keyframe, b);
    EXPECT_EQ(points[3].keyframe, copy_b);
    EXPECT_EQ(points[3].value.value.values[0], 2);
}

TEST_F(keyframe_operations, range_selection_with_and_without_an_anchor)
{
    // Five unselected key frames at times 0 to 40 take list indices 0 to 4.
    for (double t : {0.0, 10.0, 20.0, 30.0, 40.0})
        keyframe(t);
    auto selected = [this] {
        std::vector<int> out;
        for (keyframe_class* k : figure.keyframes.keyframes)
            out.push_back(k->selected);
        return out;
    };
    keyframe_list_class& list = figure.keyframes;

    // With an anchor the range is exact: outside it is deselected.
    list.keyframes[4]->selected = 1;
    // With the anchor at index 1, extending to index 3 selects 1 through 3 and drops the earlier
    // selection at 4. Extending then to index 0 gives 0 through 1 and drops 2 and 3.
    list.set_anchor(1);
    list.extend_selection(list.keyframes[3]);
    EXPECT_EQ(selected(), (std::vector<int>{0, 1, 1, 1, 0}));
    list.extend_selection(list.keyframes[0]);
    EXPECT_EQ(selected(), (std::vector<int>{1, 1, 0, 0, 0}));

    // Without one it only grows towards the nearest selected neighbours.
    list.set_anchor(-1);
    list.select_all(false);
    list.keyframes[0]->selected = 1;
    list.keyframes[3]->selected = 1;
    // With 0 and 3 selected, extending to 2 fills in 1 and 2. Index 4 lies outside the run and
    // stays unselected.
    list.extend_selection(list.keyframes[2]);
    EXPECT_EQ(selected(), (std::vector<int>{1, 1, 1, 1, 0}));
    list.select_all(false);
    list.keyframes[4]->selected = 1;
    // With only index 4 selected, extending to 1 fills 1 through 4, so the run reaches the
    // selected key frame on the far side.
    list.extend_selection(list.keyframes[1]);
    EXPECT_EQ(selected(), (std::vector<int>{0, 1, 1, 1, 1}));
}

TEST_F(keyframe_operations, selected_time_range_and_selection_flags)
{
    // With nothing selected, the range comes back as low +infinity and high -infinity, an empty
    // range.
    double low = 0, high = 0;
    figure.keyframes.selected_time_range(low, high);
    EXPECT_EQ(low, std::numeric_limits<double>::infinity());
    EXPECT_EQ(high, -std::numeric_limits<double>::infinity());

    keyframe(30, nullptr, true);
    keyframe(5);
    // The selected times 30 and 12 give low 12 and high 30. The unselected 5 is ignored, and list
    // order plays no part.
    keyframe(12, nullptr, true);
    figure.keyframes.selected_time_range(low, high);
    EXPECT_EQ(low, 12);
    EXPECT_EQ(high, 30);

    std::vector<uint8_t> flags;
    // get_selection_flags takes one flag per key frame, and selection_differs compares the live
    // selection with those flags. Selecting index 1 (time 5) afterwards makes them differ.
    figure.keyframes.get_selection_flags(flags);
    EXPECT_FALSE(figure.keyframes.selection_differs(flags));
    figure.keyframes.keyframes[1]->selected = 1;
    EXPECT_TRUE(figure.keyframes.selection_differs(flags));
}

TEST_F(keyframe_operations, pasted_points_reuse_an_ancestors_key_frame_at_their_time)
{
    part_class* parent = joint_part(root());
    part_class* child = joint_part(parent);
    part_class* stranger = joint_part(root());
    // The key frame at 10 belongs to the child's parent. The one at 20 belongs to a part outside
    // the child's chain of ancestors.
    keyframe_class* parents = keyframe(10, parent);
    keyframe(20, stranger);
    motion_point_class point;
    point.stored_time = 10;
    child->joint.motion.append_point(point);
    point.stored_time = 20;  // only a non-ancestor owns a key frame at 20
    child->joint.motion.append_point(point);

    // attach_pasted reuses a key frame an ancestor owns at the same time. Otherwise it appends a
    // new, unselected key frame owned by the pasted part, here at index 2, so the list grows to
    // three.
    figure.keyframes.attach_pasted(shape_list::from_shape(child));

    const auto& points = child->joint.motion.points;
    EXPECT_EQ(points[0].keyframe, parents);
    ASSERT_EQ(figure.keyframes.count(), 3);
    EXPECT_EQ(points[1].keyframe, figure.keyframes.keyframes[2]);
    EXPECT_EQ(points[1].keyframe->owner, child);
    EXPECT_FALSE(points[1].keyframe->selected);
}

TEST_F(keyframe_operations, owners_and_references_resolve_after_reading)
{
    part_class* part = joint_part(root());
    part_class* owner_part = joint_part(root());
    keyframe_class* k = keyframe(4, nullptr);
    // The owner pointer is cleared and only a stored path from the root is set, which is the state
    // the resolve calls below start from.
    k->owner = nullptr;
    k->stored_owner = shape_path::between(root(), owner_part);
    motion_point_class point;
    // Stored index 0 names k, the only key frame in the list, while 7 lies past its end.
    point.stored_keyframe_index = 0;
    part->joint.motion.append_point(point);
    point.stored_keyframe_index = 7;  // outside the list: a key frame of its own later
    point.stored_time = 9;
    part->joint.motion.append_point(point);

    // resolve_motion_references turns stored indices into list entries. An out-of-range index is
    // left as a null key frame.
    figure.keyframes.resolve_motion_references(root());
    EXPECT_EQ(part->joint.motion.points[0].keyframe, k);
    EXPECT_EQ(part->joint.motion.points[1].keyframe, nullptr);

    // resolve_owners turns the stored owner path into a part and clears its set flag. It also
    // appends a key frame at the stored time (9) for the point left without one, so the count
    // becomes two.
    figure.keyframes.resolve_owners();
    EXPECT_EQ(k->owner, owner_part);
    EXPECT_FALSE(k->stored_owner.set);
    ASSERT_EQ(figure.keyframes.count(), 2);
    EXPECT_EQ(part->joint.motion.points[1].keyframe, figure.keyframes.keyframes[1]);
    EXPECT_EQ(figure.keyframes.keyframes[1]->time, 9);
}

TEST_F(keyframe_operations, pruning_keeps_owned_and_referred_key_frames)
{
    part_class* part = joint_part(root());
    // owned has an owner. referred has no owner but a point keys on it. orphan has neither and is
    // held only as the anchor.
    keyframe_class* owned = keyframe(0, part);
    keyframe_class* referred = keyframe(1);
    referred->owner = nullptr;
    keyframe_class* orphan = keyframe(2);
    orphan->owner = nullptr;
    key(part, referred);
    figure.keyframes.anchor = orphan;

    // Pruning should drop orphan only, keep owned and referred in their order, and clear the
    // anchor that pointed at orphan.
    figure.keyframes.prune_unreferenced(shape_list::from_shape(root()));

    ASSERT_EQ(figure.keyframes.count(), 2);
    EXPECT_EQ(figure.keyframes.keyframes[0], owned);
    EXPECT_EQ(figure.keyframes.keyframes[1], referred);
    EXPECT_EQ(figure.keyframes.anchor, nullptr);
}

TEST_F(keyframe_operations, copies_for_clones_carry_the_clones_points)
{
    part_class* part = joint_part(root());
    part_class* clone = joint_part(root());
    keyframe_class* own = keyframe(3, part);
    keyframe_class* shared = keyframe(6, root());
    key(part, own);
    key(part, shared);
    key(clone, own);
    key(clone, shared);
    // clone_mark ties part to clone for this call. It is reset at the end of the test.
    part->clone_mark = clone;

    // Only own, which the cloned part owns, is copied. The copy is owned by the clone, recorded in
    // own's copy_link and swapped into the clone's point. shared, owned by root, stays shared, and
    // the original part's points are untouched.
    figure.keyframes.copy_for_clones(shape_list::from_shape(clone));

    ASSERT_EQ(figure.keyframes.count(), 3);
    keyframe_class* copy = figure.keyframes.keyframes[2];
    EXPECT_EQ(copy->owner, clone);
    EXPECT_EQ(copy->time, 3);
    EXPECT_EQ(own->copy_link, copy);
    EXPECT_EQ(clone->joint.motion.points[0].keyframe, copy);
    EXPECT_EQ(clone->joint.motion.points[1].keyframe, shared);  // its owner was not cloned
    EXPECT_EQ(part->joint.motion.points[0].keyframe, own);
    part->clone_mark = nullptr;
}

TEST_F(keyframe_operations, motion_groups_select_their_key_frames)
{
    keyframe(0, nullptr, true);
    keyframe(1);
    keyframe(2, nullptr, true);
    keyframe_list_class& list = figure.keyframes;
    // The new group takes the indices of the selected key frames (0 and 2) and becomes current as
    // group 0.
    list.add_motion_group("walk");
    EXPECT_EQ(list.current_motion_group, 0);
    EXPECT_EQ(list.motion_groups[0].indices, (std::vector<int32_t>{0, 2}));
    list.select_all(false);
    list.keyframes[1]->selected = 1;
    // Selecting the group replaces the selection rather than adding to it, so index 1, selected
    // just before, ends up deselected.
    list.select_motion_group(0);
    EXPECT_TRUE(list.keyframes[0]->selected);
    EXPECT_FALSE(list.keyframes[1]->selected);
    EXPECT_TRUE(list.keyframes[2]->selected);
    // Removing the only group leaves none and sets current_motion_group back to -1.
    list.remove_current_motion_group();
    EXPECT_TRUE(list.motion_groups.empty());
    EXPECT_EQ(list.current_motion_group, -1);
}

TEST_F(keyframe_operations, snapshots_keep_paths_normalised_values_and_relative_times)
{
    part_class* owner_part = joint_part(root());
    part_class* slider = joint_part(owner_part, joint_slider);
    // With a slider range of -2 to 6, the keyed value 4 normalises to (4 - -2) / (6 - -2) = 6 / 8
    // = 0.75. joint_value_from_normalised maps it back to 4.
    slider->joint.default_min_value = -2;
    slider->joint.default_max_value = 6;
    keyframe_class* k = keyframe(40, owner_part);
    key(slider, k, 4);

    // The owner is stored as a path from the root ({0}). Each joint is stored relative to the
    // owner, so the slider, the owner's first child, is {0} as well.
    motion_snapshot snapshot = keyframe_snapshot(root(), *k);
    EXPECT_EQ(snapshot.owner_path.steps, (std::vector<int32_t>{0}));
    ASSERT_EQ(snapshot.records.size(), 1u);
    EXPECT_EQ(snapshot.records[0].joint_path.steps, (std::vector<int32_t>{0}));
    EXPECT_EQ(snapshot.records[0].joint_kind, joint_slider);
    EXPECT_FLOAT_EQ(snapshot.records[0].point.value.value.values[0], 0.75f);
    EXPECT_FLOAT_EQ(joint_value_from_normalised(slider->joint, 0.75f), 4);

    slider->joint.set_scalar(-2);
    // pose_snapshot records every part under the root with no key frame. The slider, two steps
    // down, is {0, 0}, and its scalar -2, the bottom of the range, normalises to 0.
    motion_snapshot pose = pose_snapshot(root());
    ASSERT_EQ(pose.records.size(), 2u);
    EXPECT_EQ(pose.records[1].joint_path.steps, (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(pose.records[1].point.keyframe, nullptr);
    EXPECT_FLOAT_EQ(pose.records[1].point.value.value.values[0], 0);

    std::vector<motion_snapshot> list{snapshot, snapshot};
    list[1].time = 25;
    // Times are shifted so the earliest is 0: 40 and 25 become 15 and 0.
    normalise_snapshot_times(list);
    EXPECT_EQ(list[0].time, 15);
    EXPECT_EQ(list[1].time, 0);
}

}  // namespace

namespace {

TEST_F(keyframe_operations, a_duplicated_part_keys_on_copies_of_its_own_key_frames)
{
    part_class* part = joint_part(root());
    keyframe_class* own = keyframe(3, part);
    keyframe_class* shared = keyframe(6);
    key(part, own, 1);
    key(part, shared, 2);
    shape_list list = shape_list::from_shape(part);
    // Duplicating the part copies the key frame it owns (own), appended at index 2 and owned by
    // the copy. The copy's point on shared, which the part does not own, still refers to shared.
    list.duplicate(true, nullptr);
    ASSERT_EQ(list.count, 1);
    part_class* copy = as_part(list[0]);
    ASSERT_NE(copy, part);
    ASSERT_EQ(figure.keyframes.count(), 3);
    keyframe_class* copied = figure.keyframes.keyframes[2];
    EXPECT_EQ(copied->owner, copy);
    EXPECT_EQ(copy->joint.motion.points[0].keyframe, copied);
    EXPECT_EQ(copy->joint.motion.points[1].keyframe, shared);
    EXPECT_EQ(part->joint.motion.points[0].keyframe, own);
}

TEST_F(keyframe_operations, posing_parts_at_a_time)
{
    part_class* parent = joint_part(root(), joint_slider);
    part_class* child = joint_part(parent, joint_slider);
    // Each part is keyed on value 0 at time 0 and value 20 at time 10, after its scalar is set to
    // 0.5 as the value the pose should save.
    for (part_class* p : {parent, child}) {
        p->joint.max_value = 100;
        p->joint.set_scalar(0.5f);
        key(p, keyframe(0), 0);
        key(p, keyframe(10), 20);
    }
    // Time 5 is halfway, so each part should read 0 + (20 - 0) * 0.5 = 10. The child is posed too,
    // although only the parent is in the list. The prior value 0.5 and a switch flag of 1 are
    // saved.
    part_class::pose_list_at(shape_list::from_shape(parent), 5);
    for (part_class* p : {parent, child}) {
        EXPECT_NEAR(p->joint.scalar(), 10, 1e-4f);
        EXPECT_EQ(p->joint.saved_value.value.values[0], 0.5f);
        EXPECT_EQ(p->joint.saved_switch, 1);
    }
    // Setting the child's states at time 10 moves only the child, to 20, and leaves the parent at
    // its posed 10.
    child->set_joint_states_at(10);
    EXPECT_EQ(child->joint.scalar(), 20);
    EXPECT_NEAR(parent->joint.scalar(), 10, 1e-4f);
}

}  // namespace

namespace {

TEST_F(keyframe_operations, deleting_and_copying_undo_and_redo)
{
    part_class* first = joint_part(root());
    part_class* second = joint_part(first);
    keyframe_class* a = keyframe(0, first, true);
    keyframe_class* b = keyframe(10);
    keyframe_class* c = keyframe(20, nullptr, true);
    // first holds values a=1, b=2 and c=3, and second keys c with 4. a and c are selected.
    key(first, a, 1);
    key(first, b, 2);
    key(first, c, 3);
    key(second, c, 4);
    auto values = [](part_class* part) {
        std::vector<float> out;
        for (const motion_point_class& p : part->joint.motion.points)
            out.push_back(p.value.value.values[0]);
        return out;
    };
    undo_manager_class& undo = figure.undo_manager;

    // start_new_step opens the step that delete_selected records into, so steps.last() below is
    // that step.
    undo.start_new_step(true);
    figure.keyframes.delete_selected();
    ASSERT_EQ(figure.keyframes.count(), 1);
    // Undo puts the deleted key frames back at indices 0 and 2 with their time, owner and
    // selection, and keys both parts' points on them again. They are read back from the list,
    // while b, never deleted, is still the same object.
    undo.steps.last().undo();
    ASSERT_EQ(figure.keyframes.count(), 3);
    keyframe_class* back_a = figure.keyframes.keyframes[0];
    keyframe_class* back_c = figure.keyframes.keyframes[2];
    EXPECT_EQ(back_a->time, 0);
    EXPECT_EQ(back_a->owner, first);
    EXPECT_TRUE(back_a->selected);
    EXPECT_EQ(figure.keyframes.keyframes[1], b);
    EXPECT_EQ(values(first), (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(first->joint.motion.points[0].keyframe, back_a);
    EXPECT_EQ(second->joint.motion.points[0].keyframe, back_c);
    // Redo deletes again. first keeps only b's point (2), and second, keyed only on c, loses its
    // only point.
    undo.steps.last().redo();
    EXPECT_EQ(figure.keyframes.count(), 1);
    EXPECT_EQ(values(first), (std::vector<float>{2}));
    EXPECT_EQ(second->joint.motion.count(), 0);
    // The delete is undone again so the copy below starts from the three key frames.
    undo.steps.last().undo();

    undo.start_new_step(true);
    figure.keyframes.copy_selected();
    ASSERT_EQ(figure.keyframes.count(), 5);
    // Each selected key frame's copy brings a point with the same value right after the
    // original's, giving 1, 1, 2, 3, 3.
    EXPECT_EQ(values(first), (std::vector<float>{1, 1, 2, 3, 3}));
    undo.steps.last().undo();
    EXPECT_EQ(figure.keyframes.count(), 3);
    EXPECT_EQ(values(first), (std::vector<float>{1, 2, 3}));
    // Undoing the copy puts the selection back on the originals at indices 0 and 2.
    EXPECT_TRUE(figure.keyframes.keyframes[0]->selected);
    EXPECT_TRUE(figure.keyframes.keyframes[2]->selected);
    undo.steps.last().redo();
    EXPECT_EQ(figure.keyframes.count(), 5);
    EXPECT_EQ(values(second), (std::vector<float>{4, 4}));
    // Redo moves the selection onto the copies again, and second regains a point of value 4 on c's
    // copy.
    EXPECT_FALSE(figure.keyframes.keyframes[2]->selected);
    EXPECT_TRUE(figure.keyframes.keyframes[4]->selected);
}

}  // namespace
