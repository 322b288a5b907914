#include "tools/modifier_class.h"

#include "platform/window_hooks.h"
#include "scene/figure_class.h"
#include "scene/pane_repaint_notice.h"

modifier_class::modifier_class(figure_class* owner) : click_handler_class(owner)
{
    if (owner->figure_window)
        owner->figure_window->redraw();
    mark_browser_for_refresh();
    install();
}

modifier_class::~modifier_class()
{
    if (figure && figure->figure_window)
        figure->figure_window->redraw();
}
