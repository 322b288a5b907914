#pragma once
// The progress strip that rendering plug-ins drive: a labelled bar at the
// image window's (0, 15), hidden until a progress begins and after it ends.

#include <cstdint>

#include "foundation/string_class.h"
#include "platform/window_class.h"

class bar_class;

class image_progress_window_class : public window_class {
public:
    explicit image_progress_window_class(ktwindow_class* owner);

    // Labels the bar, sets it to 0 of 100 and shows the strip; nothing for a
    // quiet rendering.
    void begin(const char* text, bool quiet);
    // A fraction of 0 to 1 of the work.
    void progress(double fraction);
    void end();

    bar_class* bar = nullptr;
    uint8_t shown_flag = 0;

private:
    string_class label_;
};
