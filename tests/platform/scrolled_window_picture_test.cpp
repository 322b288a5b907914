// A scrolled window shows its content from the origin on, beside its bars.

#include "window_fixture.h"

#include <string>

#include "platform/ktgraphic_context_class.h"

namespace {

// Bands of 20 pixels, numbered, in two colours.
class banded_window : public ktwindow_class {
public:
    using ktwindow_class::ktwindow_class;

    // Fills content_h in 20-pixel bands; with a content height of 1000 that makes 50 bands, 0 to
    // 49.
    void draw(ktgraphic_context_class* context, const rectangle&) override
    {
        for (int32_t band = 0; band * 20 < content_h; ++band) {
            rectangle r{0, band * 20, content_w, band * 20 + 20};
            {
                color_scope_class colour(*context, band % 2 ? rgb{0.8f, 0.9f, 1.0f} : rgb{1.0f, 1.0f, 0.85f}, true);
                context->fill_rect(r);
            }
            color_scope_class ink(*context, rgb{0, 0, 0}, true);
            std::string text = "Band " + std::to_string(band);
            context->draw_text_in_rect(text.c_str(), r.inset_by(4, 0), 0);
        }
    }
};

using scrolled_window_picture = platform_window_test;

TEST_F(scrolled_window_picture, the_client_area_starts_at_the_origin)
{
    auto* window = make_window<banded_window>(window_tool | window_scroll_bar_y | window_scrolls_y, 100, 100, 200, 100);
    window->set_title("Scrolled");
    window->set_content_size(200, 1000);
    // Scrolls the content down by 205 rows, so client row 0 shows content row 205.
    window->scroll_to(0, 205, true, false);
    window->invalidate_all();
    run_until_idle();

    pixel_buffer client = window_pixels(window->host_window());
    // Content row 205 is in band 10 (even: the cream one); row 220 starts band 11.
    uint32_t cream = client.at(150, 0) & 0xFFFFFF;
    // Client row 16 shows content row 221, inside band 11.
    uint32_t blue = client.at(150, 16) & 0xFFFFFF;
    // 0.85 of 255 rounds to 217, which is 0xD9; the blue band's 0.8 and 0.9 give 204 and 230,
    // which are 0xCC and 0xE6.
    EXPECT_EQ(cream, 0xFFFFD9u);
    EXPECT_EQ(blue, 0xCCE6FFu);

    // This capture, taken with the flag set, is saved to the temporary folder as a PNG to look at.
    pixel_buffer whole = window_pixels(window->host_window(), true);
    std::string path = testing::TempDir() + "scrolled_window.png";
    EXPECT_TRUE(save_png(path.c_str(), whole));
}

}  // namespace
