/*
 * Draws a cutting line over the window from the press pixel to the latest pointer pixel and, at
 * the release, offers that segment to the selected shapes in turn until one cuts. invert draws the
 * segment in inverted pixels, so drawing it twice erases it. begin draws it once, each update
 * erases it before moving end_pixel and drawing it again, and end erases it before cutting. The
 * cut itself uses the tracked 3D points, which are re-derived from the two pixels in pane 3.
 */
#include "tools/scissors_dragging_class.h"

#include "platform/keys.h"
#include "platform/window_class.h"
#include "scene/figure_class.h"
#include "scene/interface_layer_hooks.h"
#include "scene/pane_transforms.h"
#include "scene/scissors.h"
#include "scene/shape_class.h"
#include "views/figure_window_class.h"

// tracker_sticky_after_move goes to the base tracker; end_pixel starts at the press pixel, and
// begin sets it there again.
scissors_dragging_class::scissors_dragging_class(figure_window_class* window, point press, uint32_t press_time,
                                                 int32_t press_pane, const vec3& start, const vec3* origin)
    : dragging_tracker_class(window, press, press_time, press_pane, start, origin, tracker_sticky_after_move),
      end_pixel{press.x, press.y}
{
}

void scissors_dragging_class::invert()
{
    // With no platform window nothing is drawn, so every invert call becomes a no-op together with
    // its pairing call.
    if (window_class* w = figure_window ? figure_window->platform_window() : nullptr)
        w->invert_line(press_point, point{end_pixel[0], end_pixel[1]});
}

bool scissors_dragging_class::begin()
{
    end_pixel[0] = press_point.x;
    end_pixel[1] = press_point.y;
    invert();
    return true;
}

void scissors_dragging_class::update(const vec3&, int32_t x, int32_t y)
{
    // Erase the line at the old end before moving it: inverting the same segment twice restores
    // the pixels, so this order keeps exactly one line on screen.
    invert();
    end_pixel[0] = x;
    end_pixel[1] = y;
    invert();
}

void scissors_dragging_class::constrain_press_pixel(point press, point& pixel)
{
    const int32_t reference[2] = {press.x, press.y};
    int32_t p[2] = {pixel.x, pixel.y};
    // constrain_pixel_45 works on plain int arrays and reads the held modifier keys, so both
    // points are unpacked and the result is written back into pixel.
    constrain_pixel_45(reference, p, modifier_bits());
    pixel = point{p[0], p[1]};
}

void scissors_dragging_class::end()
{
    // The erase happens on every release, even when the drag never moved or there is no figure, so
    // the overlay is always cleared.
    invert();
    if (!moved_flag || figure == nullptr)
        return;
    vec3 start = start_point, finish = current_point;
    // In pane 3 both endpoints are recomputed from the press pixel and end_pixel through
    // perspective_pane_to_world; other panes keep start_point and current_point.
    if (pane == 3) {
        perspective_pane_to_world(static_cast<float>(press_point.x), static_cast<float>(press_point.y), start,
                                  *figure, false);
        perspective_pane_to_world(static_cast<float>(end_pixel[0]), static_cast<float>(end_pixel[1]), finish,
                                  *figure, false);
    }
    // The loop runs over its own shape_list, so its count stays fixed even if a cut changes
    // figure->selection.
    const shape_list selected = figure->selection;
    for (int32_t i = 0; i < selected.count; ++i)
        if (cut_at_selection(selected[i], pane, start, finish))
            break;
    if (figure_window)
        figure_window->redraw();
    // Sent whether or not any shape cut.
    skin_window_selection_changed(figure);
}
