/*
 * Builds the floating tool box and keeps its buttons in step with the active figure and its
 * current tool. create_tool_box makes one push button per layout row, plus a smooth toggle tied to
 * memory_smooth_flag. Each button's refresh computes whether it is enabled and whether it is lit
 * from command-state queries, and reports whether either changed. Clicks go to figure commands,
 * and both toggle changes and closing the window are recorded as script steps. Lighting is
 * reference-counted per button, so several holders can keep a button down at once, and
 * mark_tool_box_for_refresh only flags the window for the next refresh pass.
 */
#include "tools/tool_box_window.h"

#include "foundation/string_table.h"
#include "interfaces/interface_commands.h"
#include "platform/command_state_buffer.h"
#include "platform/ktmenu_class.h"
#include "platform/ktoffscreen_class.h"
#include "platform/program_state.h"
#include "platform/tool_window_table.h"
#include "plugins/plugin_registry.h"
#include "resources/command_ids.h"
#include "scene/figure_class.h"
#include "scene/tool_mode_notice.h"
#include "script/script_interface.h"
#include "tools/click_handler_class.h"
#include "tools/tool_commands.h"
#include "views/view_commands.h"

namespace {

// There is one row per button type, indexed by type in create_tool_box. Text buttons have a zero
// height here and store their string id plus 1000.
struct button_layout {
    int32_t x, y, width, height;
    int32_t picture;  // bitmap resource, 0 for a text button
    int32_t text;     // string resource of a text button
    int32_t menu;     // 0: none
};

// create_tool_box subtracts 1000 from text, so 1275 loads string 275.
constexpr button_layout layouts[tool_box_button_count] = {
    {2, 2, 32, 32, 226, 0, 1000},    {2, 36, 32, 32, 223, 0, 1002},  {2, 70, 32, 32, 220, 0, 1003},
    {2, 104, 32, 32, 227, 0, 1004},  {36, 2, 32, 32, 225, 0, 1001},  {36, 36, 32, 32, 229, 0, 1005},
    {36, 70, 32, 32, 222, 0, 1006},  {36, 104, 32, 32, 224, 0, 0},   {2, 138, 32, 16, 228, 0, 0},
    {36, 138, 32, 16, 221, 0, 0},    {3, 157, 64, 0, 0, 1275, 0},    {3, 172, 64, 0, 0, 1276, 0},
    {3, 202, 64, 0, 0, 1277, 0},     {3, 217, 64, 0, 0, 1278, 0},
};

// Holds how many lights are on for each button; a button stays down while any light holds it.
int32_t lit_counts[tool_box_button_count] = {};

// Each query gets a cleared buffer.
template <typename Query> bool query_enabled(Query query)
{
    command_state_buffer state;
    query(&state);
    return state.enabled != 0;
}

bool solid_enabled(figure_class* figure)
{
    // The walk stops at the first enabled Solid item.
    for (uint16_t id : {uint16_t(command_extrude), uint16_t(command_revolve), uint16_t(command_solid_clear)})
        if (query_enabled([&](command_state_buffer* s) { solid_command_state(figure, id, s); }))
            return true;
    return false;
}

bool modify_enabled(figure_class* figure, click_handler_class* tool)
{
    // Any installed modifier plug-in enables Modify even with no tool. Otherwise the tool's Modify
    // queries are tried in order, and the first enabled one wins.
    if (plugin_list(plugin_list_kind::modifiers).count > 0)
        return true;
    if (!tool)
        return false;
    using query = void (*)(click_handler_class*, command_state_buffer*);
    const query queries[] = {
        [](click_handler_class* t, command_state_buffer* s) { t->modify_control_points(true, s); },
        [](click_handler_class* t, command_state_buffer* s) { t->modify_control_points(false, s); },
        [](click_handler_class* t, command_state_buffer* s) { t->iron(s); },
        [](click_handler_class* t, command_state_buffer* s) { t->smooth(s, true, 0); },
        [](click_handler_class* t, command_state_buffer* s) { t->smooth(s, false, 0); },
        [](click_handler_class* t, command_state_buffer* s) { t->switch_surface(s); },
        [](click_handler_class* t, command_state_buffer* s) { t->reverse(s); },
        [](click_handler_class* t, command_state_buffer* s) { t->convert(s, false, nullptr); },
        [](click_handler_class* t, command_state_buffer* s) { t->edge(s, true, false); },
    };
    for (query q : queries)
        if (query_enabled([&](command_state_buffer* s) { q(tool, s); }))
            return true;
    return false;
}

void set_smooth_flag(bool on)
{
    // This is installed as the set_memory_smooth_flag hook in create_tool_box. The toggle is
    // touched only when its value differs, so a redundant set causes no invalidation.
    memory_smooth_flag = on ? 1 : 0;
    tool_window_class* window = tool_box_window();
    if (window && window->smooth_toggle && window->smooth_toggle->value != memory_smooth_flag) {
        window->smooth_toggle->set_value(memory_smooth_flag);
        window->smooth_toggle->invalidate(false);
    }
}

}  // namespace

tools_push_button_class::tools_push_button_class(window_class* window, int32_t type, int32_t x, int32_t y,
                                                 int32_t width, int32_t height, const char* label)
    : push_button_class(window, type, x, y, width, height, label)
{}

bool tools_push_button_class::refresh()
{
    // With no active figure the button is disabled and its lit look is left alone.
    figure_class* figure = active_figure();
    if (!figure)
        return set_enabled(0);
    click_handler_class* tool = current_tool(figure);
    bool on = true;
    // down_look keeps the current look for buttons that have no lighting rule below.
    uint8_t lit = down_look;
    switch (id) {
    case tool_box_pen:
        // Pen is lit only while the current tool says it is a pen tool.
        lit = tool && tool->is_pen_tool();
        break;
    case tool_box_repeat:
        on = query_enabled([&](command_state_buffer* s) { repeat_transformation(&figure->repeat, s, 1); });
        break;
    case tool_box_solid:
        on = solid_enabled(figure);
        break;
    case tool_box_modify:
        on = modify_enabled(figure, tool);
        // Modify is lit while the tool has a pending operation or a modifier interface.
        lit = tool && (tool->has_pending_operation() || tool->modifier_interface() != nullptr);
        break;
    case tool_box_ok:
        // With no tool, OK keeps whatever enabled state it already has.
        on = tool ? tool->takes_presses() : enabled != 0;
        break;
    case tool_box_memory:
    case tool_box_apply:
    case tool_box_append:
    case tool_box_sweep: {
        // The table is indexed by id - tool_box_memory, so the memory, apply, append and sweep ids
        // must be consecutive in that order; tool_box_append gives index 2, which is
        // memory_append.
        static decltype(memory_store)* const memory[] = {&memory_store, &memory_apply, &memory_append,
                                                         &memory_sweep};
        auto& state_of = *memory[id - tool_box_memory];
        on = query_enabled([&](command_state_buffer* s) { state_of(figure, s); });
        break;
    }
    default:
        break;
    }
    const bool enabled_changed = set_enabled(on ? 1 : 0);
    const bool lit_changed = set_down(lit, false) != 0;
    // Both set calls have already run, so both states are applied before the change result is
    // combined.
    return enabled_changed || lit_changed;
}

void tools_push_button_class::clicked(uint32_t modifiers)
{
    figure_class* figure = active_figure();
    if (!figure)
        return;
    const bool about_origin = (modifiers & 5) != 0;  // Z or Ctrl
    // Shrink and magnify centre on the cursor's relative origin with the modifier held, and on
    // null without it.
    const vec3* centre = about_origin ? &figure->cursor.relative_origin : nullptr;
    switch (id) {
    case tool_box_ok: finish_tool(figure); break;
    case tool_box_shrink: figure_view.shrink(figure, centre); break;
    case tool_box_magnify: figure_view.magnify(figure, centre); break;
    case tool_box_memory: memory_store(figure, nullptr); break;
    case tool_box_apply: memory_apply(figure, nullptr); break;
    case tool_box_append: memory_append(figure, nullptr); break;
    case tool_box_sweep: memory_sweep(figure, nullptr); break;
    default: break;
    }
}

bool tools_bool_button_class::refresh()
{
    // The toggle is enabled whenever the tool box is refreshed.
    return set_enabled(1);
}

void tools_bool_button_class::value_changed(uint32_t)
{
    // Only type 2 acts, which is the smooth toggle made in create_tool_box.
    if (id != 2)
        return;
    memory_smooth_flag = value;
    // Inside the recording scope, the change is written as a memory_smooth step carrying the new
    // value.
    script_mode_scope recording(script_mode_record);
    global_script_interface().record("memory_smooth", nullptr, nullptr, value);
}

tool_window_class::tool_window_class() : window_class(0x10001, nullptr) {}

bool tool_window_class::close()
{
    // During shutdown the window really closes; otherwise it is only hidden, and the hide is
    // recorded as show_tool_box with 0.
    if (program_state.shutting_down)
        return window_class::close();
    hide();
    script_mode_scope recording(script_mode_record);
    global_script_interface().record("show_tool_box", nullptr, nullptr, 0.0);
    return true;
}

void create_tool_box()
{
    // Any earlier tool box is deleted first, so calling this twice leaves a single window in the
    // table.
    delete tool_window_table[tool_box_entry];
    auto* window = new tool_window_class;
    tool_window_table[tool_box_entry] = window;
    window->set_title("Tool Box");
    for (int32_t type = 0; type < tool_box_button_count; ++type) {
        const button_layout& at = layouts[type];
        const char* label = at.text ? resource_text(at.text - 1000) : nullptr;
        // The button's type is its layout index, and picture buttons get a null label.
        auto* button = new tools_push_button_class(window, type, at.x, at.y, at.width, at.height, label);
        if (at.picture)
            button->set_picture(new ktoffscreen_class(at.picture));
        if (at.menu) {
            auto* menu = new ktmenu_class;
            menu->load(at.menu);
            button->set_menu(menu);
        }
        window->buttons[type] = button;
    }
    window->smooth_toggle = new tools_bool_button_class(window, 2, 3, 187, 64, 0, resource_text(279));
    // The toggle and the flag both start on, so set_smooth_flag finds them in step.
    window->smooth_toggle->set_value(1);
    memory_smooth_flag = 1;
    set_memory_smooth_flag.install(set_smooth_flag);
    window->set_client_size(70, 233, 0);
    place_tool_window(window);
    // The pending flag makes the first refresh pass set every button's enabled and lit state.
    window->refresh_pending = 1;
}

tool_window_class* tool_box_window()
{
    // The cast relies on the entry holding the tool_window_class made by create_tool_box; before
    // that, the result is whatever the table holds.
    return static_cast<tool_window_class*>(tool_window_table[tool_box_entry]);
}

void mark_tool_box_for_refresh()
{
    // This does nothing before the tool box has been created.
    if (window_class* window = tool_window_table[tool_box_entry])
        window->refresh_pending = 1;
}

void light_tool_box_button(int32_t button, bool on)
{
    // Out-of-range button numbers are ignored, so they never touch lit_counts.
    if (button < 0 || button >= tool_box_button_count)
        return;
    int32_t& count = lit_counts[button];
    // For example, on, on, off leaves a count of 1 and the button stays down; an off at 0 stays 0,
    // so an unmatched off can't go negative.
    count = on ? count + 1 : (count > 0 ? count - 1 : 0);
    tool_window_class* window = tool_box_window();
    // The count is kept even without a window, and the button's down state simply follows it.
    if (window && window->buttons[button])
        window->buttons[button]->set_down(count > 0, true);
}
