#include "compat/message_box_sink.h"

#include <atomic>

#include "compat/headless_message_box_sink.h"

static std::atomic<message_box_sink*> installed_sink{nullptr};

message_box_sink& current_message_box_sink()
{
    message_box_sink* sink = installed_sink.load();
    return sink ? *sink : headless_message_box_sink::instance();
}

message_box_sink* install_message_box_sink(message_box_sink* sink)
{
    message_box_sink* previous = installed_sink.exchange(sink);
    return previous ? previous : &headless_message_box_sink::instance();
}
