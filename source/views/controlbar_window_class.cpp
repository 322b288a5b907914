/*
 * Builds the program's single control bar: a window filled at construction with labels, coordinate
 * fields, pop-up menus and toggle and push buttons, each tagged with a visibility group. Each
 * control's refresh reads the active figure and disables itself when there is none; toggles and
 * push buttons write back through figure_view. flow shows the controls whose group's preference
 * byte is set and wraps them into rows, apply_layout sizes the bar to those rows, and
 * apply_bar_layout puts the figure window below it. controlbar_window makes the bar once and
 * installs the layout and cursor-field hooks; delete_controlbar_window deletes it and releases the
 * shared menus.
 */
#include "views/controlbar_window_class.h"

#include <cstdio>
#include <string_view>

#include "foundation/preference_values.h"
#include "foundation/string_table.h"
#include "platform/bool_button_class.h"
#include "platform/control_text.h"
#include "platform/ktmenu_class.h"
#include "platform/popup_menu_class.h"
#include "platform/push_button_class.h"
#include "platform/static_text_class.h"
#include "platform/tool_window_table.h"
#include "platform/window_class.h"
#include "scene/cursor_moves.h"
#include "scene/figure_class.h"
#include "scene/tool_mode_notice.h"
#include "tools/tool_commands.h"
#include "views/figure_window_class.h"
#include "views/view_commands.h"

namespace {

// Visibility groups, the index of their preference byte.
enum group : int32_t {
    // Numbering starts at 0; each value is the index flow reads in
    // preference_values.control_bar_items through groups.
    group_coordinates,
    group_distance,
    group_dot,
    group_unit,
    group_relative,
    group_snap,
    group_grid,
    group_large_cursor,
    group_cursor_plane,
    group_view_mode,
    group_local_global,
    group_numeric,
    group_template,
    group_multi_handle,
    group_large_point,
};

// Type codes of the buttons and menus.
enum type : int32_t {
    // These values become control ids, which refresh, value_changed and clicked switch on.
    type_unit,
    type_relative,
    type_snap,
    type_grid,
    type_large_cursor,
    type_cursor_plane,
    type_view_mode,
    type_local,
    type_global,
    type_numeric,
    type_show,
    type_delete,
    type_multi_handle,
    type_large_point,
};

// Labels take ids from 100 and coordinate fields 200 plus their field number 0 to 4;
// refresh_controlbar_fields picks the fields by the range 200 to 204.
constexpr int32_t static_text_ids = 100;
constexpr int32_t field_ids = 200;

// True when any template image slot is non-null; this gates the Show and Delete template controls.
bool has_view_picture(const figure_class* figure)
{
    for (const auto& picture : figure->template_images)
        if (picture)
            return true;
    return false;
}

void invalidate_panes(figure_class* figure)
{
    if (figure->figure_window)
        figure->figure_window->invalidate_panes(-1);
}

class controlbar_static_text_class : public static_text_class {
public:
    using static_text_class::static_text_class;
    // A label only dims without an active figure; its text never changes.
    bool refresh() override { return set_enabled(active_figure() != nullptr); }
};

class coordinate_text_class : public static_text_class {
public:
    coordinate_text_class(window_class* window, int32_t field)
        : static_text_class(window, field_ids + field, 0, 0, 0, 14, "        0"), field(field)
    {
        font_kind = 1;
        // Wide enough for nine digits in font kind 1, the kind set just above, plus 4 pixels for
        // the frame.
        width = control_text_width(window, 1, "000000000") + 4;
    }
    void draw(ktgraphic_context_class* context) override
    {
        // A field that does not paint draws neither text nor frame.
        if (!paints())
            return;
        static_text_class::draw(context);
        draw_frame(context, true);
    }
    bool refresh() override
    {
        figure_class* figure = active_figure();
        // changed collects both the enable change and the text change, telling the caller whether
        // to redraw.
        bool changed = set_enabled(figure != nullptr);
        if (!figure)
            return changed;  // the last text stays
        // The text is formatted into the field's width of 9 characters.
        char text[16] = "         ";
        figure->cursor_field_text(field, text);
        const char* old = this->text();
        // A null old text compares as empty; set_text runs only on a real change, so an unchanged
        // field is not redrawn.
        if (std::string_view(old ? old : "") != text) {
            set_text(text);
            changed = true;
        }
        return changed;
    }
    int32_t field;
};

class controlbar_popup_menu_class : public popup_menu_class {
public:
    controlbar_popup_menu_class(window_class* window, int32_t type, const char* title, int32_t main_width,
                                ktmenu_class* menu)
        : popup_menu_class(window, type, 0, 0, title, main_width, 0, menu, nullptr)
    {}
    bool refresh() override
    {
        figure_class* figure = active_figure();
        bool changed = set_enabled(figure != nullptr);
        if (!figure)
            return changed;
        // Starting from the current value leaves types other than the three below unchanged.
        int32_t position = value;
        if (id == type_unit)
            position = figure->unit();
        else if (id == type_cursor_plane)
            position = figure->working_plane;
        else if (id == type_view_mode)
            position = figure_view.view_layout.installed() ? figure_view.view_layout(figure) : figure->view_layout();
        if (position != value) {
            set_value(position);
            changed = true;
        }
        return changed;
    }
};

class controlbar_bool_button_class : public bool_button_class {
public:
    controlbar_bool_button_class(window_class* window, int32_t type, const char* label)
        : bool_button_class(window, type, 0, 0, 0, 0, label)
    {}
    bool refresh() override
    {
        figure_class* figure = active_figure();
        // Without a figure the button is only disabled; its value stays.
        if (!figure)
            return set_enabled(0);
        // Starts from the shown value, so ids outside the switch keep it.
        uint8_t on = value;
        bool usable = true;
        switch (id) {
        case type_relative: on = figure->is_relative(); break;
        case type_snap: on = figure->is_snap(); break;
        case type_grid: on = figure->is_grid(); break;
        case type_large_cursor: on = figure->is_large_cursor(); break;
        case type_multi_handle: on = figure->is_multi_handle(); break;
        case type_large_point: on = figure_view.is_large_point(figure); break;
        case type_show:
            on = figure->is_show_template();
            usable = has_view_picture(figure);
            break;
        default: break;
        }
        // Only Show can be unusable with a figure present: it needs a template image.
        bool changed = set_enabled(usable ? 1 : 0);
        if (on != value) {
            set_value(on);
            changed = true;
        }
        return changed;
    }
    void value_changed(uint32_t) override
    {
        figure_class* figure = active_figure();
        if (!figure)
            return;
        // value already holds the new state when this runs.
        const bool on = value != 0;
        switch (id) {
        case type_relative:
            flag_control_bar();
            figure_view.set_relative(figure, on);
            break;
        case type_snap: figure_view.set_snap(figure, on); break;
        case type_grid: figure_view.set_grid(figure, on); break;
        case type_large_cursor: figure_view.set_large_cursor(figure, on); break;
        case type_multi_handle: figure_view.set_multi_handle(figure, on); break;
        case type_large_point:
            // Only a toggle exists, so it is called just when the current state differs; calling
            // it unconditionally would invert the choice when they already agree.
            if (figure_view.is_large_point(figure) != on)
                figure_view.toggle_large_point(figure);
            break;
        case type_show:
            // Showing templates changes what every pane draws, so all panes are repainted and the
            // figure is marked modified.
            figure_view.set_show_template(figure, on);
            invalidate_panes(figure);
            figure->set_modified(true);
            break;
        default: break;
        }
    }
};

class controlbar_push_button_class : public push_button_class {
public:
    controlbar_push_button_class(window_class* window, int32_t type, const char* label)
        : push_button_class(window, type, 0, 0, 0, 0, label)
    {
        // Sized to the text alone, a label such as "Numeric" touches the frame.
        width += 6;
    }
    bool refresh() override
    {
        figure_class* figure = active_figure();
        bool usable = figure != nullptr;
        // Global is usable only while a local part is set, the state enter_local leads to.
        if (figure && id == type_global)
            usable = figure->settings.local_part != nullptr;
        // Delete needs at least one template image to remove.
        if (figure && id == type_delete)
            usable = has_view_picture(figure);
        return set_enabled(usable ? 1 : 0);
    }
    void clicked(uint32_t) override
    {
        figure_class* figure = active_figure();
        if (!figure)
            return;
        switch (id) {
        case type_local: figure_view.enter_local(figure); break;
        case type_global: figure_view.leave_local(figure); break;
        case type_numeric: open_numeric_input_dialog(); break;
        case type_delete: figure_view.delete_templates(figure); break;
        default: break;
        }
    }
};

// The three menus, loaded once for the program.
ktmenu_class* shared_menus[3] = {};

// Made at the first request and held by its own reference for the program; all bars share it, and
// delete_controlbar_window releases it.
ktmenu_class* shared_menu(int32_t slot, int32_t resource)
{
    if (!shared_menus[slot]) {
        auto* menu = new ktmenu_class;
        menu->add_reference();
        menu->load(resource);
        shared_menus[slot] = menu;
    }
    return shared_menus[slot];
}

// Ids are passed offset by 1000 from the string table index: text_of(1355) reads
// resource_text(355).
const char* text_of(int32_t id)
{
    return resource_text(id - 1000);
}

class controlbar_window_class : public window_class {
public:
    // Each add runs after its control's constructor has joined it to controls, so the group lands
    // at the control's index; construction order is therefore flow's left-to-right order. The 24
    // controls fit the 32 group slots.
    controlbar_window_class(ktwindow_class* host, figure_class* owner) : window_class(0xA1001, host), figure(owner)
    {
        add(new controlbar_static_text_class(this, static_text_ids + 0, 0, 0, 10, 14, "X"), group_coordinates);
        add(new coordinate_text_class(this, 0), group_coordinates);
        add(new controlbar_static_text_class(this, static_text_ids + 1, 0, 0, 10, 14, "Y"), group_coordinates);
        add(new coordinate_text_class(this, 1), group_coordinates);
        add(new controlbar_static_text_class(this, static_text_ids + 2, 0, 0, 10, 14, "Z"), group_coordinates);
        add(new coordinate_text_class(this, 2), group_coordinates);
        add(new coordinate_text_class(this, 3), group_distance);
        add(new controlbar_static_text_class(this, static_text_ids + 3, 0, 0, 20, 14, "dot"), group_dot);
        add(new coordinate_text_class(this, 4), group_dot);
        add(new controlbar_popup_menu_class(this, type_unit, text_of(1355), 40, shared_menu(0, 1013)), group_unit);
        add(new controlbar_bool_button_class(this, type_relative, text_of(1248)), group_relative);
        add(new controlbar_bool_button_class(this, type_snap, text_of(1249)), group_snap);
        add(new controlbar_bool_button_class(this, type_grid, text_of(1250)), group_grid);
        add(new controlbar_bool_button_class(this, type_large_cursor, text_of(1946)), group_large_cursor);
        add(new controlbar_popup_menu_class(this, type_cursor_plane, "", 27, shared_menu(1, 279)),
            group_cursor_plane);
        add(new controlbar_popup_menu_class(this, type_view_mode, "", 46, shared_menu(2, 1176)), group_view_mode);
        add(new controlbar_push_button_class(this, type_local, text_of(1246)), group_local_global);
        add(new controlbar_push_button_class(this, type_global, text_of(1247)), group_local_global);
        add(new controlbar_push_button_class(this, type_numeric, text_of(1237)), group_numeric);
        add(new controlbar_static_text_class(this, static_text_ids + 4, 0, 0, 0, 14, text_of(1251)), group_template);
        add(new controlbar_bool_button_class(this, type_show, text_of(1238)), group_template);
        add(new controlbar_push_button_class(this, type_delete, text_of(1239)), group_template);
        add(new controlbar_bool_button_class(this, type_multi_handle, text_of(1244)), group_multi_handle);
        add(new controlbar_bool_button_class(this, type_large_point, text_of(1245)), group_large_point);
        // Asks for a first refresh so the controls take the active figure's state.
        refresh_pending = 1;
    }

    bool mouse_down(int32_t button, int32_t x, int32_t y, uint32_t modifiers, uint32_t tick,
                    bool double_click) override
    {
        control_class* control = control_at(point{x, y});
        // Only a non-right press on a visible, enabled control reaches the control; a right press
        // anywhere, or any press on empty space or a disabled control, opens the bar's pop-up
        // menu.
        if (button != 1 && control && control->visible && control->enabled)
            return window_class::mouse_down(button, x, y, modifiers, tick, double_click);
        open_popup_menu(this, 289, x, y);
        return true;
    }

    // Visible controls left to right, 4 pixels apart; a new row when the
    // next would pass the width. Answers the rows' bottom.
    int32_t flow(int32_t width)
    {
        // Visibility is recomputed from the preferences on each flow, so a changed preference
        // takes effect on the next layout.
        for (int32_t i = 0; i < controls.count; ++i)
            controls.unchecked(i)->set_visible(preference_values.control_bar_items[groups[i]], false);
        int32_t x = 0;
        int32_t top = 0;
        int32_t bottom = 0;
        for (int32_t i = 0; i < controls.count; ++i) {
            control_class* control = controls.unchecked(i);
            if (!control->visible)
                continue;
            rectangle r;
            control->bounds(r);
            // A menu's bounds reach left of the control for its title, so x tracks the bounds and
            // the control itself sits lead pixels further right.
            const int32_t lead = control->left - r.left;  // a menu's title lies left of it
            const int32_t w = r.right - r.left;
            // A wrap needs x > 0, so a control wider than the bar still sits alone on its row.
            // With width 100 and 60-pixel controls, the first goes to 0 and x becomes 64; the
            // second fails 64 + 60 > 100 and starts the next row at the first row's bottom.
            if (x > 0 && x + w > width) {
                x = 0;
                top = bottom;
            }
            control->move_to(x + lead, top);
            x += w + 4;
            if (top + control->height > bottom)
                bottom = top + control->height;
        }
        // Zero when no control is visible.
        return bottom;
    }

    int32_t apply_layout(int32_t width)
    {
        // Without a host window nothing moves and the height is 0.
        if (!has_host_window())
            return 0;
        const int32_t height = flow(width);
        move_to(0, 0);
        set_window_size(width, height);
        invalidate_rect(client_rect());
        return height;
    }

    figure_class* figure;
    int32_t groups[32] = {};

private:
    // The control has just joined the list.
    void add(control_class*, int32_t group) { groups[controls.count - 1] = group; }
};

controlbar_window_class* the_bar()
{
    return static_cast<controlbar_window_class*>(program_controlbar);
}

// The bar's row over the view's width, and the modelling window below it.
void apply_bar_layout()
{
    controlbar_window_class* bar = the_bar();
    if (!bar || !bar->parent)
        return;
    const rectangle host = bar->parent->client_rect();
    // The bar spans the host's client width; the figure window then takes the rest of the host
    // below the bar's height.
    const int32_t height = bar->apply_layout(host.right);
    figure_class* figure = active_figure();
    if (figure && figure->figure_window)
        static_cast<figure_window_class*>(figure->figure_window.get())->lay_out(host.right, host.bottom, height);
}

void refresh_fields_of(figure_class* figure, int32_t mask)
{
    // The bar shows only the active figure, so changes in other figures are ignored.
    if (figure == active_figure())
        refresh_controlbar_fields(mask);
}

}  // namespace

ktwindow_class* controlbar_window(ktwindow_class* parent, figure_class* figure)
{
    // Only the first call with a parent makes the bar and installs the hooks; later calls return
    // it whatever figure they pass.
    if (!program_controlbar && parent) {
        program_controlbar = new controlbar_window_class(parent, figure);
        apply_control_bar_layout.install(apply_bar_layout);
        refresh_cursor_fields.install(refresh_fields_of);
    }
    return program_controlbar;
}

ktwindow_class* current_controlbar_window()
{
    return program_controlbar;
}

int32_t lay_out_controlbar(int32_t width)
{
    controlbar_window_class* bar = the_bar();
    return bar ? bar->apply_layout(width) : 0;
}

void refresh_controlbar_fields(int32_t mask)
{
    controlbar_window_class* bar = the_bar();
    if (!bar)
        return;
    for (int32_t i = 0; i < bar->controls.count; ++i) {
        control_class* control = bar->controls.unchecked(i);
        // Only the coordinate fields, ids 200 to 204, are considered.
        if (control->id < field_ids || control->id > field_ids + 4)
            continue;
        const int32_t field = control->id - field_ids;
        // Fields 0 to 2 follow bits 0 to 2, the distance field 3 follows any of them, and the dot
        // field 4 follows bit 3. Mask 2 refreshes Y and the distance; mask 8 only the dot field.
        const bool wanted = field < 3 ? (mask & (1 << field)) != 0 : field == 3 ? (mask & 7) != 0 : (mask & 8) != 0;
        // A field is redrawn only when its refresh reports a change and it paints.
        if (wanted && control->refresh() && control->paints())
            control->redraw();
    }
}

void delete_controlbar_window()
{
    ktwindow_class* bar = program_controlbar;
    // The pointer is cleared first, so the_bar answers null while the bar is deleted.
    program_controlbar = nullptr;
    delete bar;
    for (ktmenu_class*& menu : shared_menus) {
        if (menu)
            menu->release_reference();
        // The slots are cleared, so a later bar loads its menus afresh.
        menu = nullptr;
    }
}
