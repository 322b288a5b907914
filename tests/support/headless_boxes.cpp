// Linked into every test and fuzz program: their message boxes go to the
// headless sink, which keeps them for the tests and answers from its queue.
// Tests of the boxes on the screen install the window sink themselves.

#include "compat/headless_message_box_sink.h"

namespace {

const bool installed = [] {
    install_message_box_sink(&headless_message_box_sink::instance());
    return true;
}();

}  // namespace
