/*
 * A control that draws a title, a main box and an optional value box, and opens the matching menu
 * on a press. Both menus are reference-counted: the constructor adds a reference and the
 * destructor releases it. mouse_down prepares the main menu (script command removed, states
 * updated, check marks from check_mask) before track shows it at screen coordinates through the
 * host window. open_popup_menu and show_popup_menu build a temporary control with zero widths, so
 * that every press opens the main menu with the right button.
 */
#include "platform/popup_menu_class.h"

#include <cstring>

#include "compat/CMenu.h"
#include "compat/popup_menu_tracking.h"
#include "foundation/errors.h"
#include "platform/control_drawing.h"
#include "platform/control_text.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/ktmenu_class.h"
#include "platform/window_class.h"
#include "resources/command_ids.h"

namespace {
// Height of both boxes and of the control; the text baseline and the arrow are placed within it.
constexpr int32_t box_height = 14;
}  // namespace

popup_menu_class::popup_menu_class(window_class* window, int32_t id, int32_t x, int32_t y,
                                   const char* title_text, int32_t main_width, int32_t value_width,
                                   ktmenu_class* menu, ktmenu_class* value_menu)
    : control_class(window, id, x, y, main_width + value_width, box_height), main_width(main_width),
      value_width(value_width), main_menu_(menu), value_menu_(value_menu)
{
    // A null title becomes an empty one, so title_width gives 0.
    title.set_text(title_text ? title_text : "");
    if (main_menu_)
        main_menu_->add_reference();
    if (value_menu_)
        value_menu_->add_reference();
}

popup_menu_class::~popup_menu_class()
{
    if (main_menu_)
        main_menu_->release_reference();
    if (value_menu_)
        value_menu_->release_reference();
}

int32_t popup_menu_class::title_width() const
{
    if (title.empty())
        return 0;
    // 3 pixels of gap lie between the title's end and the main box.
    return control_text_width(window, font_kind, title.c_str()) + 3;
}

void popup_menu_class::bounds(rectangle& out) const
{
    out = own_rect();
    // The title is drawn left of the control's own rectangle, so the bounds reach over it;
    // hit_bounds reaches over the prefix instead.
    out.left -= title_width();
}

void popup_menu_class::hit_bounds(rectangle& out) const
{
    out = own_rect();
    out.left -= prefix_width;
}

const char* popup_menu_class::display_text()
{
    // Null makes main_text fall back to the main menu's item at value.
    return nullptr;
}

void popup_menu_class::menu_opening() {}
void popup_menu_class::prefix_clicked(uint32_t) {}

void popup_menu_class::set_value(int32_t position)
{
    value = position;
}

void popup_menu_class::select_command(int32_t which, int32_t command)
{
    ktmenu_class* m = menu(which);
    if (!m)
        return;
    const int32_t position = m->find_command(command);
    if (which == 0)
        value = position;
    else
        value_menu_value = position;
}

ktmenu_class* popup_menu_class::menu(int32_t which) const
{
    return which == 0 ? main_menu_ : which == 1 ? value_menu_ : nullptr;
}

void popup_menu_class::main_text(char* buffer)
{
    buffer[0] = 0;
    if (const char* own = display_text()) {
        // At most 255 bytes are copied and the last byte is set, since strncpy writes no
        // terminator when the text fills them.
        std::strncpy(buffer, own, 255);
        buffer[255] = 0;
        return;
    }
    if (!main_menu_)
        return;
    main_menu_->item_text(value, buffer);
    // When item 0 is shown and a secondary item is set, that item's text follows in parentheses,
    // for example "Auto (Red)", cut to the 256-byte buffer.
    if (value == 0 && secondary_item != 0) {
        char second[256];
        main_menu_->item_text(secondary_item, second);
        const size_t used = std::strlen(buffer);
        std::snprintf(buffer + used, 256 - used, " (%s)", second);
    }
}

void popup_menu_class::draw(ktgraphic_context_class* context)
{
    // A box-less control, the kind that opens right-click menus, draws nothing; neither does one
    // that does not paint.
    if ((main_width == 0 && value_width == 0) || !paints())
        return;
    refresh_if_flagged();
    // The prefix area left of the boxes is cleared to white.
    if (prefix_width != 0)
        fill_rect_in(context, rectangle{left - prefix_width, top, left, top + box_height}, white_color);
    {
        color_scope_class colour(*context, text_color_of(*this));
        // Baseline 11 within the 14-pixel box, with the title ending at left.
        draw_control_text_at(context, font_kind, title.c_str(), left - title_width(), top + 11);
    }
    paint_boxes(context);
}

void popup_menu_class::paint_boxes(ktgraphic_context_class* context)
{
    const rectangle main_box{left, top, left + main_width, top + box_height};
    fill_3d_box(context, main_box, false);
    // This colour scope covers the text of both boxes and the arrow.
    color_scope_class colour(*context, text_color_of(*this));
    char text[256];
    main_text(text);
    draw_control_text(context, font_kind, text,
                      rectangle{main_box.left + 3, top, main_box.right, main_box.bottom}, 0);
    if (value_menu_) {
        const rectangle value_box{left + main_width, top, left + main_width + value_width, top + box_height};
        fill_3d_box(context, value_box, false);
        value_menu_->item_text(value_menu_value, text);
        draw_control_text(context, font_kind, text,
                          rectangle{value_box.left + 3, top, value_box.right, value_box.bottom}, 0);
    }
    // The arrow sits 9 pixels in from the right end of the last box: rows at top + 5 to top + 8,
    // each starting one pixel further right and two pixels shorter, a downward triangle.
    const int32_t arrow_left = left + main_width + value_width - 9;
    for (int32_t k = 0; k < 4; ++k) {
        context->move_to(arrow_left + k, top + 5 + k);
        context->line_to(arrow_left + k + (7 - 2 * k) - 1, top + 5 + k);
    }
}

void popup_menu_class::track(ktmenu_class* m, int32_t x, int32_t y, bool right_button)
{
    // Only the menu's first popup is shown; with none, or with no window, nothing opens.
    CMenu* popup = m ? m->first_popup() : nullptr;
    if (!popup || !window)
        return;
    const point screen = control_point_on_screen(window, x, y);
    // Without TPM_RETURNCMD the chosen command goes to the host window as a command message.
    TrackPopupMenu(popup->GetSafeHmenu(), right_button ? TPM_RIGHTBUTTON : TPM_LEFTBUTTON, screen.x, screen.y,
                   0, window->host_window(), nullptr);
}

void popup_menu_class::mouse_down(int32_t, int32_t x, int32_t y, uint32_t modifiers, uint32_t)
{
    if (!enabled)
        return;
    const point p{x, y};
    // A press on the prefix area goes to prefix_clicked and opens no menu.
    if (prefix_width != 0 && p.is_in(rectangle{left - prefix_width, top, left, top + box_height})) {
        prefix_clicked(modifiers);
        return;
    }
    const bool has_boxes = main_width != 0 || value_width != 0;
    // With a main box, a press outside both boxes is ignored; with main_width 0, every press opens
    // a menu.
    if (main_width != 0 && !p.is_in(rectangle{left, top, left + main_width + value_width, top + box_height}))
        return;
    menu_opening();
    // A press right of the main box belongs to the value box, which opens only when there is a
    // value menu.
    if (has_boxes && x >= left + main_width) {
        if (value_menu_)
            track(value_menu_, x, y, false);
    } else if (main_menu_) {
        main_menu_->remove_command(command_script);
        main_menu_->update_states();
        if (check_marks_on) {
            const int32_t count = main_menu_->item_count();
            for (int32_t i = 0; i < count; ++i)
                main_menu_->set_checked(i, i < 32 && ((check_mask >> i) & 1));
        }
        // The box-less form tracks with the right button, as a right-click menu does.
        track(main_menu_, x, y, !has_boxes);
    }
    // Redrawn once the menu has closed, so the boxes show the values as they are then.
    if (has_boxes && paints())
        redraw();
}

void open_popup_menu(window_class* window, int32_t menu_id, int32_t x, int32_t y)
{
    // The menu is held by one reference here, released on both the normal and the failing path;
    // the temporary control adds and releases its own.
    auto* menu = new ktmenu_class;
    menu->add_reference();
    try {
        menu->load(menu_id);
        show_popup_menu(window, menu, x, y);
    } catch (...) {
        menu->release_reference();
        throw;
    }
    menu->release_reference();
}

void show_popup_menu(window_class* window, ktmenu_class* menu, int32_t x, int32_t y)
{
    // Id -1 and zero widths give a control with no boxes that lives only for this call.
    popup_menu_class control(window, -1, 0, 0, nullptr, 0, 0, menu, nullptr);
    // The press is at the content point (x, y), so the menu opens there.
    control.mouse_down(1, x, y, 0, 0);
}
