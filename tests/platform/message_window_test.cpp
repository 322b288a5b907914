// The Message window: the last 50 lines, written from any thread.

#include "platform/message_class.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "compat/tick_count.h"
#include "foundation/ktthread_class.h"
#include "foundation/string_table.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/tool_window_table.h"
#include "support/snapshot.h"
#include "window_fixture.h"

namespace {

class message_window_test : public platform_window_test {
protected:
    void SetUp() override
    {
        platform_window_test::SetUp();
        // The main thread, string table and shared fonts are prepared before the window is made,
        // which is then fetched from its tool-table slot.
        adopt_main_thread();
        load_string_table();
        create_shared_fonts();
        create_message_window();
        window = static_cast<message_class*>(tool_window_table[message_entry]);
        run_until_idle();
    }
    void TearDown() override
    {
        platform_window_test::TearDown();  // deletes the window, which leaves entry 10
        // Fonts go only after the base teardown has deleted the window.
        delete_shared_fonts();
    }

    std::string line(int32_t i)
    {
        // Copies all line_count lines; index 0 is the line still being written and index 1 the
        // newest finished one.
        string_class lines[message_class::line_count];
        window->copy_lines(lines);
        return lines[i].c_str();
    }
    // Whether any pixel of the two bottom lines' band differs from the background.
    bool lines_drawn()
    {
        pixel_buffer pixels = window_pixels(window->host_window());
        const uint32_t background = pixels.at(1, 1);
        // Compares the band from 30 to 5 pixels above the bottom, x 8 to 59, against the pixel at
        // 1,1.
        for (int32_t y = pixels.height() - 30; y < pixels.height() - 4; ++y)
            for (int32_t x = 8; x < 60; ++x)
                if (pixels.at(x, y) != background)
                    return true;
        return false;
    }

    message_class* window = nullptr;
};

TEST_F(message_window_test, is_made_once_titled_and_sized_and_the_stream_writes_to_it)
{
    ASSERT_NE(window, nullptr);
    // A second call keeps the window already in the slot.
    create_message_window();
    EXPECT_EQ(tool_window_table[message_entry], window);
    EXPECT_EQ(message_stream.window, window);
    char title[256];
    window->get_title(title);
    EXPECT_STREQ(title, "Message");
    EXPECT_EQ(window->client_rect().width(), 200);
    EXPECT_EQ(window->client_rect().height(), 100);

    message_stream << "frame " << 12 << "/" << -3;
    EXPECT_EQ(line(0), "frame 12/-3");
    message_stream << message_new_line << "next";
    EXPECT_EQ(line(0), "next");
    EXPECT_EQ(line(1), "frame 12/-3");
    // A null text leaves the open line as it was.
    message_stream.put_text(nullptr);
    EXPECT_EQ(line(0), "next");
}

TEST_F(message_window_test, the_fifty_first_line_pushes_the_oldest_out)
{
    for (int32_t i = 1; i <= 51; ++i)
        message_stream << "line " << i << message_new_line;
    EXPECT_EQ(line(0), "");
    EXPECT_EQ(line(1), "line 51");
    EXPECT_EQ(line(49), "line 3");
    run_until_idle();
    save_snapshot(window->host_window(), "message_window_51_lines");
}

TEST_F(message_window_test, closing_hides_it_and_the_next_line_brings_it_back)
{
    message_stream << "one" << message_new_line;
    EXPECT_TRUE(window->is_visible());
    // Closing answers false and only hides: the slot keeps the window, and the next line shows and
    // draws it.
    EXPECT_FALSE(window->close());
    EXPECT_FALSE(window->is_visible());
    EXPECT_EQ(tool_window_table[message_entry], window);
    message_stream << "two" << message_new_line;
    EXPECT_TRUE(window->is_visible());
    EXPECT_TRUE(lines_drawn());
}

TEST_F(message_window_test, without_a_window_writes_go_nowhere)
{
    // Deleting clears both the stream's pointer and the table slot, after which writes must simply
    // run.
    delete window;
    EXPECT_EQ(message_stream.window, nullptr);
    EXPECT_EQ(tool_window_table[message_entry], nullptr);
    message_stream << "lost" << 5 << message_new_line;
}

TEST_F(message_window_test, other_threads_queue_the_showing_and_drawing_for_the_idle_tick)
{
    window->hide();
    // A worker's line is stored at once, but the showing and drawing are queued as one action
    // until window_idle_tick runs it on the main thread.
    std::thread worker([] { message_stream << "from a worker" << message_new_line; });
    worker.join();
    EXPECT_EQ(line(1), "from a worker");
    EXPECT_FALSE(window->is_visible());
    EXPECT_EQ(window->queued_action_count(), 1);
    EXPECT_FALSE(lines_drawn());

    window_idle_tick(GetTickCount());
    run_until_idle();
    EXPECT_TRUE(window->is_visible());
    EXPECT_TRUE(lines_drawn());
}

// Nothing is asserted: the worker writes, ending every third write with a new line, until the main
// thread has repainted 60 times; the last idle tick runs whatever the worker queued.
TEST_F(message_window_test, painting_while_other_threads_write_reads_whole_lines)
{
    window->show();
    std::atomic<bool> painted{false};
    std::thread worker([&painted] {
        for (int32_t i = 0; i < 1000000 && !painted.load(); ++i) {
            message_stream << "a line that is long enough to be moved about " << i;
            if (i % 3 == 0)
                message_stream << message_new_line;
        }
    });
    for (int32_t i = 0; i < 60; ++i) {
        window->invalidate_all();
        run_until_idle();
    }
    painted = true;
    worker.join();
    window_idle_tick(GetTickCount());
}

}  // namespace
