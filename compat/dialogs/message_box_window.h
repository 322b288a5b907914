#pragma once
// The program's message boxes as modal dialogs on the screen: the type's
// icon, the text wrapped to the box, and its buttons (OK, OK and Cancel, Yes
// and No, Yes, No and Cancel). Enter takes the default (first) button,
// Escape Cancel where there is one (OK in a box of OK alone), Y and N the
// answers. Without a display the box's loop answers from the scripted modal
// queue (Cancel when nothing was queued); the text then also goes to
// standard error, where whoever runs the program can read it. A box asked for
// on another thread (a rendering's) is shown on the thread of the window it
// belongs to, and the asking thread waits for the answer.

#include "compat/message_box_sink.h"

class message_box_window_sink : public message_box_sink {
public:
    static message_box_window_sink& instance();
    int show_box(const char* text, UINT type) override;
};

// The ids of the box's controls.
constexpr int message_box_text_id = 0xFFFF;
