#include "shell/edit_commands.h"

#include "compat/clipboard/clipboard.h"
#include "platform/ktwindow_class.h"
#include "scene/figure_class.h"
#include "shell/shape_clipboard.h"

// A focused text window takes the command first; the image boxes come next
// once they exist, then the active figure's selection.

void edit_cut()
{
    if (rich_edit_cut())
        return;
    figure_class* figure = active_figure();
    if (figure && !figure->is_rendering())
        cut_shapes_to_clipboard(figure, true);
}

void edit_copy()
{
    if (rich_edit_copy())
        return;
    if (figure_class* figure = active_figure())
        copy_shapes_to_clipboard(figure, figure->selection, true);
}

void edit_paste()
{
    if (rich_edit_paste())
        return;
    if (figure_class* figure = active_figure())
        paste_shapes_from_clipboard(figure, figure->first_selected());
}

bool can_paste()
{
    if (rich_edit_has_focus())
        return true;
    return active_figure() && IsClipboardFormatAvailable(shape_clipboard_format());
}
