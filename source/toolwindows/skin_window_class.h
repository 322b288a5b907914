#pragma once
// The Skin window: one row per point of the current shape, each listing the
// point's bindings as a joint pop-up and a weight slider, with a last pop-up
// that adds a binding; a toolbar binds, clears, scrolls to the selection and
// sets the shape's skin scope.

#include <cstdint>

#include "foundation/list_template.h"
#include "platform/ktmenu_class.h"
#include "platform/popup_menu_class.h"
#include "platform/push_button_class.h"
#include "platform/slider_class.h"
#include "platform/window_class.h"

class figure_class;
class part_class;
class shape_class;

constexpr int32_t skin_row_height = 14;
constexpr int32_t skin_menu_id = 10003;
constexpr int32_t skin_first_command = 10000;  // "None"; the joints follow

// The n-th part with a joint kind in pre-order from the root (n from 0); null
// when there is none.
part_class* skin_joint_at(shape_class* root, int32_t n);
// Its position in that order, -1 when it is not there.
int32_t skin_joint_position(shape_class* root, const part_class* joint);
// The scope of the shape or of its nearest ancestor with one (inherited
// tells which), null when none has one.
part_class* skin_scope_of(shape_class* shape, bool* inherited);
// That scope, else the figure's root part: where joints are offered and searched.
part_class* skin_scope_root(figure_class* figure, shape_class* shape);

// The pop-up opened last: its point and binding (point -1: the scope pop-up).
struct skin_menu_state_record {
    int32_t point = -1;
    int32_t binding = 0;
};
inline skin_menu_state_record skin_menu_state;

void skin_set_scope(int32_t n);
void skin_assign_joint(int32_t n);

// The rows' selection with its anchor of range selection (-1 none).
struct skin_selection_rows {
    list_template<uint8_t> selected;
    int32_t anchor = -1;
    // A click on row (plain, Ctrl 4 toggles, Shift 8 extends); false when
    // it changed nothing (outside the rows, other modifiers).
    bool click(int32_t row, uint32_t modifiers);
};

// "None" as command 10000, then every joint part in pre-order from the root
// (the figure's root part when null), indented by the joint parts above it.
class skin_menu_class : public ktmenu_class {
public:
    virtual void build(shape_class* root);
    shape_class* root = nullptr;
};

class skin_toolbar_class;
class skin_view_class;
class selections_view_class;

class skin_window_class : public window_class {
public:
    skin_window_class();
    ~skin_window_class() override;
    void size_changed(int32_t width, int32_t height, int32_t flag) override;
    bool close() override;
    void refresh() override;
    void selection_changed() override;

    // Commands 10000 to 14999 as k = command - 10000.
    static void skin_window_command(int32_t k);
    // The current shape of the active figure, or null.
    static shape_class* current_shape();
    void layout();
    void reread_selection();

    skin_toolbar_class* toolbar;
    selections_view_class* point_list;
    skin_view_class* bindings;
    skin_selection_rows rows;
};

// The process-wide skin window, null until made (create_skin_window makes
// it once, in the skin entry of the tool-window table).
skin_window_class* skin_window();

class skin_toolbar_class : public window_class {
public:
    explicit skin_toolbar_class(skin_window_class* owner);
    ~skin_toolbar_class() override;
    skin_menu_class* menu;
    class scope_popup_menu_class* scope;
};

class selections_view_class : public window_class {
public:
    explicit selections_view_class(skin_window_class* owner);
    void draw(ktgraphic_context_class* context, const rectangle& clip) override;
    bool mouse_down(int32_t button, int32_t x, int32_t y, uint32_t modifiers, uint32_t tick,
                    bool double_click) override;
    void size_to_rows();
    skin_window_class* owner;
};

class skin_view_class : public window_class {
public:
    explicit skin_view_class(skin_window_class* owner);
    ~skin_view_class() override;
    void scrolled(int32_t x, int32_t y) override;
    virtual void rebuild();
    skin_window_class* owner;
    skin_menu_class* menu;  // joints below the current shape's scope
};

class skin_pushbutton_class : public push_button_class {
public:
    enum action { bind_action, clear_action, active_action };
    skin_pushbutton_class(window_class* toolbar, int32_t id, int32_t x, int32_t width, const char* label,
                          action what);
    bool refresh() override;
    void clicked(uint32_t modifiers) override;
    action what;
};

class skin_slider_class : public slider_class {
public:
    skin_slider_class(window_class* view, int32_t x, int32_t y, int32_t point, int32_t binding);
    bool refresh() override;
    void value_changing(float value) override;
    void value_changed(float value, bool changed) override;
    void set_weight(float value);
    void drag_ended();
    int32_t point;
    int32_t binding;
};

class skin_popup_menu_class : public popup_menu_class {
public:
    skin_popup_menu_class(window_class* view, int32_t x, int32_t y, ktmenu_class* menu, int32_t point,
                          int32_t binding);
    const char* display_text() override;
    void menu_opening() override;
    part_class* bound_joint() const;
    int32_t point;
    int32_t binding;
};

class scope_popup_menu_class : public popup_menu_class {
public:
    scope_popup_menu_class(skin_toolbar_class* toolbar, int32_t x, int32_t y);
    bool refresh() override;
    const char* display_text() override;
    void menu_opening() override;

private:
    char text_[260] = {};
};
