/*
 * Checks that a scene made by create_quickrendering_scene from a null pointer starts available and
 * smooth, with an empty pane mask, a progress limit of -1 and panes 0 to 3 off.
 */
#include <gtest/gtest.h>

#include "views/quickrendering_scene_class.h"

namespace {

TEST(quickrendering_scene_class, a_new_scene_shows_no_pane)
{
    quickrendering_scene_class* scene = create_quickrendering_scene(nullptr);
    EXPECT_EQ(scene->available, 1);
    EXPECT_EQ(scene->smooth, 1);
    EXPECT_EQ(scene->pane_mask, 0);
    EXPECT_FLOAT_EQ(scene->progress_limit, -1.0f);
    for (int32_t pane = 0; pane < 4; ++pane)
        EXPECT_FALSE(scene->is_view_enabled(pane));
    delete scene;
}

}  // namespace
