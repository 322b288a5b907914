/*
 * Implements the push button: it draws a raised or sunken box with a centred label or masked
 * picture, and turns a press inside it into a popup menu or a tracker. The tracker calls the
 * button's hooks in order. First comes pressed, then pointer_returned or pointer_went_out when the
 * tracker reports the pointer going in or out, held on each tick while inside, released at the
 * end, and clicked only when the release happens inside. Between these it repaints only the frame.
 * The button owns its picture and menu and deletes both on destruction.
 */
#include "platform/push_button_class.h"

#include "compat/CMenu.h"
#include "compat/popup_menu_tracking.h"
#include "foundation/errors.h"
#include "platform/button_tracker_class.h"
#include "platform/control_drawing.h"
#include "platform/control_text.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/ktmenu_class.h"
#include "platform/ktoffscreen_class.h"
#include "platform/mouse_tracker_class.h"
#include "platform/plugin_menu_items.h"
#include "platform/window_class.h"

class push_button_class::push_button_tracker_class : public button_tracker_class {
public:
    push_button_tracker_class(push_button_class* button, int32_t x, int32_t y, uint32_t modifiers,
                              uint32_t time)
        : button_tracker_class(*button, x, y, time), button_(button), modifiers_(modifiers)
    {
        // The press hook runs first; moved then evaluates the starting point, so the frame and the
        // inside state match where the pointer already is.
        button->pressed();
        moved(x, y);
    }

    void tick() override
    {
        if (inside_)
            button_->held();
    }
    void finished() override
    {
        // The frame is raised again before the released and clicked hooks run, so a hook that
        // repaints starts from the plain look.
        frame(false);
        button_->released();
        if (inside_)
            button_->clicked(modifiers_);
    }

private:
    void inside_changed(bool inside) override
    {
        frame(inside);
        if (inside)
            button_->pointer_returned();
        else
            button_->pointer_went_out();
    }
    void frame(bool sunken)
    {
        // Nothing is drawn when the control does not paint, but the hooks still run.
        if (!button_->paints())
            return;
        ktgraphic_context_class drawing(*button_->window);
        button_->draw_frame(&drawing, sunken);
    }

    push_button_class* button_;
    uint32_t modifiers_;
};

push_button_class::push_button_class(window_class* window, int32_t id, int32_t x, int32_t y, int32_t width,
                                     int32_t height, const char* label)
    : control_class(window, id, x, y, width, height), label(label)
{
    // this-> is needed because the width and height parameters shadow the members.
    if (this->height == 0)
        this->height = 14;
    if (this->width == 0)
        this->width = control_text_width(window, font_kind, label) + 4;
}

push_button_class::~push_button_class()
{
    delete picture;
    delete menu_;
}

void push_button_class::draw(ktgraphic_context_class* context)
{
    if (!paints())
        return;
    refresh_if_flagged();
    const rectangle r = own_rect();
    // down_look chooses the sunken box; when both a label and a picture are set, only the label is
    // drawn.
    fill_3d_box(context, r, down_look != 0);
    if (label) {
        color_scope_class colour(*context, text_color_of(*this));
        draw_control_text(context, font_kind, label, r, 1);
    } else if (picture) {
        // The picture is centred; for example, a button 40 wide with a 16-wide picture draws it at
        // left + 12.
        draw_masked_picture(context, *picture, left + (width - picture->width) / 2,
                            top + (height - picture->height) / 2, text_color_of(*this));
    }
}

void push_button_class::mouse_down(int32_t, int32_t x, int32_t y, uint32_t modifiers, uint32_t time)
{
    // Disabled buttons and presses outside the own rectangle are ignored.
    if (!enabled || !point{x, y}.is_in(own_rect()))
        return;
    // A button with a menu never starts a tracker, so none of the press hooks run for it.
    if (menu_) {
        open_menu(x, y);
        return;
    }
    active_tracker_holder::set(new push_button_tracker_class(this, x, y, modifiers, time));
}

void push_button_class::open_menu(int32_t x, int32_t y)
{
    menu_opening();
    // Item states are updated before the emptiness check; a missing or empty popup returns without
    // calling menu_closed.
    menu_->update_states();
    CMenu* popup = menu_->first_popup();
    if (!popup || popup->GetMenuItemCount() == 0)
        return;
    // The popup opens 10 pixels up and left of the press, converted to screen coordinates.
    const point screen = control_point_on_screen(window, x - 10, y - 10);
    // A failed menu tracking throws, which also skips menu_closed.
    if (!TrackPopupMenu(popup->GetSafeHmenu(), TPM_LEFTBUTTON, screen.x, screen.y, 0, window->host_window(),
                        nullptr))
        throw zolve_error(414, "cntrls", 1296);
    menu_closed();
}

void push_button_class::pressed() {}
void push_button_class::held() {}
void push_button_class::pointer_returned() {}
void push_button_class::pointer_went_out() {}
void push_button_class::released() {}
void push_button_class::clicked(uint32_t) {}
void push_button_class::menu_opening() {}
void push_button_class::menu_closed() {}

uint8_t push_button_class::set_down(uint8_t down, bool repaint)
{
    // Any nonzero value counts as down, so 2 and 1 compare equal and a second call reports no
    // change.
    down = down ? 1 : 0;
    if (down == down_look)
        return 0;
    down_look = down;
    // The return value reports the change even when no repaint happens.
    if (repaint && window && window->is_visible())
        invalidate(false);
    return 1;
}

void push_button_class::set_size(int32_t w, int32_t h)
{
    width = w;
    height = h;
}

void push_button_class::set_picture(ktoffscreen_class* new_picture)
{
    // Passing the current picture again keeps it instead of deleting the one that is then stored.
    if (picture != new_picture)
        delete picture;
    picture = new_picture;
}

void push_button_class::set_label(const char* text)
{
    label = text;
}

void push_button_class::set_menu(ktmenu_class* new_menu)
{
    delete menu_;
    menu_ = new_menu;
    // Null clears the menu, so presses go back to starting a tracker.
    if (!menu_)
        return;
    menu_->begin_append();
    // Plug-in entries are appended only to the pen menu (creators) and the modify menu
    // (modifiers).
    if (menu_->resource_id == pen_menu_id)
        append_plugin_menu_items(menu_, plugin_creators);
    else if (menu_->resource_id == modify_menu_id)
        append_plugin_menu_items(menu_, plugin_modifiers);
}

void push_button_class::press()
{
    // Skips the tracker and all other hooks and reports a click with no modifiers; the enabled
    // state is not checked.
    clicked(0);
}
