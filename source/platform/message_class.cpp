/*
 * Holds the Message window's 50 lines and lets any thread add to them. put_text and put_int append
 * to entry 0 under lines_lock. new_line shifts each entry one slot older, then draws at once on
 * the main thread or queues a single show_message_class action. draw paints a locked copy with the
 * current line at the bottom. The global message_stream forwards writes to the window once
 * create_message_window has set it, and the destructor clears it again.
 */
#include "platform/message_class.h"

#include <cstdio>

#include "foundation/ktthread_class.h"
#include "foundation/lock_guard.h"
#include "foundation/string_table.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/tool_window_table.h"

message_stream_class message_stream;

namespace {

constexpr uint32_t message_window_flags = 7;  // floating tool window, resizable
constexpr int32_t title_string = 451;        // "Message"

// Queued by other threads: they neither show nor draw windows.
class show_message_class : public window_class::action_class {
public:
    void run(window_class* window) override
    {
        auto* message = static_cast<message_class*>(window);
        // The flag is cleared before showing, so a line closed from here on queues a fresh showing
        // rather than relying on this one.
        message->show_queued = false;
        if (!message->is_visible())
            message->show();
        message->activate_top_level();
        message->invalidate_all();
    }
};

}  // namespace

message_class::message_class() : window_class(message_window_flags, nullptr) {}

message_class::~message_class()
{
    // Later writes then find no window and go nowhere, instead of reaching a deleted object.
    if (message_stream.window == this)
        message_stream.window = nullptr;
}

void message_class::copy_lines(string_class (&out)[line_count])
{
    lock_guard guard(&lines_lock, __FILE__, __LINE__);
    for (int32_t i = 0; i < line_count; ++i)
        out[i] = lines[i];
}

void message_class::draw(ktgraphic_context_class* context, const rectangle&)
{
    // Writers on other threads change the lines meanwhile: paint a copy.
    string_class shown[line_count];
    copy_lines(shown);
    font_scope_class font(*context, 3);
    const rectangle client = client_rect();
    context->erase_rect(client);
    // Entry 0 starts 5 pixels above the bottom, and each older entry goes one line_height higher;
    // with 12 pixels, entry 2 is at bottom - 29.
    int32_t y = client.bottom - 5;
    for (const string_class& line : shown) {
        if (!line.empty()) {
            context->move_to(10, y);
            context->draw_text(line.c_str());
        }
        y -= line_height;
    }
}

bool message_class::close()
{
    hide();
    return false;
}

void message_class::put_text(const char* text)
{
    if (!text)
        return;
    lock_guard guard(&lines_lock, __FILE__, __LINE__);
    lines[0].append(text);
}

void message_class::put_int(int32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    put_text(text);
}

void message_class::new_line()
{
    {
        lock_guard guard(&lines_lock, __FILE__, __LINE__);
        for (int32_t i = line_count - 1; i > 0; --i)
            lines[i].take(lines[i - 1]);
    }
    if (is_main_thread())
        show_now();
    else if (!show_queued.exchange(true))  // one showing serves every line before it
        queue_action(new show_message_class);
}

void message_class::show_now()
{
    if (!is_visible())
        show();
    activate_top_level();
    ktgraphic_context_class drawing(*this);
    draw(&drawing, client_rect());
}

message_stream_class& message_stream_class::put_text(const char* text)
{
    if (window)
        window->put_text(text);
    return *this;
}

message_stream_class& message_stream_class::put_int(int32_t value)
{
    if (window)
        window->put_int(value);
    return *this;
}

message_stream_class& message_new_line(message_stream_class& stream)
{
    if (stream.window)
        stream.window->new_line();
    return stream;
}

void create_message_window()
{
    // A second call finds the table entry filled and does nothing.
    if (tool_window_table[message_entry])
        return;
    auto* window = new message_class;
    tool_window_table[message_entry] = window;
    message_stream.window = window;
    window->set_title(resource_text(title_string));
    window->set_client_size(200, 100, 0);
    place_tool_window(window);
}
