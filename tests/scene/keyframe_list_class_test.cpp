/*
 * Checks how keyframe_list_class owns its key frames. A new list is empty, has no anchor and has
 * motion group -1. clear() drops each key frame's reference, resets the anchor and the group, and
 * brings live_shared_objects back to its starting count. A key frame that has an extra reference
 * of its own outlives the clear.
 */
#include <gtest/gtest.h>

#include "foundation/shared_object_class.h"
#include "scene/keyframe_class.h"
#include "scene/keyframe_list_class.h"

namespace {

TEST(keyframe_list_class, starts_empty_without_a_current_group)
{
    keyframe_list_class keyframes(nullptr);
    EXPECT_EQ(keyframes.count(), 0);
    EXPECT_EQ(keyframes.current_motion_group, -1);
    EXPECT_EQ(keyframes.anchor, nullptr);
}

TEST(keyframe_list_class, clear_releases_every_key_frame)
{
    // The live count is taken first, so the test measures only the two key frames it makes and not
    // whatever else is alive.
    int32_t before = live_shared_objects();
    keyframe_list_class keyframes(nullptr);
    keyframes.append(new keyframe_class(10.0, nullptr));
    keyframes.append(new keyframe_class(20.0, nullptr));
    // The anchor and the group are set here so that clear() is seen to reset them, and does not
    // just find them already empty.
    keyframes.anchor = keyframes.keyframes[0];
    keyframes.current_motion_group = 0;
    EXPECT_EQ(live_shared_objects(), before + 2);
    keyframes.clear();
    EXPECT_EQ(keyframes.count(), 0);
    EXPECT_EQ(keyframes.anchor, nullptr);
    EXPECT_EQ(keyframes.current_motion_group, -1);
    EXPECT_EQ(live_shared_objects(), before);
}

TEST(keyframe_list_class, a_key_frame_held_elsewhere_survives_the_clear)
{
    keyframe_list_class keyframes(nullptr);
    auto* keyframe = new keyframe_class(5.0, nullptr);
    // The extra reference stands for an outside holder, so after clear the count should be exactly
    // 1. The release at the end drops it so that nothing stays alive.
    keyframe->add_reference();
    keyframes.append(keyframe);
    keyframes.clear();
    EXPECT_EQ(keyframe->reference_count, 1);
    keyframe->release_reference();
}

}  // namespace
