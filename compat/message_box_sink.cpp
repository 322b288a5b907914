/*
 * Keeps the installed sink in one atomic pointer shared by all threads; while it is null the
 * on-screen sink serves, and install reports that sink as the previous one.
 */
#include "compat/message_box_sink.h"

#include <atomic>

#include "compat/dialogs/message_box_window.h"

static std::atomic<message_box_sink*> installed_sink{nullptr};

message_box_sink& current_message_box_sink()
{
    message_box_sink* sink = installed_sink.load();
    return sink ? *sink : message_box_window_sink::instance();
}

message_box_sink* install_message_box_sink(message_box_sink* sink)
{
    message_box_sink* previous = installed_sink.exchange(sink);
    return previous ? previous : &message_box_window_sink::instance();
}
