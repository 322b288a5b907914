#pragma once
// Where message boxes go: a window on the screen, or the headless sink of tests.

#include "compat/win_types.h"

class message_box_sink {
public:
    // Shows the box and answers the chosen button (IDOK, IDCANCEL ...).
    virtual int show_box(const char* text, UINT type) = 0;

protected:
    ~message_box_sink() = default;
};

// The sink in use: the boxes on the screen (message_box_window_sink) unless
// another was installed. Tests install the headless sink.
message_box_sink& current_message_box_sink();
// Installs a sink (null puts the screen's back); returns the previous one.
message_box_sink* install_message_box_sink(message_box_sink* sink);
