/*
 * Tests the per-thread caching of a skin binding list's blended transform. The fixture builds a
 * figure with one slider joint along z, set to an interface value of 1 and a render value of 3,
 * and binds it at weight 1. The interface thread blends by calling blend_transform directly. Each
 * blending_thread reports itself as a rendering thread and counts the blends that miss its
 * expected point. A cached frame changes only after invalidate_pane_matrices on the interface
 * side, or after advance_render_stamp on the rendering side.
 */
#include "foundation/ktthread_class.h"
#include "scene/figure_class.h"
#include "scene/joint_class.h"
#include "scene/part_class.h"
#include "scene/skin_binding_list.h"
#include "support/math_test_support.h"
#include "support/part_tree.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A rendering thread blending one list many times over.
struct blending_thread : ktthread_class {
    blending_thread() : ktthread_class("render", 0, true) {}
    bool is_rendering_thread() override { return true; }
    // Four threads run this same loop of 200 blends on one list at once, so their reads overlap.
    // Each thread counts its mismatches instead of asserting inside the thread.
    void run() override
    {
        for (int i = 0; i < 200; ++i) {
            const vec3 p = transform_point({0, 0, 0}, list->blend_transform(mat4_identity));
            if (!(p == expected))
                ++wrong;
        }
    }
    const skin_binding_list* list = nullptr;
    vec3 expected;
    int wrong = 0;
};

struct skin_blend_cache_test : ::testing::Test, part_tree_builder {
    figure_class figure;
    part_class* slider = nullptr;
    skin_binding_list list;

    skin_blend_cache_test()
    {
        owner = &figure;
        slider = add_part(figure.root_part.get());
        slider->joint.set_type(false, joint_slider);
        slider->joint.points[0] = {0, 0, 0};
        slider->joint.points[1] = {0, 0, 1};
        slider->joint.set_scalar(1.0f);
        // render_value starts as a copy of the interface value and then gets its own scalar of 3,
        // so the interface sees an offset of 1 along z and the rendering threads see 3.
        slider->joint.render_value = slider->joint.value;
        slider->joint.render_value.value.values[0] = 3.0f;
        list.append(slider, 1.0f);
    }
    vec3 blended() const { return transform_point({0, 0, 0}, list.blend_transform(mat4_identity)); }

    // Starts all four threads before joining any of them, then returns the sum of their wrong
    // counts.
    int render_in_threads(const vec3& expected)
    {
        std::vector<std::unique_ptr<blending_thread>> threads;
        for (int i = 0; i < 4; ++i) {
            threads.emplace_back(new blending_thread);
            threads.back()->list = &list;
            threads.back()->expected = expected;
        }
        for (auto& thread : threads)
            thread->resume();
        int wrong = 0;
        for (auto& thread : threads) {
            thread->join();
            wrong += thread->wrong;
        }
        return wrong;
    }
};

// The interface thread and the rendering threads each keep their own frame:
// one never reads the other's pose.
TEST_F(skin_blend_cache_test, interface_and_rendering_threads_keep_their_own_frames)
{
    EXPECT_EQ(blended(), (vec3{0, 0, 1}));
    EXPECT_EQ(render_in_threads({0, 0, 3}), 0);
    EXPECT_EQ(blended(), (vec3{0, 0, 1}));
}

// A frame stands until its stamp moves on.
TEST_F(skin_blend_cache_test, a_cached_frame_stands_until_the_stamp_advances)
{
    EXPECT_EQ(blended(), (vec3{0, 0, 1}));
    slider->joint.set_scalar(2.0f);
    // The scalar is now 2, yet the cached frame still gives an offset of 1 because no stamp has
    // moved.
    EXPECT_EQ(blended(), (vec3{0, 0, 1}));
    figure.invalidate_pane_matrices();
    EXPECT_EQ(blended(), (vec3{0, 0, 2}));

    EXPECT_EQ(render_in_threads({0, 0, 3}), 0);
    slider->joint.render_value.value.values[0] = 4.0f;
    figure.advance_render_stamp();
    // Only the render stamp advanced, so the new render value of 4 must reach every rendering
    // thread.
    EXPECT_EQ(render_in_threads({0, 0, 4}), 0);
}

// A weight other than 1 is never cached.
TEST_F(skin_blend_cache_test, partial_weights_are_computed_each_time)
{
    skin_binding_list half;
    half.append(slider, 0.5f);
    const vec3 before = transform_point({0, 0, 0}, half.blend_transform(mat4_identity));
    slider->joint.set_scalar(3.0f);
    const vec3 after = transform_point({0, 0, 0}, half.blend_transform(mat4_identity));
    EXPECT_NE(before, after);
}

}  // namespace
