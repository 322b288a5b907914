#pragma once
// Makes a monitor (or none) a stream's progress hook for a scope and puts the
// stream's previous hook back however the scope ends.

#include "foundation/stream_class.h"

class progress_monitor_class;

class stream_progress_scope {
public:
    stream_progress_scope(stream_class& stream, progress_monitor_class* monitor)
        : stream_(stream), previous_(stream.progress_monitor)
    {
        stream.progress_monitor = monitor;
    }
    ~stream_progress_scope() { stream_.progress_monitor = previous_; }
    stream_progress_scope(const stream_progress_scope&) = delete;
    stream_progress_scope& operator=(const stream_progress_scope&) = delete;

private:
    stream_class& stream_;
    progress_monitor_class* previous_;
};
