/*
 * Runs a hiding or showing walk from the selection, from the root without the selection, from the
 * root, or from one shape, then repaints every pane of the figure's window and refreshes the
 * browser when the figure is the active one. The four figure commands then ask the edit recorder
 * for their answer. set_hidden and clear_hidden write the flag only when it differs.
 */
#include "scene/hiding_commands.h"

#include "scene/browser_refresh_notice.h"
#include "scene/edit_recording_notice.h"
#include "scene/figure_class.h"
#include "scene/hider_class.h"
#include "scene/shape_class.h"
#include "scene/shower_class.h"

namespace {

enum class start { selection, root_without_selection, root, shape };

// start::root sets neither a list nor a shape, so the walker starts from its own default; with a
// null figure the walk still runs but no repaint or refresh follows.
template <typename Walk> void walk(figure_class* figure, start from, shape_class* shape = nullptr)
{
    Walk walker(figure);
    switch (from) {
    case start::selection: walker.start_list = &figure->selection; break;
    case start::root_without_selection: walker.excluded_list = &figure->selection; break;
    case start::root: break;
    case start::shape: walker.start_shape = shape; break;
    }
    walker.run();
    if (figure != nullptr) {
        if (figure->figure_window)
            figure->figure_window->invalidate_panes(-1);
        if (figure == active_figure())
            mark_browser_for_refresh();
    }
}

// Without a recorder the command counts as recorded; with one, its answer is returned.
bool recorded(int32_t command)
{
    edit_recording_notice* recording = edit_recording();
    return recording == nullptr || recording->hiding_recorded(command);
}

}  // namespace

bool hide_selection(figure_class* figure)
{
    walk<hider_class>(figure, start::selection);
    return recorded(hiding_hide_selection);
}

bool hide_unselected(figure_class* figure)
{
    walk<hider_class>(figure, start::root_without_selection);
    return recorded(hiding_hide_unselected);
}

bool show_selection(figure_class* figure)
{
    walk<shower_class>(figure, start::selection);
    return recorded(hiding_show_selection);
}

bool show_all(figure_class* figure)
{
    walk<shower_class>(figure, start::root);
    return recorded(hiding_show_all);
}

void hide_shape(shape_class* shape)
{
    if (shape != nullptr)
        walk<hider_class>(shape->figure, start::shape, shape);
}

void show_shape(shape_class* shape)
{
    if (shape != nullptr)
        walk<shower_class>(shape->figure, start::shape, shape);
}

void set_hidden(shape_class* shape)
{
    if (shape->hidden != 1)
        shape->hidden = 1;
}

void clear_hidden(shape_class* shape)
{
    if (shape->hidden != 0)
        shape->hidden = 0;
}
