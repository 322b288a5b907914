#include "shell/document_window_hooks.h"

#include "files/document_reader.h"
#include "platform/tool_window_table.h"
#include "render/image_window_class.h"
#include "scene/figure_class.h"

void install_document_window_hooks()
{
    // The image window is the one the render layer's opener made.
    lay_out_after_document_load.install([](figure_class* figure) {
        if (image_window_class* window = image_window_of(figure))
            window->fit_view_to_image();
    });
    // The panes take the loaded divider and view; every window re-reads the document it shows.
    refresh_after_document_read.install([](figure_class* figure) {
        figure->layout_panes();
        figure->redraw();
        refresh_all_windows();
    });
}
