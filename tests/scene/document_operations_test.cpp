// Tree queries, template images, deleting the selection and its undo steps.

#include "scene/document_operations.h"

#include "compat/message_box.h"
#include "foundation/memory_stream_class.h"
#include "scene/shape_specifier_list.h"
#include "platform/offscreen_class.h"
#include "scene/figure_class.h"
#include "scene/joint_class.h"
#include "scene/keyframe_class.h"
#include "scene/master_surface_class.h"
#include "scene/master_surfaces.h"
#include "scene/part_class.h"
#include "scene/shape_list.h"
#include "scene/sphere_class.h"
#include "scene/texture_class.h"
#include "support/document_figure.h"
#include "support/expect_zolve_error.h"
#include "support/figure_selection.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// These wrap the shared selection helpers so that each test can set and read the figure's
// selection as a vector in one call.
struct document_test : document_figure_test {
    void select(const std::vector<shape_class*>& shapes) { select_shapes(figure, shapes); }
    std::vector<shape_class*> selected() { return selected_shapes(figure); }
};

TEST_F(document_test, shapes_by_preorder_number)
{
    part_class* a = add_part(root());
    shape_class* a1 = add_sphere(a);
    shape_class* b = add_sphere(root());
    // The preorder puts root at 0, then a, then a's child a1, then b.
    const std::vector<shape_class*> order{root(), a, a1, b};
    for (int32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(figure.shape_at_index(i), order[static_cast<size_t>(i)]);
        EXPECT_EQ(order[static_cast<size_t>(i)]->tree_index(), i);
        EXPECT_TRUE(figure.contains_shape(order[static_cast<size_t>(i)]));
    }
    // Indices outside 0 to 3 give null instead of throwing.
    EXPECT_EQ(figure.shape_at_index(4), nullptr);
    EXPECT_EQ(figure.shape_at_index(-1), nullptr);

    shared_pointer_template<sphere_class> loose(new sphere_class(&figure));
    EXPECT_FALSE(figure.contains_shape(loose.get()));
    // A sphere created for the figure but never inserted is not in the tree, and asking for its
    // tree index raises this zolve_error.
    expect_zolve_error(414, "scene", 57, [&] { loose->tree_index(); });
}

TEST_F(document_test, shapes_by_plugin_attribute_bytes)
{
    // Each shape gets one attribute record whose stream holds the given bytes, with a reference
    // added for the record.
    auto attach = [](shape_class* shape, int32_t key, const char* bytes) {
        plugin_attribute_entry entry;
        entry.id = key;
        entry.stream = new memory_stream_class();
        entry.stream->add_reference();
        entry.stream->write(static_cast<int32_t>(std::strlen(bytes)), bytes);
        shape->plugin_attributes.append(entry);
    };
    part_class* a = add_part(root());
    shape_class* b = add_sphere(a);
    shape_class* c = add_sphere(root());
    attach(b, 7, "abcd");
    attach(c, 7, "abce");
    attach(a, 8, "abce");
    // A match needs the id, the length and the bytes to agree. "abce" under id 7 finds c, not a,
    // whose record uses id 8.
    EXPECT_EQ(figure.find_shape_by_attribute(7, 4, "abce"), c);
    EXPECT_EQ(figure.find_shape_by_attribute(7, 4, "abcd"), b);
    // Three bytes do not match either four-byte stream, even though they are a prefix of both.
    EXPECT_EQ(figure.find_shape_by_attribute(7, 3, "abc"), nullptr);
    EXPECT_EQ(figure.find_shape_by_attribute(9, 4, "abce"), nullptr);
}

TEST_F(document_test, shape_lists_from_specifiers_leave_out_what_is_gone)
{
    shape_class* a = add_sphere(root());
    shape_class* b = add_sphere(root());
    shape_list both;
    both.append(b);
    both.append(a);
    shape_specifier_list specifiers = shape_specifier_list::from_shapes(both);
    EXPECT_EQ(shape_list::from_specifiers(specifiers).count, 2);
    select({b});
    figure.delete_selection();
    // The specifiers outlive the deletion of b. Rebuilding from them leaves b out and returns only
    // a.
    shape_list left = shape_list::from_specifiers(specifiers);
    ASSERT_EQ(left.count, 1);
    EXPECT_EQ(left[0], a);
}

TEST_F(document_test, template_images_for_one_view_and_all_views)
{
    shared_pointer_template<offscreen_class> side(new offscreen_class(2, 2));
    shared_pointer_template<offscreen_class> all(new offscreen_class(2, 2));
    // As the checks show, code 32893 puts the picture in slot 4 and code 32889 puts it in slot 1
    // while clearing slot 4.
    figure.set_view_picture(32893, all.get());
    EXPECT_EQ(figure.template_images[4].get(), all.get());
    figure.set_view_picture(32889, side.get());
    EXPECT_EQ(figure.template_images[1].get(), side.get());
    EXPECT_EQ(figure.template_images[4].get(), nullptr);
    figure.set_view_picture(32890, side.get());
    figure.set_view_picture(32893, all.get());
    // After code 32893 is set again, slots 0 to 3 are all empty once more.
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(figure.template_images[i].get(), nullptr) << i;
    // The test's pointer and slot 4 hold the second picture, giving 2. The first picture is held
    // only by the test, since no slot keeps it any more.
    EXPECT_EQ(all->reference_count, 2);
    EXPECT_EQ(side->reference_count, 1);
    EXPECT_TRUE(figure.is_modified());
    EXPECT_EQ(figure.settings.show_template, 1);
}

TEST_F(document_test, deleting_a_selection_headed_by_the_root_leaves_a_new_empty_root)
{
    part_class* a = add_part(root());
    shape_class* a1 = add_sphere(a);
    part_class* old_root = root();
    // The selection lists the root first, followed by its descendants.
    select({old_root, a1, a});
    figure.delete_selection();
    // Deleting the root puts a new, empty part in its place. That part becomes both the selection
    // and the active shape.
    ASSERT_NE(root(), old_root);
    EXPECT_EQ(root()->child_count(), 0);
    EXPECT_EQ(selected(), (std::vector<shape_class*>{root()}));
    EXPECT_EQ(figure.active_shape, root());
    EXPECT_TRUE(figure.is_modified());
}

TEST_F(document_test, deleting_picks_the_next_current_shape)
{
    struct row {
        const char* what;
        int32_t children;
        int32_t deleted;  // index of the one deleted child
        int32_t expected; // index of the new selection, -1 the part
    };
    const row rows[] = {
        {"previous sibling first", 3, 1, 0},
        {"else the next sibling", 3, 0, 1},
        {"an only child selects its part", 1, 0, -1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        // Each row builds its own new part under the root, so earlier rows do not change the
        // sibling counts.
        part_class* part = add_part(root());
        std::vector<shape_class*> kids;
        for (int32_t i = 0; i < r.children; ++i)
            kids.push_back(add_sphere(part));
        select({kids[static_cast<size_t>(r.deleted)]});
        figure.delete_selection();
        // Per the rows: deleting child 1 of 3 selects child 0, deleting child 0 selects the next
        // child, which was child 1, and an only child falls back to its part.
        shape_class* expected = r.expected < 0 ? static_cast<shape_class*>(part) : kids[static_cast<size_t>(r.expected)];
        EXPECT_EQ(selected(), (std::vector<shape_class*>{expected}));
        EXPECT_EQ(part->child_count(), r.children - 1);
    }
}

TEST_F(document_test, a_descendant_listed_before_its_ancestor_is_not_used_after_free)
{
    part_class* a = add_part(root());
    part_class* inner = add_part(a);
    shape_class* leaf = add_sphere(inner);
    shape_class* other = add_sphere(root());
    // The leaf comes before its ancestors. Deleting a removes inner and leaf with it, and the
    // selection moves to a's next sibling, other.
    select({leaf, a, inner});
    figure.delete_selection();
    EXPECT_EQ(root()->child_count(), 1);
    EXPECT_EQ(selected(), (std::vector<shape_class*>{other}));
}

TEST_F(document_test, deletion_and_its_undo_step)
{
    part_class* a = add_part(root());
    shape_class* b = add_sphere(root());
    select({b});
    figure.delete_selection();
    EXPECT_EQ(root()->child_count(), 1);
    ASSERT_GT(figure.undo_manager.step_count(), 0);
    // The last undo step holds the deletion of b.
    figure.undo_manager.steps.last().undo();
    // The sphere comes back read from its record: a new object in b's place.
    EXPECT_EQ(root()->child_count(), 2);
    shape_class* back = root()->child_at(1);
    EXPECT_NE(back, b);
    EXPECT_EQ(back->kind(), shape_kind_sphere);
    EXPECT_EQ(selected(), (std::vector<shape_class*>{back}));
    // Redo deletes the restored sphere again, and a stays at index 0.
    figure.undo_manager.steps.last().redo();
    EXPECT_EQ(root()->child_count(), 1);
    EXPECT_EQ(root()->child_at(0), a);
}

TEST_F(document_test, deleting_a_joint_drops_its_key_frames_owner)
{
    part_class* joint = add_part(root());
    joint->joint.type = joint_rotator;
    figure.keyframes.append(new keyframe_class(1.0, joint));
    select({joint});
    figure.delete_selection();
    // The keyframe outlives its joint, and its owner pointer is cleared.
    EXPECT_EQ(figure.keyframes.keyframes.items[0]->owner, nullptr);
}

TEST_F(document_test, deleting_a_shared_master_surface_asks_first)
{
    sphere_class* user = add_sphere(root());
    figure.selection.assign_single(user);
    master_surface_class* master = make_master_surface(nullptr, false, rgb(1, 1, 1), 0, false, "gold");
    ASSERT_NE(master, nullptr);
    user->surface.assign(master->surface.get());

    select({master});
    // The queued IDCANCEL answers the confirmation. The master surface stays and the user keeps
    // its link.
    sink().push_answer(IDCANCEL);
    figure.delete_selection();
    EXPECT_EQ(sink().last_text(), "The link between master surface and objects will be lost.");
    EXPECT_EQ(user->surface.get(), master->surface.get());
    EXPECT_EQ(master->find_master_surface(), nullptr);  // a master surface has no number
    EXPECT_NE(master->parent(), nullptr);

    // With IDOK the deletion goes ahead and the user's surface is cleared.
    sink().push_answer(IDOK);
    select({master});
    figure.delete_selection();
    EXPECT_EQ(user->surface.get(), nullptr);
}

TEST(default_surface_test, shutting_down_releases_only_the_holders_reference)
{
    surface_start_up();
    shared_pointer_template<texture_class> kept(default_surface());
    const int32_t held = kept->reference_count;
    // Shutting down drops only the module's own reference. The test's pointer keeps the texture
    // alive, while default_surface returns null.
    surface_shut_down();
    EXPECT_EQ(kept->reference_count, held - 1);
    EXPECT_EQ(default_surface(), nullptr);
    // Starting up again brings back the default surface for the tests that run after this one.
    surface_start_up();
}

}  // namespace
