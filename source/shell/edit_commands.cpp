/*
 * Each Edit command tries its targets in turn and stops at the first one that applies. Each
 * rich_edit_ call reports whether the text window took the command. When an image box is active
 * the figure's shapes are never reached, even if the box has no picture. Cut and Clear leave the
 * picture alone while the figure renders; Copy and Paste do not check rendering.
 */
#include "shell/edit_commands.h"

#include "compat/clipboard/clipboard.h"
#include "platform/image_box_class.h"
#include "platform/ktwindow_class.h"
#include "platform/offscreen_class.h"
#include "platform/picture_transfer.h"
#include "scene/figure_class.h"
#include "shell/shape_clipboard.h"

// A focused text window takes the command first, the active image box's
// picture next, then the active figure's selection.

namespace {

image_box_class* active_box()
{
    return image_box_class::active();
}

}  // namespace

void edit_cut()
{
    if (rich_edit_cut())
        return;
    figure_class* figure = active_figure();
    if (image_box_class* box = active_box()) {
        // Cut copies the picture and then empties the box. Both steps are skipped while rendering
        // or when there is no picture, so nothing is removed that was not copied.
        if (figure && !figure->is_rendering() && box->picture) {
            offscreen_to_clipboard(*box->picture);
            box->take_image(nullptr);
        }
        return;
    }
    if (figure && !figure->is_rendering())
        cut_shapes_to_clipboard(figure, true);
}

void edit_copy()
{
    if (rich_edit_copy())
        return;
    if (image_box_class* box = active_box()) {
        if (box->picture)
            offscreen_to_clipboard(*box->picture);
        return;
    }
    if (figure_class* figure = active_figure())
        copy_shapes_to_clipboard(figure, figure->selection, true);
}

void edit_paste()
{
    if (rich_edit_paste())
        return;
    if (image_box_class* box = active_box()) {
        // The box keeps its own reference when it takes the picture; one it
        // refuses goes with this one.
        if (offscreen_class* picture = clipboard_image()) {
            picture->add_reference();
            box->take_image(picture);
            picture->release_reference();
        }
        return;
    }
    if (figure_class* figure = active_figure())
        paste_shapes_from_clipboard(figure, figure->first_selected());
}

bool edit_clear_image_box(const figure_class* figure)
{
    image_box_class* box = active_box();
    if (!box)
        return false;
    // A missing figure counts as not rendering, so the box is cleared.
    if (!(figure && figure->is_rendering()))
        box->take_image(nullptr);
    return true;
}

bool can_paste()
{
    if (rich_edit_has_focus())
        return true;
    if (active_box())
        return IsClipboardFormatAvailable(CF_DIB) || IsClipboardFormatAvailable(CF_BITMAP);
    return active_figure() && IsClipboardFormatAvailable(shape_clipboard_format());
}
