#pragma once
// The toolkit's choice field: a title, a box showing the current item of a
// menu and optionally a second box for a value menu, each opening its menu
// on a click. Built on the stack with no boxes, it opens a window's
// right-click menu. Chosen commands reach the executor through the window's
// host; owners set the shown values themselves.

#include "foundation/string_class.h"
#include "platform/control_class.h"

class ktmenu_class;

class popup_menu_class : public control_class {
public:
    // Width main width + value width, height 14; both menus gain a reference.
    popup_menu_class(window_class* window, int32_t id, int32_t x, int32_t y, const char* title,
                     int32_t main_width, int32_t value_width, ktmenu_class* menu, ktmenu_class* value_menu);
    ~popup_menu_class() override;

    void draw(ktgraphic_context_class* context) override;
    void mouse_down(int32_t button, int32_t x, int32_t y, uint32_t modifiers, uint32_t time) override;
    // Extended left by the title width.
    void bounds(rectangle& out) const override;
    // Extended left by the prefix width.
    void hit_bounds(rectangle& out) const override;

    // Added slots in order.
    // A text for the main box instead of the menu item; none by default.
    virtual const char* display_text();
    virtual void menu_opening();
    virtual void prefix_clicked(uint32_t modifiers);

    // No repaint.
    void set_value(int32_t position);
    // which 0: the value, 1: the value-menu value, to the command's position.
    void select_command(int32_t which, int32_t command);
    // 0 the main menu, 1 the value menu, else none.
    ktmenu_class* menu(int32_t which) const;
    // 0 for an empty title, else its width + 3.
    int32_t title_width() const;
    // The main box's text (256 bytes).
    void main_text(char* buffer);

    int32_t value = 0;
    int32_t value_menu_value = 0;
    int32_t check_mask = 0;
    uint8_t check_marks_on = 1;
    int32_t secondary_item = 0;
    int32_t prefix_width = 0;
    int32_t main_width;
    int32_t value_width;
    string_class title;

private:
    void paint_boxes(ktgraphic_context_class* context);
    void track(ktmenu_class* menu, int32_t x, int32_t y, bool right_button);

    ktmenu_class* main_menu_;
    ktmenu_class* value_menu_;
};

// A window's right-click menu: a temporary control with no boxes over the
// loaded menu resource, pressed with the right button at the content point.
void open_popup_menu(window_class* window, int32_t menu_id, int32_t x, int32_t y);
// The same over a menu built by the caller (plug-in items added).
void show_popup_menu(window_class* window, ktmenu_class* menu, int32_t x, int32_t y);
