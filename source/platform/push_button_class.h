#pragma once
// A button with a label or a picture: a press runs a tracker that shows the
// pressed look while the pointer is inside and reports the click on release,
// or, with a menu, opens that menu.

#include "platform/control_class.h"

class ktmenu_class;
class ktoffscreen_class;

class push_button_class : public control_class {
public:
    // Height 0 becomes 14, width 0 the label's width + 4.
    push_button_class(window_class* window, int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                      const char* label);
    ~push_button_class() override;

    void draw(ktgraphic_context_class* context) override;
    void mouse_down(int32_t button, int32_t x, int32_t y, uint32_t modifiers, uint32_t time) override;

    // Hooks, in slot order; empty here.
    virtual void pressed();
    virtual void held();
    virtual void pointer_returned();
    virtual void pointer_went_out();
    virtual void released();
    virtual void clicked(uint32_t modifiers);
    // Answers whether it changed; repaints when asked and the window is shown.
    virtual uint8_t set_down(uint8_t down, bool repaint);
    virtual void set_size(int32_t width, int32_t height);
    virtual void menu_opening();
    virtual void menu_closed();

    // Owned; the previous one is deleted unless it is the same.
    void set_picture(ktoffscreen_class* picture);
    // Not copied.
    void set_label(const char* text);
    // Owned; filled with the plug-in items of its kind.
    void set_menu(ktmenu_class* menu);
    ktmenu_class* menu() const { return menu_; }
    // A click without the mouse (shortcut actions, the scene browser).
    void press();

    class push_button_tracker_class;

    const char* label;
    ktoffscreen_class* picture = nullptr;
    uint8_t down_look = 0;

private:
    void open_menu(int32_t x, int32_t y);
    ktmenu_class* menu_ = nullptr;
};
