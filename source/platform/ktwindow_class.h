#pragma once
// The portable window: everything the platform tells a window's host arrives
// as a call of one of its virtual operations, in content coordinates (client
// coordinates plus the scroll origin). window_class adds the controls.

#include <atomic>
#include <cstdint>

#include "compat/win_types.h"
#include "foundation/list_template.h"
#include "foundation/rectangle.h"

class CWnd;
class COleDataObject;
class ktgraphic_context_class;
class mouse_tracker_class;
using HGLRC = struct gl_context*;

// Creation flags.
constexpr uint32_t window_tool = 0x1;              // floating tool window; children inherit it
constexpr uint32_t window_resizable = 0x2 | 0x4;   // sizing frame
constexpr uint32_t window_scrolls_x = 0x8;
constexpr uint32_t window_scrolls_y = 0x10;
constexpr uint32_t window_scroll_bar_x = 0x20;     // implies 0x8
constexpr uint32_t window_scroll_bar_y = 0x40;     // implies 0x10
constexpr uint32_t window_maximized = 0x80;
constexpr uint32_t window_maximize_box = 0x100;
constexpr uint32_t window_minimize_box = 0x200;
constexpr uint32_t window_adopted_host = 0x800;    // the host outlives the window
constexpr uint32_t window_no_caption = 0x1000;
constexpr uint32_t window_text_host = 0x2000;      // the host is a multi-line edit
constexpr uint32_t window_background_drag = 0x8000;
constexpr uint32_t window_hidden_with_tools = 0x10000;
constexpr uint32_t window_zoom_zones = 0x40000;

// Cursor zones.
constexpr int32_t zone_normal = 0;
constexpr int32_t zone_shift = 1;
constexpr int32_t zone_scroll = 2;
constexpr int32_t zone_zoom_in = 6;
constexpr int32_t zone_zoom_out = 7;

// Scroll actions, as the host translates the bar's codes.
constexpr int32_t scroll_bottom = 0;
constexpr int32_t scroll_line_down = 1;
constexpr int32_t scroll_line_up = 2;
constexpr int32_t scroll_page_down = 3;
constexpr int32_t scroll_page_up = 4;
constexpr int32_t scroll_thumb_track = 5;
constexpr int32_t scroll_top = 6;
constexpr int32_t scroll_other = 7;
constexpr int32_t scroll_thumb_position = 8;

class ktwindow_class {
public:
    // Creates the host unless one is given, enters the parent's children
    // (then shows itself) and the window list.
    ktwindow_class(uint32_t flags, ktwindow_class* parent, CWnd* existing_host = nullptr, int32_t menu_id = 0);
    // Over an existing window (a dialog): flags 0x800, no parent, nothing created.
    explicit ktwindow_class(CWnd* existing_window);
    ktwindow_class(const ktwindow_class&) = delete;
    ktwindow_class& operator=(const ktwindow_class&) = delete;

    // Slots in order.
    virtual ~ktwindow_class();
    virtual void show();
    virtual void hide();
    // clip is the paint clip box, in client coordinates.
    virtual void draw(ktgraphic_context_class* context, const rectangle& clip);
    virtual void print(ktgraphic_context_class* context);
    virtual void size_changed(int32_t width, int32_t height, int32_t flag);
    virtual void pointer_entered();
    virtual void pointer_moved(int32_t x, int32_t y);
    virtual void pointer_left();
    // button 0 left, 1 right; answers whether the press was handled.
    virtual bool mouse_down(int32_t button, int32_t x, int32_t y, uint32_t modifiers, uint32_t tick,
                            bool double_click);
    // Deletes the window; true.
    virtual bool close();
    virtual void activated();
    virtual void spare_hook();
    virtual void idle();
    // (-1, -1): no minimum.
    virtual point minimum_track_size();
    virtual bool spare_query();
    virtual void scrolled(int32_t x, int32_t y);
    virtual void refresh();
    // direction 0 in, 1 out.
    virtual void zoom_at(int32_t direction, int32_t x, int32_t y);
    // Drop points are the host's client coordinates. Answers a drop effect.
    virtual uint32_t drag_enter(COleDataObject* data, point at);
    virtual uint32_t drag_over(COleDataObject* data, point at);
    virtual void drag_leave();
    virtual bool drop(COleDataObject* data, point at);

    // Geometry, in pixels.
    // With widen, the scroll bars' room is added where the content needs them.
    rectangle client_rect(bool widen = false) const;
    void move_client_to(int32_t x, int32_t y);
    // In the parent's content coordinates; keeps the size.
    void move_to(int32_t x, int32_t y);
    void move_to_rect(const rectangle& rect);
    void set_window_size(int32_t width, int32_t height);
    void set_client_size(int32_t width, int32_t height, int32_t flag);
    void center();
    void set_title(const char* text);
    // Copies at most 256 characters with the terminator; "" without a host.
    void get_title(char* buffer) const;
    bool is_visible() const { return shown != 0; }
    bool has_host_window() const;
    // When shown: invalidates the rectangle (content coordinates) with erasing.
    void invalidate_rect(const rectangle& rect);
    // Invalidates the whole client area and each child's; answers the number of children.
    int32_t invalidate_all();
    void activate_top_level();
    point screen_to_content(point screen) const;
    point content_to_screen(point content) const;
    rectangle content_rect_to_screen(const rectangle& rect) const;
    point pointer_position() const;
    point scroll_origin() const { return {scroll_x, scroll_y}; }
    void register_drop_target();
    void keep_on_screen();
    HWND host_window() const;
    ktwindow_class* top_level();

    // Scrolling.
    void set_content_size(int32_t width, int32_t height);
    // The vertical choice comes first; answers the origin.
    point scroll_to(int32_t x, int32_t y, bool set_y, bool set_x);
    void scroll_contents_by(int32_t dx, int32_t dy);
    // axis 0 horizontal, 1 vertical; action as translated by the host.
    void handle_scroll(int32_t axis, int32_t action);
    void update_scroll_bars();
    void set_scroll_bar(int32_t axis, int32_t minimum, int32_t extra);
    // minimum and maximum of the origin on that axis.
    void scroll_range(int32_t axis, int32_t& minimum, int32_t& maximum) const;
    int32_t compute_cursor_zone(uint32_t modifiers) const;

    class scroll_tracker_class;

    // Also raised by the renderer thread (the image window's toolbar) while
    // the user-interface thread looks for raised flags.
    std::atomic<uint8_t> refresh_pending{1};
    int32_t popup_menu_id = 0;
    CWnd* host = nullptr;
    uint32_t style = 0;
    uint32_t ex_style = 0;
    int32_t scroll_x = 0;
    int32_t scroll_y = 0;
    // OpenGL state of the window.
    HGLRC gl_context = nullptr;
    uint8_t copy_swap_wanted = 0;
    uint8_t copy_swap = 0;
    uint8_t not_accelerated = 0;
    int32_t depth_bits = 0;
    HDC gl_dc = nullptr;
    ktwindow_class* parent = nullptr;
    list_template<ktwindow_class*> children;
    uint32_t flags = 0;
    uint8_t layout_on_size = 0;
    uint8_t shown = 0;
    uint8_t suppress_show = 0;
    int32_t cursor_zone = zone_normal;
    int32_t pointer_x = 0;
    int32_t pointer_y = 0;
    int32_t content_w = 0;
    int32_t content_h = 0;
    uint8_t pointer_inside = 0;

private:
    void create_host(int32_t menu_id);
    bool scrolls() const { return (flags & (window_scrolls_x | window_scrolls_y)) != 0; }
};

// Every live window, in creation order.
list_template<ktwindow_class*>& window_list();
// The window under the pointer, or none.
ktwindow_class*& window_under_pointer();

// The last press, for the double-click rule.
struct double_click_record {
    ktwindow_class* window = nullptr;
    int32_t button = -1;
    uint32_t modifiers = 0;
    uint32_t tick = 0;
    point position;  // client coordinates
};
double_click_record& last_press();
// Same window, button and modifiers, within the double-click time, at most 8
// pixels away on each axis.
bool is_double_click(const double_click_record& previous, const double_click_record& press);

// vertical: the width of a vertical bar; else the height of a horizontal one.
int32_t scroll_bar_size(bool vertical);
bool is_window_or_descendant(const ktwindow_class* window, const ktwindow_class* ancestor);
bool same_top_level_window(const ktwindow_class* a, const ktwindow_class* b);
ktwindow_class* window_at_screen_point(point screen);
// The window of the list whose host is this platform window.
ktwindow_class* window_of_host(HWND host);
void keep_tool_windows_on_screen();
// The program runs on the platform's NT line.
constexpr bool is_windows_nt = true;

// Text hosts: each acts on the focused multi-line edit; false when there is none.
bool rich_edit_has_focus();
bool rich_edit_cut();
bool rich_edit_copy();
bool rich_edit_paste();
bool rich_edit_clear();
bool rich_edit_select_all();
