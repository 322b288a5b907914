// View pictures behind the panes and the camera frame over the perspective pane.
#include <gtest/gtest.h>

#include "compat/automation.h"
#include "foundation/shared_pointer_template.h"
#include "platform/offscreen_class.h"
#include "scene/camera_class.h"
#include "scene/figure_class.h"
#include "support/expect_zolve_error.h"
#include "views/modelling_window_fixture.h"
#include "views/view_pictures.h"

namespace {

// Keeps the colour bytes and drops the top byte, which the comparisons ignore.
constexpr uint32_t rgb_mask = 0x00FFFFFFu;

class view_pictures_test : public figure_window_fixture {
protected:
    pixel_buffer paint()
    {
        // Redraws, runs pending events so the paint happens, then reads the window's pixels.
        window_->redraw();
        run_until_idle();
        return window_pixels(window_->host_window());
    }
    // Each pixel tells where it lies in the picture: red and green the
    // column (low and high byte), blue the row.
    static offscreen_class* coded_picture(int32_t width, int32_t height, int32_t bits)
    {
        auto* picture = new offscreen_class(width, height, bits);
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                picture->set_pixel(x, y, static_cast<uint32_t>((x & 255) << 16 | (x >> 8) << 8 | (y & 255)));
        return picture;
    }
    // Undoes the coding: red is the column's low byte, green its high byte.
    static int32_t column_of(uint32_t pixel) { return static_cast<int32_t>((pixel >> 16 & 255) | (pixel >> 8 & 255) << 8); }
    static int32_t row_of(uint32_t pixel) { return static_cast<int32_t>(pixel & 255); }
    void set_template(int32_t index, offscreen_class* picture)
    {
        figure_->template_images[index].assign(picture);
    }
};

TEST_F(view_pictures_test, a_small_template_is_drawn_whole_and_centred_a_large_one_shows_its_centre)
{
    // The rendering size matches the top pane exactly, so no camera frame bands cover the picture.
    figure_->current_rendering_settings().width = 390;  // no camera frame bands to read through
    figure_->current_rendering_settings().height = 290;
    const rectangle top = figure_->pane_rect(1);
    ASSERT_EQ(top.width(), 390);
    ASSERT_EQ(top.height(), 290);
    struct row {
        const char* name;
        int32_t width, height;
        int32_t first_column, first_row;  // window pixel of the picture's (0, 0) or of its first shown pixel
        int32_t shown_column, shown_row;  // picture pixel there
    };
    // The 300 by 200 picture is centred with 45 pixels to spare on each side; the 600 by 400 one
    // overflows by 105 and 55 on each side, so the pane's corner shows picture pixel (105, 55).
    const row rows[] = {
        {"300 x 200", 300, 200, 61, top.top + 45, 0, 0},
        {"600 x 400", 600, 400, top.left, top.top, 105, 55},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        set_template(0, coded_picture(r.width, r.height, 32));
        const pixel_buffer p = paint();
        save(r.width == 300 ? "template_top_small" : "template_top_large");
        const uint32_t corner = p.at(r.first_column, r.first_row) & rgb_mask;
        EXPECT_EQ(column_of(corner), r.shown_column);
        EXPECT_EQ(row_of(corner), r.shown_row);
        // The next pixel right and down: the picture goes on unsheared.
        const uint32_t inside = p.at(r.first_column + 7, r.first_row + 5) & rgb_mask;
        EXPECT_EQ(column_of(inside), r.shown_column + 7);
        EXPECT_EQ(row_of(inside), r.shown_row + 5);
    }
    // With Show Template off, the place where the small picture began is white.
    figure_->settings.show_template = 0;
    const pixel_buffer hidden = paint();
    EXPECT_EQ(hidden.at(61, top.top + 45) & rgb_mask, 0xFFFFFFu) << "Show Template off";
}

// 24-bit rows are padded to four bytes: each row starts where the picture's
// row starts (read as row bytes / 3 at alignment 1 they drifted a pixel a row).
TEST_F(view_pictures_test, a_24_bit_picture_with_padded_rows_is_not_sheared)
{
    // A 301-pixel 24-bit row is 903 bytes, padded to 904, so a misread row start would show up as
    // a shifted column.
    set_template(0, coded_picture(301, 200, 24));
    const pixel_buffer p = paint();
    const rectangle top = figure_->pane_rect(1);
    // (390 - 301) / 2 gives 44 columns of margin at the left.
    const int32_t left = top.left + (390 - 301) / 2, first = top.top + 45;
    for (int32_t y : {0, 1, 100, 199}) {
        SCOPED_TRACE(y);
        const uint32_t pixel = p.at(left, first + y) & rgb_mask;
        EXPECT_EQ(column_of(pixel), 0);
        EXPECT_EQ(row_of(pixel), y);
    }
}

TEST_F(view_pictures_test, the_whole_area_picture_shows_the_same_in_a_partial_repaint)
{
    set_template(4, coded_picture(700, 500, 32));
    const pixel_buffer whole = paint();
    save("template_whole_area");
    // Only pane 2 is invalidated, so the partial repaint must draw its share of the whole-area
    // picture just as the full paint did.
    figure_->figure_window->invalidate_panes(1 << 2);
    run_until_idle();
    const pixel_buffer partial = window_pixels(window_->host_window());
    const rectangle front = figure_->pane_rect(2);
    // Samples about every 40 pixels, 10 inside the pane's edges, to stay off its borders.
    for (int32_t y = front.top + 10; y < front.bottom - 10; y += 37)
        for (int32_t x = front.left + 10; x < front.right - 10; x += 41)
            ASSERT_EQ(partial.at(x, y), whole.at(x, y)) << x << ", " << y;
}

TEST_F(view_pictures_test, a_picture_of_another_depth_is_an_internal_error)
{
    // A 16-bit picture is not a depth the drawing accepts.
    offscreen_class picture(10, 10, 16);
    expect_zolve_error(414, "figure3", 569, [&] { draw_picture_in_rect(*figure_, figure_->pane_rect(1), picture); });
}

TEST_F(view_pictures_test, the_camera_frame_dims_the_sides_the_image_leaves_and_points_out_a_larger_frame)
{
    rendering_settings_record& settings = figure_->current_rendering_settings();
    // A 640 by 480 image in the perspective pane, which spans columns 409 to 798.
    settings.width = 640;
    settings.height = 480;
    settings.pixel_ratio = 1.0f;
    figure_->cameras.current_camera()->scale_factor = 1.0f;
    const rectangle& pane = figure_->panes.perspective_pixels;
    ASSERT_EQ(pane.left, 409);
    ASSERT_EQ(pane.right, 798);  // its last column
    pixel_buffer p = paint();
    save("camera_frame_bands");
    auto dimmed = [&](int32_t x, int32_t y) { return (p.at(x, y) & rgb_mask) != 0xFFFFFFu; };
    const int32_t quiet_row = pane.top + 20;  // away from the middle lines
    // At scale 1 the image leaves two columns on each side, dimmed from top to bottom, while the
    // next columns in stay white.
    for (int32_t x : {409, 410, 797, 798})
        for (int32_t y : {pane.top, quiet_row, pane.bottom})
            EXPECT_TRUE(dimmed(x, y)) << x << ", " << y;
    EXPECT_FALSE(dimmed(411, quiet_row));
    EXPECT_FALSE(dimmed(796, quiet_row));
    EXPECT_FALSE(dimmed(500, pane.top)) << "no row band";

    // At scale 2 the frame is larger than the pane, and arrows at the middle of each edge point it
    // out instead of bands.
    figure_->cameras.current_camera()->scale_factor = 2.0f;
    p = paint();
    save("camera_frame_arrows");
    const int32_t middle_x = (pane.left + pane.right) / 2, middle_y = (pane.top + pane.bottom) / 2;
    EXPECT_TRUE(dimmed(middle_x, pane.top)) << "top arrow";
    EXPECT_TRUE(dimmed(middle_x, pane.bottom)) << "bottom arrow";
    EXPECT_TRUE(dimmed(pane.left, middle_y)) << "left arrow";
    EXPECT_TRUE(dimmed(pane.right, middle_y)) << "right arrow";
    // Eight pixels from the middle the top row is white, so an arrow's tip is narrow.
    EXPECT_FALSE(dimmed(middle_x + 8, pane.top)) << "an arrow's first row is one pixel";
    EXPECT_FALSE(dimmed(409, quiet_row)) << "no band";
}

}  // namespace
