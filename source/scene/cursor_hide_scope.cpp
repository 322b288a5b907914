/*
 * For the life of the scope, clears the drawer's enabled and shown flags without drawing anything,
 * then puts back the two saved values when the scope ends.
 */
#include "scene/cursor_hide_scope.h"

#include "scene/cursor_class.h"
#include "scene/figure_class.h"

cursor_hide_scope::cursor_hide_scope(figure_class* figure) : figure_(figure)
{
    if (!figure_)
        return;
    cursor_drawer& drawer = figure_->cursor.drawer;
    was_enabled_ = drawer.enabled;
    was_shown_ = drawer.shown;
    drawer.shown = 0;
    drawer.enabled = 0;
}

cursor_hide_scope::~cursor_hide_scope()
{
    if (!figure_)
        return;
    cursor_drawer& drawer = figure_->cursor.drawer;
    drawer.enabled = was_enabled_;
    drawer.shown = was_shown_;
}
