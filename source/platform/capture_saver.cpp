/*
 * Releases the mouse capture for its lifetime and restores it to the earlier holder if that window
 * still exists.
 */
#include "platform/capture_saver.h"

#include "compat/input_focus.h"
#include "compat/window_tree.h"

capture_saver::capture_saver() : previous_(GetCapture())
{
    ReleaseCapture();
}

capture_saver::~capture_saver()
{
    if (previous_ && IsWindow(previous_))
        SetCapture(previous_);
    else
        ReleaseCapture();
}
