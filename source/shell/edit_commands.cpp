#include "shell/edit_commands.h"

#include "compat/clipboard/clipboard.h"
#include "scene/figure_class.h"
#include "shell/shape_clipboard.h"

void edit_cut()
{
    figure_class* figure = active_figure();
    if (figure && !figure->is_rendering())
        cut_shapes_to_clipboard(figure, true);
}

void edit_copy()
{
    if (figure_class* figure = active_figure())
        copy_shapes_to_clipboard(figure, figure->selection, true);
}

void edit_paste()
{
    if (figure_class* figure = active_figure())
        paste_shapes_from_clipboard(figure, figure->first_selected());
}

bool can_paste()
{
    return active_figure() && IsClipboardFormatAvailable(shape_clipboard_format());
}
