/*
 * Draws a figure's modelling panes with OpenGL and routes the pointer and presses in them. Repaint
 * requests gather in dirty_pane_mask (bit n for pane n, -1 for all) and wait while the figure's
 * redraw_hold_count is above zero; paint clears and redraws only the dirty panes into the back
 * buffer, keeps the 3-D cursor and a kept overlay consistent, and limits the present to those
 * panes. size_changed discards the GL context and back buffer so the next paint rebuilds them at
 * the new size. Presses take a mode from pane_drag_mode and start the matching tracker or go to
 * the current tool; the free functions map figures to windows through open_figure_list.
 */
#include "views/figure_window_class.h"

#include <algorithm>

#include "compat/gdi/gdi.h"
#include "compat/gl/gl.h"
#include "compat/gl/wgl.h"
#include "compat/input_focus.h"
#include "compat/manual_clock.h"
#include "compat/tick_count.h"
#include "compat/window_paint.h"
#include "compat/window_placement.h"
#include "compat/window_tree.h"
#include "foundation/errors.h"
#include "foundation/lock_guard.h"
#include "foundation/preference_values.h"
#include "foundation/string_table.h"
#include "platform/cursors.h"
#include "platform/gl_glyphs.h"
#include "platform/gl_scopes.h"
#include "platform/hidden_tool_windows_scope.h"
#include "platform/keys.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/ktmenu_class.h"
#include "platform/message_class.h"
#include "platform/mouse_tracker_class.h"
#include "platform/offscreen_class.h"
#include "platform/opengl_contexts.h"
#include "platform/opengl_scope_class.h"
#include "platform/platform_hooks.h"
#include "platform/popup_menu_class.h"
#include "platform/program_state.h"
#include "platform/splash_window_class.h"
#include "platform/tool_window_table.h"
#include "platform/window_hooks.h"
#include "plugins/plugin_menu_entries.h"
#include "render/image_window_class.h"
#include "scene/cursor_hide_scope.h"
#include "scene/cursor_moves.h"
#include "scene/cursor_tracking.h"
#include "scene/figure_class.h"
#include "scene/view_projection.h"
#include "tools/click_handler_class.h"
#include "views/quickrendering_scene_class.h"
#include "views/selection_tracker_class.h"
#include "views/view_commands.h"
#include "views/view_pictures.h"
#include "views/view_trackers.h"

// Menu 165 with the plug-ins' entries, at the pointer.
void open_figure_context_menu(window_class* window, int32_t x, int32_t y)
{
    // This function holds its own reference to the menu; on any exception it is released before
    // rethrowing.
    auto* menu = new ktmenu_class;
    menu->add_reference();
    try {
        menu->load(figure_window_class::context_menu_id);
        menu->begin_append();
        append_figure_popup_entries(menu);
        add_figure_popup_plugin_entries(menu);
        show_popup_menu(window, menu, x, y);
    } catch (...) {
        menu->release_reference();
        throw;
    }
    menu->release_reference();
}

namespace {

// The failure to paint is told once per program run.
bool paint_failure_told = false;

// Copied on each dirty paint, so preference changes show at the next repaint.
void set_marker_colors()
{
    marker_colors.active = preference_values.active_control_points;
    marker_colors.inactive = preference_values.inactive_control_points;
    marker_colors.background = preference_values.background_color;
}

// Fills with the current colour; paint uses it in place of a colour clear, clearing only depth
// with glClear.
void fill_quad(float left, float top, float right, float bottom)
{
    glBegin(GL_QUADS);
    glVertex2f(left, top);
    glVertex2f(right, top);
    glVertex2f(right, bottom);
    glVertex2f(left, bottom);
    glEnd();
}

bool near_divider(int32_t v, int32_t divider)
{
    // A five-pixel band: with the divider at 200, 198 to 202 counts as near.
    return v >= divider - 2 && v <= divider + 2;
}

}  // namespace

figure_window_class::figure_window_class(figure_class* owner, ktwindow_class* parent)
    : window_class(0, parent, window_id), figure(owner)
{
    window = this;
    popup_menu_id = context_menu_id;
    copy_swap_wanted = 1;
    refresh_pending = 1;
    register_drop_target();
    // Set last: size_changed lays out panes only once this is set.
    construction_finished = 1;
}

figure_window_class::~figure_window_class()
{
    // The offscreen back buffer is released with the window.
    back_buffer.assign(nullptr);
}

bool figure_window_class::has_window() const
{
    return has_host_window();
}

// top is the control bar's height: with height 600 and top 40 the window is 560 high at y 40; a
// height at or below top gives 0.
void figure_window_class::lay_out(int32_t width, int32_t height, int32_t top)
{
    if (!has_window())
        return;
    move_to(0, top);
    set_window_size(width, height > top ? height - top : 0);
}

window_place figure_window_class::client_place() const
{
    window_place place;
    const rectangle r = client_rect();
    place.position = content_to_screen({0, 0});
    place.size = {r.width(), r.height()};
    place.visible = shown;
    return place;
}

// ---- Repaint requests

void figure_window_class::invalidate_panes(int32_t mask)
{
    // Bits accumulate until a paint clears them; the matrices are invalidated even while redraws
    // are held, so a held request waits instead of being lost.
    dirty_pane_mask |= mask;
    if (figure) {
        figure->invalidate_pane_matrices();
        if (figure->redraw_hold_count > 0)
            return;
    }
    window_class::invalidate_rect(client_rect());
}

bool figure_window_class::paint_pending() const
{
    // Pending needs something dirty, a figure with no hold, painting allowed and a visible host
    // window.
    return dirty_pane_mask != 0 && figure && figure->redraw_hold_count == 0 && !painting_suspended &&
           has_window() && is_visible();
}

void figure_window_class::redraw()
{
    invalidate_panes(-1);
}

void figure_window_class::invalidate_rect(const rectangle& rect)
{
    // Any rectangle from outside forces a whole repaint, since it is not mapped to panes.
    dirty_pane_mask = -1;
    if (figure && figure->redraw_hold_count > 0)
        return;
    window_class::invalidate_rect(rect);
}

// ---- Paint

void figure_window_class::draw(ktgraphic_context_class*, const rectangle&)
{
    const bool first_paint = !first_paint_done_;
    if (first_paint) {
        // The tool windows that start-up hid come back with the modelling window.
        first_paint_done_ = 1;
        end_current_hidden_tool_windows();
    }
    // Runs on the first paint and on the one paint where the tool box is first shown.
    if (show_tool_box_once() || first_paint) {
        // They paint without OpenGL: painted first, they fill the panes' wait
        // for OpenGL's warm-up instead of following it.
        for (window_class* tool : tool_window_table)
            if (tool && tool->has_host_window())
                UpdateWindow(tool->host_window());
        if (current_splash_window && current_splash_window->has_host_window())
            UpdateWindow(current_splash_window->host_window());
    }
    // present is true, so the paint reaches the window.
    paint(true);
}

bool figure_window_class::show_tool_box_once()
{
    // Once per program run, when the tool box exists: the splash start-up
    // asked for, and the tool box shown.
    window_class* tool_box = tool_window_table[tool_box_entry];
    // Shown only once per run; without a tool box nothing is recorded, so a later paint tries
    // again.
    if (program_state.tool_box_shown || !tool_box)
        return false;
    program_state.tool_box_shown = 1;
    if (program_state.splash_requested) {
        program_state.splash_requested = 0;
        new splash_window_class(5000);
    }
    // Its default place (16 pixels down the screen's left edge) lies over the
    // frame's title and menu titles: it starts below them, over the panes.
    // Nor over the left ruler and the TOP label: its frame starts right of them.
    const point panes = content_to_screen(point{0, 0});
    const point box = tool_box->content_to_screen(point{0, 0});
    RECT outer{};
    GetWindowRect(tool_box->host_window(), &outer);
    // box.x - outer.left is the box's left frame width; adding it puts the frame's outer edge 16
    // pixels right of the panes' left. With panes.x 100 and a 4-pixel frame, the client goes to
    // 120 and the frame to 116.
    const int32_t right_of_ruler = panes.x + 16 + (box.x - outer.left);
    // Moved only when its client top is above panes.y + 16 and its left is left of the panes'
    // right edge; max keeps an x already right of the ruler.
    if (box.y < panes.y + 16 && box.x < panes.x + client_rect().right)
        tool_box->move_client_to(std::max(box.x, right_of_ruler), panes.y + 16);
    if (!tool_box->is_visible()) {
        tool_box->show();
        // Not away from a box that asks meanwhile (a document that could not be read).
        if (has_host_window() && GetActiveWindow() == GetAncestor(host_window(), GA_ROOT))
            tool_box->activate_top_level();
    }
    return true;
}

namespace {

// A pane's rectangle with its one-pixel frame, in GL's bottom-up window
// coordinates.
void scissor_to_pane(const rectangle& r, const rectangle& client)
{
    // GL counts y from the bottom: with client height 500 and pane bottom 200, the box starts at y
    // 299, one pixel below and left of the pane, one pixel larger each way.
    glScissor(r.left - 1, client.height() - r.bottom - 1, r.width() + 1, r.height() + 1);
}

// Limits the present of the paint under way to these panes (bit n, pane n).
void hint_panes(const figure_class& figure, const rectangle& client, int32_t pane_mask)
{
    using swap_hint_function = void(APIENTRY*)(GLint, GLint, GLsizei, GLsizei);
    // Without the extension nothing is hinted and the present covers the whole window.
    auto add_hint = reinterpret_cast<swap_hint_function>(wglGetProcAddress("glAddSwapHintRectWIN"));
    if (!add_hint)
        return;
    for (int32_t pane = 0; pane < 4; ++pane) {
        const rectangle r = figure.pane_rect(pane);
        // The pane and the border line its clearing covers, a pixel to spare.
        if ((pane_mask & (1 << pane)) && r.right >= r.left && r.bottom >= r.top)
            add_hint(r.left - 2, client.height() - r.bottom - 2, r.width() + 4, r.height() + 4);
    }
}

}  // namespace

void figure_window_class::paint(bool present)
{
    // Nothing is drawn and dirty_pane_mask is kept, so the request waits for a later paint.
    if (painting_suspended || !figure || figure->redraw_hold_count > 0)
        return;
    update_view_matrices(*figure);
    figure->update_pane_transforms();
    // The cursor drawn in the panes' buffer is erased and drawn again inside
    // this scope, so that the paint reaches the window once; drawn elsewhere,
    // it is hidden meanwhile.
    cursor_drawer& cursor = figure->cursor.drawer;
    const bool cursor_in_scope = cursor_drawer::drawn_with_panes();
    cursor_hide_scope hidden_cursor(figure, !cursor_in_scope);
    const DWORD start = GetTickCount();
    const rectangle client = client_rect();
    try {
        opengl_scope_class scope(back_buffer.get(), *this, GL_BACK, present, false);
        // A back image never drawn, or lost on resize, forces a whole repaint even when nothing
        // was asked.
        if (!back_image_valid && dirty_pane_mask == 0)
            dirty_pane_mask = -1;
        // Taken before the erase and clear below change cursor.shown, so the cursor comes back at
        // the end.
        const bool show_cursor = cursor_in_scope && cursor.enabled && (cursor.shown || cursor.stale);
        kept_pane_overlay* overlay = kept_overlay;
        // A changed overlay adds its panes to the hinted region.
        const int32_t overlay_moved = overlay && overlay->changed() ? overlay->panes() : 0;
        // A repaint of some panes reaches the window as those panes alone.
        // The cursor drawn in the panes is erased and drawn again at the same
        // place, leaving the other panes as they were, unless it moved.
        if (scope.swap_at_end && back_image_valid && dirty_pane_mask != -1 && dirty_pane_mask != 0 &&
            !(cursor_in_scope && cursor.stale))
            hint_panes(*figure, client, dirty_pane_mask | overlay_moved);
        if (cursor_in_scope) {
            // A whole repaint leaves nothing of the old image to erase.
            if (dirty_pane_mask == -1 || !back_image_valid)
                cursor.shown = 0;
            else if (dirty_pane_mask != 0 || cursor.stale)
                cursor.erase_in_scope();
        }
        if (dirty_pane_mask != 0) {
            set_marker_colors();
            const rgb& background = preference_values.background_color;
            glViewport(0, 0, client.width(), client.height());
            glMatrixMode(GL_PROJECTION);
            glLoadIdentity();
            // Integer coordinates address pixel centres, y downwards.
            glOrtho(client.left - 0.5, client.right - 0.5, client.bottom - 0.5, client.top - 0.5, -1, 1);
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            glClearColor(background.x, background.y, background.z, 1.0f);
            glColor3f(background.x, background.y, background.z);
            // A whole repaint clears depth everywhere and covers the client from one pixel left
            // and above.
            if (dirty_pane_mask == -1) {
                glClear(GL_DEPTH_BUFFER_BIT);
                fill_quad(static_cast<float>(client.left - 1), static_cast<float>(client.top - 1),
                          static_cast<float>(client.right), static_cast<float>(client.bottom));
            } else {
                gl_enable_scope scissor_test(GL_SCISSOR_TEST);
                for (int32_t pane = 0; pane < 4; ++pane) {
                    if (!(dirty_pane_mask & (1 << pane)))
                        continue;
                    const rectangle r = figure->pane_rect(pane);
                    if (r.right < r.left || r.bottom < r.top) {
                        // An empty pane is dropped from the mask, so drawing and the overlay skip
                        // it.
                        dirty_pane_mask &= ~(1 << pane);
                        continue;
                    }
                    scissor_to_pane(r, client);
                    glClear(GL_DEPTH_BUFFER_BIT);
                    fill_quad(static_cast<float>(r.left - 1), static_cast<float>(r.top - 1),
                              static_cast<float>(r.right), static_cast<float>(r.bottom));
                }
            }
            draw_view_pictures(*figure, dirty_pane_mask);
            // Rulers and divider lines lie outside the panes, so only a whole repaint draws them.
            if (dirty_pane_mask == -1) {
                if (figure->settings.ruler)
                    draw_rulers(*figure, *this);
                draw_divider_lines(*figure);
            }
            auto draw_contents = [&](int32_t pane_mask) {
                draw_grid(*figure, pane_mask);
                // quiet_error from quick rendering is swallowed and the wireframes still draw;
                // other exceptions reach the outer catch.
                if (quickrendering_scene_class* quick = quickrendering_scene_of_figure(figure)) {
                    try {
                        quick->draw(pane_mask);
                    } catch (const quiet_error&) {
                        // Told already; the panes are back to wireframes.
                    }
                }
                figure->draw_wireframes(pane_mask);
                // Only a mask with bit 3 draws the camera frame; -1 includes it.
                if (pane_mask & (1 << 3))
                    draw_camera_frame(*figure);
            };
            if (dirty_pane_mask == -1) {
                draw_contents(-1);
            } else {
                // Each pane inside the bounds it was cleared in, so that
                // nothing reaches the panes kept as they were.
                gl_enable_scope scissor_test(GL_SCISSOR_TEST);
                for (int32_t pane = 0; pane < 4; ++pane) {
                    if (!(dirty_pane_mask & (1 << pane)))
                        continue;
                    const rectangle r = figure->pane_rect(pane);
                    scissor_to_pane(r, client);
                    draw_contents(1 << pane);
                }
            }
            // Set only after drawing, so a paint that throws leaves the back image marked as
            // before.
            back_image_valid = 1;
        }
        // Over the panes as painted now; the others still hold what it drew last.
        if (overlay && (overlay_moved || (overlay->panes() & dirty_pane_mask)))
            overlay->update_in_scope(overlay->panes() & ~dirty_pane_mask);
        // Cleared before the cursor is drawn, so requests made later still count.
        dirty_pane_mask = 0;
        if (show_cursor && !cursor.shown)
            cursor.redraw_in_scope(false);
        glFlush();
        // Waits until GL has drawn everything before the scope ends.
        glFinish();
    } catch (...) {
        // The failed request is dropped, so paint_pending stops asking; the error is reported once
        // per run.
        dirty_pane_mask = 0;
        if (!paint_failure_told) {
            paint_failure_told = true;
            report_error(resource_text(976), nullptr, nullptr);
        }
    }
    // Measured also for a failed paint, and written to the message stream when show_time_flag is
    // set.
    last_paint_time = static_cast<int32_t>(GetTickCount() - start);
    if (show_time_flag)
        message_stream << last_paint_time << message_new_line;
}

void draw_divider_lines(const figure_class& figure)
{
    // Horizontal line from 15 pixels in (past the left ruler) to the right edge, vertical line
    // from the top to 16 above the bottom; the half-pixel offsets reach pixel edges in paint's
    // projection; gl_color_scope restores the colour.
    const rectangle c = figure.client_rect();
    const point d = figure.panes.divider;
    const rgb& colour = preference_values.divider_color;
    gl_color_scope saved;
    glColor3f(colour.x, colour.y, colour.z);
    glBegin(GL_LINES);
    glVertex2f(static_cast<float>(c.left + 15) - 0.5f, static_cast<float>(d.y));
    glVertex2f(static_cast<float>(c.right - 1) + 0.5f, static_cast<float>(d.y));
    glVertex2f(static_cast<float>(d.x), static_cast<float>(c.top) - 0.5f);
    glVertex2f(static_cast<float>(d.x), static_cast<float>(c.bottom - 16) + 0.5f);
    glEnd();
}

// ---- Size, pointer and presses

void figure_window_class::size_changed(int32_t width, int32_t height, int32_t flag)
{
    window_class::size_changed(width, height, flag);
    // Panes are laid out only after construction and for a positive size; a non-zero flag also
    // asks for a redraw.
    if (construction_finished && figure && width > 0 && height > 0) {
        figure->layout_panes();
        if (flag)
            figure->redraw();
    }
    // The old back image does not fit the new size, so the next paint is whole.
    back_image_valid = 0;
    if (gl_context) {
        // The next paint makes a context of the new size. Its glyph lists go
        // with it: a new context at the same address would call lists it
        // does not have, and the labels would vanish.
        forget_gl_glyphs(gl_context);
        // A context that cannot be deleted throws.
        if (!delete_gl_context(gl_context))
            throw zolve_error(414, "figurewindow", 596);
        gl_context = nullptr;
    }
    // No back buffer when the preference says so or the size is zero.
    if (preference_values.draw_without_back_buffer || width <= 0 || height <= 0)
        back_buffer.assign(nullptr);
    else
        back_buffer.assign(new offscreen_class(width, height, 32));
}

void figure_window_class::pointer_moved(int32_t x, int32_t y)
{
    ktwindow_class::pointer_moved(x, y);
    // While a tracker runs it owns the pointer; nothing else here changes.
    if (active_tracker_holder::get() || !figure)
        return;
    pane_under_pointer = figure->pane_at(x, y);
    pointer_inside_panes = 1;
    // Only the active figure's window sets cursors and tracks the 3-D cursor.
    if (figure != active_figure())
        return;
    const point d = figure->panes.divider;
    const bool near_x = near_divider(x, d.x), near_y = near_divider(y, d.y);
    const int32_t mode = figure->pane_drag_mode(modifier_bits());
    // A pointer near a divider takes the sizing cursor before any mode cursor.
    if (near_x && near_y)
        set_cursor(size_all_cursor);
    else if (near_x)
        set_cursor(size_we_cursor);
    else if (near_y)
        set_cursor(size_ns_cursor);
    else {
        switch (mode) {
        case 2:
        case 3: set_cursor(scroll_cursor); break;
        case 4:
        case 5: set_cursor(arrow_cursor); break;
        // As in every other window: Space+Z 116, Space+X 117.
        case 6: set_cursor(zoom_in_cursor); break;
        case 7: set_cursor(zoom_out_cursor); break;
        default: {
            // Point cursor 112 (alternate 114), pick cursor 113 (alternate 115).
            const bool alternate = preference_values.alternate_cursor != 0;
            HCURSOR point_cursor = alternate ? pick_cursor_114 : point_cursor_112;
            HCURSOR pick_cursor = alternate ? pick_cursor_115 : point_cursor_113;
            tool_mode_notice* tool = figure->current_click_handler.get();
            if (figure->current_tool_query())
                set_cursor(figure->hit_selection(pane_under_pointer, x, y) ? pick_cursor : point_cursor);
            else if (tool && tool->is_mapping_mode())
                set_cursor(figure->hit_mapping_gizmo(pane_under_pointer, x, y) ? pick_cursor : arrow_cursor);
            else
                set_cursor(point_cursor);
            break;
        }
        }
    }
    // The 3-D cursor follows the pointer only in editing modes 0 and 1 and over panes 0 to 3.
    if ((mode == 0 || mode == 1) && pane_under_pointer >= 0 && pane_under_pointer <= 3)
        track_cursor(true, modifier_bits(), x, y, figure);
    // idle compares with this to notice a modifier change with no pointer move.
    last_pane_mode = mode;
}

void figure_window_class::pointer_left()
{
    window_class::pointer_left();
    pointer_inside_panes = 0;
    // Tracking is switched off on leaving, unless a tracker owns the pointer.
    if (figure && !active_tracker_holder::get())
        track_cursor(false, modifier_bits(), pointer_x, pointer_y, figure);
}

bool figure_window_class::mouse_down(int32_t button, int32_t x, int32_t y, uint32_t modifiers, uint32_t tick,
                                     bool double_click)
{
    // Only the active figure's window takes presses; others answer false.
    if (!figure || figure != active_figure())
        return false;
    if (button == 1) {
        // Menu 165 at the pointer; its commands go to the executor.
        open_figure_context_menu(this, x, y);
        return true;
    }
    if (button != 0)
        return false;
    // A press on a divider goes to the divider drag before any mode.
    if (hit_divider(x, y, this, figure, tick))
        return true;
    const int32_t mode = figure->pane_drag_mode(modifiers);
    switch (mode) {
    case 0:
    case 1: editing_press(x, y, modifiers, tick); break;
    case 2: start_scroll_tracker(this, x, y, tick); break;
    case 3: start_rotate_tracker(this, x, y, tick); break;
    case 4:
    case 5: start_move_or_copy(this, x, y, mode); break;
    case 6:
    case 7: start_zoom_click(this, x, y, mode); break;
    // Modes outside 0 to 7 throw.
    default: throw zolve_error(414, "figurewindow", 1249);
    }
    (void)double_click;
    return true;
}

void figure_window_class::editing_press(int32_t x, int32_t y, uint32_t modifiers, uint32_t tick)
{
    auto* tool = static_cast<click_handler_class*>(figure->current_click_handler.get());
    if (!tool)
        return;
    // Least form of the cursor tracking until the 3-D cursor's own issue: the
    // cursor goes to the snapped point under the press.
    const rectangle client = client_rect();
    // The margin is the 15-pixel strip at the left and at the bottom: with client bottom 400, y
    // 390 lies in it.
    const bool in_margin = x < 15 || y > client.bottom - 15;
    const int32_t pane = figure->pane_at(x, y);
    vec3 point = figure->cursor.relative_origin;
    vec3 depth_half = point;
    // Outside panes 0 to 3 the cursor goes to relative_origin unchanged.
    if (pane >= 0 && pane < 4) {
        figure->screen_to_world(pane, x, y, point, &depth_half, tool->uses_cursor_hit(), nullptr);
        point = figure->snap_point(pane, point, nullptr);
    }
    set_cursor_position(point, false);
    // A tool that takes no presses starts a selection drag, except in the margin.
    if (!in_margin && !tool->takes_presses()) {
        start_selection_tracker(this, x, y, static_cast<int32_t>(modifiers), tick);
        return;
    }
    tool->click_point = figure->cursor.relative_origin;
    move_cursor(figure->cursor.position, true);
    // With modifier bits 0 or 2 set, a tool that refuses modified presses gets only the cursor
    // move.
    if (!tool->takes_modified_presses() && (modifiers & 5) != 0)
        return;
    // Margin presses only move the cursor.
    if (in_margin)
        return;
    const vec3 press_point = figure->cursor.position;
    hand_tool_to_figure_window(0, x, y, static_cast<int32_t>(modifiers), static_cast<int32_t>(tick), this,
                               &press_point, pane, &depth_half);
}

bool figure_window_class::close()
{
    return true;
}

void figure_window_class::activated()
{
    // The figure is swapped with index 0 under the list lock, so the active figure comes first:
    // activating C in [A, B, C] gives [C, B, A].
    if (figure && open_figure_list.count > 1) {
        lock_guard hold(&open_figure_list_lock, "figure_window_class", __LINE__);
        const int32_t index = open_figure_list.index_of(figure);
        if (index > 0) {
            open_figure_list[index] = open_figure_list[0];
            open_figure_list[0] = figure;
        }
    }
    refresh_all_windows();
}

void figure_window_class::idle()
{
    // A modifier change can change the pane mode without pointer motion; running pointer_moved
    // again updates the cursor.
    if (figure && figure == active_figure() && pointer_inside_panes &&
        figure->pane_drag_mode(modifier_bits()) != last_pane_mode)
        pointer_moved(pointer_x, pointer_y);
    window_class::idle();
}

// ---- Divider animation

void figure_window_class::animate_divider_move(const point& from, const point& to)
{
    if (!has_window())
        return;
    const rectangle c = client_rect();
    const int32_t right = c.right - 1, bottom = c.bottom - 1;
    ktgraphic_context_class context(*this);
    // In invert mode a second drawing erases the first, so each frame draws the new cross and
    // redraws the old one.
    invert_mode_scope_class invert(context);
    auto cross = [&](const point& p) {
        context.move_to(c.left, p.y);
        context.line_to(right, p.y);
        context.move_to(p.x, c.top);
        context.line_to(p.x, bottom);
    };
    cross(from);
    const int32_t dx = to.x - from.x, dy = to.y - from.y;
    const int32_t steps = std::max(std::abs(dx), std::abs(dy));
    point drawn = from;
    // k counts frames to skip, growing by 4 after each drawn frame: steps 1 and 2 draw, 3 to 5
    // skip, 6 draws. From halfway q is -4 and the skips shrink, so the cross speeds up, then slows
    // toward the end.
    int32_t k = 0, p = -5, q = 4;
    for (int32_t step = 1; step <= steps; ++step) {
        const point now{from.x + dx * step / steps, from.y + dy * step / steps};
        if (step == steps / 2) {
            k = p - k;
            q = -4;
        }
        if (--k >= 0)
            continue;
        p += q;
        k = p;
        cross(now);
        cross(drawn);
        drawn = now;
        // One frame per tick; a manual clock moves on instead of being waited for.
        if (manual_clock_installed()) {
            advance_manual_clock(1);
        } else {
            const DWORD tick = GetTickCount();
            while (GetTickCount() == tick) {
            }
        }
    }
    // The redraw that follows removes the last cross.
}

// ---- Print

rectangle print_placement(int32_t page_width, int32_t page_height, int32_t width, int32_t height)
{
    // Any non-positive size gives an empty rectangle, which print skips.
    if (width <= 0 || height <= 0 || page_width <= 0 || page_height <= 0)
        return {0, 0, 0, 0};
    // k is the whole scale that fits: a 640 by 480 image on a 4800 by 6000 page gets k 7, 4480 by
    // 3360, placed at 160, 1320.
    const int32_t k = std::min(page_width / width, page_height / height);
    int32_t w, h;
    if (k > 0) {
        w = width * k;
        h = height * k;
    } else {
        // Rounded up: an integer quotient would print an image 1.5 pages wide at full size, cut off.
        const int32_t g =
            std::max((width + page_width - 1) / page_width, (height + page_height - 1) / page_height);
        w = width / g;
        h = height / g;
    }
    const int32_t left = (page_width - w) / 2, top = (page_height - h) / 2;
    return {left, top, left + w, top + h};
}

void figure_window_class::print(ktgraphic_context_class* context)
{
    if (!figure || !context)
        return;
    // The image is read under its lock, so it stays in place while printed.
    lock_guard guard(&figure->image_lock, "figurewindow", __LINE__);
    offscreen_class* image = figure->rendered_image.get();
    if (!image)
        return;
    const int32_t page_width = GetDeviceCaps(context->device, HORZRES);
    const int32_t page_height = GetDeviceCaps(context->device, VERTRES);
    const point size = image->size();
    const rectangle to = print_placement(page_width, page_height, size.x, size.y);
    if (to.is_empty())
        return;
    context->blit_offscreen(*image, {0, 0, size.x, size.y}, to, 0);
}

// ---- Figures and their windows

namespace {

const ktwindow_class* modelling_window(const figure_class* figure)
{
    // dynamic_cast gives null when the figure's window is another class, so such figures match no
    // window.
    return dynamic_cast<const figure_window_class*>(figure->figure_window.get());
}

}  // namespace

figure_window_class* figure_window_of(const figure_class* figure)
{
    return figure ? dynamic_cast<figure_window_class*>(figure->figure_window.get()) : nullptr;
}

figure_class* figure_of_window(const ktwindow_class* window)
{
    // Ancestors are searched too, so a child window of a modelling window maps to its figure.
    for (const ktwindow_class* w = window; w; w = w->parent)
        for (figure_class* figure : open_figure_list)
            if (modelling_window(figure) == w)
                return figure;
    return nullptr;
}

bool is_figure_window(const ktwindow_class* window)
{
    if (!window)
        return false;
    for (figure_class* figure : open_figure_list)
        if (modelling_window(figure) == window)
            return true;
    return false;
}

void install_figure_window_hooks()
{
    // Marks each figure window for refresh and refreshes each image window's toolbar.
    refresh_figure_windows.install([] {
        for (int32_t i = 0; i < open_figure_list.count; ++i) {
            figure_class* figure = open_figure_list.unchecked(i);
            if (auto* window = dynamic_cast<figure_window_class*>(figure->figure_window.get()))
                window->refresh_pending = 1;
            if (image_window_class* image = image_window_of(figure))
                image->refresh_toolbar();
        }
    });
    // True only for the active figure's modelling window.
    is_active_modelling_window.install([](ktwindow_class* window) {
        figure_class* figure = active_figure();
        return window && figure && modelling_window(figure) == window;
    });
}
