/*
 * Drives the pen's drag on the point it just placed. begin deselects the earlier points and draws
 * the line in the overlay; each update erases that picture, reshapes the dragged point's handles
 * and draws it again; end erases it, repaints the window, sets the edit state and records the
 * point as one undo step. Each step looks the line up again through line(), so once the line or
 * the point index is gone the drag does nothing. drawn_ tracks whether a picture is on screen,
 * because drawing the unchanged picture a second time is how it is removed.
 */
#include "tools/line_dragging_class.h"

#include "foundation/mat4.h"
#include "scene/cursor_moves.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/wireframe_drawing.h"
#include "tools/line_object_maker_class.h"
#include "tools/xor_overlay_scope.h"
#include "views/figure_window_class.h"

namespace {

// The last segment with every handle, as selected.
constexpr int32_t last_segment_flags =
    wireframe_last_segment | wireframe_inactive_handles | wireframe_active_handles | wireframe_selected;

// A null owner gives a null window, and then begin, update and end skip all overlay drawing.
figure_window_class* window_of(line_object_maker_class* maker)
{
    return maker ? figure_window_of(maker->figure) : nullptr;
}

}  // namespace

line_dragging_class::line_dragging_class(line_object_maker_class* owner, line_class*, int32_t point_index,
                                         point press, uint32_t press_time, int32_t pane, const vec3& start,
                                         const vec3* origin)
    : dragging_tracker_class(window_of(owner), press, press_time, pane, start, origin), maker(owner),
      index(point_index)
{
}

line_class* line_dragging_class::line() const
{
    // The figure's line being drawn: an undo in between may have changed it.
    line_class* drawn = as_line(figure ? figure->line_being_made.get() : nullptr);
    // Null when no line is being made or index is outside 0 to count-1, for example index 3 on a
    // line that an undo has cut to 3 points.
    return drawn != nullptr && index >= 0 && index < drawn->control_points.count() ? drawn : nullptr;
}

void line_dragging_class::draw(const xor_overlay_scope& scope)
{
    // The flags add the last segment and every handle, shown as selected, to the scope's own
    // flags.
    if (line_class* drawn = line())
        drawn->draw_wireframe(figure->view_matrix().inverse(), scope.draw_flags | last_segment_flags);
}

bool line_dragging_class::begin()
{
    line_class* drawn = line();
    if (!drawn || !figure_window)
        return true;
    control_point_list& points = drawn->control_points;
    // The test i + 1 < count leaves the last point alone; mouse_down appended it already selected.
    for (int32_t i = 0; i + 1 < points.count(); ++i)
        points[i].selected = 0;
    xor_overlay_scope scope(*figure_window);
    draw(scope);
    drawn_ = true;
    return true;
}

void line_dragging_class::update(const vec3& p, int32_t, int32_t)
{
    line_class* drawn = line();
    if (!drawn || !figure_window)
        return;
    xor_overlay_scope scope(*figure_window);
    // Erases the previous picture before the point changes; when nothing has been drawn yet,
    // drawing now would leave a stray copy instead.
    if (drawn_)
        draw(scope);
    control_point_class& shaped = drawn->control_points[index];
    shaped.handle_kind = handle_kind_linked;
    shaped.out_handle_point = p;
    // Mirrors the out handle through the anchor: with the anchor at (1,0,0) and the pointer at
    // (3,0,0), the in handle lands at (-1,0,0).
    shaped.in_handle_point = shaped.anchor_point * 2.0f - p;
    shaped.selected = 1;
    draw(scope);
    drawn_ = true;
}

void line_dragging_class::end()
{
    line_class* drawn = line();
    if (drawn && drawn_ && figure_window) {
        xor_overlay_scope scope(*figure_window);
        draw(scope);
    }
    drawn_ = false;
    if (figure_window)
        figure_window->redraw();
    if (!drawn)
        return;
    control_point_list& points = drawn->control_points;
    // Clears the previous point's selection so that only the dragged point stays selected after
    // the release.
    if (index > 0)
        points[index - 1].selected = 0;
    control_point_class& last = points[points.count() - 1];
    figure->set_edit_state(last);
    // The cursor's preview segment starts at the new point now: the one it
    // showed from the previous point would hide the segment just made.
    if (figure == active_figure())
        set_cursor_position(figure->cursor.position, false);
    auto* tool = dynamic_cast<line_object_maker_class*>(figure->current_click_handler.get());
    // The undo step's earlier position is the tool's click_point only while maker is still the
    // figure's current tool; otherwise the drag's start point is used.
    const vec3 before = tool == maker && tool ? tool->click_point : start_point;
    figure->undo_manager.start_new_step(true).record_continue_line_object(last, before);
    if (tool == maker && tool)
        tool->last_time = static_cast<int32_t>(now);
}
