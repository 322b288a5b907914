/*
 * Loads one frame into every movie layer of a surface. When a movie file is missing, it asks the
 * user and retries until the frame loads or the user gives up. ignore_all is passed by reference,
 * so one "ignore all" answer also silences later layers and later calls.
 */
#include "scene/reload_surface_movie_frames.h"

#include "foundation/errors.h"
#include "platform/offscreen_class.h"
#include "scene/figure_class.h"
#include "scene/file_reference_notice.h"
#include "scene/mapping_class.h"
#include "scene/shape_class.h"
#include "scene/surface_window_notice.h"
#include "scene/texture_class.h"
#include "scene/tree_links.h"

namespace {

// Loads the frame into the layer's movie; false when the layer is skipped.
void load_layer(offscreen_class& movie, int32_t layer, int32_t frame, bool& ignore_all, shape_class* shape)
{
    // The loop lets a load be retried after the user browses for a new file.
    for (;;) {
        try {
            movie.load_movie_frame(frame);
            return;
        } catch (const filereference_error& missing) {
            if (ignore_all)
                return;
            // Without a shape, the question shows an empty name.
            switch (ask_file_reference(missing.file_name, shape != nullptr ? shape_display_name(shape) : "")) {
            case file_reference_browse:
                try {
                    movie.browse_for_movie();
                } catch (const abort_error&) {
                    // A cancelled file dialog: the question comes again.
                }
                // break leaves only the switch, so the loop retries the load with the browsed
                // file.
                break;
            case file_reference_ignore_all:
                ignore_all = true;
                return;
            case file_reference_select:
                if (shape != nullptr && shape->figure != nullptr)
                    set_selection(shape->figure, shape_list::from_shape(shape), false);
                show_surface_window_on_layer(shape, layer);
                // Ends the whole reload, so later layers are not loaded; the caller receives
                // abort_error.
                throw abort_error();
            default:
                // Any other answer skips this layer only.
                return;
            }
        }
    }
}

}  // namespace

void reload_surface_movie_frames(texture_class* surface, int32_t frame, bool& ignore_all, shape_class* shape)
{
    if (surface == nullptr)
        return;
    for (int32_t i = 0; i < surface->layers.count; ++i) {
        offscreen_class* picture = surface->layers[i].mapping_image.get();
        if (picture != nullptr && picture->is_movie())
            load_layer(*picture, i, frame, ignore_all, shape);
    }
}
