// Dynamic command ids, the colour chooser, full-width digits, byte order.

#include "platform/platform_services.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "compat/automation.h"
#include "compat/choose_colour.h"
#include "compat/system_metrics.h"
#include "platform/ktwindow_class.h"
#include "platform/map_point_between_rects.h"

namespace {

TEST(platform_services, dynamic_command_ids_grow_by_four_from_60004)
{
    // The first call of the program.
    EXPECT_EQ(next_dynamic_command_id(), 60004u);
    // Each call adds four to the last id.
    EXPECT_EQ(next_dynamic_command_id(), 60008u);
    EXPECT_EQ(next_dynamic_command_id(), 60012u);
}

TEST(platform_services, dynamic_command_ids_end_before_the_shortcut_menus_ids)
{
    restart_dynamic_command_ids();
    uint32_t last = 0;
    int32_t given = 0;
    // The ids run out with a return of 0. The cap of 1000 stops the loop if they never do.
    while (uint32_t id = next_dynamic_command_id()) {
        last = id;
        ++given;
        ASSERT_LT(given, 1000);
    }
    EXPECT_EQ(last, 60996u);
    // From 60004 to 60996 in steps of four there are (60996 − 60004) / 4 + 1 = 249 ids.
    EXPECT_EQ(given, 249);
    EXPECT_EQ(next_dynamic_command_id(), 0u);
    // Restarted so that later callers get ids from the start again.
    restart_dynamic_command_ids();
}

TEST(platform_services, the_colour_chooser_starts_at_the_colour_and_takes_the_answer)
{
    reset_automation();
    DWORD seen = 0;
    DWORD flags = 0;
    // The hook stands in for the dialog. It records the request and answers as if the user had
    // picked a colour.
    set_colour_chooser([&](const CHOOSECOLORA& request, DWORD& chosen) {
        seen = request.rgbResult;
        flags = request.Flags;
        chosen = 0x00FF8000;  // blue 255, green 128, red 0
        return true;
    });
    rgb colour{1.0f, 0.5f, 0.0f};
    EXPECT_TRUE(choose_colour(colour));
    // The request holds red in the low byte. Red 1.0 becomes 0xFF and green 0.5 becomes 0x80.
    EXPECT_EQ(seen, 0x000080FFu);
    EXPECT_TRUE(flags & CC_FULLOPEN);
    EXPECT_FLOAT_EQ(colour.x, 0.0f);
    EXPECT_FLOAT_EQ(colour.y, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(colour.z, 1.0f);

    // Channels outside 0 to 1 start the dialog at the nearest byte, not a wrapped one.
    rgb bright{1.5f, -0.2f, 0.5f};
    EXPECT_TRUE(choose_colour(bright));
    // Red 1.5 clamps to 0xFF, green −0.2 clamps to 0, and blue 0.5 becomes 0x80.
    EXPECT_EQ(seen, 0x008000FFu);

    set_colour_chooser([](const CHOOSECOLORA&, DWORD&) { return false; });
    rgb kept{0.25f, 0.5f, 0.75f};
    // When the chooser is cancelled, the call returns false and leaves the colour as it was.
    EXPECT_FALSE(choose_colour(kept));
    EXPECT_FLOAT_EQ(kept.x, 0.25f);
    // An empty hook puts the default chooser back for later tests.
    set_colour_chooser({});
    reset_automation();
}

TEST(platform_services, full_width_digits_become_ascii_one_byte_a_character)
{
    struct row {
        const char* text;
        const char* want;
    };
    // The text is changed in place. Every character becomes one byte: ASCII digits and the listed
    // signs are kept, recognised wide forms turn into their one-byte forms, and anything else
    // becomes a space. That includes ASCII letters and bytes that do not form a whole character.
    for (row r : {row{"12:30.5", "12:30.5"}, row{"\xEF\xBC\x91\xEF\xBC\x92\xEF\xBC\x9A\xEF\xBC\x93", "12:3"},
                  row{"\xE3\x80\x82\xE3\x83\xBB\xEF\xBC\x8B\xEF\xBC\x8D", "./+-"}, row{"ab 7", "   7"},
                  row{"\xE6\x97\xA5" "9", " 9"}, row{"\xFF" "1", " 1"}, row{"\xEF\xBC", " "}, row{"", ""}}) {
        SCOPED_TRACE(r.text);
        std::string text = r.text;
        full_width_to_ascii(text.data());
        EXPECT_STREQ(text.c_str(), r.want);
    }
}

TEST(platform_services, bytes_swap_for_two_four_and_eight_only)
{
    uint16_t a = 0x1234;
    // Sizes 2, 4 and 8 are reversed.
    swap_bytes(2, &a);
    EXPECT_EQ(a, 0x3412);
    uint32_t b = 0x12345678;
    swap_bytes(4, &b);
    EXPECT_EQ(b, 0x78563412u);
    uint64_t c = 0x0102030405060708ull;
    swap_bytes(8, &c);
    EXPECT_EQ(c, 0x0807060504030201ull);
    unsigned char d[3] = {1, 2, 3};
    // A size of 3 is not swapped, so the bytes stay where they were.
    swap_bytes(3, d);
    EXPECT_EQ(d[0], 1);
    EXPECT_EQ(d[2], 3);
    // to_little_endian returns false here and leaves the value as it was.
    EXPECT_FALSE(to_little_endian(4, &b));
    EXPECT_EQ(b, 0x78563412u);
}

}  // namespace

TEST(platform_services, the_screen_and_a_window_host)
{
    // screen_rect reports the size that was set. The size is changed back to 1920 by 1080 straight
    // after.
    set_screen_size(1600, 900);
    EXPECT_EQ(screen_rect(), (rectangle{0, 0, 1600, 900}));
    set_screen_size(1920, 1080);
    // A null window has no host.
    EXPECT_EQ(ktwindow_host_wnd(nullptr), nullptr);
    // A window constructed with these arguments gets a host, and ktwindow_host_wnd returns it.
    ktwindow_class window(0, nullptr);
    EXPECT_EQ(ktwindow_host_wnd(&window), window.host);
    EXPECT_NE(window.host, nullptr);
}

TEST(platform_services, points_map_to_the_same_place_of_another_rectangle)
{
    // From 100 by 100 to 200 by 50, x doubles and y halves: (50,50) maps to (100,25). Corners map
    // to corners.
    const rectangle from{0, 0, 100, 100};
    const rectangle to{0, 0, 200, 50};
    struct map_case {
        point in, out;
    };
    const map_case cases[] = {
        {{50, 50}, {100, 25}}, {{0, 0}, {0, 0}}, {{100, 100}, {200, 50}}, {{0, 100}, {0, 50}}, {{100, 0}, {200, 0}},
    };
    for (const map_case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y);
        EXPECT_EQ(map_point_between_rects(c.in, from, to), c.out);
    }
    // A minimised window has no width or height: its points go to the target's corner.
    EXPECT_EQ(map_point_between_rects({7, 9}, {5, 5, 5, 5}, {10, 20, 30, 40}), (point{10, 20}));
}
