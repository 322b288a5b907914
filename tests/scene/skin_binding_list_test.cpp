/*
 * Checks how a skin binding list hands over its stored joint paths. Copying is only possible
 * through copy_taking_stored_paths, which duplicates the entries but takes the paths pointer out
 * of the source. A move takes both the entries and the paths.
 */
#include <gtest/gtest.h>

#include <type_traits>
#include <utility>

#include "scene/skin_binding_list.h"
#include "scene/stored_joint_paths.h"

TEST(skin_binding_list, copies_are_explicit_about_taking_the_stored_paths)
{
    // A plain copy would empty its const source behind the caller's back.
    EXPECT_FALSE(std::is_copy_constructible_v<skin_binding_list>);
    EXPECT_FALSE(std::is_copy_assignable_v<skin_binding_list>);

    skin_binding_list source;
    source.append(nullptr, 0.5f);
    auto* paths = new stored_joint_paths();
    source.set_stored_paths(paths);
    // The source keeps its one entry but gives up the paths pointer, so afterwards only the copy
    // holds it.
    skin_binding_list copy = source.copy_taking_stored_paths();
    EXPECT_EQ(copy.count(), 1);
    EXPECT_EQ(copy.stored_paths(), paths);
    EXPECT_EQ(source.count(), 1);
    EXPECT_EQ(source.stored_paths(), nullptr);
}

TEST(skin_binding_list, a_move_takes_the_entries_and_the_paths)
{
    skin_binding_list source;
    for (float weight : {0.25f, 0.25f, 0.5f})
        source.append(nullptr, weight);
    auto* paths = new stored_joint_paths();
    source.set_stored_paths(paths);
    skin_binding_list moved(std::move(source));
    EXPECT_EQ(moved.count(), 3);
    EXPECT_FLOAT_EQ(moved.entry(2).weight, 0.5f);
    EXPECT_EQ(moved.stored_paths(), paths);

    skin_binding_list other;
    other.append(nullptr, 1.0f);
    // Assigning over a list that already holds an entry replaces that entry, so the count is the
    // moved list's three, not four.
    other = std::move(moved);
    EXPECT_EQ(other.count(), 3);
    EXPECT_EQ(other.stored_paths(), paths);
}
