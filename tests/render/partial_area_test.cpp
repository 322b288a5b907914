#include <gtest/gtest.h>

#include "support/render_starter.h"
#include "support/starter_scene.h"

namespace {

struct partial_area_test : ::testing::Test, starter_scene {};

}  // namespace

// The passes start at the area's corner: its preview points, skipped centres
// and anti-aliasing corners must be the whole image's there.
TEST_F(partial_area_test, an_area_renders_as_the_whole_image_does_there)
{
    add_grey_sphere();
    light_from(eye - target + vec3(30, 20, 0));
    setting.number_of_threads = 1;
    for (bool antialiasing : {false, true}) {
        SCOPED_TRACE(antialiasing);
        setting.antialiasing = antialiasing;
        setting.over_sampling = 1;
        auto whole = render_figure(figure, setting).image;
        const rectangle area{21, 13, 57, 47};
        auto part = render_figure(figure, setting, nullptr, area).image;
        int32_t differing = 0;
        for (int32_t y = area.top; y < area.bottom; ++y)
            for (int32_t x = area.left; x < area.right; ++x)
                differing += whole->get_pixel(x, y) != part->get_pixel(x, y);
        EXPECT_EQ(differing, 0);
    }
}
