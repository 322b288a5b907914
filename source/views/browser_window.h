#pragma once
// The scene browser (tool-window entry 5): the active figure's shape tree as
// nested boxes, one row per shape, with a toolbar of selection moves, five
// attribute columns beside the rows and a joint slider at the left. The
// rows' clicks and the drag that reorders the tree are in browser_clicks.cpp.

#include <cstdint>

#include "foundation/point.h"
#include "platform/mouse_tracker_class.h"
#include "platform/push_button_class.h"
#include "platform/static_text_class.h"
#include "platform/window_class.h"

class figure_class;
class joint_slider_class;
class part_class;
class shape_class;
class shape_list;

constexpr int32_t attribute_column_width = 15;
constexpr int32_t attribute_column_count = 5;

class browser_toolbar_window_class;
class browser_view_window_class;
class attributes_view_class;
class joint_view_class;

class browser_window_class : public window_class {
public:
    browser_window_class();
    ~browser_window_class() override;
    void size_changed(int32_t width, int32_t height, int32_t flag) override;
    bool close() override;
    void idle() override;
    void refresh() override;

    // Opens the closed parts above the first selected shape and scrolls to its row.
    void show_active_shape();

    browser_toolbar_window_class* toolbar = nullptr;
    browser_view_window_class* tree_view = nullptr;
    attributes_view_class* attributes = nullptr;
    joint_view_class* joint_view = nullptr;
    uint8_t layout_pending = 1;
};

// The hint line: the text of the attribute column under the pointer.
class attributes_text_class : public static_text_class {
public:
    attributes_text_class(window_class* window, int32_t x, int32_t y, int32_t width, int32_t height);
    void draw(ktgraphic_context_class* context) override;
    // Repaints only when the text or the column changed; -1 clears it.
    void set_column(int32_t column);
    int32_t column = -1;
};

class browser_push_button_class : public push_button_class {
public:
    browser_push_button_class(window_class* window, int32_t id, int32_t x, int32_t y, int32_t width,
                              const char* label);
    bool refresh() override;
    void clicked(uint32_t modifiers) override;
};

class browser_toolbar_window_class : public window_class {
public:
    explicit browser_toolbar_window_class(ktwindow_class* parent);
    void size_changed(int32_t width, int32_t height, int32_t flag) override;
    attributes_text_class* hint = nullptr;
    browser_push_button_class* buttons[7] = {};
};

class browser_view_window_class : public window_class {
public:
    explicit browser_view_window_class(ktwindow_class* parent);
    void draw(ktgraphic_context_class* context, const rectangle& clip) override;
    bool mouse_down(int32_t button, int32_t x, int32_t y, uint32_t modifiers, uint32_t tick,
                    bool double_click) override;
    void scrolled(int32_t x, int32_t y) override;
    class browser_tracker_class;
};

class attributes_view_class : public window_class {
public:
    explicit attributes_view_class(ktwindow_class* parent);
    void draw(ktgraphic_context_class* context, const rectangle& clip) override;
    bool mouse_down(int32_t button, int32_t x, int32_t y, uint32_t modifiers, uint32_t tick,
                    bool double_click) override;
    void pointer_moved(int32_t x, int32_t y) override;
    void pointer_left() override;
    void scrolled(int32_t x, int32_t y) override;
};

class joint_view_class : public window_class {
public:
    explicit joint_view_class(ktwindow_class* parent);
    bool mouse_down(int32_t button, int32_t x, int32_t y, uint32_t modifiers, uint32_t tick,
                    bool double_click) override;
    joint_slider_class* slider = nullptr;
};

// Drags the rows of the selection (or the pressed row) to a new place.
class browser_view_window_class::browser_tracker_class : public mouse_tracker_class {
public:
    browser_tracker_class(browser_view_window_class* view, point press, uint32_t tick, shape_class* shape);
    void moved(int32_t x, int32_t y) override;
    void tick() override;
    void finished() override;

    // The shape before which the rows go for a pointer at p, null for none.
    shape_class* target_at(point p) const;

    point start;
    point current;
    shape_class* shape;
    shape_class* target = nullptr;
    uint8_t scrolled_last = 0;

private:
    bool auto_scroll(point p);
    void draw_ghost();
    void draw_marker();
    void erase();
    browser_view_window_class* view_;
};

void create_browser_window();
browser_window_class* browser_window();
// Row text height: font kind 3's, measured when the browser is made (15 before).
extern int32_t browser_text_height;

// Every row rectangle and the content sizes; nothing without a figure.
void layout_browser();
// The layout on the given figure with the given text measure; layout_browser's core.
void layout_browser_rows(figure_class* figure, int32_t text_height, int32_t (*text_width)(const char* text));
// The text of a row: the display name, then each plug-in attribute label.
void browser_row_text(const shape_class* shape, char* buffer, int32_t size);
// Whether the shape has a laid-out row.
bool has_browser_row(const shape_class* shape);
// The deepest laid-out row under the point, null for none.
shape_class* browser_row_at(figure_class* figure, point p);
// A click in the attributes view at a content point (Z or Ctrl also resets
// the descendants).
void attribute_click(figure_class* figure, int32_t x, int32_t y, uint32_t modifiers);
// The tree view's click rules, without the pop-up menu; false without a figure.
bool browser_click(figure_class* figure, int32_t button, point p, uint32_t modifiers, uint32_t tick,
                   bool double_click);
// The selected shapes in pre-order from the root.
void collect_selected_in_tree_order(figure_class* figure, shape_list& out);
// Moves the selection before the target, recorded as one undo step.
void drop_before(shape_class* target);
// The shortcut window's actions: press toolbar button 0 to 6; open or
// close the first selected part; scroll the rows by dy; the joint slider.
void press_browser_button(int32_t id);
void toggle_browser_part();
void scroll_browser_rows(int32_t dy);
joint_slider_class* browser_joint_slider();
