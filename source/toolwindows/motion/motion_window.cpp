// The motion window's panes, their layout and the toolbar and tool panels.

#include "toolwindows/motion/motion_script_reports.h"
#include "toolwindows/motion/motion_window.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "files/part_records.h"
#include "foundation/errors.h"
#include "interfaces/motion_interface_hooks.h"
#include "foundation/string_table.h"
#include "platform/control_drawing.h"
#include "platform/cursors.h"
#include "platform/keys.h"
#include "platform/program_state.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/tool_window_table.h"
#include "platform/typed_entry.h"
#include "scene/figure_class.h"
#include "scene/joint_slider_class.h"
#include "scene/keyframe_class.h"
#include "scene/keyframe_list_class.h"
#include "scene/motion_window_notice.h"
#include "scene/part_class.h"
#include "scene/sentinel_class.h"
#include "scene/shape_walk.h"
#include "scene/undo/undo_manager_class.h"
#include "script/script_interface.h"
#include "toolwindows/motion/animation_dialog.h"
#include "toolwindows/motion/frame_numbers.h"
#include "toolwindows/motion/motion_operations.h"
#include "toolwindows/tool_window_commands.h"

namespace {

// The row objects of each part that has them.
struct row_objects {
    part_class* part = nullptr;
    toolpanel_class* panel = nullptr;
    motion_graph_class* curve = nullptr;
    keyframe_control_class* keys = nullptr;
};
// Every part that has a row in the graph view, in creation order. `make_keyframe_row` appends to
// it, `remove_keyframe_row_of` erases from it, and the window's destructor empties it.
std::vector<row_objects>& rows_of_parts()
{
    static std::vector<row_objects> rows;
    return rows;
}
// A linear search that returns null for a part without a row. `make_keyframe_row` uses that null
// to refuse a duplicate row, and `rows_changed` uses it to skip tree rows that have no graph
// objects.
row_objects* row_of(const part_class* part)
{
    for (row_objects& r : rows_of_parts())
        if (r.part == part)
            return &r;
    return nullptr;
}

// Parts whose rows were asked for before the list view existed. `create_motion_window` builds
// their rows once the panes exist and then empties the list. `remove_keyframe_row_of` drops a part
// from it when the part goes away first.
list_template<part_class*>& pending_rows()
{
    static list_template<part_class*> pending;
    return pending;
}

// A missing header or disclosure counts as open. Until the header exists, the layout therefore
// uses the tall header height (179) and the current view uses the 113-pixel content height.
bool header_open()
{
    return !motion_header || !motion_header->disclosure || motion_header->disclosure->value;
}

// Null is ignored, so callers can pass a toolbar or view member that may not exist yet.
void repaint(control_class* control)
{
    if (control) {
        control->refresh();
        control->invalidate(false);
    }
}

// Toolbar ids.
enum toolbar_id : int32_t {
    // The push and bool button switches below dispatch on these ids. A push button whose id is
    // missing from those switches raises error 414 when it is refreshed or clicked.
    settings_id = 0,
    auto_key_id = 1,
    sequence_id = 2,
    repeat_id = 11,
    shift_id = 12,
    from_id = 13,
    zoom_text_id = 14,
    zoom_out_id = 15,
    zoom_in_id = 16,
    preview_id = 17,
    copy_id = 18,
    paste_id = 19,
    delete_id = 20,
    current_time_id = 21,
    pointer_time_id = 22,
    snap_id = 23,
    select_id = 25,
    load_id = 26,
    save_id = 27,
};

// Sequence setting 1 shows time code and every other value shows plain numbers. With no figure the
// entry keeps its current format.
void set_frame_display(number_class* number, const figure_class* figure)
{
    if (!figure)
        return;
    const animation_settings_record& s = figure->animation_settings;
    number->set_kind(s.sequence == 1 ? entry_time_code : entry_decimal);
    number->set_frame_rate(s.frame_rate);
    number->set_drop_frame(effective_drop_frame(s) ? 1 : 0);
}

// The current frame is stored as the scroll anchor. `motion_window_class::refresh` centres the
// current joint view on that anchor and then resets it, so a toolbar zoom keeps the current time
// in view.
void zoom_by(bool zoom_in, uint32_t modifiers)
{
    figure_class* figure = active_figure();
    if (!figure)
        return;
    figure->settings.float_after_divider = figure->settings.current_frame;
    figure->settings.frame_scale = motion_zoom_step(figure->settings.frame_scale, zoom_in, modifiers);
    flag_motion_window(figure);
    figure->set_modified(false);
}

// Preview: the time before the press and the frame shown.
struct preview_state {
    // `remembered` is the time before the Preview press and is restored on release; `frame` is the
    // frame being shown, which `held` advances.
    double remembered = 0;
    int32_t frame = 0;
} preview;

}  // namespace

class motion_push_button_class : public push_button_class {
public:
    using push_button_class::push_button_class;
    bool refresh() override;
    void clicked(uint32_t modifiers) override;
    void pressed() override;
    void held() override;
    void released() override;
};

// Menu 286: its own items, then one per motion group of the active figure
// (command 20000 + the group's index), rebuilt before it opens.
class motion_group_menu_class : public ktmenu_class {
public:
    // The item count is taken right after loading so that `add_groups` can cut the menu back to
    // its own items.
    motion_group_menu_class()
    {
        load(286);
        fixed_count_ = item_count();
    }
    void add_groups()
    {
        // The menu is truncated first, so reopening it never stacks a second copy of the group
        // items. With no active figure, only the menu's own items remain.
        truncate(fixed_count_);
        begin_append();
        figure_class* figure = active_figure();
        if (!figure)
            return;
        const std::vector<motion_group>& groups = figure->keyframes.motion_groups;
        // At most 5000 groups are listed, so the commands stay in 20000..24999. With 6000 groups,
        // only the first 5000 appear and the last command is 24999.
        const size_t shown = std::min(groups.size(), static_cast<size_t>(motion_group_commands));
        for (size_t i = 0; i < shown; ++i)
            append_item(first_motion_group_command + static_cast<int32_t>(i), groups[i].name.c_str(), false, 0);
    }

    static constexpr int32_t first_motion_group_command = 20000;
    static constexpr int32_t motion_group_commands = 5000;  // the block ends below 25000

private:
    int32_t fixed_count_ = 0;
};

// "Select": the motion group menu, with the groups of the moment.
class motion_group_button_class : public motion_push_button_class {
public:
    using motion_push_button_class::motion_push_button_class;
    void set_menu(motion_group_menu_class* menu)
    {
        // A typed copy of the pointer is kept so that `menu_opening` can rebuild the group items;
        // the base class receives the same menu.
        group_menu_ = menu;
        push_button_class::set_menu(menu);
    }
    void menu_opening() override
    {
        // The group items are rebuilt every time the menu opens, so groups added or removed since
        // the last opening show up.
        if (group_menu_)
            group_menu_->add_groups();
    }

private:
    motion_group_menu_class* group_menu_ = nullptr;
};

class motion_bool_button_class : public bool_button_class {
public:
    using bool_button_class::bool_button_class;
    bool refresh() override;
    void value_changed(uint32_t modifiers) override;
};

class motion_popup_menu_class : public popup_menu_class {
public:
    using popup_menu_class::popup_menu_class;
    bool refresh() override;
};

class motion_static_text_class : public static_text_class {
public:
    using static_text_class::static_text_class;
    bool refresh() override;
};

class frame_number_class : public number_class {
public:
    // The entries are 14 pixels high and start as decimal. `refresh` may switch them to time code
    // through `set_frame_display`.
    frame_number_class(window_class* window, int32_t id, int32_t x, int32_t y, int32_t width)
        : number_class(window, id, x, y, width, 14, entry_decimal)
    {
    }
    bool refresh() override;
    void value_changed(int32_t value) override;
};

bool motion_push_button_class::refresh()
{
    // Every listed button is enabled whenever there is an active figure, except Copy and Paste,
    // which need more.
    figure_class* figure = active_figure();
    bool on = figure != nullptr;
    switch (id) {
    case copy_id:
        // The first selected shape must be a part. While `current_frame_is_good` is set (the
        // Sequence switch), at least one keyframe must also be selected.
        on = figure && figure->selection.count > 0 && as_part(figure->selection.unchecked(0));
        if (on && figure->settings.current_frame_is_good) {
            bool any = false;
            for (keyframe_class* k : figure->keyframes.keyframes)
                any = any || k->selected;
            on = any;
        }
        break;
    case paste_id:
        // Paste also needs a non-empty motion clipboard.
        on = figure && !motion_clipboard().entries.empty() && figure->selection.count > 0 &&
             as_part(figure->selection.unchecked(0));
        break;
    case settings_id: case zoom_out_id: case zoom_in_id: case preview_id: case delete_id: case select_id:
    case load_id: case save_id:
        break;
    default:
        // An id outside the toolbar's push buttons raises error 414.
        throw zolve_error(414, "motionwindow", 2736);
    }
    return set_enabled(on ? 1 : 0);
}

void motion_push_button_class::clicked(uint32_t modifiers)
{
    script_mode_scope recording(script_mode_record);
    figure_class* figure = active_figure();
    if (!figure)
        return;
    // This is the first selected shape if it is a part, and null otherwise. Copy, paste, load and
    // save receive that null when nothing suitable is selected.
    part_class* active = figure->selection.count > 0 ? as_part(figure->selection.unchecked(0)) : nullptr;
    switch (id) {
    case settings_id: {
        // The old total is kept so that the joints are re-posed at the current time only when the
        // dialog was accepted, the total changed, and `current_frame_is_good` is set.
        const int32_t old_total = figure->animation_settings.total_frames;
        if (run_animation_settings_dialog(figure)) {
            if (figure->animation_settings.total_frames != old_total && figure->settings.current_frame_is_good)
                apply_current_time_to_joints(figure);
            flag_motion_window(figure);
            figure->set_modified(false);
        }
        return;
    }
    case zoom_out_id:
        zoom_by(false, modifiers);
        return;
    case zoom_in_id:
        zoom_by(true, modifiers);
        return;
    case copy_id:
        copy_motion(active);
        report_motion_edit([](script_interface& script) { script.copy_selected_points(); });
        // Paste's enabled state depends on the clipboard the copy just filled, so that button is
        // refreshed at once.
        repaint(motion_toolbar ? motion_toolbar->paste : nullptr);
        return;
    case paste_id:
        paste_motion(active);
        report_motion_edit([](script_interface& script) { script.paste_points(); });
        return;
    case delete_id:
        // One undo step covers either kind of delete.
        figure->undo_manager.start_new_step(true);
        // Only X pressed alone among Z, X, Ctrl and Shift, with an active part, deletes that
        // part's selected motion points and reports the edit. X with Shift, or any other mix,
        // deletes the figure's selected key points instead.
        if ((modifiers & (modifier_z | modifier_x | modifier_ctrl | modifier_shift)) == modifier_x && active) {
            delete_selected_motion_points(active);
            report_motion_edit([](script_interface& script) { script.delete_selected_points(); });
            figure->set_modified(false);
        } else {
            delete_selected_key_points(figure);
        }
        figure->redraw();
        return;
    case load_id:
        load_motion(active);
        figure->set_modified(false);
        return;
    case save_id:
        save_motion(active, 0);
        return;
    // Preview acts through `pressed`, `held` and `released`, and Select through its menu, so their
    // clicks do nothing.
    case preview_id: case select_id:
        return;
    default:
        throw zolve_error(414, "motionwindow", 3193);
    }
}

void motion_push_button_class::pressed()
{
    figure_class* figure = active_figure();
    if (id != preview_id || !figure)
        return;
    // The time before the press is remembered so that `released` can restore it.
    preview.remembered = figure->settings.current_frame;
    // Outside sequence mode the pose is not tied to a time, so the joint states are stored here
    // and `released` restores them.
    if (!figure->settings.current_frame_is_good)
        figure->root_part->store_joint_states();
    // Preview starts on the nearest whole frame: 12.5 becomes 13 and 12.4 becomes 12.
    preview.frame = static_cast<int32_t>(std::trunc(figure->settings.current_frame + 0.5));
    figure->root_part->set_joint_states_at(static_cast<float>(preview.frame));
    figure->update_pane_transforms();
    figure->redraw();
}

void motion_push_button_class::held()
{
    figure_class* figure = active_figure();
    if (id != preview_id || !figure)
        return;
    // Each frame is shown before the next: a slow paint slows the preview
    // instead of skipping frames.
    if (figure->figure_window && figure->figure_window->paint_pending())
        return;
    // Each call to `held` shows one frame more and writes it into `current_frame`, so the ruler
    // and the time field follow the preview.
    ++preview.frame;
    figure->root_part->set_joint_states_at(static_cast<float>(preview.frame));
    figure->update_pane_transforms();
    figure->redraw();
    figure->settings.current_frame = static_cast<float>(preview.frame);
    repaint(motion_current_view ? motion_current_view->ruler : nullptr);
    repaint(motion_toolbar ? motion_toolbar->current_time : nullptr);
}

void motion_push_button_class::released()
{
    figure_class* figure = active_figure();
    if (id != preview_id || !figure)
        return;
    // The time and pose return to what they were before the press. In sequence mode the joints are
    // re-posed at the restored time; otherwise the states stored by `pressed` come back.
    figure->settings.current_frame = static_cast<float>(preview.remembered);
    if (figure->settings.current_frame_is_good)
        figure->root_part->set_joint_states_at(figure->settings.current_frame);
    else
        figure->root_part->restore_joint_states();
    figure->update_pane_transforms();
    figure->redraw();
    repaint(motion_current_view ? motion_current_view->ruler : nullptr);
    repaint(motion_toolbar ? motion_toolbar->current_time : nullptr);
}

bool motion_bool_button_class::refresh()
{
    figure_class* figure = active_figure();
    uint8_t v = 0;
    bool on = figure != nullptr;
    // The active joint part may be null. Only the Shift case reads it, and only after checking it.
    part_class* p = active_joint_part(figure);
    switch (id) {
    case sequence_id:
        v = figure ? figure->settings.current_frame_is_good : 0;
        break;
    case auto_key_id:
        v = figure ? figure->settings.auto_keying : 0;
        break;
    case snap_id:
        v = figure ? figure->settings.byte_after_frame : 0;
        break;
    case shift_id:
        // Shift needs at least two motion points: with one point it is disabled and shows off.
        on = p && p->joint.motion.count() >= 2;
        v = on ? p->joint.motion.shift : 0;
        break;
    default:
        on = false;
    }
    // A change is reported when the shown value differs or when `set_enabled` reports one. An
    // unknown id is disabled.
    const bool changed = v != value;
    value = v;
    return set_enabled(on ? 1 : 0) || changed;
}

void motion_bool_button_class::value_changed(uint32_t)
{
    figure_class* figure = active_figure();
    if (!figure)
        return;
    switch (id) {
    case sequence_id:
        // The Sequence switch enters or leaves sequence mode instead of writing the flag directly.
        if (value)
            enter_sequence_mode(figure);
        else
            leave_sequence_mode(figure);
        break;
    case auto_key_id:
        figure->settings.auto_keying = value;
        break;
    case snap_id:
        figure->settings.byte_after_frame = value;
        break;
    case shift_id:
        set_motion_shift(active_joint_part(figure), value != 0);
        // The lambda reads `value` by reference when it runs, which is after the shift was
        // applied.
        report_motion_edit([&](script_interface& script) { script.motion_set_shift(value != 0); });
        break;
    default:
        // Any other id returns before the window is flagged and the figure is marked.
        return;
    }
    flag_motion_window(figure);
    figure->set_modified(false);
}

bool motion_popup_menu_class::refresh()
{
    part_class* p = active_joint_part(active_figure());
    // Both popups need a joint part with more than one motion point.
    bool on = p && p->joint.motion.count() > 1;
    int32_t v = 0;
    if (id == repeat_id) {
        // The menu item is the repeat count less one, clamped to 0..9: a count of 1 selects item 0
        // and a count of 15 selects item 9.
        v = on ? std::clamp(p->joint.motion.repeat_count - 1, 0, 9) : 0;
    } else if (id == from_id) {
        // "From" is only enabled while the motion repeats (a count above 1) or is shifted.
        on = on && (p->joint.motion.repeat_count > 1 || p->joint.motion.shift);
        v = on ? p->joint.motion.from_first_key : 0;
    }
    const bool changed = v != value;
    set_value(v);
    return set_enabled(on ? 1 : 0) || changed;
}

bool motion_static_text_class::refresh()
{
    figure_class* figure = active_figure();
    // With no figure the label is empty and disabled. Otherwise it is "X z" or "1/m" for the
    // normalised zoom, so zoom 0 or -1 reads "X 1".
    char text[16] = "";
    if (figure)
        format_motion_zoom(text, sizeof text, motion_time_axis::of(figure).zoom);
    const bool changed = !(this->text() && std::string(this->text()) == text);
    set_text(text);
    return set_enabled(figure ? 1 : 0) || changed;
}

bool frame_number_class::refresh()
{
    figure_class* figure = active_figure();
    set_frame_display(this, figure);
    if (id == current_time_id) {
        // The current time field is enabled only while `current_frame_is_good` is set. It gives up
        // focus when disabled, so typing cannot continue in a dead field.
        const bool on = figure && figure->settings.current_frame_is_good;
        if (!on && has_focus())
            drop_focus();
        const bool changed = set_enabled(on ? 1 : 0);
        if (figure)
            entry.value = figure->settings.current_frame;
        // The current time field always asks to be redrawn. The pointer time field only gets its
        // format set and reports no change.
        return changed || true;
    }
    return false;
}

void frame_number_class::value_changed(int32_t)
{
    // Only the current time field acts on typing; its value becomes the sequence time.
    if (id == current_time_id)
        set_current_sequence_time(active_figure(), value());
}

toolbar_class::toolbar_class(ktwindow_class* parent) : window_class(0, parent)
{
    // The global lets the buttons, panes and layout reach the toolbar's members, such as `paste`,
    // `current_time` and `repeat`.
    motion_toolbar = this;
}

// Texts take the width they need: the program's font is wider than the
// one the original widths were measured in.
void toolbar_class::build_controls()
{
    new motion_push_button_class(this, settings_id, 1, 1, 0, 0, resource_text(442));
    sequence = new motion_bool_button_class(this, sequence_id, place_after + 1, place_same, 0, 0, resource_text(444));
    new motion_bool_button_class(this, auto_key_id, place_after + 1, place_same, 0, 0, resource_text(448));
    // Menus 10001 and 10002 give the repeat and "From" popups their items.
    auto* repeat_menu = new ktmenu_class;
    repeat_menu->load(10001);
    auto* repeat_popup = new motion_popup_menu_class(this, repeat_id, place_after + 37, place_same,
                                                     resource_text(445), 30, 0, repeat_menu, nullptr);
    // Its title is drawn to the left of it and must clear the previous control.
    repeat_popup->left += std::max(0, repeat_popup->title_width() - 36);
    repeat = repeat_popup;
    shift = new motion_bool_button_class(this, shift_id, place_after + 1, place_same, 0, 0, resource_text(446));
    auto* from_menu = new ktmenu_class;
    from_menu->load(10002);
    auto* from_popup = new motion_popup_menu_class(this, from_id, place_after + 45, place_same, resource_text(447),
                                                   80, 0, from_menu, nullptr);
    // Just as for the repeat popup, a title wider than 44 pixels pushes the popup right: a
    // 60-pixel title moves it 16 pixels.
    from_popup->left += std::max(0, from_popup->title_width() - 44);
    from = from_popup;
    new motion_push_button_class(this, zoom_out_id, 1, place_after, 16, 0, "-");
    // The starting text is as long as the longest label the clamped zoom can produce; `refresh`
    // replaces it.
    zoom_text = new motion_static_text_class(this, zoom_text_id, place_after + 2, place_same, 24, 14, "X 100");
    new motion_push_button_class(this, zoom_in_id, place_after + 1, place_same, 16, 0, "+");
    current_time = new frame_number_class(this, current_time_id, place_after + 1, place_same, 73);
    pointer_time = new frame_number_class(this, pointer_time_id, place_after + 1, place_same, 73);
    // The pointer time is shown only: it is hidden at the start, takes no typing and never takes
    // focus.
    pointer_time->set_visible(0, false);
    pointer_time->accepts_typing = 0;
    pointer_time->focusable = 0;
    new motion_bool_button_class(this, snap_id, place_after + 2, place_same, 0, 0, resource_text(449));
    preview = new motion_push_button_class(this, preview_id, place_after + 1, place_same, 0, 0, resource_text(204));
    new motion_push_button_class(this, copy_id, place_after + 1, place_same, 0, 0, resource_text(380));
    paste = new motion_push_button_class(this, paste_id, place_after + 1, place_same, 0, 0, resource_text(381));
    new motion_push_button_class(this, delete_id, place_after + 1, place_same, 0, 0, resource_text(300));
    auto* select = new motion_group_button_class(this, select_id, place_after + 1, place_same, 0, 0, resource_text(382));
    // The group menu is handed over through `set_menu` so that its group items are rebuilt
    // whenever it opens.
    select->set_menu(new motion_group_menu_class);
    new motion_push_button_class(this, load_id, place_after + 1, place_same, 0, 0, resource_text(205));
    new motion_push_button_class(this, save_id, place_after + 1, place_same, 0, 0, resource_text(206));
}

// The tool panel.

class toolpanel_class::popup_menu_class : public ::popup_menu_class {
public:
    using ::popup_menu_class::popup_menu_class;
    bool refresh() override
    {
        auto* panel = static_cast<toolpanel_class*>(window);
        part_class* p = panel->joint_part();
        const int32_t type = p ? p->joint.type : 0;
        // Joint type 13 gets the view anchor popup (id 4). The interpolation popup (id 3) is
        // hidden for types 12 and 13. Both popups sit at (26, 1), so at most one is shown.
        const bool camera = type == 13;
        const bool ball_or_camera = type == 12 || camera;
        bool show, on;
        int32_t v = 0;
        if (id == 4) {
            // Without a part the type is 0. The anchor popup is then hidden, and the interpolation
            // popup is shown but disabled.
            show = on = camera;
            v = camera ? p->camera.anchor_mode : 0;
        } else {
            show = !ball_or_camera;
            on = p && !ball_or_camera;
            v = p ? p->joint.motion.interpolation_type : 0;
        }
        const bool changed = v != value || visible != (show ? 1 : 0);
        set_visible(show ? 1 : 0, false);
        set_value(v);
        return set_enabled(on ? 1 : 0) || changed;
    }
    // The panel whose menu opened is remembered, so that `menu_part` applies the chosen
    // interpolation or anchor to that panel's part.
    void menu_opening() override { last_opened_tool_panel = static_cast<toolpanel_class*>(window); }
};

class toolpanel_class::bool_button_class : public ::bool_button_class {
public:
    using ::bool_button_class::bool_button_class;
    bool refresh() override
    {
        auto* panel = static_cast<toolpanel_class*>(window);
        part_class* p = panel->joint_part();
        const int32_t first = panel->first_selected_point();
        uint8_t v = 0, m = 0;
        if (first >= 0) {
            // The first selected point gives the value. `first` is non-negative only when
            // `joint_part` returned a part, so `p` is valid here.
            v = p->joint.motion.points[static_cast<size_t>(first)].corner;
            // If any selected point's corner differs from the first one's, the button shows as
            // mixed: corners 1 and 0 give value 1 with mixed 1.
            for (const motion_point_class& point : p->joint.motion.points)
                if (point.keyframe && point.keyframe->selected && point.corner != v)
                    m = 1;
        }
        const bool changed = v != value || m != mixed;
        value = v;
        mixed = m;
        return set_enabled(first >= 0 ? 1 : 0) || changed;
    }
    void value_changed(uint32_t modifiers) override
    {
        auto* panel = static_cast<toolpanel_class*>(window);
        part_class* p = panel->joint_part();
        if (!p)
            return;
        // Every selected point now gets the same corner, so the button is no longer mixed.
        mixed = 0;
        for (int32_t i = 0; i < p->joint.motion.count(); ++i) {
            const keyframe_class* k = p->joint.motion.points[static_cast<size_t>(i)].keyframe;
            if (!k || !k->selected)
                continue;
            set_point_corner(p, i, value != 0);
            // With Z or Ctrl, every other part in the figure also takes the new corner on its
            // points that share this keyframe. Their motions are marked dirty because they bypass
            // `set_point_corner`.
            if (modifiers & (modifier_z | modifier_ctrl))
                walk_subtree(p->figure->root_part.get(), [&](shape_class* s) {
                    part_class* other = as_part(s);
                    if (!other || other == p)
                        return;
                    for (motion_point_class& point : other->joint.motion.points)
                        if (point.keyframe == k) {
                            point.corner = value;
                            other->joint.motion.dirty = 1;
                        }
                });
            p->figure->set_modified(false);
        }
        // The edit is reported once, after the loop, not once per point.
        report_motion_edit([&](script_interface& script) { script.set_point_corner(value != 0); });
        flag_motion_window(p->figure);
    }
};

class toolpanel_class::static_text_class : public ::static_text_class {
public:
    using ::static_text_class::static_text_class;
    bool refresh() override
    {
        // Only the two labels, ids 6 and 8, are expected; any other id raises error 414. They are
        // enabled only while a point is selected.
        if (id != 6 && id != 8)
            throw zolve_error(414, "motionwindow", 3461);
        return set_enabled(static_cast<toolpanel_class*>(window)->first_selected_point() >= 0 ? 1 : 0);
    }
};

class toolpanel_class::slider_class : public ::slider_class {
public:
    slider_class(window_class* window, int32_t id, int32_t x, int32_t y, const char* label)
        : ::slider_class(window, id, x, y, 50, false, label, false)
    {
    }
    bool refresh() override
    {
        auto* panel = static_cast<toolpanel_class*>(window);
        part_class* p = panel->joint_part();
        const int32_t first = panel->first_selected_point();
        if (first >= 0) {
            const motion_point_class& point = p->joint.motion.points[static_cast<size_t>(first)];
            // Slider 7 shows the first selected point's slow in, and every other id shows its slow
            // out.
            set_value(id == 7 ? point.slow_in : point.slow_out);
        }
        return set_enabled(first >= 0 ? 1 : 0) || true;
    }
    // Each drag step is applied to the points at once but not reported.
    void value_changing(float v) override { store(v); }
    void value_changed(float v, bool) override
    {
        store(v);
        // The committed value is reported; the drag's steps are not.
        report_motion_edit([&](script_interface& script) {
            if (id == 7)
                script.set_point_slow_in(v);
            else
                script.set_point_slow_out(v);
        });
        if (part_class* p = static_cast<toolpanel_class*>(window)->joint_part())
            flag_motion_window(p->figure);
    }

private:
    // Through the point setters, so the motion is marked changed and the
    // curves and pose follow the new easing.
    void store(float v)
    {
        auto* panel = static_cast<toolpanel_class*>(window);
        part_class* p = panel->joint_part();
        if (!p)
            return;
        for (int32_t i = 0; i < p->joint.motion.count(); ++i) {
            const keyframe_class* k = p->joint.motion.points[static_cast<size_t>(i)].keyframe;
            if (!k || !k->selected)
                continue;
            if (id == 7)
                set_point_slow_in(p, i, v);
            else
                set_point_slow_out(p, i, v);
        }
        // The pose is re-applied once, after every selected point has its new easing.
        apply_sequence_time(p->figure);
    }
};

class toolpanel_class::number_class : public ::number_class {
public:
    number_class(window_class* window, int32_t id, int32_t x, int32_t y)
        : ::number_class(window, id, x, y, 73, 14, entry_decimal)
    {
    }
    bool refresh() override
    {
        auto* panel = static_cast<toolpanel_class*>(window);
        part_class* p = panel->joint_part();
        const int32_t first = panel->first_selected_point();
        set_frame_display(this, active_figure());
        // The field shows the first selected point's time, in the active figure's number format.
        if (first >= 0)
            entry.value = p->joint.motion.point_time(first);
        return set_enabled(first >= 0 ? 1 : 0) || true;
    }
    void value_changed(int32_t) override
    {
        auto* panel = static_cast<toolpanel_class*>(window);
        part_class* p = panel->joint_part();
        const int32_t first = panel->first_selected_point();
        if (first < 0)
            return;
        figure_class* figure = p->figure;
        // The typed time sets how far to move: if the first selected point is at 10 and 14 is
        // typed, the delta is 4.
        const double delta = value() - p->joint.motion.point_time(first);
        keyframe_list_class& keys = figure->keyframes;
        list_template<int32_t> moved;
        std::vector<double> times;
        // Selected keyframes across the whole figure are moved, not only this part's. Their
        // indices and start times are gathered before any time changes, so keyframes at 10 and 20
        // end at 14 and 24.
        for (int32_t i = 0; i < keys.count(); ++i)
            if (keys.keyframes[i]->selected) {
                moved.append(i);
                times.push_back(keys.keyframes[i]->time);
            }
        for (int32_t j = 0; j < moved.count; ++j)
            keys.set_keyframe_time(moved[j], times[static_cast<size_t>(j)] + delta);
        // The undo step records the moved indices and the one delta they share.
        figure->undo_manager.start_new_step(true);
        figure->undo_manager.record_shift_keyframes(moved, static_cast<float>(delta));
        apply_sequence_time(figure);
        flag_motion_window(figure);
    }
};

toolpanel_class::toolpanel_class(ktwindow_class* parent, part_class* part) : window_class(0, parent), part(part)
{
    // The panel starts at 85 x 120 below the 52-pixel top, and the loop further down may widen or
    // lengthen it.
    move_to_rect({0, 52, 85, 172});
    // Both menus belong to the motion window and are shared by every panel; they are null when
    // that window does not exist.
    ktmenu_class* anchor_menu = the_motion_window ? the_motion_window->view_anchor_menu : nullptr;
    ktmenu_class* type_menu = the_motion_window ? the_motion_window->interpolation_menu : nullptr;
    view_anchor = new popup_menu_class(this, 4, 26, 1, "", 58, 0, anchor_menu, nullptr);
    interpolation = new popup_menu_class(this, 3, 26, 1, "", 58, 0, type_menu, nullptr);
    corner = new bool_button_class(this, 5, 26, place_after + 1, 58, 0, resource_text(322));
    new static_text_class(this, 6, place_same, place_after + 5, 58, 14, resource_text(201));
    slow_in = new slider_class(this, 7, place_same, place_after, resource_text(926));
    new static_text_class(this, 8, place_same, place_after + 1, 58, 14, resource_text(202));
    slow_out = new slider_class(this, 9, place_same, place_after, resource_text(927));
    joint_slider = new joint_slider_class(this, 0, 12, 1, part, true, true);
    key_time = new number_class(this, 24, 25, 95);
    // A value text left of these sliders would lie over the joint slider:
    // their values are typed in the value dialog (activate_or_edit).
    slow_in->accepts_typing = 0;
    slow_out->accepts_typing = 0;
    // The key time and the joint value's text reach past 85 x 120: the panel
    // grows to hold its controls whole.
    rectangle extent{0, 0, 85, 120};
    // The extent grows to the right and bottom edges of the furthest controls, starting from 85 x
    // 120.
    for (control_class* control : controls) {
        rectangle b;
        control->bounds(b);
        extent.right = std::max(extent.right, b.right);
        extent.bottom = std::max(extent.bottom, b.bottom);
    }
    move_to_rect({0, 52, extent.right, 52 + extent.bottom});
}

part_class* toolpanel_class::joint_part() const
{
    // A row panel stays bound to its part and returns null when that part has no joint. The
    // window's own panel (part null) follows the active joint part.
    if (part)
        return part->has_joint() ? part : nullptr;
    return active_joint_part(active_figure());
}

int32_t toolpanel_class::first_selected_point() const
{
    part_class* p = joint_part();
    if (!p)
        return -1;
    // This is the index of the first motion point whose keyframe is selected, or -1 when none is.
    // The panel's controls are enabled only when it is 0 or more.
    for (int32_t i = 0; i < p->joint.motion.count(); ++i) {
        const keyframe_class* k = p->joint.motion.points[static_cast<size_t>(i)].keyframe;
        if (k && k->selected)
            return i;
    }
    return -1;
}

// The other panes.

class currentinfo_class::static_text_class : public ::static_text_class {
public:
    using ::static_text_class::static_text_class;
    bool refresh() override
    {
        figure_class* figure = active_figure();
        const char* name = figure && figure->selection.count > 0 ? shape_display_name(figure->selection.unchecked(0))
                                                                 : "";
        // No change is reported when the old and new names are equal, or when there was no text
        // and the new name is empty.
        const bool changed = !(text() && std::string(text()) == name) && !(!text() && !*name);
        set_text(name);
        return changed;
    }
};

currentinfo_class::currentinfo_class(ktwindow_class* parent) : window_class(0, parent)
{
    // The global lets `layout_motion_window` place this pane under the toolbar.
    motion_current_info = this;
    move_to_rect({0, 32, 120, 52});
    auto* text = new static_text_class(this, 0, 0, 0, 120, 14, "");
    text->font_kind = 3;
}

namespace {

class motion_disclosure_button_class : public disclosure_button_class {
public:
    using disclosure_button_class::disclosure_button_class;
    void value_changed(uint32_t) override
    {
        if (motion_current_view && motion_current_view->curve) {
            // The current view's curve is 101 pixels tall while the header is open and 3 pixels
            // when closed. The layout then gives the header a height of 179 or 82 accordingly.
            motion_current_view->curve->height = value ? 101 : 3;
            motion_current_view->curve->refresh();
            motion_current_view->curve->invalidate(false);
        }
        layout_motion_window();
    }
};

}  // namespace

background_view_class::background_view_class(ktwindow_class* parent) : window_class(0, parent)
{
    motion_header = this;
    disclosure = new motion_disclosure_button_class(this, 0, 0, 0, 14, 14);
    // The header starts open, which matches `header_open` before the button exists.
    disclosure->value = 1;
}

listview_class::listview_class(ktwindow_class* parent) : tree_view_class(parent)
{
    motion_list_view = this;
}

void listview_class::refresh()
{
    // The rows are rebuilt from scratch, so the scroll position is saved first and restored
    // afterwards.
    const point origin = view ? view->scroll_origin() : point{0, 0};
    clear_rows();
    row_parts.clear();
    if (figure_class* figure = active_figure()) {
        shape_class* first = figure->selection.count > 0 ? figure->selection.unchecked(0) : nullptr;
        // A part with a joint gets a row at `level`, and its children go one level deeper. A
        // jointless part gets no row, and its children stay at its level. For example, a jointless
        // root with a jointed child A and grandchild B gives A depth 0 and B depth 1. A shape that
        // is not a part ends that branch.
        auto walk = [&](auto& self, shape_class* shape, int32_t level) -> void {
            part_class* part = as_part(shape);
            if (!part)
                return;
            int32_t below = level;
            if (part->has_joint()) {
                row_record row;
                row.depth = level;
                row.text = shape_display_name(part);
                row.item = part;
                row.left_open = part->joint.display_switches[0];
                row.right_open = part->joint.display_switches[1];
                row.selected = part == first ? 1 : 0;
                add_row(row);
                // `row_parts` stays index-matched to the rows, and `rows_changed` relies on that
                // pairing.
                row_parts.append(part);
                below = level + 1;
            }
            // The children form a ring closed by a sentinel: the walk follows `next_link` from the
            // head until it comes back to the head.
            const sentinel_class* head = part->child_ring_head();
            for (shape_class* child = head ? head->next_link.get() : nullptr; child && child != head;
                 child = child->next_link.get())
                self(self, child, below);
        };
        walk(walk, figure->root_part.get(), 0);
    }
    update_rows();
    if (view)
        view->scroll_to(origin.x, origin.y, true, true);
    window_class::refresh();
}

void listview_class::rows_changed()
{
    // Each tree row places its part's key control and curve in the graph view at the row's y, and
    // a negative y hides them. An open row frames the keys at y+9, gives the curve 101 pixels at
    // y+19, and shows the tool panel at y+14. A closed row puts the keys at y+4 and a 3-pixel
    // curve at y+9, and hides the panel.
    for (int32_t i = 0; i < rows.count && i < row_parts.count; ++i) {
        part_class* part = row_parts[i];
        row_objects* objects = row_of(part);
        if (!objects)
            continue;
        const row_record& row = rows[i];
        const bool details = row.right_open != 0;
        if (objects->keys) {
            objects->keys->set_visible(row.y >= 0 ? 1 : 0, false);
            objects->keys->move_to(-1, row.y + (details ? 9 : 4));
            objects->keys->framed = details ? 1 : 0;
        }
        int32_t curve_height = 3;
        if (objects->curve) {
            objects->curve->set_visible(row.y >= 0 ? 1 : 0, false);
            curve_height = row.y >= 0 && details ? 101 : 3;
            objects->curve->height = curve_height;
            objects->curve->move_to(-1, row.y + (curve_height == 101 ? 19 : 9));
            objects->curve->refresh();
        }
        if (objects->panel) {
            if (curve_height == 3) {
                objects->panel->hide();
            } else {
                objects->panel->move_to(0, row.y + 14);
                objects->panel->show();
                objects->panel->refresh();
            }
        }
        // The open state is written back into the joint so that the next `refresh` rebuilds the
        // rows the same way.
        part->joint.display_switches[1] = row.right_open;
        part->joint.display_switches[0] = row.left_open;
    }
    // Rows hidden under a closed parent or belonging to other figures.
    if (motion_graph_view) {
        int32_t content = view ? view->content_h : 0;
        // The graph view takes the tree view's content height, so their vertical scrolls cover the
        // same range.
        motion_graph_view->set_content_size(motion_graph_view->content_w, content);
        motion_graph_view->invalidate_all();
        motion_graph_view->refresh_pending = 1;
    }
}

void listview_class::scrolled(int32_t x, int32_t y)
{
    tree_view_class::scrolled(x, y);
    // This syncs the graph view's vertical scroll. The inequality check stops the echo, because
    // the graph view's own `scrolled` syncs back to this view.
    if (motion_graph_view && motion_graph_view->scroll_y != y)
        motion_graph_view->scroll_to(motion_graph_view->scroll_x, y, true, false);
}

currentjointview_class::currentjointview_class(ktwindow_class* parent)
    : window_class(window_scrolls_x | window_zoom_zones, parent)
{
    motion_current_view = this;
    ruler = new currentsequence_control_class(this, 0, 5, 1, 200, 9);
    sequence_row = new keyframe_control_class(this, 5, 15, nullptr);
    // This curve is created without a part.
    curve = new motion_graph_class(nullptr, this, 10, 5, 25, 200, 101);
    set_client_size(209, 109, 0);
}

void currentjointview_class::refresh()
{
    window_class::refresh();
    const int32_t w = active_figure() ? active_motion_axis().width() : 0;
    // The content is as wide as the time axis, plus the scroll bar and 12 pixels. Its height is
    // 113 with the header open and 14 with it closed.
    set_content_size(scroll_bar_size(true) + w + 12, header_open() ? 113 : 14);
}

void currentjointview_class::scrolled(int32_t x, int32_t y)
{
    window_class::scrolled(x, y);
    // Only the horizontal scroll is shared with the graph view; the check avoids syncing back and
    // forth.
    if (motion_graph_view && motion_graph_view->scroll_x != x)
        motion_graph_view->scroll_to(x, motion_graph_view->scroll_y, false, true);
}

namespace {

void zoom_request(int32_t direction, int32_t x)
{
    figure_class* figure = active_figure();
    if (!figure)
        return;
    const motion_time_axis axis = motion_time_axis::of(figure);
    // The click's pixel becomes the anchor time, measured from the axis origin with a 3-pixel
    // inset. For example, at zoom 4 with 10 leading frames (origin 40), x = 63 gives d = 20 and an
    // anchor of 5. The zoom then steps to 5, and refresh centres time 5.
    const double d = x - axis.origin() - 3;
    figure->settings.float_after_divider =
        static_cast<float>(axis.zoom > 0 ? d / axis.zoom : d * -axis.zoom);
    // No modifiers are passed, so this zoom moves by single steps.
    figure->settings.frame_scale = motion_zoom_step(axis.zoom, direction > 0, 0);
    flag_motion_window(figure);
    figure->set_modified(false);
}

}  // namespace

void currentjointview_class::zoom_at(int32_t direction, int32_t x, int32_t)
{
    // The vertical position is ignored; only the horizontal pixel matters.
    zoom_request(direction, x);
}

graphview_class::graphview_class(ktwindow_class* parent)
    : window_class(window_scroll_bar_x | window_scroll_bar_y | window_zoom_zones, parent)
{
    motion_graph_view = this;
    // The graph view starts empty; `rows_changed` and `refresh` give it its real size.
    set_content_size(0, 0);
}

void graphview_class::refresh()
{
    window_class::refresh();
    figure_class* figure = active_figure();
    // The controls are read in pairs, keys then curve, which is the order `make_keyframe_row`
    // creates them in. Rows of parts from another figure, or every row when no figure is active,
    // are suppressed.
    for (int32_t i = 0; i + 1 < controls.count; i += 2) {
        auto* keys = static_cast<keyframe_control_class*>(controls[i]);
        auto* curve = static_cast<motion_graph_class*>(controls[i + 1]);
        part_class* owner = curve->part;
        const bool other = !figure || (owner && owner->figure != figure);
        keys->suppressed = other ? 1 : 0;
        curve->suppressed = other ? 1 : 0;
    }
    // The content width follows the active axis plus 11 pixels, and the height stays as
    // `rows_changed` set it.
    set_content_size(active_motion_axis().width() + 11, content_h);
}

void graphview_class::scrolled(int32_t x, int32_t y)
{
    window_class::scrolled(x, y);
    // This view leads both others: its x goes to the current joint view and its y to the tree
    // view, each only when it differs.
    if (motion_current_view && motion_current_view->scroll_x != x)
        motion_current_view->scroll_to(x, motion_current_view->scroll_y, false, true);
    if (motion_list_view && motion_list_view->view && motion_list_view->view->scroll_y != y)
        motion_list_view->view->scroll_to(motion_list_view->view->scroll_x, y, true, false);
}

void graphview_class::zoom_at(int32_t direction, int32_t x, int32_t)
{
    zoom_request(direction, x);
}

// The separator.

separator_class::separator_class(window_class* window, int32_t id, int32_t x, int32_t y, int32_t width,
                                 int32_t height)
    : control_class(window, id, x, y, width, height)
{
    // The separator tracks hovering, so it can react to the pointer before a press.
    tracks_hovering = 1;
}

void separator_class::draw(ktgraphic_context_class* context)
{
    if (!paints())
        return;
    // The box is drawn pressed in while a drag is running.
    fill_3d_box(context, own_rect(), pressed != 0);
}

class separator_class::separator_tracker_class : public mouse_tracker_class {
public:
    separator_tracker_class(separator_class* separator, int32_t x, int32_t y, uint32_t tick)
        : mouse_tracker_class(separator->window, {x, y}, tick, tracker_plain), separator_(separator), last_x_(x)
    {
        const rectangle client = separator->window->client_rect();
        // The bounds are pointer positions. `lowest_` is where the separator's left would be 98:
        // with left 120 and a press at 123 it is 101. `highest_` is where its right edge would
        // meet the client width.
        lowest_ = x - separator->left + 98;
        highest_ = x + (client.right - client.left) - separator->width - separator->left - client.left;
    }
    bool started() override
    {
        separator_->pressed = 1;
        separator_->invalidate(false);
        return true;
    }
    void moved(int32_t x, int32_t) override
    {
        // If the window is narrower than the bounds allow, `lowest_` wins, so the separator never
        // goes left of 98.
        x = std::clamp(x, lowest_, std::max(lowest_, highest_));
        if (x == last_x_)
            return;
        // The separator moves by the pointer's change since the last step. The whole layout is
        // then redone around its new position.
        separator_->left += x - last_x_;
        last_x_ = x;
        layout_motion_window();
        separator_->window->invalidate_all();
    }
    void finished() override
    {
        separator_->pressed = 0;
        separator_->invalidate(false);
    }

private:
    separator_class* separator_;
    int32_t last_x_;
    int32_t lowest_ = 0;
    int32_t highest_ = 0;
};

void separator_class::mouse_down(int32_t, int32_t x, int32_t y, uint32_t, uint32_t time)
{
    // The press starts a tracker that drags the separator until the mouse is released.
    active_tracker_holder::set(new separator_tracker_class(this, x, y, time));
}

// The window.

motion_window_class::motion_window_class()
    : window_class(window_tool | window_hidden_with_tools | window_resizable, nullptr)
{
    the_motion_window = this;
    // The separator starts at x 98, which is also the leftmost place a drag allows.
    separator = new separator_class(this, 0, 98, 32, 6, 100);
    interpolation_menu = new ktmenu_class;
    interpolation_menu->load(281);
    // Each menu takes a reference here, and the destructor releases it; every tool panel shares
    // these menus.
    interpolation_menu->add_reference();
    view_anchor_menu = new ktmenu_class;
    view_anchor_menu->load(288);
    view_anchor_menu->add_reference();
}

motion_window_class::~motion_window_class()
{
    // The menu references are given back, and every global pane pointer is cleared so that hooks
    // and layout see no window. The row list is only emptied here.
    interpolation_menu->release_reference();
    view_anchor_menu->release_reference();
    if (the_motion_window == this)
        the_motion_window = nullptr;
    motion_toolbar = nullptr;
    motion_current_info = nullptr;
    motion_header = nullptr;
    motion_current_panel = nullptr;
    motion_list_view = nullptr;
    motion_current_view = nullptr;
    motion_graph_view = nullptr;
    last_opened_tool_panel = nullptr;
    rows_of_parts().clear();
}

void motion_window_class::size_changed(int32_t width, int32_t height, int32_t flag)
{
    window_class::size_changed(width, height, flag);
    if (motion_toolbar)
        motion_toolbar->move_to_rect({0, 0, width, 16});
    // `layout_motion_window` gives the toolbar its final rectangle once all panes exist.
    layout_motion_window();
}

bool motion_window_class::close()
{
    // During shutdown the window refuses to close. Otherwise it is only hidden, and the hide is
    // reported to the script interface.
    if (program_state.shutting_down)
        return false;
    hide();
    report_motion_edit([](script_interface& script) { script.set_motion_window_visible(false); });
    return true;
}

void motion_window_class::refresh()
{
    window_class::refresh();
    figure_class* figure = active_figure();
    if (!figure || !motion_current_view)
        return;
    const float anchor = figure->settings.float_after_divider;
    // A NaN anchor means no centring is pending.
    if (std::isnan(anchor))
        return;
    const motion_time_axis axis = motion_time_axis::of(figure);
    const rectangle client = motion_current_view->client_rect();
    // The anchor time is scrolled to the middle of the view, leaving out 12 pixels. For example,
    // zoom 2 with 10 leading frames and anchor 50 puts the time at 100 + 20 = 120; a 212-pixel
    // view takes 100 off, so the target is 20. The target is never below 0.
    const int32_t target = axis.pos(anchor) + axis.origin() - (client.right - client.left - 12) / 2;
    motion_current_view->scroll_to(std::max(target, 0), 0, false, true);
    // The anchor is used once and then reset.
    figure->settings.float_after_divider = undefined_float;
}

void layout_motion_window()
{
    motion_window_class* w = the_motion_window;
    // Nothing moves until every pane this layout needs exists.
    if (!w || !motion_toolbar || !motion_list_view || !motion_current_view || !motion_graph_view || !motion_header)
        return;
    const rectangle c = w->client_rect();
    const int32_t s = w->separator->left;
    const int32_t e = s + w->separator->width;
    // `a` is the bottom of the header and the current joint view: 179 with the header open and 82
    // with it closed.
    const int32_t a = header_open() ? 179 : 82;
    motion_toolbar->move_to_rect({c.left, c.top, c.right, c.top + 32});
    w->separator->height = c.bottom - c.top - 32;
    // The header and the list fill the area left of the separator, and the current view and the
    // graph view fill the area to its right. The two rows meet at `a`.
    motion_header->move_to_rect({0, 32, s, a});
    motion_header->disclosure->move_to(s - 15, 19);
    motion_list_view->move_to_rect({0, a, s, c.bottom + 1});
    motion_current_view->move_to_rect({e, 32, c.right + 1, a});
    motion_graph_view->move_to_rect({e, a, c.right + 1, c.bottom + 1});
    if (motion_current_info)
        motion_current_info->move_to_rect({0, 32, s, 52});
    w->separator->set_visible(1, false);
    w->separator->invalidate(false);
    if (motion_current_panel) {
        if (header_open())
            motion_current_panel->show();
        else
            motion_current_panel->hide();
    }
    motion_current_view->show();
    motion_graph_view->show();
    // The repeat, shift and "From" controls are shown again on every layout.
    for (control_class* control : {motion_toolbar->repeat, motion_toolbar->shift, motion_toolbar->from})
        if (control)
            control->set_visible(1, false);
}

namespace {

// 200 x 200 showed a third of the toolbar and no Preview: the window opens
// as wide as the toolbar's rows and the current joint's view (209 pixels and
// its scroll bar right of the separator) need, and tall enough for the
// header and one opened row below it.
int32_t opening_width(const toolbar_class* toolbar, const separator_class* separator)
{
    // The width is the larger of two: what the right panes need (209 pixels plus a scroll bar
    // beyond the separator), or the right-most toolbar control plus 1.
    int32_t right = separator->left + separator->width + 209 + scroll_bar_size(true);
    for (control_class* control : toolbar->controls) {
        rectangle b;
        control->bounds(b);
        right = std::max(right, b.right + 1);
    }
    return right;
}

}  // namespace

void create_motion_window()
{
    // Any earlier motion window in the table is deleted before the new one is made.
    delete tool_window_table[motion_entry];
    tool_window_table[motion_entry] = nullptr;
    auto* window = new motion_window_class;
    tool_window_table[motion_entry] = window;
    window->set_title(resource_text(443));
    new currentinfo_class(window);
    motion_current_panel = new toolpanel_class(window, nullptr);
    // The list starts wide enough for an opened row's tool panel between the
    // tree view's two triangle columns (14 and 15 pixels).
    window->separator->left = std::max(window->separator->left, motion_current_panel->client_rect().right + 29);
    new background_view_class(window);
    auto* toolbar = new toolbar_class(window);
    toolbar->build_controls();
    toolbar->move_to(0, 0);
    auto* list = new listview_class(window);
    list->move_to(0, 19);
    // An opened row holds a whole tool panel below its text.
    const rectangle panel = motion_current_panel->client_rect();
    // An open row must hold its text line plus a whole tool panel, and its text width must cover
    // the panel's width.
    list->open_row_height = std::max(list->open_row_height, list->row_height + panel.bottom - panel.top);
    list->open_row_text_width = std::max(list->open_row_text_width, panel.right - panel.left);
    new currentjointview_class(window);
    new graphview_class(window);
    // The height is the 179-pixel open header, one open row and a horizontal scroll bar.
    window->set_client_size(opening_width(toolbar, window->separator), 179 + list->open_row_height + scroll_bar_size(false), 0);
    place_tool_window(window);
    list_template<part_class*>& pending = pending_rows();
    // `motion_list_view` is set by now, so `make_keyframe_row` builds each row instead of queuing
    // it again, and the queue can be cleared after the loop.
    for (part_class* part : pending)
        make_keyframe_row(part);
    pending.clear();
    layout_motion_window();
}

void make_keyframe_row(part_class* part)
{
    // Parts without a joint never get a row.
    if (!part || !part->has_joint())
        return;
    // Before the list view exists, the part is queued, and `create_motion_window` builds its row
    // later.
    if (!motion_list_view) {
        pending_rows().append(part);
        return;
    }
    // A part keeps at most one row.
    if (row_of(part))
        return;
    row_objects objects;
    objects.part = part;
    if (motion_graph_view) {
        // The keys and the curve exist only when the graph view does. The curve spans the figure's
        // total frames and starts 3 pixels tall.
        objects.keys = new keyframe_control_class(motion_graph_view, 5, 0, part);
        objects.curve = new motion_graph_class(part, motion_graph_view, 0, 5, 5,
                                               part->figure ? part->figure->animation_settings.total_frames : 0, 3);
        // A new curve shows the time marker only for the active figure while
        // `current_frame_is_good` is set.
        if (part->figure && part->figure == active_figure() && part->figure->settings.current_frame_is_good)
            objects.curve->current_time = part->figure->settings.current_frame;
    }
    objects.panel = new toolpanel_class(motion_list_view->view, part);
    // The panel lives in the tree view's view and stays hidden until `rows_changed` opens its row.
    objects.panel->hide();
    rows_of_parts().push_back(objects);
}

void remove_keyframe_row_of(part_class* part)
{
    list_template<part_class*>& pending = pending_rows();
    // The pending list is searched backwards so that removing an entry does not shift the entries
    // still to be checked.
    for (int32_t i = pending.count - 1; i >= 0; --i)
        if (pending[i] == part)
            pending.remove_at(i);
    std::vector<row_objects>& rows = rows_of_parts();
    auto it = std::find_if(rows.begin(), rows.end(), [part](const row_objects& r) { return r.part == part; });
    if (it == rows.end())
        return;
    if (motion_graph_view) {
        list_template<control_class*>& controls = motion_graph_view->controls;
        // The curve and keys are taken out of the graph view's controls before they are deleted,
        // so no control list still holds them.
        for (int32_t i = controls.count - 1; i >= 0; --i)
            if (controls[i] == it->curve || controls[i] == it->keys)
                controls.remove_at(i);
        delete it->curve;
        delete it->keys;
        motion_graph_view->invalidate_all();
    }
    // A remembered menu panel that is about to be deleted is forgotten, so that `menu_part` does
    // not use it.
    if (last_opened_tool_panel == it->panel)
        last_opened_tool_panel = nullptr;
    delete it->panel;
    rows.erase(it);
}

void redraw_key_rows()
{
    if (motion_current_view)
        motion_current_view->invalidate_all();
    if (motion_graph_view)
        motion_graph_view->invalidate_all();
    // The toolbar, tool panel and list are marked for refresh rather than redrawn here.
    for (window_class* w : {static_cast<window_class*>(motion_toolbar), static_cast<window_class*>(motion_current_panel),
                            static_cast<window_class*>(motion_list_view)})
        if (w)
            w->refresh_pending = 1;
    if (figure_class* figure = active_figure())
        figure->keyframes.current_motion_group = -1;
}

void update_time_markers()
{
    figure_class* figure = active_figure();
    // Outside sequence mode the marker is NaN.
    const float marker = figure && figure->settings.current_frame_is_good ? figure->settings.current_frame
                                                                          : std::numeric_limits<float>::quiet_NaN();
    if (motion_current_view) {
        if (motion_current_view->sequence_row) {
            motion_current_view->sequence_row->time_marker = marker;
            motion_current_view->sequence_row->invalidate(false);
        }
        if (motion_current_view->curve)
            motion_current_view->curve->set_current_time(marker);
    }
    // Only curves whose part belongs to the active figure get the marker.
    for (row_objects& r : rows_of_parts())
        if (r.curve && figure && r.part->figure == figure)
            r.curve->set_current_time(marker);
}

namespace {

// Also the motion interface's report of a type it set.
void report_interpolation_type(int32_t type)
{
    report_motion_edit([&](script_interface& script) { script.set_interpolation_type(type); });
}

part_class* menu_part()
{
    // The last opened menu's panel wins when it is bound to a part. The window's own panel has no
    // part, so it falls back to the active joint part.
    if (last_opened_tool_panel && last_opened_tool_panel->part)
        return last_opened_tool_panel->joint_part();
    return active_joint_part(active_figure());
}

void choose_interpolation(int32_t type)
{
    part_class* part = menu_part();
    // Without a part nothing is set and nothing is reported.
    if (!part)
        return;
    set_interpolation_type(part, type);
    report_interpolation_type(type);
}

}  // namespace

void set_interpolation_bezier()
{
    // The Bezier command selects interpolation type 0, and the parabolic command type 1.
    choose_interpolation(0);
}

void set_interpolation_parabolic()
{
    choose_interpolation(1);
}

void choose_camera_view_anchor(int32_t anchor)
{
    set_camera_view_anchor(menu_part(), anchor);
}

void choose_motion_repeat(int32_t count)
{
    // The count is applied to the active joint part and then reported with the same count.
    set_motion_repeat_count(active_joint_part(active_figure()), count);
    report_motion_edit([&](script_interface& script) { script.set_repeat_count(count); });
}

void choose_motion_repeat_start(int32_t start)
{
    set_motion_repeat_start(active_joint_part(active_figure()), start);
}

namespace {

template <typename Control> Control* toolbar_control(int32_t id)
{
    if (!motion_toolbar)
        return nullptr;
    // This returns the first toolbar control with the id, cast to the requested kind. The result
    // is null when there is no toolbar, no such control, or a control of another kind.
    for (control_class* control : motion_toolbar->controls)
        if (control->id == id)
            return dynamic_cast<Control*>(control);
    return nullptr;
}

void press_toolbar_button(int32_t id)
{
    if (auto* button = toolbar_control<push_button_class>(id))
        button->press();
}

void toggle_toolbar_switch(int32_t id)
{
    if (auto* button = toolbar_control<bool_button_class>(id))
        button->toggle();
}

}  // namespace

// Each shortcut acts on its toolbar control by id, and nothing happens when that control is
// missing.
void motion_shortcut_settings() { press_toolbar_button(settings_id); }
void motion_shortcut_auto_key() { toggle_toolbar_switch(auto_key_id); }
void motion_shortcut_shift() { toggle_toolbar_switch(shift_id); }
void motion_shortcut_shrink() { press_toolbar_button(zoom_out_id); }
void motion_shortcut_magnify() { press_toolbar_button(zoom_in_id); }
void motion_shortcut_snap() { toggle_toolbar_switch(snap_id); }
void motion_shortcut_copy() { press_toolbar_button(copy_id); }

void install_motion_window_hooks()
{
    // Figure and part changes flag the motion window for the figure involved; a null part flags it
    // with no figure.
    motion_window_figure_changed.install([](figure_class* figure) { flag_motion_window(figure); });
    motion_window_part_changed.install([](part_class* part) { flag_motion_window(part ? part->figure : nullptr); });
    ::add_keyframe_row.install(make_keyframe_row);
    ::motion_window.copy_points.install(copy_motion);
    ::motion_window.paste_points.install(paste_motion);
    ::motion_window.add_group.install(add_figure_motion_group);
    ::motion_window.select_group.install(select_figure_motion_group);
    record_motion_interpolation_type.install(report_interpolation_type);
    reset_joint_motion.install(reset_selected_joints);
    reset_all_joint_motions.install(reset_joints_in_selection);
    remove_keyframe_row.install(remove_keyframe_row_of);
    ::select_motion_group.install([](figure_class* figure, int32_t n) { select_figure_motion_group(figure, n); });
    ::set_motion_repeat.install(choose_motion_repeat);
    ::set_motion_start.install(choose_motion_repeat_start);
    ::set_motion_row_flag_off.install(set_interpolation_bezier);
    ::set_motion_row_flag_on.install(set_interpolation_parabolic);
    ::set_view_anchor.install(choose_camera_view_anchor);
    ::add_motion_group.install([](figure_class* figure, const char* name) { add_figure_motion_group(figure, name); });
    ::remove_motion_group.install(remove_active_motion_group);
    ::select_all_motion_rows.install(select_all_key_points);
    ::toggle_stray_key_points.install(select_stray_key_points);
    ::motion_sequence_mode.install([](figure_class* figure) {
        // Sequence mode means there is a figure and its `current_frame_is_good` is set.
        return figure != nullptr && figure->settings.current_frame_is_good != 0;
    });
}
