/*
 * Shows a labelled progress bar strip while a rendering runs. begin lays the bar out after its
 * label and shows the strip, progress sets the bar as a percentage, and end hides it; shown_flag
 * keeps progress and end silent after a quiet begin.
 */
#include "render/image_progress_window_class.h"

#include "platform/bar_class.h"

namespace {

constexpr int32_t strip_height = 13;

}  // namespace

image_progress_window_class::image_progress_window_class(ktwindow_class* owner) : window_class(0, owner)
{
    bar = new bar_class(this, 0, 50, 0, 100, strip_height, "");
    bar->set_maximum(100);
    hide();
}

void image_progress_window_class::begin(const char* text, bool quiet)
{
    if (quiet)
        return;
    // The bar holds only a pointer to its label, so the text is kept in label_ for as long as it
    // is shown.
    label_ = text ? text : "";
    bar->label = label_.c_str();
    bar->move_to(bar->label_width() + 1, -1);
    bar->set_maximum(100);
    bar->set_position(0);
    move_to_rect({0, 15, bar->left + bar->width + 1, 15 + strip_height});
    show();
    shown_flag = 1;
    invalidate_all();
}

void image_progress_window_class::progress(double fraction)
{
    // Rounded to the nearest percent: 0.374 gives 37.9, which truncates to 37.
    if (shown_flag)
        bar->set_position(int32_t(fraction * 100.0 + 0.5));
}

void image_progress_window_class::end()
{
    if (!shown_flag)
        return;
    hide();
    shown_flag = 0;
}
