#pragma once
// Message boxes without a display: the text goes to standard error, the last
// boxes are kept, and the answers come from a scripted queue (else the first
// button, OK or Yes). Any thread may show a box.

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "compat/message_box_sink.h"

struct shown_message_box {
    std::string text;
    UINT type;
};

class headless_message_box_sink : public message_box_sink {
public:
    static headless_message_box_sink& instance();

    int show_box(const char* text, UINT type) override;

    // Queues the answer of a coming box; answers are used first in, first out.
    void push_answer(int answer);
    // The boxes shown since the last clear, oldest first (at most the last 64).
    std::vector<shown_message_box> shown() const;
    // The text of the last box shown, empty when none.
    std::string last_text() const;
    // Forgets the boxes shown and the queued answers.
    void clear();
    // Stops (or resumes) the copy to standard error, for tests that expect boxes.
    void set_echo(bool echo);

private:
    static constexpr std::size_t kept_boxes = 64;
    mutable std::mutex mutex_;
    std::deque<shown_message_box> shown_;
    std::deque<int> answers_;
    bool echo_ = true;
};
