/*
 * Builds and refreshes the image window's toolbar: a busy light, six push buttons whose ids are
 * their action codes, and two texts for the image size and the elapsed time. Buttons pass clicks
 * to the image window's run_action and take their enabled state from image_action_enabled for the
 * active figure. The texts rebuild their strings on each refresh and report a change only when the
 * text differs. Each control's owner window is assumed to be this toolbar, and the casts rely on
 * it.
 */
#include "render/image_toolbar_window_class.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

#include "foundation/lock_guard.h"
#include "foundation/string_table.h"
#include "platform/flasher_class.h"
#include "platform/offscreen_class.h"
#include "render/image_window_class.h"
#include "scene/figure_class.h"
#include "scene/rendering_settings_record.h"

namespace {

constexpr int32_t button_height = 13;
constexpr int32_t busy_light_id = 100;
// What the texts hold before their first refresh.
constexpr const char* blanks = "                                                     ";

// Returns whether the control changed, which is what the refresh methods pass on.
bool set_text_if_changed(static_text_class* control, const char* text)
{
    const char* old = control->text();
    // A control with no text yet is always given the new one.
    if (old && std::strcmp(old, text) == 0)
        return false;
    control->set_text(text);
    return true;
}

}  // namespace

image_toolbar_window_class::image_toolbar_window_class(image_window_class* owner)
    : window_class(0, owner), image_window(owner)
{
    busy_light = new flasher_class(this, busy_light_id, 2, 2, 11, 11);
    static const int32_t labels[6] = {89, 141, 90, 206, 380, 428};
    for (int32_t action = 0; action < 6; ++action) {
        // Only the first button gets explicit placement and the row's y; the rest follow the
        // previous control on the same row.
        const int32_t x = action == 0 ? place_after + 2 : place_after;
        // Our font is wider than the one the sizes were made for: a label
        // that does not fit widens its button.
        buttons[action] = new image_toolbar_pushbutton_class(this, action, x, action == 0 ? 1 : place_same, 0,
                                                             button_height, resource_text(labels[action]));
        // Example: a label that measures 40 becomes 42 and is then raised to the minimum of 44, or
        // 54 for the first button.
        buttons[action]->width = std::max(buttons[action]->width + 2, action == 0 ? 54 : 44);
    }
    // Wide enough for four-digit sizes; with the elapsed time within the
    // 300-pixel window of the default image.
    size_text = new image_toolbar_static_text_class(this, 6, 2, text_row_top, 150, button_height);
    // Placed after the size text on the same row, so the two widths together set how much of the
    // row the texts use.
    elapsed_text = new elapsed_time_static_text_class(this, 7, place_after, place_same, 120, button_height);
}

// Returns 0 until the last button exists.
int32_t image_toolbar_window_class::buttons_right() const
{
    // With the light's margin on the right too.
    return buttons[5] ? buttons[5]->own_rect().right + 2 : 0;
}

image_toolbar_pushbutton_class::image_toolbar_pushbutton_class(window_class* window, int32_t id, int32_t x,
                                                               int32_t y, int32_t width, int32_t height,
                                                               const char* label)
    : push_button_class(window, id, x, y, width, height, label)
{}

void image_toolbar_pushbutton_class::clicked(uint32_t modifiers)
{
    // The id doubles as the action code passed to the image window.
    static_cast<image_toolbar_window_class*>(window)->image_window->run_action(id, modifiers);
}

bool image_toolbar_pushbutton_class::refresh()
{
    // set_enabled's result tells whether the state changed.
    return set_enabled(image_action_enabled(id, active_figure()) ? 1 : 0);
}

bool image_action_enabled(int32_t action, figure_class* figure)
{
    if (!figure)
        return false;
    // A started renderer counts before its thread sets the flag.
    const bool rendering = figure->rendering_flag.is_set() || figure->is_rendering();
    bool kept;
    {
        // Only the kept image's existence is read under this lock, and it is released before the
        // rendered image's lock is taken, so the two are never held together.
        lock_guard hold(&figure->kept_image_lock, "imagewindow", __LINE__);
        kept = figure->kept_image != nullptr;
    }
    // Without a kept image the view shows a document's picture, if any (as shown_picture_hold finds it).
    bool shown = kept;
    // While rendering, the rendered image is not consulted, so Save and Copy depend on the kept
    // image alone.
    if (!shown && !rendering) {
        lock_guard hold(&figure->image_lock, "imagewindow", __LINE__);
        shown = figure->rendered_image != nullptr;
    }
    switch (action) {
    case image_action_render: return !rendering;
    case image_action_stop: return rendering;
    // Resume also needs a kept image and a nonzero tile count on the figure.
    case image_action_resume: return !rendering && kept && figure->tiles.count > 0;
    case image_action_save:
    case image_action_copy: return shown;
    // Merge needs something shown and no rendering in progress.
    case image_action_merge: return !rendering && shown;
    // Unknown action codes are always disabled.
    default: return false;
    }
}

image_toolbar_static_text_class::image_toolbar_static_text_class(window_class* window, int32_t id, int32_t x,
                                                                 int32_t y, int32_t width, int32_t height)
    : static_text_class(window, id, x, y, width, height, blanks)
{}

bool image_toolbar_static_text_class::refresh()
{
    const figure_class* figure = static_cast<image_toolbar_window_class*>(window)->image_window->figure;
    const rendering_settings_record& setting = figure->current_rendering_settings();
    char text[96];
    // Any text beyond 96 bytes is cut off by snprintf.
    std::snprintf(text, sizeof text, resource_text(391), setting.width, setting.height);
    return set_text_if_changed(this, text);
}

elapsed_time_static_text_class::elapsed_time_static_text_class(window_class* window, int32_t id, int32_t x,
                                                               int32_t y, int32_t width, int32_t height)
    : static_text_class(window, id, x, y, width, height, blanks)
{}

bool elapsed_time_static_text_class::refresh()
{
    figure_class* figure = static_cast<image_toolbar_window_class*>(window)->image_window->figure;
    char text[96];
    // The renderer thread keeps counting it.
    const int32_t elapsed = std::atomic_ref<int32_t>(figure->settings.elapsed_time).load(std::memory_order_relaxed);
    // elapsed_time_text formats the value into the 96-byte buffer.
    elapsed_time_text(elapsed, text, sizeof text);
    return set_text_if_changed(this, text);
}

void elapsed_time_text(int32_t milliseconds, char* text, int32_t size)
{
    // Whole seconds, truncated: 1999 ms gives 1 and the first text, and 2000 gives 2 and the
    // second; zero seconds also takes the first text.
    const int32_t seconds = milliseconds / 1000;
    std::snprintf(text, size_t(size), resource_text(seconds <= 1 ? 392 : 393), seconds);
}
