/*
 * Turns a given picture into a 32-bit one with a thumbnail and installs it as the figure's
 * backdrop in one undoable step. The same shared picture goes to the undo record and to the
 * figure, and then the backdrop window and the modified flag are updated.
 */
#include "scene/backdrop_picture.h"

#include "platform/offscreen_class.h"
#include "scene/change_notice.h"
#include "scene/figure_class.h"

shared_pointer_template<offscreen_class> kept_picture(offscreen_class* picture)
{
    shared_pointer_template<offscreen_class> given(picture);
    // Any other depth is copied into a new 32-bit picture of the same width and height, and the
    // returned pointer holds that copy.
    if (given && given->bits_per_pixel() != 32) {
        shared_pointer_template<offscreen_class> full(new offscreen_class(given->width, given->height, 32));
        full->copy_from(*given);
        given = full;
    }
    if (given)
        given->make_thumbnail();
    return given;
}

void set_backdrop_picture(figure_class* figure, offscreen_class* picture)
{
    const shared_pointer_template<offscreen_class> given = kept_picture(picture);
    figure->undo_manager.start_new_step(true);
    figure->undo_manager.record_replace_backdrop_picture(given.get());
    figure->backdrop_picture.assign(given.get());
    notify_backdrop_changed(figure);
    figure->set_modified(false);
}
