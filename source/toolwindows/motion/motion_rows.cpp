// The time ruler, the key-point rows and the value curves of the motion window.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "compat/input_focus.h"
#include "foundation/preference_values.h"
#include "foundation/undefined_value.h"
#include "platform/control_drawing.h"
#include "platform/keys.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/system_colors.h"
#include "scene/figure_class.h"
#include "scene/keyframe_class.h"
#include "scene/keyframe_list_class.h"
#include "scene/motion_evaluation.h"
#include "scene/part_class.h"
#include "scene/shape_walk.h"
#include "scene/undo/undo_manager_class.h"
#include "toolwindows/motion/frame_numbers.h"
#include "toolwindows/motion/motion_operations.h"
#include "toolwindows/motion/motion_script_reports.h"
#include "toolwindows/motion/motion_window.h"

namespace {

// Looks up the preference colour for a tag. A tag with no colour gets a static black, so every
// caller receives a reference that stays valid after the call.
const rgb& colour(int32_t n)
{
    static const rgb black{0, 0, 0};
    const rgb* c = preference_color_of_tag(preference_values, n);
    return c ? *c : black;
}

// NaN stands for "no time" here, as in time_marker_of and show_pointer_time. NaN compares unequal
// even to itself, so callers test for it with this helper rather than with ==.
bool no_time(float t)
{
    return std::isnan(t);
}

// Answers the current frame only while the figure marks it good. A null figure or a frame that is
// not good gives NaN, and rows and curves then draw no time marker.
float time_marker_of(const figure_class* figure)
{
    return figure && figure->settings.current_frame_is_good ? figure->settings.current_frame
                                                           : std::numeric_limits<float>::quiet_NaN();
}

// Press-and-hold delay given to the move and drag trackers: half the system double-click time, so
// 500 ms becomes 250.
int32_t hold_delay()
{
    return static_cast<int32_t>(GetDoubleClickTime() / 2);
}

// Shows the pointer time in the toolbar, or hides it (NaN).
void show_pointer_time(double t)
{
    // Without a toolbar or a pointer-time number there is nothing to show or hide.
    if (!motion_toolbar || !motion_toolbar->pointer_time)
        return;
    number_class* n = motion_toolbar->pointer_time;
    if (std::isnan(t)) {
        n->set_visible(0, true);
        return;
    }
    n->set_visible(1, false);
    n->set_value(t);
}

void repaint_time_number()
{
    // Both steps are guarded, because either the toolbar or its current-time number may be absent.
    if (motion_toolbar && motion_toolbar->current_time) {
        motion_toolbar->current_time->refresh();
        motion_toolbar->current_time->invalidate(false);
    }
}

void repaint_ruler()
{
    if (motion_current_view && motion_current_view->ruler)
        motion_current_view->ruler->invalidate(false);
}

// Invalidates both time panes so they repaint. flag_time_panes below only sets refresh_pending,
// which makes each pane recompute at its next refresh. The trackers call flag first and then
// redraw, so the contents are rebuilt before the repaint.
void redraw_time_panes()
{
    if (motion_current_view)
        motion_current_view->invalidate_all();
    if (motion_graph_view)
        motion_graph_view->invalidate_all();
}

void flag_time_panes()
{
    if (motion_current_view)
        motion_current_view->refresh_pending = 1;
    if (motion_graph_view)
        motion_graph_view->refresh_pending = 1;
}

// The selected key points' times, as the trackers snapshot them.
std::vector<double> selected_times(const keyframe_list_class& keys)
{
    // Times are gathered in list order. restore_selected_times and shift_selected walk the same
    // list in the same order, so each selected key is paired with its own saved time, provided the
    // selection and the order have not changed in between.
    std::vector<double> times;
    for (keyframe_class* k : keys.keyframes)
        if (k->selected)
            times.push_back(k->time);
    return times;
}

void restore_selected_times(keyframe_list_class& keys, const std::vector<double>& times)
{
    // Stops when either the list or the saved times run out. A selected key beyond the saved count
    // keeps its current time.
    size_t j = 0;
    for (int32_t i = 0; i < keys.count() && j < times.size(); ++i)
        if (keys.keyframes[i]->selected)
            keys.set_keyframe_time(i, times[j++]);
}

void shift_selected(keyframe_list_class& keys, const std::vector<double>& times, double delta)
{
    // Each selected key moves to its saved time plus delta, not to its current time plus delta, so
    // repeated pointer moves do not add up. For example, saved times 10 and 20 with delta 5 give
    // 15 and 25 on every call.
    size_t j = 0;
    for (int32_t i = 0; i < keys.count() && j < times.size(); ++i)
        if (keys.keyframes[i]->selected)
            keys.set_keyframe_time(i, times[j++] + delta);
}

// Indices of the selected key points in list order; the shift is recorded for undo against these
// indices.
list_template<int32_t> selected_indices(const keyframe_list_class& keys)
{
    list_template<int32_t> out;
    for (int32_t i = 0; i < keys.count(); ++i)
        if (keys.keyframes[i]->selected)
            out.append(i);
    return out;
}

// The move limits: the earliest selected time stays at or after -L, the
// latest before N + T.
double limit_delta(const motion_time_axis& axis, double delta, double earliest, double latest)
{
    // Example: with leading 10, earliest 3 and delta -20, 3 - 20 = -17 is below -10, so delta
    // becomes -13 and the earliest key lands on -10.
    if (earliest + delta < -axis.leading)
        delta = -axis.leading - earliest;
    // Example: with total 100, trailing 10, latest 95 and delta 20, 115 >= 110, so delta becomes
    // 110 - 1 - 95 = 14 and the latest key lands on frame 109. This check runs after the first
    // one, so when a selection is wider than the whole span, the upper limit wins.
    if (latest + delta >= axis.total + axis.trailing)
        delta = axis.total + axis.trailing - 1 - latest;
    return delta;
}

}  // namespace

motion_time_axis active_motion_axis()
{
    return motion_time_axis::of(active_figure());
}

// The ruler.

currentsequence_control_class::currentsequence_control_class(window_class* window, int32_t id, int32_t x,
                                                             int32_t y, int32_t width, int32_t height)
    : control_class(window, id, x, y, width, height)
{
    tracks_hovering = 1;
}

bool currentsequence_control_class::refresh()
{
    // width follows the axis and is 0 without a figure, and origin is refreshed on every call.
    // set_enabled comes first in the ||, so it always runs. The answer tells whether the enabled
    // state or the width changed; the old width is compared before it is overwritten.
    figure_class* figure = active_figure();
    const motion_time_axis axis = motion_time_axis::of(figure);
    const int32_t new_width = figure ? axis.width() : 0;
    origin = axis.origin();
    const bool changed = set_enabled(figure ? 1 : 0) || new_width != width;
    width = new_width;
    return changed;
}

void currentsequence_control_class::bounds(rectangle& out) const
{
    // The painted area reaches beyond the control's rectangle, 4 pixels to either side and 1 above
    // and below, to cover the frame drawn around it.
    out = own_rect().inset_by(-4, -1);
}

void currentsequence_control_class::hit_bounds(rectangle& out) const
{
    // The hit area runs from 4 pixels left of the ruler out to x 0x3fff. A press past the end of
    // the time span still reaches the ruler, and the tracker then clamps it to the last position.
    out = {left - 4, top - 1, 0x3fff, top + height + 1};
}

void currentsequence_control_class::draw(ktgraphic_context_class* context)
{
    if (!paints())
        return;
    refresh_if_flagged();
    draw_3d_frame(context, left - 1, top - 1, left + width + 1, top + height + 1, true);
    fill_rect_in(context, own_rect(), colour(2));
    figure_class* figure = active_figure();
    if (!figure)
        return;
    const motion_time_axis axis = motion_time_axis::of(figure);
    // Ticks and the marker use the second colour of each pair when the ruler is disabled or the
    // current time is not good.
    const bool live = enabled && figure->settings.current_frame_is_good;
    const rgb& tick = live ? colour(3) : colour(4);
    const int32_t z = axis.zoom;
    const int32_t bottom = top + height - 1;
    font_scope_class font(*context, 0);
    color_scope_class pen(*context, tick);
    // Maps a frame to a window x through the control's left edge, the axis origin and the axis
    // position.
    auto x_of = [&](int32_t f) { return left + origin + axis.pos(f); };
    auto draw_tick = [&](int32_t f, int32_t length) {
        const int32_t x = x_of(f);
        context->move_to(x, bottom - length + 1);
        context->line_to(x, bottom);
    };
    auto label = [&](int32_t f, int32_t value) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", value);
        context->move_to(x_of(f) + 3, top + height);
        context->draw_text(text);
    };
    const int32_t first = -axis.leading;
    const int32_t last = axis.total + axis.trailing - 1;
    const animation_settings_record& settings = figure->animation_settings;
    if (settings.sequence == 1) {
        // A frame rate outside 1..99 falls back to 30 frames per tick interval.
        const int32_t rate = settings.frame_rate >= 1 && settings.frame_rate <= 99 ? settings.frame_rate : 30;
        // Pixels per frame: a positive zoom is pixels per frame, and a negative zoom is -zoom
        // frames per pixel, so zoom -4 gives 0.25.
        const double per_frame = z > 0 ? z : 1.0 / -z;
        // Seconds get labels only when one frame is wider than 15/rate pixels. At rate 30 and zoom
        // 1, 0.5 < 1, so labels show. At zoom -4, 0.5 is not below 0.25, so they don't.
        const bool labels = 15.0 / rate < per_frame;
        // Integer division truncates toward zero, so the loop starts at a multiple of rate at or
        // toward zero from first. For a positive first that start can lie before first, hence the
        // skip.
        for (int32_t f = (first / rate) * rate; f <= last; f += rate) {
            if (f < first)
                continue;
            const int32_t x = x_of(f);
            context->move_to(x, top + height / 2);
            context->line_to(x, bottom);
            if (labels)
                label(f, ((f / rate) % 10 + 10) % 10);
        }
    } else {
        // Frame mode picks the tick length by divisibility, and the zoom thresholds drop the finer
        // ticks as the view zooms out. At zoom -5 only multiples of 100 (length 5) and 50 (length
        // 4) show, and the hundreds get no label, since labels need zoom -2 or more.
        for (int32_t f = first; f <= last; ++f) {
            if (f % 100 == 0 && z >= -20) {
                draw_tick(f, 5);
                if (z >= -2)
                    label(f, f);
            } else if (f % 50 == 0 && z >= -10) {
                draw_tick(f, 4);
            } else if (f % 10 == 0 && z >= -2) {
                draw_tick(f, 3);
            } else if (f % 5 == 0 && z > 0) {
                draw_tick(f, 2);
            }
        }
    }
    // Above 4 pixels per frame, each frame also gets a dot on the bottom line.
    if (z > 4)
        for (int32_t f = first; f <= last; ++f)
            context->set_pixel(x_of(f), bottom, tick);
    // The current-time marker: filled when a selected key point lies at the time.
    const float now = figure->settings.current_frame;
    // The match is exact: a selected key whose time differs from the current frame by any fraction
    // does not fill the marker.
    bool keyed = false;
    for (keyframe_class* k : figure->keyframes.keyframes)
        keyed = keyed || (k->selected && k->time == now);
    const rgb& mark = live ? colour(11) : colour(12);
    color_scope_class marker(*context, mark);
    const int32_t x = left + origin + axis.pos(now);
    const int32_t tip = top + height - 3;
    // The filled marker is six horizontal lines, each 2 pixels wider than the one below it, ending
    // at the tip. The unfilled one is the outline of the same triangle.
    if (keyed) {
        for (int32_t i = 0; i <= 5; ++i) {
            context->move_to(x - i, tip - i);
            context->line_to(x + i, tip - i);
        }
    } else {
        context->move_to(x - 5, tip - 5);
        context->line_to(x + 5, tip - 5);
        context->line_to(x, tip);
        context->line_to(x - 5, tip - 5);
    }
    // Painting covers the inverted guide line, so it is inverted again here to show it while
    // guide_shown is still set.
    if (guide_shown)
        draw_guide();
}

void currentsequence_control_class::draw_guide()
{
    if (!window || !window->is_visible())
        return;
    // The line is XOR-inverted, so the same call both draws and erases it. guide_shown must stay
    // in step, and each mover erases the old line before drawing the new one.
    window->invert_line({left + guide_x, top}, {left + guide_x, top + height});
}

void currentsequence_control_class::pointer_moved(int32_t x, int32_t)
{
    figure_class* figure = active_figure();
    if (!figure)
        return;
    const motion_time_axis axis = motion_time_axis::of(figure);
    if (guide_shown)
        draw_guide();
    // The pointer x is turned into a time and back into a position, so the guide sits where that
    // time is drawn rather than at the raw pointer x.
    const double t = axis.time_at(x - left - origin);
    guide_x = origin + axis.pos(t);
    guide_shown = 1;
    draw_guide();
    show_pointer_time(t);
}

void currentsequence_control_class::pointer_left()
{
    if (guide_shown)
        draw_guide();
    guide_shown = 0;
    show_pointer_time(std::numeric_limits<double>::quiet_NaN());
}

// Scrubs the current time while the button is held on the ruler: started runs once, moved runs for
// each pointer move, and finished runs on release.
class currentsequence_control_class::currentsequence_tracker_class : public mouse_tracker_class {
public:
    currentsequence_tracker_class(currentsequence_control_class* ruler, int32_t x, int32_t y, uint32_t modifiers,
                                  uint32_t tick)
        : mouse_tracker_class(ruler->window, {x, y}, tick, tracker_plain), ruler_(ruler), modifiers_(modifiers),
          start_x_(x)
    {
    }

    bool started() override
    {
        figure_class* figure = active_figure();
        if (!figure)
            return false;
        // The hover guide is erased for the drag and is restored in finished only if it was up at
        // the press.
        guide_was_shown_ = ruler_->guide_shown;
        if (ruler_->guide_shown)
            ruler_->draw_guide();
        ruler_->guide_shown = 0;
        figure->undo_manager.start_new_step(true);
        const motion_time_axis axis = motion_time_axis::of(figure);
        // Z or Ctrl at the press first keys every changed joint at the clicked time.
        // mark_changed_joints must run before key_changed_joints.
        if (modifiers_ & (modifier_z | modifier_ctrl)) {
            const double t = axis.time_at(start_x_ - ruler_->left - ruler_->origin);
            mark_changed_joints(figure->root_part.get(), t);
            key_changed_joints(figure->root_part.get(), t);
        }
        // When the current time is not good, the joints' present states are stored and the time is
        // marked good. The toolbar's sequence control is then refreshed to match.
        if (!figure->settings.current_frame_is_good) {
            figure->root_part->store_joint_states();
            figure->settings.current_frame_is_good = 1;
            if (motion_toolbar && motion_toolbar->sequence) {
                motion_toolbar->sequence->refresh();
                motion_toolbar->sequence->invalidate(false);
            }
        }
        // The minimum can never equal a clamped x, so the first moved call always applies the
        // press position.
        last_x_ = std::numeric_limits<int32_t>::min();
        moved(start_x_, 0);
        return true;
    }

    void moved(int32_t x, int32_t) override
    {
        figure_class* figure = active_figure();
        if (!figure)
            return;
        // Clamps x to the ruler's span. max(width - 1, 0) keeps the upper bound no lower than the
        // lower one when the ruler has no width, as std::clamp requires.
        x = std::clamp(x, ruler_->left, ruler_->left + std::max(ruler_->width - 1, 0));
        if (x == last_x_)
            return;
        const motion_time_axis axis = motion_time_axis::of(figure);
        const double t = axis.time_at(x - ruler_->left - ruler_->origin);
        if (t == figure->settings.current_frame)
            return;
        // The time is set first, then the number and ruler repaint, then apply_sequence_time makes
        // the joints follow. last_x_ is updated only after a real change of time.
        figure->settings.current_frame = static_cast<float>(t);
        repaint_time_number();
        ruler_->invalidate(false);
        apply_sequence_time(figure);
        last_x_ = x;
        update_time_markers();
    }

    void finished() override
    {
        if (guide_was_shown_) {
            ruler_->guide_shown = 1;
            ruler_->draw_guide();
        }
        if (figure_class* figure = active_figure()) {
            figure->set_modified(false);
            const float time = figure->settings.current_frame;
            // Only the time at release is reported to the script interface, not every step of the
            // drag.
            report_motion_edit([&](script_interface& script) { script.set_sequence_time(time); });
        }
    }

private:
    currentsequence_control_class* ruler_;
    uint32_t modifiers_;
    int32_t start_x_;
    int32_t last_x_ = 0;
    // Whether the hover guide was up at the press, so finished can put it back.
    uint8_t guide_was_shown_ = 0;
};

void currentsequence_control_class::mouse_down(int32_t, int32_t x, int32_t y, uint32_t modifiers, uint32_t time)
{
    if (!active_figure())
        return;
    // Nothing is tracked without an active figure.
    active_tracker_holder::set(new currentsequence_tracker_class(this, x, y, modifiers, time));
}

// Key-point rows.

keyframe_control_class::keyframe_control_class(window_class* window, int32_t x, int32_t y, part_class* part)
    : control_class(window, 0, x, y, 200, 1), part(part), time_marker(std::numeric_limits<float>::quiet_NaN())
{
    tracks_hovering = 1;
}

bool keyframe_control_class::shows_key(const figure_class* figure, const keyframe_class* key) const
{
    // A row bound to a part shows only that part's keys. The shared row shows the figure's own,
    // unowned keys plus the keys of the first selected shape, and none of the latter when the
    // selection is empty.
    if (part)
        return key->owner == part;
    if (!key->owner)
        return true;
    return figure->selection.count > 0 && key->owner == figure->selection.unchecked(0);
}

bool keyframe_control_class::refresh()
{
    figure_class* figure = active_figure();
    const motion_time_axis axis = motion_time_axis::of(figure);
    const int32_t new_width = figure ? axis.width() : 0;
    origin = axis.origin();
    // A part-bound row is always enabled with a figure. The shared row needs the first selected
    // shape to be a part.
    const bool on = figure && (part || (figure->selection.count > 0 && as_part(figure->selection.unchecked(0))));
    const float marker = time_marker_of(figure);
    // Two NaN markers count as unchanged, which a plain != cannot express. NaN to 12 counts as a
    // change, and 12 to 12 does not.
    const bool marker_changed =
        !(no_time(marker) && no_time(time_marker)) && !(marker == time_marker);
    time_marker = marker;
    // set_enabled is called first, so it always runs. The marker is stored before the answer is
    // returned.
    const bool changed = set_enabled(on ? 1 : 0) || new_width != width || marker_changed;
    width = new_width;
    return changed;
}

void keyframe_control_class::bounds(rectangle& out) const
{
    out = own_rect().inset_by(-4, -4);
}

void keyframe_control_class::hit_bounds(rectangle& out) const
{
    out = {left - 4, top - 4, 0x3fff, top + height + 4};
}

void keyframe_control_class::draw(ktgraphic_context_class* context)
{
    if (!paints())
        return;
    refresh_if_flagged();
    // The frame lies 4 pixels outside the row on every side. A disabled row draws only this frame.
    const rectangle frame{left - 4, top - 4, left + width + 4, top + height + 4};
    if (!enabled) {
        draw_3d_frame(context, frame.left, frame.top, frame.right, frame.bottom, true);
        return;
    }
    if (framed)
        draw_3d_frame(context, frame.left, frame.top, frame.right, frame.bottom, true);
    fill_rect_in(context, frame.inset_by(1, 1), colour(2));
    figure_class* figure = active_figure();
    if (!figure)
        return;
    const motion_time_axis axis = motion_time_axis::of(figure);
    if (!no_time(time_marker)) {
        const int32_t x = left + origin + axis.pos(time_marker);
        line_in(context, x, frame.top + 2, x, frame.bottom - 3, colour(4));
    }
    const int32_t y = top + height / 2;
    // Unselected keys are drawn in the first pass and selected keys in the second, so selected
    // diamonds paint over unselected ones at the same spot.
    for (int pass = 0; pass < 2; ++pass) {
        color_scope_class pen(*context, pass == 0 ? colour(12) : colour(11));
        for (keyframe_class* k : figure->keyframes.keyframes) {
            if ((k->selected != 0) != (pass == 1) || !shows_key(figure, k))
                continue;
            const point c{left + origin + axis.pos(k->time), y};
            // Keys owned by a part are filled; the figure's own keys are outlined.
            if (k->owner)
                fill_diamond(context, c, 3);
            else
                draw_diamond_outline(context, c, 3);
        }
    }
}

void keyframe_control_class::pointer_moved(int32_t x, int32_t)
{
    if (active_figure())
        show_pointer_time(active_motion_axis().time_at(x - left - origin));
}

void keyframe_control_class::pointer_left()
{
    show_pointer_time(std::numeric_limits<double>::quiet_NaN());
}

// Answers the index into figure->keyframes of the key under the pointer, or -1, after growing the
// row by 3 pixels on each side. The tolerance widens 0, 1, 2 pixels, so a key exactly under the
// pointer beats one a pixel away even when that one comes first in the list.
int32_t hit_key_point(keyframe_control_class* row, int32_t x, int32_t y, bool selected_first)
{
    figure_class* figure = active_figure();
    if (!row || !figure || !row->visible)
        return -1;
    const rectangle grown = row->own_rect().inset_by(-3, -3);
    if (x < grown.left || x >= grown.right || y < grown.top || y >= grown.bottom)
        return -1;
    const motion_time_axis axis = motion_time_axis::of(figure);
    const int32_t d = x - row->left - row->origin;
    const keyframe_list_class& keys = figure->keyframes;
    for (int32_t tolerance = 0; tolerance <= 2; ++tolerance) {
        // With selected_first, selected keys are checked before unselected ones at each tolerance.
        // Without it, only the second pass runs, and it accepts every shown key.
        for (int pass = selected_first ? 0 : 1; pass < 2; ++pass) {
            for (int32_t i = 0; i < keys.count(); ++i) {
                const keyframe_class* k = keys.keyframes[i];
                if (pass == 0 && !k->selected)
                    continue;
                if (pass == 1 && selected_first && k->selected)
                    continue;
                if (!row->shows_key(figure, k))
                    continue;
                if (std::abs(axis.pos(k->time) - d) <= tolerance)
                    return i;
            }
        }
    }
    return -1;
}

class keyframe_control_class::keyframe_tracker_class : public mouse_tracker_class {
public:
    // move shifts the selected keys and the current time, within limits. duplicate copies the
    // selected keys first and then shifts them without limits or a time change. band selects with
    // a rubber band, replacing, adding to or toggling the selection.
    enum kind_type { move, duplicate, band };
    enum band_mode { replace, add, toggle };

    keyframe_tracker_class(keyframe_control_class* row, int32_t x, int32_t y, uint32_t tick, kind_type kind,
                           band_mode mode = replace)
        : mouse_tracker_class(row->window, {x, y}, tick, tracker_plain), row_(row), kind_(kind), mode_(mode),
          start_x_(x), last_band_x_(x)
    {
        // Only dragging kinds wait for the hold delay.
        if (kind != band)
            hold_ms = hold_delay();
    }

    bool started() override
    {
        figure_class* figure = active_figure();
        if (!figure)
            return false;
        keyframe_list_class& keys = figure->keyframes;
        if (kind_ == duplicate) {
            // The count is read once, so only the keys present before duplication are visited.
            // Each duplicate is recorded for undo by the index it came from.
            const int32_t count = keys.count();
            for (int32_t i = 0; i < count; ++i) {
                if (!keys.keyframes[i]->selected)
                    continue;
                keys.duplicate_keyframe_at(i);
                figure->undo_manager.record_duplicate_keyframe(i);
            }
            flag_time_panes();
        }
        if (kind_ == band) {
            // The band keeps the flags from the press to restart from on each move.
            // previous_flags_ is the last shown state, so rows redraw only on a real change.
            keys.get_selection_flags(snapshot_flags_);
            previous_flags_ = snapshot_flags_;
            return true;
        }
        // The start time, the selected keys' times and their range are kept for restoring and for
        // limit_delta.
        start_time_ = figure->settings.current_frame;
        times_ = selected_times(keys);
        keys.selected_time_range(earliest_, latest_);
        return true;
    }

    void moved(int32_t x, int32_t) override
    {
        figure_class* figure = active_figure();
        if (!figure)
            return;
        keyframe_list_class& keys = figure->keyframes;
        const motion_time_axis axis = motion_time_axis::of(figure);
        if (kind_ == band) {
            // Erases the old band and draws the new one. On the first move the erase draws
            // nothing, since band_drawn_ is still false.
            draw_band();
            last_band_x_ = x;
            band_drawn_ = true;
            draw_band();
            // The band's extents are kept in axis positions, matching pos below, and the shift of
            // left plus origin is removed.
            row_->band_start = std::min(start_x_, x) - row_->left - row_->origin;
            row_->band_end = std::max(start_x_, x) - row_->left - row_->origin;
            // The anchor is cleared and then set to the earliest shown key inside the band, if
            // there is one.
            keys.anchor = nullptr;
            double earliest = std::numeric_limits<double>::infinity();
            for (int32_t i = 0; i < keys.count(); ++i) {
                keyframe_class* k = keys.keyframes[i];
                if (!row_->shows_key(figure, k))
                    continue;
                // Each shown key first returns to its flag from the press, so keys that leave the
                // band revert. In replace mode mouse_down cleared the selection before the press
                // snapshot, so only keys inside end up selected.
                k->selected = snapshot_flags_[static_cast<size_t>(i)];
                const int32_t p = axis.pos(k->time);
                if (p < row_->band_start || p > row_->band_end)
                    continue;
                k->selected = mode_ == toggle ? !snapshot_flags_[static_cast<size_t>(i)] : 1;
                if (k->time < earliest) {
                    earliest = k->time;
                    keys.anchor = k;
                }
            }
            if (keys.selection_differs(previous_flags_)) {
                keys.get_selection_flags(previous_flags_);
                redraw_key_rows();
            }
            return;
        }
        // The delta is the time of the pixel distance from the press. Only move is held to the
        // span's limits.
        double delta = axis.time_at(x - start_x_);
        if (kind_ == move)
            delta = limit_delta(axis, delta, earliest_, latest_);
        restore_selected_times(keys, times_);
        shift_selected(keys, times_, delta);
        delta_ = delta;
        if (kind_ == move) {
            // During a move the current time follows the drag by the same delta.
            figure->settings.current_frame = static_cast<float>(start_time_ + delta);
            repaint_time_number();
            repaint_ruler();
        }
        flag_time_panes();
        redraw_time_panes();
    }

    void finished() override
    {
        figure_class* figure = active_figure();
        if (kind_ == band) {
            if (band_drawn_)
                draw_band();
            // The band is cleared and the panes repaint only when it had any width.
            if (row_->band_start != row_->band_end) {
                row_->band_start = row_->band_end = 0;
                redraw_time_panes();
            }
            return;
        }
        // With no net shift nothing is recorded. Duplicates were already recorded in started.
        if (!figure || delta_ == 0)
            return;
        if (kind_ == move) {
            // A move ends by setting the final time properly and making the joints take it.
            set_current_sequence_time(figure, start_time_ + delta_);
            flag_time_panes();
            apply_sequence_time(figure);
        }
        // A single undo record shifts every selected key by delta.
        figure->undo_manager.record_shift_keyframes(selected_indices(figure->keyframes), static_cast<float>(delta_));
    }

    double delta() const { return delta_; }

private:
    void draw_band()
    {
        // The band is XOR-inverted 3 pixels above and below the row. The sides skip the corner
        // pixels so they are not inverted twice, and a zero-width band draws one side only.
        if (!band_drawn_ || !row_->window->is_visible())
            return;
        const int32_t a = std::min(start_x_, last_band_x_);
        const int32_t b = std::max(start_x_, last_band_x_);
        window_class* w = row_->window;
        const int32_t t = row_->top - 3;
        const int32_t bottom = row_->top + row_->height + 3;
        w->invert_line({a, t}, {b, t});
        w->invert_line({a, bottom}, {b, bottom});
        w->invert_line({a, t + 1}, {a, bottom - 1});
        if (b != a)
            w->invert_line({b, t + 1}, {b, bottom - 1});
    }

    keyframe_control_class* row_;
    kind_type kind_;
    band_mode mode_;
    int32_t start_x_;
    int32_t last_band_x_;
    bool band_drawn_ = false;
    double start_time_ = 0;
    double earliest_ = 0;
    double latest_ = 0;
    double delta_ = 0;
    std::vector<double> times_;
    std::vector<uint8_t> snapshot_flags_;
    std::vector<uint8_t> previous_flags_;
};

// Gives each joint in the part's subtree a new motion point built from its present value and tied
// to the last key in the figure's list, which the caller has just appended. The X modifier is
// passed on to init_from_joint_value.
void add_motion_points_at_key(part_class* part, uint32_t modifiers)
{
    if (!part || !part->figure || part->figure->keyframes.count() == 0)
        return;
    figure_class* figure = part->figure;
    keyframe_class* newest = figure->keyframes.keyframes[figure->keyframes.count() - 1];
    const int32_t key_index = figure->keyframes.count() - 1;
    walk_subtree(part, [&](shape_class* shape) {
        part_class* p = as_part(shape);
        if (!p || !p->has_joint())
            return;
        motion_point_class point;
        point.init_from_joint_value(p->joint.value, newest, (modifiers & modifier_x) != 0);
        const int32_t at = p->joint.motion.insert_sorted(point);
        p->joint.motion.dirty = 1;
        // Undo gets the point's sorted position, where insert_sorted put it, and the key's index.
        figure->undo_manager.record_create_motion_point(p, p->joint.motion.points[static_cast<size_t>(at)], at,
                                                        key_index);
    });
}

void keyframe_control_class::mouse_down(int32_t, int32_t x, int32_t y, uint32_t modifiers, uint32_t time)
{
    figure_class* figure = active_figure();
    if (!figure)
        return;
    // One undo step covers everything this press and its drag do.
    figure->undo_manager.start_new_step(true);
    keyframe_list_class& keys = figure->keyframes;
    const int32_t hit = hit_key_point(this, x, y, true);
    keyframe_class* k = hit >= 0 ? keys.keyframes[hit] : nullptr;
    // Only Z, X, Ctrl and Shift take part in the choice below; any other modifier bits are
    // ignored.
    const uint32_t m = modifiers & (modifier_z | modifier_x | modifier_ctrl | modifier_shift);
    using tracker = keyframe_tracker_class;
    auto start = [&](tracker::kind_type kind, tracker::band_mode mode = tracker::replace) {
        active_tracker_holder::set(new tracker(this, x, y, time, kind, mode));
    };
    // Plain press on a key: it becomes the anchor and sets the time, replaces the selection if it
    // was unselected, and is dragged. On empty space the selection is cleared and a replace band
    // starts.
    if (m == 0) {
        if (k) {
            keys.set_anchor(hit);
            set_current_sequence_time(figure, k->time);
            if (!k->selected) {
                keys.select_all(false);
                k->selected = 1;
                redraw_key_rows();
            }
            start(tracker::move);
        } else {
            keys.select_all(false);
            redraw_key_rows();
            start(tracker::band);
        }
    } else if (m == modifier_ctrl) {
        if (k) {
            keys.set_anchor(hit);
            if (k->selected) {
                k->selected = 0;
            } else {
                set_current_sequence_time(figure, k->time);
                k->selected = 1;
            }
            redraw_key_rows();
            if (k->selected)
                start(tracker::move);
        } else {
            start(tracker::band, tracker::toggle);
        }
    } else if (m == modifier_shift) {
        if (k) {
            set_current_sequence_time(figure, k->time);
            keys.extend_selection(k);
            redraw_key_rows();
            start(tracker::move);
        } else {
            start(tracker::band, tracker::add);
        }
    } else if (m == (modifier_x | modifier_shift)) {
        if (!k)
            start(tracker::move);
    } else if (m == (modifier_z | modifier_shift) || m == (modifier_ctrl | modifier_shift)) {
        if (!k || k->selected)
            start(tracker::duplicate);
    } else if (m & (modifier_z | modifier_ctrl)) {
        if (k) {
            if (k->selected)
                start(tracker::duplicate);
        } else {
            part_class* owner = part ? part : active_joint_part(figure);
            if (!owner || !owner->has_joint())
                return;
            keys.select_all(false);
            const double t = motion_time_axis::of(figure).time_at(x - left - origin);
            keys.append(new keyframe_class(t, owner, true));
            figure->undo_manager.record_create_keyframe(owner, static_cast<float>(t));
            // Motion points are added unless both X and Shift are held. add_motion_points_at_key
            // ties them to the list's last key, the one just appended.
            if ((m & (modifier_x | modifier_shift)) != (modifier_x | modifier_shift))
                add_motion_points_at_key(owner, m);
            set_current_sequence_time(figure, t);
            flag_motion_window(figure);
            apply_sequence_time(figure);
            figure->redraw();
            start(tracker::move);
        }
    }
}

// Value curves.

motion_graph_class::motion_graph_class(part_class* part, window_class* window, int32_t id, int32_t x, int32_t y,
                                       int32_t width, int32_t height)
    : graph_class(window, id, x, y, width, height), part(part)
{
    tracks_hovering = 1;
}

part_class* motion_graph_class::joint_part() const
{
    // A bound part counts only if it has a joint. Otherwise the active figure's first selected
    // joint part is used.
    if (part)
        return part->has_joint() ? part : nullptr;
    return active_joint_part(active_figure());
}

// Value as a rounded percentage of the joint's default range: low 0, high 200 and value 101 give
// 50.5 + 0.5, truncated to 51. Values outside the range give heights outside 0..100.
int32_t motion_graph_class::height_of(const part_class* p, float value)
{
    const float low = p->joint.default_min_value;
    const float range = p->joint.default_max_value - low;
    // An empty range has no heights: the curve lies flat at 0.
    if (range == 0.0f)
        return 0;
    return static_cast<int32_t>(std::trunc((value - low) / range * 100.0f + 0.5f));
}

// Inverse of height_of, clamped between min_value and max_value in either order: low 0, high 200
// and 51 give 102.
float motion_graph_class::value_at_height(const part_class* p, float percentage)
{
    const float low = p->joint.default_min_value;
    const float v = low + (p->joint.default_max_value - low) * percentage * 0.01f;
    return std::clamp(v, std::min(p->joint.min_value, p->joint.max_value),
                      std::max(p->joint.min_value, p->joint.max_value));
}

bool motion_graph_class::refresh()
{
    figure_class* figure = active_figure();
    part_class* p = joint_part();
    const int32_t old_width = width;
    const uint8_t old_data = has_data;
    // Without a joint part, without a figure, or with a part from another figure, the curve
    // empties. The shared curve becomes 3 high when the header's disclosure value is 0 and 101
    // otherwise. The answer tells whether width or has_data changed.
    if (!p || !figure || (part && part->figure != figure)) {
        if (!part)
            height = motion_header && motion_header->disclosure && !motion_header->disclosure->value ? 3 : 101;
        width = 0;
        columns.clear();
        keys.clear();
        has_data = 0;
        enabled = 0;
        return old_width != width || old_data != has_data;
    }
    const motion_time_axis axis = motion_time_axis::of(figure);
    enabled = 1;
    scale = axis.zoom;
    x_offset = axis.origin();
    width = axis.width();
    current_time = time_marker_of(figure);
    has_data = 1;
    columns.clear();
    // Taller than 3, each pixel column gets a height from the motion evaluated at that column's
    // time. A collapsed curve gets flat zeros.
    if (height > 3) {
        const bool valued = p->joint.has_value();
        for (int32_t i = 0; i < width; ++i) {
            int32_t h = 0;
            if (valued) {
                // Column time: zoom 4, x_offset 20 and column 28 give 8 / 4 = 2. Zoom -3 gives 8 *
                // 3 = 24.
                const float t = static_cast<float>(axis.zoom > 0 ? static_cast<double>(i - x_offset) / axis.zoom
                                                                 : static_cast<double>(i - x_offset) * -axis.zoom);
                h = height_of(p, evaluate_part_motion(t, p, true, false).value.values[0]);
            }
            columns.append(h);
        }
    } else {
        for (int32_t i = 0; i < width; ++i)
            columns.append(0);
    }
    keys.clear();
    const motion_class& motion = p->joint.motion;
    // One graph key per motion point. A collapsed curve centres them: height 3 puts them at 1.
    for (int32_t i = 0; i < motion.count(); ++i) {
        graph_key key{};
        key.time = static_cast<float>(motion.point_time(i));
        if (height > 3)
            key.value = p->joint.has_value()
                            ? static_cast<float>(height_of(p, motion.points[static_cast<size_t>(i)].value.value.values[0]))
                            : 0.0f;
        else
            key.value = static_cast<float>(height / 2);
        keys.append(key);
    }
    // With data the curve always reports a change.
    return true;
}

void motion_graph_class::draw(ktgraphic_context_class* context)
{
    // With nothing to draw and no data, a 200-wide strip with 2-pixel margins is cleared to the
    // face colour.
    if (!paints() || width == 0 || height == 0) {
        if (paints() && !has_data) {
            const rectangle back{left - 2, top - 2, left + 200 + 2, top + height + 2};
            fill_rect_in(context, back, face_color);
        }
        return;
    }
    graph_colors& colours = graph_color_preferences;
    // The graph colours are a shared preference record. This curve's colours are swapped in only
    // for the base draw and then restored.
    const graph_colors saved = colours;
    colours.background = colour(2);
    colours.curve = colour(4);
    colours.keyed_range = colour(13);
    colours.selected_key = colour(11);
    colours.key = colour(12);
    graph_class::draw(context);
    colours = saved;
}

void motion_graph_class::bounds(rectangle& out) const
{
    graph_class::bounds(out);
    // The painted area reaches at least to x 0x3fff.
    out.right = std::max(out.right, 0x3fff);
}

void motion_graph_class::hit_bounds(rectangle& out) const
{
    out = own_rect().inset_by(-3, -3);
}

void motion_graph_class::pointer_moved(int32_t x, int32_t)
{
    if (active_figure())
        show_pointer_time(active_motion_axis().time_at(x - left - x_offset));
}

void motion_graph_class::pointer_left()
{
    show_pointer_time(std::numeric_limits<double>::quiet_NaN());
}

uint8_t motion_graph_class::is_key_selected(int32_t index)
{
    // index is a motion point index; the point counts as selected when its key is selected.
    part_class* p = joint_part();
    if (!p || index < 0 || index >= p->joint.motion.count())
        return 0;
    const keyframe_class* k = p->joint.motion.points[static_cast<size_t>(index)].keyframe;
    return k && k->selected ? 1 : 0;
}

void motion_graph_class::key_in_rect(int32_t index)
{
    part_class* p = joint_part();
    if (!p || index < 0 || index >= p->joint.motion.count())
        return;
    keyframe_class* k = p->joint.motion.points[static_cast<size_t>(index)].keyframe;
    if (!k)
        return;
    // Called for each key inside the band; it selects or toggles the key's keyframe. The earliest
    // key met becomes the figure's anchor, so earliest_band_time must be reset before each visit.
    k->selected = band_toggle ? !k->selected : 1;
    if (k->time < earliest_band_time) {
        earliest_band_time = k->time;
        if (figure_class* figure = active_figure())
            figure->keyframes.anchor = k;
    }
}

// Moves the points of the selected key points in time and value.
class motion_graph_class::motion_graph_tracker : public mouse_tracker_class {
public:
    // relative moves values by 0.02 per pixel of vertical drag; otherwise a value takes the height
    // under the pointer. The press modifiers decide when Shift pins the times.
    motion_graph_tracker(motion_graph_class* curve, int32_t x, int32_t y, uint32_t tick, bool relative,
                         uint32_t modifiers)
        : mouse_tracker_class(curve->window, {x, y}, tick, tracker_plain), curve_(curve), relative_(relative),
          start_x_(x), start_y_(y), press_modifiers_(modifiers)
    {
        hold_ms = hold_delay();
    }

    bool started() override
    {
        figure_class* figure = active_figure();
        part_class* p = curve_->joint_part();
        if (!figure || !p)
            return false;
        // Times, their range and the whole point list are snapshot. Every move restores both
        // before applying, so moves never add up.
        times_ = selected_times(figure->keyframes);
        figure->keyframes.selected_time_range(earliest_, latest_);
        points_ = p->joint.motion.points;
        return true;
    }

    void moved(int32_t x, int32_t y) override
    {
        figure_class* figure = active_figure();
        part_class* p = curve_->joint_part();
        if (!figure || !p)
            return;
        keyframe_list_class& keys = figure->keyframes;
        restore_selected_times(keys, times_);
        motion_class& motion = p->joint.motion;
        motion.points = points_;
        bool changed = false;
        if (p->joint.has_value() && curve_->height > 3) {
            for (motion_point_class& point : motion.points) {
                if (!point.keyframe || !point.keyframe->selected)
                    continue;
                float& v = point.value.value.values[0];
                if (relative_) {
                    // Upward drags increase the value: 10 pixels up, y - start_y_ = -10, adds 0.2.
                    v -= static_cast<float>(y - start_y_) * 0.02f;
                    v = std::clamp(v, std::min(p->joint.min_value, p->joint.max_value),
                                   std::max(p->joint.min_value, p->joint.max_value));
                } else {
                    // The top row is 100 % and the row 100 pixels lower is 0 %: y - top = 25 gives
                    // 75 %.
                    v = value_at_height(p, static_cast<float>(100 - (y - curve_->top)));
                }
                changed = true;
            }
        }
        if (changed)
            motion.dirty = 1;
        const uint32_t now_modifiers = current_modifiers();
        const bool shift_only = (now_modifiers & ~modifier_shift) == 0;
        // constraint_ stays on once set. It turns on when Shift is up, or when Shift alone is held
        // after a press that lacked Shift or had only Shift. From then on, holding Shift pins the
        // keys' times, so only values change. X with Shift held from the press leaves times free.
        if (!(now_modifiers & modifier_shift) || shift_only)
            constraint_ = constraint_ || !(press_modifiers_ & modifier_shift) || !(now_modifiers & modifier_shift) ||
                          (press_modifiers_ & ~modifier_shift) == 0;
        const motion_time_axis axis = motion_time_axis::of(figure);
        double delta = axis.time_at(x - start_x_);
        if (constraint_ && (now_modifiers & modifier_shift))
            delta = 0;
        delta = limit_delta(axis, delta, earliest_, latest_);
        shift_selected(keys, times_, delta);
        // Interpolation is rebuilt only when values changed in this move.
        if (motion.dirty)
            motion.update_interpolation();
        apply_sequence_time(figure);
        flag_time_panes();
        redraw_time_panes();
    }

    // Release records nothing for this drag.
    void finished() override {}

private:
    static uint32_t current_modifiers() { return modifier_bits(); }

    motion_graph_class* curve_;
    bool relative_;
    int32_t start_x_;
    int32_t start_y_;
    uint32_t press_modifiers_;
    bool constraint_ = false;
    double earliest_ = 0;
    double latest_ = 0;
    std::vector<double> times_;
    std::vector<motion_point_class> points_;
};

// Adds a point where the pointer is, or selects with a band.
class motion_graph_class::motion_graph_tracker_class : public mouse_tracker_class {
public:
    motion_graph_tracker_class(motion_graph_class* curve, int32_t x, int32_t y, uint32_t tick, bool band,
                               uint32_t modifiers)
        : mouse_tracker_class(curve->window, {x, y}, tick, tracker_plain), curve_(curve), band_(band),
          start_x_(x), start_y_(y), modifiers_(modifiers), last_x_(x), last_y_(y)
    {
    }

    bool started() override
    {
        figure_class* figure = active_figure();
        part_class* p = curve_->joint_part();
        if (!figure || !p)
            return false;
        keyframe_list_class& keys = figure->keyframes;
        if (band_) {
            keys.get_selection_flags(snapshot_);
            previous_ = snapshot_;
            // Ctrl at the press makes this band toggle keys instead of selecting them.
            curve_->band_toggle = (modifiers_ & modifier_ctrl) ? 1 : 0;
            return true;
        }
        // Creating: the selection clears, and a new key at time 0 is appended and recorded. The
        // first move then places it and its point.
        keys.select_all(false);
        key_ = new keyframe_class(0, p, true);
        keys.append(key_);
        figure->undo_manager.record_create_keyframe(p, 0);
        flag_time_panes();
        first_ = true;
        // first_ forces this first call to act even though the pointer has not moved.
        moved(start_x_, start_y_);
        return true;
    }

    void moved(int32_t x, int32_t y) override
    {
        figure_class* figure = active_figure();
        part_class* p = curve_->joint_part();
        if (!figure || !p)
            return;
        if (band_) {
            draw_band();
            last_x_ = x;
            last_y_ = y;
            drawn_ = true;
            draw_band();
            // Resetting the earliest time lets key_in_rect anchor the earliest key inside the
            // band.
            curve_->earliest_band_time = std::numeric_limits<double>::max();
            keyframe_list_class& keys = figure->keyframes;
            for (int32_t i = 0; i < keys.count(); ++i)
                keys.keyframes[i]->selected = snapshot_[static_cast<size_t>(i)];
            const int32_t ox = curve_->left + curve_->x_offset;
            // Band coordinates relative to the curve: x from left plus x_offset, y from top.
            curve_->selection = {std::min(start_x_, x) - ox, std::min(start_y_, y) - curve_->top,
                                 std::max(start_x_, x) - ox, std::max(start_y_, y) - curve_->top};
            curve_->band = curve_->selection;
            curve_->visit_keys_in_rect();
            if (keys.selection_differs(previous_)) {
                keys.get_selection_flags(previous_);
                redraw_key_rows();
            }
            return;
        }
        x = std::clamp(x, curve_->left, curve_->left + std::max(curve_->width - 1, 0));
        y = std::clamp(y, curve_->top, curve_->top + curve_->height - 1);
        if (!first_ && x == last_x_ && y == last_y_)
            return;
        first_ = false;
        last_x_ = x;
        last_y_ = y;
        const motion_time_axis axis = motion_time_axis::of(figure);
        const double t = axis.time_at(x - curve_->left - curve_->x_offset);
        keyframe_list_class& keys = figure->keyframes;
        key_->time = t;
        motion_class& motion = p->joint.motion;
        // The point from the previous placement is removed before the new one is inserted, so the
        // new key never has more than one point.
        if (inserted_ >= 0 && inserted_ < motion.count())
            motion.remove_at(inserted_);
        joint_value value;
        // With a good current time, rotation or offset joints and collapsed curves start from the
        // evaluated motion, and others from the rest value. Without a good time the joint's
        // present value is used. The scalar then comes from the pointer height, or from the curve
        // when collapsed.
        if (figure->settings.current_frame_is_good) {
            if (p->joint.has_rotation() || p->joint.has_offset() || curve_->height <= 3)
                value = evaluate_part_motion(static_cast<float>(t), p, true, false);
            else
                value = p->joint.rest_value;
        } else {
            value = p->joint.value;
        }
        if (p->joint.has_value())
            value.value.values[0] = curve_->height > 3
                                        ? value_at_height(p, static_cast<float>(100 - (y - curve_->top)))
                                        : evaluate_part_motion(static_cast<float>(t), p, true, false).value.values[0];
        motion_point_class point;
        // Shift at the press is passed on to init_from_joint_value.
        point.init_from_joint_value(value, key_, (modifiers_ & modifier_shift) != 0);
        inserted_ = motion.insert_sorted(point);
        motion.update_interpolation();
        (void)keys;
        set_current_sequence_time(figure, t);
        flag_time_panes();
        if (figure->settings.current_frame_is_good)
            apply_sequence_time(figure);
        redraw_time_panes();
    }

    void finished() override
    {
        if (band_) {
            if (drawn_)
                draw_band();
            // The band is cleared, with a repaint, only when it was set.
            if (!(curve_->band == rectangle{0, 0, 0, 0})) {
                curve_->band = {0, 0, 0, 0};
                curve_->invalidate(false);
            }
            return;
        }
        figure_class* figure = active_figure();
        part_class* p = curve_->joint_part();
        // One undo record for the point as last placed, together with its key's current index.
        if (figure && p && inserted_ >= 0 && inserted_ < p->joint.motion.count())
            figure->undo_manager.record_create_motion_point(p, p->joint.motion.points[static_cast<size_t>(inserted_)],
                                                            inserted_, figure->keyframes.index_of(key_));
    }

private:
    void draw_band()
    {
        if (!drawn_ || !curve_->window->is_visible())
            return;
        window_class* w = curve_->window;
        // Inverts the band's rectangle, skipping the edges that would invert the same pixels twice
        // when it is one pixel tall or wide.
        const int32_t l = std::min(start_x_, last_x_), r = std::max(start_x_, last_x_);
        const int32_t t = std::min(start_y_, last_y_), b = std::max(start_y_, last_y_);
        w->invert_line({l, t}, {r, t});
        if (b != t)
            w->invert_line({l, b}, {r, b});
        if (b - t > 1) {
            w->invert_line({l, t + 1}, {l, b - 1});
            if (r != l)
                w->invert_line({r, t + 1}, {r, b - 1});
        }
    }

    motion_graph_class* curve_;
    bool band_;
    int32_t start_x_, start_y_;
    uint32_t modifiers_;
    int32_t last_x_, last_y_;
    bool drawn_ = false;
    bool first_ = true;
    keyframe_class* key_ = nullptr;
    int32_t inserted_ = -1;
    std::vector<uint8_t> snapshot_;
    std::vector<uint8_t> previous_;
};

void motion_graph_class::mouse_down(int32_t, int32_t x, int32_t y, uint32_t modifiers, uint32_t time)
{
    figure_class* figure = active_figure();
    part_class* p = joint_part();
    if (!figure || !p || !has_data)
        return;
    const rectangle grown = own_rect().inset_by(-2, -2);
    // Presses more than 2 pixels outside the curve are ignored.
    if (x < grown.left || x >= grown.right || y < grown.top || y >= grown.bottom)
        return;
    figure->undo_manager.start_new_step(true);
    keyframe_list_class& keys = figure->keyframes;
    // hit is an index into the joint's motion points, and the key is that point's keyframe.
    const int32_t hit = hit_key({x, y}, true);
    keyframe_class* k = hit >= 0 ? p->joint.motion.points[static_cast<size_t>(hit)].keyframe : nullptr;
    const uint32_t m = modifiers & (modifier_z | modifier_x | modifier_ctrl | modifier_shift);
    auto point_tracker = [&](bool relative) {
        active_tracker_holder::set(new motion_graph_tracker(this, x, y, time, relative, m));
    };
    auto other_tracker = [&](bool band) {
        active_tracker_holder::set(new motion_graph_tracker_class(this, x, y, time, band, m));
    };
    // Plain press on a point anchors its key, selects only that key if it was unselected, and
    // drags values absolutely. Empty space clears the selection and starts a replace band.
    if (m == 0) {
        if (k) {
            keys.anchor = k;
            if (!k->selected) {
                keys.select_all(false);
                k->selected = 1;
                redraw_key_rows();
            }
            point_tracker(false);
        } else {
            keys.select_all(false);
            redraw_key_rows();
            other_tracker(true);
        }
    } else if (m == modifier_ctrl) {
        if (k) {
            keys.anchor = k;
            k->selected = !k->selected;
            redraw_key_rows();
            if (k->selected)
                point_tracker(false);
        } else {
            other_tracker(true);
        }
    } else if (m == modifier_shift) {
        if (k) {
            keys.extend_selection(k);
            redraw_key_rows();
            point_tracker(false);
        } else {
            other_tracker(true);
        }
    } else if (m == (modifier_x | modifier_shift)) {
        if (!k)
            point_tracker(true);
    } else if (m == (modifier_z | modifier_shift) || m == (modifier_ctrl | modifier_shift)) {
        if (k) {
            other_tracker(false);
        } else {
            keys.copy_selected();
            point_tracker(true);
        }
    } else if (m & (modifier_z | modifier_ctrl)) {
        other_tracker(false);
    }
    // The figure is redrawn only when a point was hit. The motion window is flagged after every
    // press that passed the checks above.
    if (k)
        figure->redraw();
    flag_motion_window(figure);
}
