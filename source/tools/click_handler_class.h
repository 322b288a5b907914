#pragma once
// The figure's current tool: how the modelling window answers a press in a
// pane, and the edit commands that depend on the tool. Every figure holds
// exactly one; a new tool installs itself as the figure's current tool.

#include <cstdint>

#include "foundation/owner_pointer_template.h"
#include "foundation/vec3.h"
#include "scene/tool_mode_notice.h"

class figure_class;
class ktwindow_class;
class unknown_interface;
struct command_state_buffer;

class click_handler_class : public tool_mode_notice {
public:
    vec3 click_point;  // the relative origin when the last press began
    // The tool this one took over while it had an operation pending (owned);
    // it comes back when this one finishes.
    owner_pointer_template<click_handler_class> saved_tool;
    // Set while plug-ins hear of a change the tool made: Tools > OK then
    // leaves the pending operation alone.
    uint8_t busy = 0;

    // Sets the tool box's refresh flag; the subclass installs the new tool.
    explicit click_handler_class(figure_class* owner);
    click_handler_class(const click_handler_class&) = delete;
    click_handler_class& operator=(const click_handler_class&) = delete;

    // Switches off the tool box button the tool lit.
    ~click_handler_class() override;
    virtual void mouse_down(int32_t button, vec3 point, int32_t pane, int32_t x, int32_t y,
                            int32_t modifier_bits, int32_t time, vec3* depth_half_point);
    virtual void idle(int32_t modifier_bits);
    virtual void modify_control_points(bool forward, command_state_buffer* state);
    virtual void iron(command_state_buffer* state);
    virtual void smooth(command_state_buffer* state, bool smooth, int32_t unused);
    virtual void switch_surface(command_state_buffer* state);
    virtual void convert(command_state_buffer* state, bool alternate, int32_t* divisions);
    virtual void edge(command_state_buffer* state, bool round, bool alternate);
    virtual void reverse(command_state_buffer* state);
    virtual void degenerate(command_state_buffer* state);
    virtual void clear(int32_t modifier_bits, command_state_buffer* state);
    virtual void apply_memory(bool smooth);
    virtual void select_all(command_state_buffer* state);
    virtual bool takes_presses();
    virtual bool takes_modified_presses();
    virtual void before_switch();
    virtual void reserved_1();
    virtual void reserved_2();
    bool has_pending_operation() override;
    virtual bool is_pen_tool();
    virtual unknown_interface* creator_interface();
    virtual unknown_interface* modifier_interface();
    virtual bool uses_cursor_hit();
    void set_mapping_mode(bool on) override;
    bool is_mapping_mode() override;
    virtual bool shows_control_points();
    // Finishes the saved tool with this one, unless it was given back.
    void finish() override;

    // Gives the figure its saved tool back as the current tool (this one is
    // then retired); false when there is none.
    bool restore_saved_tool();

protected:
    // Lights the tool box button of the tool's group while the tool lives.
    void light_group(int32_t button);
    // Makes this the figure's current tool. The previous one finishes first
    // and is deleted when the running press, command or idle call returns.
    void install();
    // As install, but a previous tool with an operation pending is kept as
    // the saved tool instead (Move, Copy and plug-in creation).
    void install_keeping_pending_tool();

private:
    int32_t lit_group_ = -1;
};

// Holds the figure's replaced tools until the outermost press, command or
// idle call of its tools returns.
class tool_call_scope {
public:
    explicit tool_call_scope(figure_class* figure);
    tool_call_scope(const tool_call_scope&) = delete;
    tool_call_scope& operator=(const tool_call_scope&) = delete;
    ~tool_call_scope();

private:
    figure_class* figure_;
};

// The figure's current tool, null without one.
click_handler_class* current_tool(const figure_class* figure);

// The modelling window's editing press: the active figure's current tool
// gets it (the window is not passed on).
void hand_tool_to_figure_window(int32_t button, int32_t x, int32_t y, int32_t modifier_bits, int32_t time,
                                ktwindow_class* window, const vec3* point, int32_t pane, vec3* depth_half_point);

// A press at the active figure's 3-D cursor in the pane, handed to its
// current tool (the numeric input dialog's points); no pixel, no keys.
void press_at_cursor(int32_t button, int32_t pane);

// Edit > Clear on shapes: the selection is deleted (nothing while the figure
// renders), without an undo record while Shift is held, and recorded.
void clear_selected_shapes(figure_class* figure, int32_t modifier_bits);
