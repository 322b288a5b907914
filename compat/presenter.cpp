/*
 * Holds the installed presenter and falls back to a headless one built on first use. By default
 * each top-level window's frame is composed into its own pixel buffer, sized to the window.
 */
#include "compat/presenter.h"

#include "compat/window_handle.h"

namespace {

presenter& headless()
{
    static presenter instance;
    return instance;
}

presenter* installed = nullptr;

}  // namespace

pixel_surface presenter::frame_target(HWND top)
{
    top->frame.resize(rect_width(top->window_rect), rect_height(top->window_rect));
    return top->frame.surface();
}

presenter& current_presenter()
{
    return installed ? *installed : headless();
}

presenter* install_presenter(presenter* replacement)
{
    // With nothing installed this answers the headless presenter, so the previous one is never
    // null.
    presenter* previous = &current_presenter();
    installed = replacement;
    return previous;
}
