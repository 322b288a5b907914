#pragma once
// The default selection tool: presses in empty space select shapes through
// the modelling window's rubber band, the Modify commands act on the
// selected line or surface part as a whole; in texture-mapping mode the
// mapping layer of the active shape is dragged.

#include "tools/click_handler_class.h"

class line_class;
class part_class;

class normal_click_handler_class : public click_handler_class {
public:
    bool mapping_mode = false;

    // Installs itself as the figure's current tool, deleting the previous one.
    explicit normal_click_handler_class(figure_class* owner);

    void mouse_down(int32_t button, vec3 point, int32_t pane, int32_t x, int32_t y, int32_t modifier_bits,
                    int32_t time, vec3* depth_half_point) override;
    void modify_control_points(bool forward, command_state_buffer* state) override;
    void iron(command_state_buffer* state) override;
    void smooth(command_state_buffer* state, bool smooth, int32_t unused) override;
    void switch_surface(command_state_buffer* state) override;
    void convert(command_state_buffer* state, bool alternate, int32_t* divisions) override;
    // Round Edge and Bevel Edge on the active line, with the figure's bevel radius.
    void edge(command_state_buffer* state, bool round, bool alternate) override;
    void reverse(command_state_buffer* state) override;
    void degenerate(command_state_buffer* state) override;
    void select_all(command_state_buffer* state) override;
    bool takes_presses() override { return mapping_mode; }
    void set_mapping_mode(bool on) override;
    bool is_mapping_mode() override { return mapping_mode; }

    // The first selected shape as a surface part (part type 1) or a line; null otherwise.
    part_class* active_surface_part() const;
    line_class* active_line() const;
};

// Installs the selection tool as the default tool of new figures (at start-up).
void install_default_tool();
