#pragma once
// The Message window (tool-window entry 10): the last 50 lines written to it.
// Any thread writes to it as to an output stream: text and numbers join the
// current line, message_new_line closes the line, scrolls the older lines up
// and brings the window to the screen.

#include <atomic>
#include <cstdint>

#include "foundation/lock_class.h"
#include "foundation/string_class.h"
#include "platform/window_class.h"

class message_class : public window_class {
public:
    static constexpr int32_t line_count = 50;

    message_class();
    ~message_class() override;

    void draw(ktgraphic_context_class* context, const rectangle& clip) override;
    // Hides the window; it is not closed.
    bool close() override;

    void put_text(const char* text);
    void put_int(int32_t value);
    // Closes the current line. On the user-interface thread the window is
    // shown and drawn at once; other threads queue that for its idle step.
    void new_line();
    // Shown if hidden, its top-level window activated, drawn at once.
    void show_now();
    // The lines as they stand, entry 0 the current one.
    void copy_lines(string_class (&out)[line_count]);

    lock_class lines_lock{true};
    int32_t line_height = 12;
    string_class lines[line_count];
    // A showing is queued for the idle step.
    std::atomic<bool> show_queued{false};
};

// The stream every part of the program writes messages to; writes go nowhere
// while no Message window exists.
class message_stream_class {
public:
    using manipulator = message_stream_class& (*)(message_stream_class&);

    message_stream_class& put_text(const char* text);
    message_stream_class& put_int(int32_t value);
    message_stream_class& apply(manipulator function) { return function(*this); }
    message_stream_class& operator<<(const char* text) { return put_text(text); }
    message_stream_class& operator<<(int32_t value) { return put_int(value); }
    message_stream_class& operator<<(manipulator function) { return apply(function); }

    message_class* window = nullptr;
};

extern message_stream_class message_stream;

message_stream_class& message_new_line(message_stream_class& stream);

// Once: the window in entry 10 and the stream, titled, 200 x 100, placed.
void create_message_window();
