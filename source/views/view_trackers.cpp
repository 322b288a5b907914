/*
 * Runs the modelling window's drags that do not go to the tool, each as a mouse tracker installed
 * through active_tracker_holder. The divider tracker draws inverted lines while the pointer moves
 * and commits the new divider in finished(). The scroll tracker suspends painting and takes
 * pictures of the three orthographic panes when it starts, either by reading pixels or by using
 * the back-buffer image in scroll mode 5. Each move redraws those pictures shifted, and finished()
 * turns the pixel offset into a new view centre. The rotate trackers rebuild the local
 * transformation from the starting matrix on every move and fold the drag into the view's rotation
 * when they finish.
 */
#include "views/view_trackers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "compat/gl/gl.h"
#include "foundation/errors.h"
#include "foundation/matrix_builders.h"
#include "foundation/preference_values.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/offscreen_class.h"
#include "platform/opengl_scope_class.h"
#include "platform/tool_window_table.h"
#include "resources/command_ids.h"
#include "scene/edit_recording_notice.h"
#include "scene/figure_class.h"
#include "scene/pane_transforms.h"
#include "scene/part_class.h"
#include "scene/tool_mode_notice.h"
#include "scene/world_matrices.h"
#include "tools/tool_selection.h"

namespace {

// Width in pixels of the rulers along the left and bottom of the client area; presses there never
// start a divider drag, and the dragged lines stay outside them.
constexpr int32_t ruler_margin = 15;

// The press counts as on the line within 2 pixels either side, a 5-pixel band: a divider at 100
// accepts 98 to 102.
bool near_line(int32_t v, int32_t line)
{
    return v >= line - 2 && v <= line + 2;
}

// The control bar is flagged only when this figure is the active one.
void flag_control_bar_of(const figure_class* figure)
{
    if (active_figure() == figure)
        flag_control_bar();
}

// The pane's region of the window in OpenGL window coordinates, as the paint clears it.
struct gl_region {
    int32_t x, y, width, height;
};

gl_region region_of(const rectangle& r, int32_t client_height)
{
    // One pixel wider and taller than the rectangle, starting one pixel to its left, with y
    // flipped to count from the client area's bottom: client height 400 and bottom 109 give y 290.
    return {r.left - 1, client_height - r.bottom - 1, r.width() + 1, r.height() + 1};
}

int32_t bytes_per_pixel(uint32_t format)
{
    // Only the two RGB formats use 3 bytes; RGBA, BGRA and format 0 count 4, which sizes the
    // buffers read_panes allocates.
    return format == GL_RGB || format == GL_BGR ? 3 : 4;
}

// Row alignment 1 around pixel transfers: 3-byte rows are not padded to 4.
class pixel_alignment_scope {
public:
    pixel_alignment_scope()
    {
        // The current values are saved so the destructor can restore them; pack alignment governs
        // glReadPixels, unpack alignment glDrawPixels.
        glGetIntegerv(GL_PACK_ALIGNMENT, &pack_);
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpack_);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    }
    ~pixel_alignment_scope()
    {
        glPixelStorei(GL_PACK_ALIGNMENT, pack_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, unpack_);
    }
    pixel_alignment_scope(const pixel_alignment_scope&) = delete;
    pixel_alignment_scope& operator=(const pixel_alignment_scope&) = delete;

private:
    GLint pack_ = 4;
    GLint unpack_ = 4;
};

}  // namespace

// ---- Divider

divider_tracker_class::divider_tracker_class(figure_window_class* window, int32_t, int32_t, uint32_t tick,
                                             bool x_follows, bool y_follows)
    : mouse_tracker_class(window, window->figure->panes.divider, tick, tracker_plain),
      divider_x(window->figure->panes.divider.x),
      divider_y(window->figure->panes.divider.y),
      move_x(x_follows ? 1 : 0),
      move_y(y_follows ? 1 : 0),
      figure(window->figure),
      hidden_cursor_(window->figure)
{
    // The same ruler-free area that hit_divider accepts presses in.
    bounds = window->client_rect();
    bounds.left += ruler_margin;
    bounds.bottom -= ruler_margin;
}

void divider_tracker_class::moved(int32_t x, int32_t y)
{
    // Keeps each coordinate at least one pixel inside bounds: with left 15 and right 500, x 10
    // becomes 16 and x 499 becomes 498.
    if (x <= bounds.left)
        x = bounds.left + 1;
    else if (x >= bounds.right - 1)
        x = bounds.right - 2;
    if (y <= bounds.top)
        y = bounds.top + 1;
    else if (y >= bounds.bottom - 1)
        y = bounds.bottom - 2;
    auto* owner = static_cast<figure_window_class*>(window);
    // Without a window there is nothing to draw on, so only the position is kept for finished().
    if (!owner->has_window()) {
        if (move_x)
            divider_x = x;
        if (move_y)
            divider_y = y;
        return;
    }
    ktgraphic_context_class context(*owner);
    // Inverted drawing undoes itself when repeated, so each loop first erases the line at the old
    // position and then draws the new one; the stored position must change only after the loop.
    invert_mode_scope_class invert(context);
    // An unchanged position is skipped, because drawing the same line twice would erase it.
    if (move_y && y != divider_y) {
        for (int32_t at : {divider_y, y}) {
            context.move_to(bounds.left, at);
            context.line_to(bounds.right - 1, at);
        }
        divider_y = y;
    }
    if (move_x && x != divider_x) {
        for (int32_t at : {divider_x, x}) {
            context.move_to(at, bounds.top);
            context.line_to(at, bounds.bottom - 1);
        }
        divider_x = x;
    }
}

void divider_tracker_class::finished()
{
    // An axis that did not follow the drag keeps the value the constructor copied.
    figure->panes.divider = {divider_x, divider_y};
    figure->store_relative_divider();
    figure->redraw();
    flag_control_bar_of(figure);
}

bool hit_divider(int32_t x, int32_t y, figure_window_class* window, figure_class* figure, uint32_t tick)
{
    const rectangle client = window->client_rect();
    if (x < ruler_margin || y > client.bottom - ruler_margin)
        return false;
    const point d = figure->panes.divider;
    // A press near both lines, at their crossing, moves both.
    const bool on_x = near_line(x, d.x), on_y = near_line(y, d.y);
    if (!on_x && !on_y)
        return false;
    start_divider_tracker(window, x, y, tick, on_x, on_y);
    window->refresh_pending = 1;
    figure->set_modified(false);
    return true;
}

void start_divider_tracker(figure_window_class* window, int32_t x, int32_t y, uint32_t tick, bool move_x,
                           bool move_y)
{
    active_tracker_holder::set(new divider_tracker_class(window, x, y, tick, move_x, move_y));
}

// ---- Scroll

point figure_window_class::scroll_tracker_class::pane_shift(int32_t pressed, int32_t pane, int32_t dx, int32_t dy)
{
    static constexpr int32_t none = 0;
    // Per pressed pane, per shown pane: which of dx, dy (or -dx) moves it along x and y.
    switch (pressed) {
    // A horizontal drag of dx in pane 0 moves pane 1 vertically by -dx, and a vertical drag of dy
    // moves pane 2 by dy. pane must be 0 to 2, and a pressed value outside 0 to 2 gives no shift.
    case 0: {
        const point shifts[3] = {{dx, dy}, {none, -dx}, {none, dy}};
        return shifts[pane];
    }
    case 1: {
        const point shifts[3] = {{-dy, none}, {dx, dy}, {dx, none}};
        return shifts[pane];
    }
    case 2: {
        const point shifts[3] = {{none, dy}, {dx, none}, {dx, dy}};
        return shifts[pane];
    }
    default: return {0, 0};
    }
}

figure_window_class::scroll_tracker_class::scroll_tracker_class(figure_window_class* window, int32_t pressed,
                                                                int32_t x, int32_t y, uint32_t tick,
                                                                bool horizontal, bool vertical)
    : mouse_tracker_class(window, {x, y}, tick, tracker_plain),
      owner(window),
      start_x(x),
      start_y(y),
      allow_horizontal(horizontal ? 1 : 0),
      allow_vertical(vertical ? 1 : 0),
      pane(pressed),
      hidden_cursor_(window->figure)
{
    // The scroll_mode preference picks the pixel format for the reads and draws; 5 selects copying
    // from the back-buffer image, and any value not listed falls back to BGRA.
    switch (preference_values.scroll_mode) {
    case 1: pixel_format = GL_RGB; break;
    case 2: pixel_format = GL_BGR; break;
    case 3: pixel_format = GL_RGBA; break;
    case 5: pixel_format = 0; break;
    default: pixel_format = GL_BGRA; break;
    }
    // The preference is restored on both the normal and the exception path, so a failing resize
    // does not leave it cleared.
    if (copies_offscreen() && !owner->back_buffer.get() && owner->has_window()) {
        // A resize with the preference cleared makes the back-buffer image.
        const uint8_t saved = preference_values.draw_without_back_buffer;
        preference_values.draw_without_back_buffer = 0;
        const rectangle client = owner->client_rect();
        try {
            owner->size_changed(client.width(), client.height(), 0);
        } catch (...) {
            preference_values.draw_without_back_buffer = saved;
            throw;
        }
        preference_values.draw_without_back_buffer = saved;
    }
    // The pictures are taken from the back image, so it is painted first if it is out of date.
    if (!owner->back_image_valid)
        owner->paint(false);
    // Stays set for the whole drag so paints do not overwrite the shifted pictures; it is cleared
    // in finished() or, failing that, in the destructor.
    owner->painting_suspended = 1;
    for (int32_t i = 0; i < 3; ++i)
        pane_rects[i] = owner->figure->pane_rect(i);
    // The pixels are read once, at the start; every move redraws from these copies.
    if (owner->has_window() && !copies_offscreen())
        read_panes();
}

figure_window_class::scroll_tracker_class::~scroll_tracker_class()
{
    // The blocks come from malloc, and a pane that was skipped or failed to allocate holds null,
    // which free accepts.
    for (uint8_t*& block : pixels) {
        std::free(block);
        block = nullptr;
    }
    // Covers a tracker destroyed without finished() having run.
    if (!resumed_)
        owner->painting_suspended = 0;
}

void figure_window_class::scroll_tracker_class::read_panes()
{
    const int32_t height = owner->client_rect().height();
    opengl_scope_class scope(owner->back_buffer.get(), *owner, GL_NONE, false, false);
    pixel_alignment_scope alignment;
    glReadBuffer(owner->back_buffer.get() ? GL_FRONT : GL_BACK);
    for (int32_t i = 0; i < 3; ++i) {
        const rectangle& r = pane_rects[i];
        // Empty panes keep a null block and are skipped in both redraw paths.
        if (r.right < r.left || r.bottom < r.top)
            continue;
        const gl_region g = region_of(r, height);
        // A 101 by 100 region in BGRA needs 40400 bytes; a failed allocation leaves null, and that
        // pane is then only cleared.
        pixels[i] = static_cast<uint8_t*>(
            std::malloc(static_cast<size_t>(g.width) * static_cast<size_t>(g.height) * bytes_per_pixel(pixel_format)));
        if (!pixels[i])
            continue;
        glReadPixels(g.x, g.y, g.width, g.height, pixel_format, GL_UNSIGNED_BYTE, pixels[i]);
    }
}

void figure_window_class::scroll_tracker_class::moved(int32_t x, int32_t y)
{
    // A disallowed axis keeps offset 0 for the whole drag.
    horizontal_offset = allow_horizontal ? x - start_x : 0;
    vertical_offset = allow_vertical ? y - start_y : 0;
    if (!owner->has_window())
        return;
    if (copies_offscreen())
        copy_shifted_panes();
    else
        draw_shifted_panes();
}

void figure_window_class::scroll_tracker_class::copy_shifted_panes()
{
    offscreen_class* image = owner->back_buffer.get();
    if (!image)
        return;
    ktgraphic_context_class context(*owner);
    for (int32_t i = 0; i < 3; ++i) {
        const rectangle& r = pane_rects[i];
        if (r.right < r.left || r.bottom < r.top)
            continue;
        // The pane grown by one pixel at the left and top is filled with the background first, so
        // the strip the picture leaves behind shows the background.
        const rectangle area{r.left - 1, r.top - 1, r.right, r.bottom};
        clip_scope_class clip(context, area);
        {
            color_scope_class colour(context, preference_values.background_color, true);
            context.fill_rect(area);
        }
        const point shift = pane_shift(pane, i, horizontal_offset, vertical_offset);
        // The side the picture moves toward is trimmed: for an area from 0 to 200 and shift.x 30,
        // from runs 0 to 170 and to runs 30 to 200; for shift.x -30, from runs 30 to 200 and to
        // runs 0 to 170.
        const rectangle from{area.left + std::max(0, -shift.x), area.top + std::max(0, -shift.y),
                             area.right - std::max(0, shift.x), area.bottom - std::max(0, shift.y)};
        // A shift as large as the area leaves only the background.
        if (from.right <= from.left || from.bottom <= from.top)
            continue;
        const rectangle to{from.left + shift.x, from.top + shift.y, from.right + shift.x, from.bottom + shift.y};
        context.blit_offscreen(*image, from, to, false);
    }
}

void figure_window_class::scroll_tracker_class::draw_shifted_panes()
{
    const rectangle client = owner->client_rect();
    const int32_t height = client.height();
    opengl_scope_class scope(owner->back_buffer.get(), *owner, GL_BACK, true, false);
    pixel_alignment_scope alignment;
    GLint skip_pixels = 0, skip_rows = 0, row_length = 0;
    // The unpack skip and row-length state is saved here and restored after the loop.
    glGetIntegerv(GL_UNPACK_SKIP_PIXELS, &skip_pixels);
    glGetIntegerv(GL_UNPACK_SKIP_ROWS, &skip_rows);
    glGetIntegerv(GL_UNPACK_ROW_LENGTH, &row_length);
    // A pixel projection over the whole client area, so raster positions are window pixels from
    // the bottom left.
    glViewport(0, 0, client.width(), height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, client.width(), 0.0, height, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const rgb& background = preference_values.background_color;
    glClearColor(background.x, background.y, background.z, 1.0f);
    glEnable(GL_SCISSOR_TEST);
    for (int32_t i = 0; i < 3; ++i) {
        const rectangle& r = pane_rects[i];
        if (r.right < r.left || r.bottom < r.top)
            continue;
        const gl_region g = region_of(r, height);
        // The scissor limits the clear and the draw to this pane.
        glScissor(g.x, g.y, g.width, g.height);
        glClear(GL_COLOR_BUFFER_BIT);
        const point shift = pane_shift(pane, i, horizontal_offset, vertical_offset);
        // Window y grows downwards, OpenGL's upwards.
        const int32_t sx = shift.x, sy = -shift.y;
        // A shift as large as the pane, or a pane with no saved pixels, leaves it cleared to the
        // background.
        if (!pixels[i] || std::abs(sx) >= g.width || std::abs(sy) >= g.height)
            continue;
        // The row length stays the stored width while fewer columns are drawn. With width 200 and
        // sx -30, 30 pixels of each row are skipped and 170 are drawn from g.x; with sx 30, the
        // raster starts at g.x + 30.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, g.width);
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, sx < 0 ? -sx : 0);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, sy < 0 ? -sy : 0);
        glRasterPos2i(g.x + (sx > 0 ? sx : 0), g.y + (sy > 0 ? sy : 0));
        glDrawPixels(g.width - std::abs(sx), g.height - std::abs(sy), pixel_format, GL_UNSIGNED_BYTE, pixels[i]);
    }
    glDisable(GL_SCISSOR_TEST);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, row_length);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, skip_pixels);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, skip_rows);
    glFlush();
    // Waits until the drawing has completed before the tracker goes on.
    glFinish();
}

void figure_window_class::scroll_tracker_class::finished()
{
    owner->painting_suspended = 0;
    // Tells the destructor that painting has already resumed.
    resumed_ = 1;
    if (preference_values.draw_without_back_buffer && owner->back_buffer.get() && owner->has_window()) {
        // The image made for the copies goes again.
        const rectangle client = owner->client_rect();
        owner->size_changed(client.width(), client.height(), 0);
        owner->invalidate_panes(-1);
    }
    const int32_t dx = horizontal_offset, dy = vertical_offset;
    if (dx == 0 && dy == 0)
        return;
    figure_class* figure = owner->figure;
    // Pixel offsets become world units: with 0.5 per pixel, dx 10 gives ux 5. Pane 0 moves the
    // centre along z and y, pane 1 along x and z, pane 2 along x and y.
    const float per_pixel = figure->world_per_pixel();
    const float ux = per_pixel * static_cast<float>(dx), uy = per_pixel * static_cast<float>(dy);
    vec3 c = figure->snap_view_centre();
    switch (pane) {
    case 0: c = {c.x, c.y + uy, c.z + ux}; break;
    case 1: c = {c.x - ux, c.y, c.z - uy}; break;
    case 2: c = {c.x - ux, c.y + uy, c.z}; break;
    // A pane outside 0 to 2 raises error 414.
    default: throw zolve_error(414, "figurewindow", 988);
    }
    figure->settings.units[0].precise_center = c;
    figure->settings.units[0].precise_center = figure->snap_view_centre();
    figure->update_pane_transforms();
    owner->invalidate_panes(-1);
    // The recorded command receives the unsnapped centre c, not the snapped value stored above.
    record_command("center", nullptr, &c);
    figure->set_modified(false);
}

void start_scroll_tracker(figure_window_class* window, int32_t x, int32_t y, uint32_t tick)
{
    figure_class* figure = window->figure;
    const int32_t pane = figure->pane_at(x, y);
    // Pane 3, the perspective pane, goes to the camera drag hook instead of scrolling.
    if (pane == 3) {
        start_camera_drag(window, x, y);
        return;
    }
    const rectangle r = figure->pane_rect(pane);
    // A press below pane 0 or 2, or to the left of pane 1 or 2, still scrolls, but only along the
    // other axis.
    const bool vertical = !((pane == 0 || pane == 2) && y > r.bottom);
    const bool horizontal = !((pane == 1 || pane == 2) && x < r.left);
    active_tracker_holder::set(
        new figure_window_class::scroll_tracker_class(window, pane, x, y, tick, horizontal, vertical));
}

// ---- Rotate

rotate_tracker_class::rotate_tracker_class(figure_window_class* window, int32_t x, int32_t y, uint32_t tick)
    : mouse_tracker_class(window, {x, y}, tick, tracker_plain),
      owner(window),
      figure(window->figure),
      start_x(x),
      start_y(y),
      start_matrix(window->figure->settings.local_transformation)
{
}

void rotate_tracker_class::rotate(float first_angle, const vec3& first_axis, float second_angle,
                                  const vec3& second_axis)
{
    // Each angle a gives cos(a) with the axis scaled by sin(a); a 100-pixel drag at 0.005 per
    // pixel gives a = 0.5, about 0.878 and 0.479.
    const quaternion first(std::cos(first_angle), first_axis.scaled(std::sin(first_angle)));
    const quaternion second(std::cos(second_angle), second_axis.scaled(std::sin(second_angle)));
    drag_rotation = first.sum(second);
    // Built from start_matrix on every move, so moves do not accumulate; the rotation is about the
    // view centre.
    figure->settings.local_transformation =
        start_matrix * quaternion_rotation_about_matrix(figure->settings.units[0].precise_center, drag_rotation);
    owner->invalidate_panes(-1);
    rotated = 1;
}

void front_tracker_class::moved(int32_t x, int32_t y)
{
    // A vertical drag turns about x and a horizontal one about y; moving up or left gives positive
    // angles.
    rotate(static_cast<float>(start_y - y) * 0.005f, {1, 0, 0}, static_cast<float>(start_x - x) * 0.005f, {0, 1, 0});
}

void top_tracker_class::moved(int32_t x, int32_t y)
{
    rotate(static_cast<float>(start_y - y) * 0.005f, {1, 0, 0}, static_cast<float>(x - start_x) * 0.005f, {0, 0, 1});
}

void side_tracker_class::moved(int32_t x, int32_t y)
{
    rotate(static_cast<float>(y - start_y) * 0.005f, {0, 0, 1}, static_cast<float>(start_x - x) * 0.005f, {0, 1, 0});
}

void rotate_tracker_class::finished()
{
    unit_record& view = figure->settings.units[0];
    // A press released without any move resets the view's rotation to the identity.
    if (rotated)
        view.rotation.multiply(drag_rotation);
    else
        view.rotation = quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    const mat4 new_matrix = figure->view_orientation();
    figure->settings.local_transformation = new_matrix;
    // The centre keeps its place on the screen.
    view.precise_center = transform_point(transform_point(view.precise_center, start_matrix.inverse()), new_matrix);
    view.precise_center = figure->snap_view_centre();
    owner->invalidate_panes(-1);
}

void start_rotate_tracker(figure_window_class* window, int32_t x, int32_t y, uint32_t tick)
{
    mouse_tracker_class* tracker = nullptr;
    // Pane 0 is side, 1 top and 2 front; any other pane starts nothing.
    switch (window->figure->pane_at(x, y)) {
    case 0: tracker = new side_tracker_class(window, x, y, tick); break;
    case 1: tracker = new top_tracker_class(window, x, y, tick); break;
    case 2: tracker = new front_tracker_class(window, x, y, tick); break;
    default: return;
    }
    active_tracker_holder::set(tracker);
}

// ---- Zoom clicks

void start_zoom_click(figure_window_class* window, int32_t x, int32_t y, int32_t mode)
{
    figure_class* figure = window->figure;
    const int32_t pane = figure->pane_at(x, y);
    if (pane == 3) {
        beep_error();
        return;
    }
    vec3 point = figure->settings.units[0].precise_center;
    // The view centre is the starting value that ortho_pane_to_world updates from the click.
    ortho_pane_to_world(*figure, pane, static_cast<float>(x), static_cast<float>(y), point);
    if (mode == 6)
        figure->shrink(&point);
    else if (mode == 7)
        figure->magnify(&point);
    else
        throw zolve_error(414, "figurewindow", 1150);
    flag_control_bar_of(figure);
}

// ---- Move and Copy

void start_move_or_copy(figure_window_class* window, int32_t x, int32_t y, int32_t mode)
{
    figure_class* figure = window->figure;
    // Starts a new undo step before anything else, even for a press that then returns.
    figure->undo_manager.start_new_step(true);
    // A tool that is not pending is finished first; while it is pending, a Copy press does
    // nothing.
    const bool pending = figure->current_tool_query();
    if (!pending)
        finish_current_tool(figure);
    else if (mode == 5)
        return;
    // This check comes after the tool has been finished, so an invalid mode still finishes it
    // before throwing.
    if (mode != 4 && mode != 5)
        throw zolve_error(414, "figurewindow", 1170);
    const uint16_t command = mode == 4 ? command_move_translate : command_copy_translate;
    const int32_t pane = figure->pane_at(x, y);
    // Starts at the cursor position unless a tool is pending; then it starts at the pressed screen
    // point in that pane.
    vec3 start = figure->cursor.position;
    if (pending)
        figure->screen_to_world(pane, x, y, start, nullptr, false, nullptr);
    start_mover(figure, command, pane, start, x, y);
}
