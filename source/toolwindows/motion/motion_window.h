#pragma once
// The Motion window: a toolbar, the current joint's header and tool panel,
// the list of jointed parts, the current-joint view (time ruler, sequence
// key row and the current joint's curve) and the graph view (a key row and a
// curve per part row), all drawn along one time axis.

#include <cstdint>

#include "foundation/list_template.h"
#include "platform/bool_button_class.h"
#include "platform/control_class.h"
#include "platform/graph_class.h"
#include "platform/ktmenu_class.h"
#include "platform/mouse_tracker_class.h"
#include "platform/number_class.h"
#include "platform/popup_menu_class.h"
#include "platform/push_button_class.h"
#include "platform/slider_class.h"
#include "platform/static_text_class.h"
#include "platform/tree_view_class.h"
#include "platform/window_class.h"
#include "toolwindows/motion/motion_time_axis.h"

class figure_class;
class keyframe_class;
class part_class;
class motion_window_class;
class joint_slider_class;

// The time ruler, on which the current time is scrubbed.
class currentsequence_control_class : public control_class {
public:
    currentsequence_control_class(window_class* window, int32_t id, int32_t x, int32_t y, int32_t width,
                                  int32_t height);
    bool refresh() override;
    void draw(ktgraphic_context_class* context) override;
    void mouse_down(int32_t button, int32_t x, int32_t y, uint32_t modifiers, uint32_t time) override;
    void bounds(rectangle& out) const override;
    void hit_bounds(rectangle& out) const override;
    void pointer_moved(int32_t x, int32_t y) override;
    void pointer_left() override;

    void draw_guide();
    class currentsequence_tracker_class;

    int32_t origin = 0;
    int32_t guide_x = 0;
    uint8_t guide_shown = 0;
};

// A strip of key points: of one part, or (without a part) the stray key
// points and those of the active shape.
class keyframe_control_class : public control_class {
public:
    keyframe_control_class(window_class* window, int32_t x, int32_t y, part_class* part);
    bool refresh() override;
    void draw(ktgraphic_context_class* context) override;
    void mouse_down(int32_t button, int32_t x, int32_t y, uint32_t modifiers, uint32_t time) override;
    void bounds(rectangle& out) const override;
    void hit_bounds(rectangle& out) const override;
    void pointer_moved(int32_t x, int32_t y) override;
    void pointer_left() override;

    // Whether the key point shows on this row.
    bool shows_key(const figure_class* figure, const keyframe_class* key) const;
    class keyframe_tracker_class;

    int32_t band_start = 0;
    int32_t band_end = 0;
    uint8_t framed = 1;
    part_class* part;
    int32_t origin = 0;
    float time_marker;
};

// The index of the row's key point under (x, y), -1 when none.
int32_t hit_key_point(keyframe_control_class* row, int32_t x, int32_t y, bool selected_first);

// One joint's value along time, its points the joint's motion points.
class motion_graph_class : public graph_class {
public:
    motion_graph_class(part_class* part, window_class* window, int32_t id, int32_t x, int32_t y, int32_t width,
                       int32_t height);
    bool refresh() override;
    void draw(ktgraphic_context_class* context) override;
    void mouse_down(int32_t button, int32_t x, int32_t y, uint32_t modifiers, uint32_t time) override;
    void bounds(rectangle& out) const override;
    void hit_bounds(rectangle& out) const override;
    void pointer_moved(int32_t x, int32_t y) override;
    void pointer_left() override;
    void key_in_rect(int32_t index) override;
    uint8_t is_key_selected(int32_t index) override;

    // The row's part, or for the current-joint curve the active jointed part.
    part_class* joint_part() const;
    // height(v) and its inverse, through the joint's curve range.
    static int32_t height_of(const part_class* part, float value);
    static float value_at_height(const part_class* part, float percentage);
    class motion_graph_tracker;
    class motion_graph_tracker_class;

    part_class* part;
    uint8_t has_data = 0;
    rectangle band{0, 0, 0, 0};
    double earliest_band_time = 0;
    uint8_t band_toggle = 0;
};

// The bar between the list and the time panes.
class separator_class : public control_class {
public:
    separator_class(window_class* window, int32_t id, int32_t x, int32_t y, int32_t width, int32_t height);
    void draw(ktgraphic_context_class* context) override;
    void mouse_down(int32_t button, int32_t x, int32_t y, uint32_t modifiers, uint32_t time) override;
    class separator_tracker_class;
    uint8_t pressed = 0;
};

// One joint's options: interpolation, corner, slow-in and slow-out, the
// joint value and the time of its selected key point.
class toolpanel_class : public window_class {
public:
    toolpanel_class(ktwindow_class* parent, part_class* part);
    // The part it edits: its own, or the active jointed part.
    part_class* joint_part() const;
    // The first motion point of the joint whose key point is selected, or -1.
    int32_t first_selected_point() const;

    class popup_menu_class;
    class bool_button_class;
    class static_text_class;
    class slider_class;
    class number_class;

    part_class* part;
    ::popup_menu_class* interpolation = nullptr;
    ::popup_menu_class* view_anchor = nullptr;
    ::bool_button_class* corner = nullptr;
    ::slider_class* slow_in = nullptr;
    ::slider_class* slow_out = nullptr;
    joint_slider_class* joint_slider = nullptr;
    ::number_class* key_time = nullptr;
};

class toolbar_class : public window_class {
public:
    explicit toolbar_class(ktwindow_class* parent);
    void build_controls();
    static_text_class* zoom_text = nullptr;
    number_class* current_time = nullptr;
    number_class* pointer_time = nullptr;
    push_button_class* preview = nullptr;
    push_button_class* paste = nullptr;
    control_class* repeat = nullptr;
    control_class* shift = nullptr;
    control_class* from = nullptr;
    bool_button_class* sequence = nullptr;
};

class currentinfo_class : public window_class {
public:
    explicit currentinfo_class(ktwindow_class* parent);
    class static_text_class;
};

class background_view_class : public window_class {
public:
    explicit background_view_class(ktwindow_class* parent);
    disclosure_button_class* disclosure = nullptr;
};

class listview_class : public tree_view_class {
public:
    explicit listview_class(ktwindow_class* parent);
    void refresh() override;
    void rows_changed() override;
    void scrolled(int32_t x, int32_t y) override;
    list_template<part_class*> row_parts;
};

class currentjointview_class : public window_class {
public:
    explicit currentjointview_class(ktwindow_class* parent);
    void refresh() override;
    void scrolled(int32_t x, int32_t y) override;
    void zoom_at(int32_t direction, int32_t x, int32_t y) override;
    currentsequence_control_class* ruler = nullptr;
    keyframe_control_class* sequence_row = nullptr;
    motion_graph_class* curve = nullptr;
};

class graphview_class : public window_class {
public:
    explicit graphview_class(ktwindow_class* parent);
    void refresh() override;
    void scrolled(int32_t x, int32_t y) override;
    void zoom_at(int32_t direction, int32_t x, int32_t y) override;
};

class motion_window_class : public window_class {
public:
    motion_window_class();
    ~motion_window_class() override;
    void size_changed(int32_t width, int32_t height, int32_t flag) override;
    bool close() override;
    void refresh() override;

    separator_class* separator = nullptr;
    ktmenu_class* interpolation_menu = nullptr;
    ktmenu_class* view_anchor_menu = nullptr;
};

// The panes, each cleared when it goes.
inline motion_window_class* the_motion_window = nullptr;
inline toolbar_class* motion_toolbar = nullptr;
inline currentinfo_class* motion_current_info = nullptr;
inline background_view_class* motion_header = nullptr;
inline toolpanel_class* motion_current_panel = nullptr;
inline listview_class* motion_list_view = nullptr;
inline currentjointview_class* motion_current_view = nullptr;
inline graphview_class* motion_graph_view = nullptr;
// The tool panel whose menu opened last.
inline toolpanel_class* last_opened_tool_panel = nullptr;

void create_motion_window();
void make_keyframe_row(part_class* part);
void remove_keyframe_row_of(part_class* part);
void layout_motion_window();
// After a selection change: the time panes repaint, the others refresh, no group is current.
void redraw_key_rows();
// The current time shown on the ruler, the rows and the curves.
void update_time_markers();
// Every jointed part below the part gets a motion point on the newest key point.
void add_motion_points_at_key(part_class* part, uint32_t modifiers);
// The time axis of the active figure.
motion_time_axis active_motion_axis();
// Interpolation and view-anchor commands on the last opened tool panel's part.
// The camera joint of the last opened tool panel menu looks from its eye (0) or its target (1).
void choose_camera_view_anchor(int32_t anchor);
void set_interpolation_bezier();
void set_interpolation_parabolic();
void choose_motion_repeat(int32_t count);
void choose_motion_repeat_start(int32_t start);
// Keyboard-shortcut entries on the toolbar's buttons.
void motion_shortcut_settings();
void motion_shortcut_auto_key();
void motion_shortcut_shift();
void motion_shortcut_shrink();
void motion_shortcut_magnify();
void motion_shortcut_snap();
void motion_shortcut_copy();
// The window's hooks into the model and the command seams.
void install_motion_window_hooks();
