// Lines and points drawn on the CPU light the pixels OpenGL (Mesa's
// software renderer) lights for the same 1-pixel lines and square points:
// the rules on chosen cases, and random segments beside OpenGL's own.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>

#include "compat/gl/gl_test_support.h"
#include "platform/wire_raster.h"

namespace {

using pixel_set = std::set<std::pair<int, int>>;

pixel_set lit(const wire_raster& raster)
{
    pixel_set out;
    for (int32_t y = 0; y < raster.height(); ++y)
        for (int32_t x = 0; x < raster.width(); ++x)
            if (raster.at(x, y) != 0)
                out.insert({x - raster.margin(), y - raster.margin()});
    return out;
}

pixel_set segment_pixels(float x0, float y0, float x1, float y1)
{
    wire_raster raster;
    raster.start(32, 32);
    raster.segment(x0, y0, x1, y1, 0xFFFFFFFFu);
    return lit(raster);
}

TEST(wire_raster, a_line_lights_one_pixel_a_column_from_its_first_end_up_to_its_last)
{
    struct line_case {
        float x0, y0, x1, y1;
        pixel_set expected;
    };
    const line_case cases[] = {
        // From a pixel centre to a pixel centre: the last one left out.
        {10.5f, 20.5f, 14.5f, 20.5f, {{10, 20}, {11, 20}, {12, 20}, {13, 20}}},
        {14.5f, 20.5f, 10.5f, 20.5f, {{11, 20}, {12, 20}, {13, 20}, {14, 20}}},
        {3.5f, 2.5f, 3.5f, 5.5f, {{3, 2}, {3, 3}, {3, 4}}},
        // Diagonal: one pixel a column.
        {1.5f, 1.5f, 4.5f, 4.5f, {{1, 1}, {2, 2}, {3, 3}}},
        // Starting inside a pixel's diamond past its centre still lights it;
        // ending inside one past its centre does not.
        {10.7f, 5.5f, 13.7f, 5.5f, {{10, 5}, {11, 5}, {12, 5}}},
        // Inside one diamond from end to end: nothing.
        {6.4f, 6.5f, 6.7f, 6.5f, {}},
        // Ends outside the pane are cut; the pixels inside stay.
        {-40.0f, 8.5f, 2.5f, 8.5f, {{0, 8}, {1, 8}}},
    };
    for (const line_case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x0 << ", " << c.y0 << " - " << c.x1 << ", " << c.y1);
        EXPECT_EQ(segment_pixels(c.x0, c.y0, c.x1, c.y1), c.expected);
    }
}

TEST(wire_raster, a_point_lights_the_square_around_it_and_may_pass_the_pane_edge_by_its_margin)
{
    struct point_case {
        float x, y;
        int32_t size;
        int left, bottom, right, top;  // inclusive
    };
    const point_case cases[] = {
        {10.3f, 20.7f, 1, 10, 20, 10, 20}, {10.0f, 20.0f, 1, 10, 20, 10, 20}, {10.0f, 20.0f, 3, 9, 19, 11, 21},
        {10.4f, 20.4f, 2, 9, 19, 10, 20},  {10.5f, 20.5f, 2, 10, 20, 11, 21}, {10.2f, 20.9f, 5, 8, 18, 12, 22},
        // Centre in the pane, square past its edge.
        {0.3f, 31.8f, 5, -2, 29, 2, 33},
    };
    for (const point_case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << " size " << c.size);
        wire_raster raster;
        raster.start(32, 32, 2);
        raster.point(c.x, c.y, c.size, 0xFFFFFFFFu);
        pixel_set expected;
        for (int y = c.bottom; y <= c.top; ++y)
            for (int x = c.left; x <= c.right; ++x)
                expected.insert({x, y});
        EXPECT_EQ(lit(raster), expected);
    }
    // A centre off the pane draws nothing, as OpenGL clips the point.
    wire_raster raster;
    raster.start(32, 32, 2);
    raster.point(-0.5f, 10.0f, 3, 0xFFFFFFFFu);
    EXPECT_TRUE(raster.empty());
}

TEST(wire_raster, later_drawing_covers_earlier_inside_the_limit_and_the_touched_box_follows)
{
    wire_raster raster;
    raster.start(32, 32);
    raster.limit(4, 0, 20, 32);
    raster.segment(0.5f, 10.5f, 31.5f, 10.5f, 0xFF0000FFu);
    raster.point(8.5f, 10.5f, 1, 0xFFFF0000u);
    EXPECT_EQ(raster.at(3, 10), 0u);
    EXPECT_EQ(raster.at(4, 10), 0xFF0000FFu);
    EXPECT_EQ(raster.at(8, 10), 0xFFFF0000u);
    EXPECT_EQ(raster.at(19, 10), 0xFF0000FFu);
    EXPECT_EQ(raster.at(20, 10), 0u);
    EXPECT_EQ(raster.left(), 4);
    EXPECT_EQ(raster.right(), 20);
    EXPECT_EQ(raster.bottom(), 10);
    EXPECT_EQ(raster.top(), 11);
    // Starting again clears what was drawn.
    raster.start(32, 32);
    EXPECT_TRUE(raster.empty());
    EXPECT_EQ(raster.at(8, 10), 0u);
    EXPECT_EQ(wire_raster::colour_of(1.0f, 0.25f, 0.25f), 0xFFFF4040u);
}

// OpenGL drawing in pane coordinates (origin bottom left) on a 64 x 64
// buffer.
class wire_raster_against_opengl : public testing::Test {
protected:
    static constexpr int size = 64;
    void SetUp() override
    {
        context_ = create_gl_context(gl_window_pixel_format);
        ASSERT_NE(context_, nullptr);
        ASSERT_TRUE(make_gl_context_current(&target_.drawable, context_));
        glDrawBuffer(GL_FRONT);
        glViewport(0, 0, size, size);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, size, 0, size, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    void TearDown() override
    {
        make_gl_context_current(nullptr, nullptr);
        delete_gl_context(context_);
    }
    pixel_set drawn_by_opengl(GLenum mode, std::initializer_list<std::pair<float, float>> points)
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor3f(1, 1, 1);
        glBegin(mode);
        for (const auto& p : points)
            glVertex2f(p.first, p.second);
        glEnd();
        glFinish();
        pixel_set out;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if ((target_.pixels.at(x, size - 1 - y) & 0xFFFFFFu) != 0)
                    out.insert({x, y});
        return out;
    }

    test_drawable target_{size, size, 0, true};
    gl_context* context_ = nullptr;
};

// Whether every pixel of a has one of b within one pixel.
bool near_all(const pixel_set& a, const pixel_set& b)
{
    for (const auto& p : a) {
        bool found = false;
        for (int dy = -1; dy <= 1 && !found; ++dy)
            for (int dx = -1; dx <= 1 && !found; ++dx)
                found = b.count({p.first + dx, p.second + dy}) != 0;
        if (!found)
            return false;
    }
    return true;
}

TEST_F(wire_raster_against_opengl, random_segments_light_the_same_pixels_or_within_one_pixel)
{
    // Ends anywhere, and ends on a sixteenth of a pixel (ties between
    // pixels are common there).
    std::mt19937 random(7);
    for (const int grid : {1 << 16, 16}) {
        SCOPED_TRACE(grid);
        std::uniform_int_distribution<int> at(4 * grid, (size - 4) * grid);
        int differing = 0;
        const int count = 1500;
        for (int i = 0; i < count; ++i) {
            const float x0 = static_cast<float>(at(random)) / grid, y0 = static_cast<float>(at(random)) / grid;
            float x1 = static_cast<float>(at(random)) / grid, y1 = static_cast<float>(at(random)) / grid;
            if (i % 3 == 0) {  // short ones, as a mesh's edges are
                x1 = x0 + (x1 - x0) / 8.0f;
                y1 = y0 + (y1 - y0) / 8.0f;
            }
            wire_raster raster;
            raster.start(size, size);
            raster.segment(x0, y0, x1, y1, 0xFFFFFFFFu);
            const pixel_set ours = lit(raster);
            const pixel_set theirs = drawn_by_opengl(GL_LINES, {{x0, y0}, {x1, y1}});
            if (ours == theirs)
                continue;
            ++differing;
            // A short segment that one leaves out wholly (both ends near
            // diamonds' edges) the other draws as a single pixel.
            const bool single = (ours.empty() && theirs.size() == 1) || (theirs.empty() && ours.size() == 1);
            EXPECT_TRUE(single || (near_all(ours, theirs) && near_all(theirs, ours)))
                << x0 << ", " << y0 << " - " << x1 << ", " << y1;
        }
        EXPECT_LE(differing, count / (grid == 16 ? 10 : 50));
    }
}

TEST_F(wire_raster_against_opengl, random_points_light_the_same_pixels)
{
    std::mt19937 random(11);
    std::uniform_int_distribution<int> at(4 * 16, (size - 4) * 16);
    for (int i = 0; i < 400; ++i) {
        const float x = static_cast<float>(at(random)) / 16, y = static_cast<float>(at(random)) / 16;
        const int32_t point_size = 1 + i % 5;
        glPointSize(static_cast<float>(point_size));
        wire_raster raster;
        raster.start(size, size);
        raster.point(x, y, point_size, 0xFFFFFFFFu);
        EXPECT_EQ(lit(raster), drawn_by_opengl(GL_POINTS, {{x, y}})) << x << ", " << y << " size " << point_size;
    }
}

}  // namespace
