// The 3-D cursor's exclusive-or image: a cross (or full-length axes) in
// each pane and a mark on the rulers, drawn through OpenGL or, in drawing
// mode 2, read back through OpenGL feedback and drawn with GDI.

#include "scene/cursor_drawer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "compat/gdi/gdi.h"
#include "compat/gl/gl.h"
#include "compat/gl/wgl.h"
#include "foundation/errors.h"
#include "foundation/preference_values.h"
#include "foundation/string_table.h"
#include "geometry/cubic_segment.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/opengl_scope_class.h"
#include "platform/window_class.h"
#include "scene/figure_class.h"
#include "scene/wireframe_drawing.h"
#include "scene/pane_transforms.h"
#include "scene/tool_mode_notice.h"

namespace {

// The failure to draw is told once per program run.
bool drawing_failure_told = false;

// Room for toggle's mode-2 feedback buffer, in GLfloats; when the cursor's lines need more,
// glRenderMode returns a negative count and the loop in toggle draws no lines.
constexpr int32_t feedback_floats = 4096;
// Each ruler mark covers this many pixels, counted from its own start pixel.
constexpr int32_t ruler_mark_length = 5;

// Cubic Bézier in Bernstein form: t = 0 gives a and t = 1 gives d; at t = 0.5 the weights of a, b,
// c and d are 1/8, 3/8, 3/8 and 1/8.
vec3 bezier_at(const vec3& a, const vec3& b, const vec3& c, const vec3& d, float t)
{
    const float s = 1.0f - t;
    return a * (s * s * s) + b * (3.0f * s * s * t) + c * (3.0f * s * t * t) + d * (t * t * t);
}

// A second vertex with w = 0 is a direction, not a point, so the line runs from a toward infinity
// and reaches the pane's edge whatever the zoom.
void line4(const vec4& a, const vec4& b)
{
    glVertex4f(a.x, a.y, a.z, a.w);
    glVertex4f(b.x, b.y, b.z, b.w);
}

void line3(const vec3& a, const vec3& b)
{
    glVertex3f(a.x, a.y, a.z);
    glVertex3f(b.x, b.y, b.z);
}

// The ends of the cursor's arms in a pane, two to an arm; their count.
int32_t arm_ends(const cursor_drawer::pane_record& record, const figure_class& figure, const vec3& c, vec3 ends[4])
{
    // Panes 0-2 carry display_length, so their arms are scaled by millimetres per unit; the fourth
    // pane keeps the length as read_figure set it.
    float length = record.arm_length;
    if (record.display_length)
        length *= static_cast<float>(figure.millimetres_per_unit());
    int32_t count = 0;
    // An axis_code of 0-2 names the axis the pane looks along, and the arms run along the two
    // others; code 1, for example, gives arms along x and z.
    if (record.axis_code >= 0 && record.axis_code <= 2) {
        for (int axis = 0; axis < 3; ++axis) {
            if (axis == record.axis_code)
                continue;
            ends[count] = ends[count + 1] = c;
            ends[count][axis] -= length;
            ends[count + 1][axis] += length;
            count += 2;
        }
    } else {
        // The View plane: two arms along the camera's own x and y axes.
        const mat4 to_view = record.model_view * figure.camera_view_matrix;
        // back returns the ends, offset along the camera's x and y, to the frame the pane's model
        // view takes, so both branches feed the same drawing.
        const mat4 back = to_view.inverse();
        const vec3 centre = transform_point(c, to_view);
        for (int axis = 0; axis < 2; ++axis) {
            vec3 a = centre, b = centre;
            a[axis] -= length;
            b[axis] += length;
            ends[count++] = transform_point(a, back);
            ends[count++] = transform_point(b, back);
        }
    }
    // Both branches yield four ends, two arms of two ends each.
    return count;
}

// A ruler mark: n pixels from (x, y) along (dx, dy), in client pixels.
struct ruler_mark {
    int32_t x, y, dx, dy;
};

// The marks of the cursor on the rulers beside the orthographic panes.
int32_t ruler_marks(const figure_class& figure, const vec3& position, ruler_mark out[4])
{
    // Only the three orthographic panes carry rulers. The side and front panes mark the cursor's
    // column on their bottom row, pointing up; the top and front panes mark its row at the left
    // edge, pointing right. That gives at most four marks.
    int32_t n = 0;
    for (int32_t pane = 0; pane < 3; ++pane) {
        const rectangle& r = figure.panes.panes[pane].pixels;
        // A pane with an empty rectangle gets no marks.
        if (r.is_empty())
            continue;
        float p[2];
        if (pane == 0)
            world_to_side_pixel(figure, position, false, p);
        else if (pane == 1)
            world_to_top_pixel(figure, position, false, p);
        else
            world_to_front_pixel(figure, position, false, p);
        // Rounded to the nearest pixel; a column or row outside the pane's rectangle drops that
        // mark.
        const int32_t x = static_cast<int32_t>(std::round(p[0]));
        const int32_t y = static_cast<int32_t>(std::round(p[1]));
        const bool column_in = x >= r.left && x < r.right;
        const bool row_in = y >= r.top && y < r.bottom;
        if ((pane == 0 || pane == 2) && column_in)
            out[n++] = {x, r.bottom - 1, 0, -1};
        if ((pane == 1 || pane == 2) && row_in)
            out[n++] = {r.left, y, 1, 0};
    }
    return n;
}

using swap_hint_function = void(APIENTRY*)(GLint, GLint, GLsizei, GLsizei);

// A rectangle of window pixels, OpenGL's way up, that grows to take points.
struct pixel_bounds {
    // Starts empty with right below left, so the first point sets all four edges.
    float left = 0, bottom = 0, right = -1, top = -1;
    void take(float x, float y)
    {
        if (right < left) {
            left = right = x;
            bottom = top = y;
            return;
        }
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
};

}  // namespace

void cursor_drawer::read_figure()
{
    // Cleared here because the records now match the figure.
    stale = 0;
    position = figure->cursor.position;
    // The drawer keeps its own copy of the edit point, so drawing the same records again erases
    // exactly what was drawn, even after the figure's point has changed.
    edit_point.assign(figure->current_control_point);
    preview_points.clear();
    // With an edit point, a preview runs from its anchor to the cursor: a 17-point cubic whose two
    // end controls both sit at the cursor when segment_start_handle gives a handle, else one
    // straight pair.
    if (edit_point.handle_kind != handle_kind_no_points) {
        vec3 handle;
        if (segment_start_handle(edit_point, &handle)) {
            for (int32_t i = 0; i <= 16; ++i)
                preview_points.push_back(
                    bezier_at(edit_point.anchor_point, handle, position, position, static_cast<float>(i) / 16.0f));
        } else {
            preview_points.push_back(edit_point.anchor_point);
            preview_points.push_back(position);
        }
    }
    // Arm length is scale1000 times 0.01, so a scale1000 of 1000 gives arms of 10.
    const float arm = static_cast<float>(figure->settings.units[0].scale1000) * 0.01f;
    const mat4 inverse_view = figure->view_matrix().inverse();
    for (int32_t pane = 0; pane < 4; ++pane) {
        pane_record& record = panes[pane];
        record.arm_length = arm;
        // A pane OpenGL cannot set up gets an empty viewport, which draw_pane and hint_image_area
        // then skip.
        if (!figure->pane_gl_setup(pane, record.viewport, record.projection))
            record.viewport = rectangle{0, 0, 0, 0};
        record.model_view = inverse_view * figure->pane_view_matrix(pane);
        // Panes 0-2 have the fixed codes 0-2; pane 3 takes the working plane, and any code outside
        // 0-2 gives the View-plane arms in arm_ends.
        record.axis_code = pane < 3 ? pane : figure->working_plane;
        record.display_length = pane < 3 ? 1 : 0;
    }
    large = figure->cursor.large_cursor;
    tool_mode_notice* tool = figure->current_click_handler.get();
    // Stored here because draw_panes and hint_image_area leave out the pane part while it is set.
    tool_shows_points = tool && tool->shows_control_points() ? 1 : 0;
}

window_class* cursor_drawer::drawing_window() const
{
    if (!figure || !enabled || !figure->figure_window)
        return nullptr;
    window_class* window = figure->figure_window->platform_window();
    // A platform window without a host window is not drawn on.
    return window && window->has_host_window() ? window : nullptr;
}

void cursor_drawer::update()
{
    if (!figure)
        return;
    // Under a deferral with the image in the back buffer, a move only marks the image stale; the
    // cursor_draw_deferral destructor or the next paint draws it.
    if (deferred && drawn_with_panes()) {
        stale = 1;
        return;
    }
    // The combined erase-and-draw path needs a shown image and a window; otherwise, and always in
    // feedback mode 2, two toggles run, and the first erases only when something is shown.
    window_class* window = shown ? drawing_window() : nullptr;
    if (!window || preference_values.cursor_mode == 2) {
        if (shown)
            toggle();
        read_figure();
        toggle();
        return;
    }
    // Erased and drawn again in one scope: one present per pointer move.
    const cursor_drawer old = *this;
    read_figure();
    try {
        offscreen_class* image = figure->figure_window->back_buffer_image();
        // Mode 0 draws into the back buffer and mode 1 into the front; mode 2 never reaches this
        // point.
        opengl_scope_class scope(image, *window, preference_values.cursor_mode == 0 ? GL_BACK : GL_FRONT, true, false);
        old.draw_image_gl();
        draw_image_gl();
        // Hints are given only when the scope swaps at its end and no back-buffer image is used;
        // both the erased area and the new one must reach the window.
        if (scope.swap_at_end && !image) {
            old.hint_image_area();
            hint_image_area();
        }
        glFlush();
        glFinish();
    } catch (...) {
        if (!drawing_failure_told) {
            drawing_failure_told = true;
            report_error(resource_text(976), nullptr, nullptr);
        }
    }
}

void cursor_drawer::draw_pane(int32_t pane) const
{
    const pane_record& record = panes[pane];
    if (record.viewport.is_empty())
        return;
    // In the record's OpenGL window coordinates the rectangle's top is its lower edge, so it
    // serves as glViewport's y.
    glViewport(record.viewport.left, record.viewport.top, record.viewport.width(), record.viewport.height());
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(&record.projection.m[0][0]);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(&record.model_view.m[0][0]);
    // Handles and the preview are drawn in every pane under exclusive-or as well, so a second
    // drawing erases them too.
    if (edit_point.handle_kind != handle_kind_no_points)
        draw_control_point_handles(edit_point, 0, figure->large_handles != 0,
                                   wireframe_active_handles | wireframe_inactive_handles | wireframe_body);
    if (edit_point.handle_kind != handle_kind_no_points && preview_points.size() > 1) {
        glBegin(GL_LINE_STRIP);
        for (const vec3& p : preview_points)
            glVertex3f(p.x, p.y, p.z);
        glEnd();
    }
    const vec3& c = position;
    // The large cursor draws rays from the cursor in both directions along each axis except the
    // one the pane looks along; the View pane, with a code outside 0-2, gets all three.
    if (large) {
        glBegin(GL_LINES);
        for (int axis = 0; axis < 3; ++axis) {
            if (axis == record.axis_code)
                continue;
            for (float sign : {1.0f, -1.0f}) {
                vec3 d{0, 0, 0};
                d[axis] = sign;
                line4({c.x, c.y, c.z, 1.0f}, {d.x, d.y, d.z, 0.0f});
            }
        }
        glEnd();
        return;
    }
    vec3 ends[4];
    const int32_t count = arm_ends(record, *figure, c, ends);
    glBegin(GL_LINES);
    for (int32_t i = 0; i < count; i += 2)
        line3(ends[i], ends[i + 1]);
    glEnd();
}

void cursor_drawer::draw_panes() const
{
    // While the tool shows control points the pane part is left out, and only the ruler marks
    // remain.
    if (tool_shows_points)
        return;
    for (int32_t pane = 0; pane < 4; ++pane)
        draw_pane(pane);
}

void cursor_drawer::draw_ruler_marks_gl() const
{
    // Maps client pixels one to one. The half-pixel offsets put integer coordinates at pixel
    // centres, and passing bottom before top turns y downward, so row 0 is the top row, as
    // ruler_marks expects.
    const rectangle client = figure->client_rect();
    glViewport(0, 0, client.width(), client.height());
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(client.left - 0.5, client.right - 0.5, client.bottom - 0.5, client.top - 0.5, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    ruler_mark marks[4];
    const int32_t n = ruler_marks(*figure, position, marks);
    // Each mark lights ruler_mark_length points along (dx, dy); for example {x, bottom - 1, 0, -1}
    // lights rows bottom - 1 up to bottom - 5.
    glBegin(GL_POINTS);
    for (int32_t i = 0; i < n; ++i)
        for (int32_t k = 0; k < ruler_mark_length; ++k)
            glVertex2f(static_cast<float>(marks[i].x + k * marks[i].dx),
                       static_cast<float>(marks[i].y + k * marks[i].dy));
    glEnd();
}

namespace {

void push_xor_state()
{
    // Drawing in white under XOR inverts each pixel, and drawing it again restores the pixel. The
    // depth and scissor tests are off so that no part is dropped; the caller's glPopAttrib
    // restores everything pushed here.
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_VIEWPORT_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_COLOR_LOGIC_OP);
    glLogicOp(GL_XOR);
    glColor3f(1.0f, 1.0f, 1.0f);
}

}  // namespace

void cursor_drawer::hint_image_area() const
{
    // glAddSwapHintRectWIN is an extension looked up at run time; without it no hints are given.
    auto add_hint = reinterpret_cast<swap_hint_function>(wglGetProcAddress("glAddSwapHintRectWIN"));
    if (!add_hint || !figure)
        return;
    // A line strays at most a pixel from its ideal course; two keep clear of
    // rounding.
    constexpr float margin = 2.0f;
    const rectangle client = figure->client_rect();
    ruler_mark marks[4];
    const int32_t n = ruler_marks(*figure, position, marks);
    for (int32_t i = 0; i < n; ++i) {
        const ruler_mark& m = marks[i];
        const int32_t end_x = m.x + (ruler_mark_length - 1) * m.dx;
        const int32_t end_y = m.y + (ruler_mark_length - 1) * m.dy;
        // Marks are in client pixels with y running down, while the hint counts rows up from the
        // bottom; in a 400-row client, a mark over rows 395-399 gives low_row 0.
        const int32_t low_row = client.bottom - 1 - std::max(m.y, end_y);
        // One pixel of slack on each side: a vertical mark gets a hint 3 pixels wide and 7 tall.
        add_hint(std::min(m.x, end_x) - 1, low_row - 1, std::abs(end_x - m.x) + 3, std::abs(end_y - m.y) + 3);
    }
    // Pane parts are not drawn while the tool shows points, so only the ruler marks get hints.
    if (tool_shows_points)
        return;
    for (int32_t pane = 0; pane < 4; ++pane) {
        const pane_record& record = panes[pane];
        const rectangle& v = record.viewport;
        if (v.is_empty())
            continue;
        // The whole pane for what runs to infinity or has marks of its own.
        bool whole = large || edit_point.handle_kind != handle_kind_no_points;
        pixel_bounds bounds;
        if (!whole) {
            vec3 ends[4];
            const int32_t count = arm_ends(record, *figure, position, ends);
            // The products below read a row vector times the matrix, so model_view applies before
            // the projection.
            const mat4 to_clip = record.model_view * record.projection;
            const auto& m = to_clip.m;
            for (int32_t i = 0; i < count && !whole; ++i) {
                const vec3& p = ends[i];
                const float x = p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0];
                const float y = p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1];
                const float w = p.x * m[0][3] + p.y * m[1][3] + p.z * m[2][3] + m[3][3];
                // Behind the eye a segment's image is no longer the one
                // between its ends' images.
                if (!(w > 1e-6f) || !std::isfinite(x / w) || !std::isfinite(y / w)) {
                    whole = true;
                    break;
                }
                // Normalized coordinates from -1 to 1 span the viewport; for example x/w = 0 in a
                // viewport at left 100 and width 200 gives column 200.
                bounds.take(static_cast<float>(v.left) + (x / w + 1.0f) * 0.5f * static_cast<float>(v.width()),
                            static_cast<float>(v.top) + (y / w + 1.0f) * 0.5f * static_cast<float>(v.height()));
            }
            if (count == 0)
                continue;
        }
        // Clipping keeps the lines within a pixel of the viewport.
        float left = static_cast<float>(v.left - 1), bottom = static_cast<float>(v.top - 1);
        float right = static_cast<float>(v.right + 1), top = static_cast<float>(v.bottom + 1);
        if (!whole) {
            // The bounds grow by margin and are rounded outward, then kept within the viewport's
            // one-pixel border; if nothing is left, the pane gets no hint.
            left = std::max(left, std::floor(bounds.left - margin));
            bottom = std::max(bottom, std::floor(bounds.bottom - margin));
            right = std::min(right, std::ceil(bounds.right + margin));
            top = std::min(top, std::ceil(bounds.top + margin));
            if (right <= left || top <= bottom)
                continue;
        }
        add_hint(static_cast<GLint>(left), static_cast<GLint>(bottom), static_cast<GLsizei>(right - left),
                 static_cast<GLsizei>(top - bottom));
    }
}

void cursor_drawer::draw_image_gl() const
{
    push_xor_state();
    draw_ruler_marks_gl();
    draw_panes();
    glPopAttrib();
}

bool cursor_drawer::drawn_with_panes()
{
    // Only mode 0 draws into the back buffer that the panes are painted into.
    return preference_values.cursor_mode == 0;
}

void cursor_drawer::erase_in_scope()
{
    // With nothing shown there is nothing to erase; the records stay as they are for the next
    // drawing.
    if (!shown)
        return;
    draw_image_gl();
    shown = 0;
}

void cursor_drawer::redraw_in_scope(bool hint)
{
    // The old image is erased with the old records before read_figure replaces them; in the
    // reverse order the XOR pass would leave both images behind.
    if (shown) {
        draw_image_gl();
        if (hint)
            hint_image_area();
    }
    read_figure();
    draw_image_gl();
    if (hint)
        hint_image_area();
    shown = 1;
    stale = 0;
}

void cursor_drawer::toggle(bool first)
{
    (void)first;
    window_class* window = drawing_window();
    // Without a window nothing is drawn and shown does not flip.
    if (!window)
        return;
    // Drawn anew, it shows the figure as it is now: the records of the last
    // drawing may be of another window size (a resize repainted the panes).
    if (!shown)
        read_figure();
    try {
        const int32_t mode = preference_values.cursor_mode;
        // Mode 2 renders the pane lines into a feedback buffer instead of pixels, then draws them
        // with GDI in invert mode.
        if (mode == 2) {
            std::vector<GLfloat> buffer(feedback_floats);
            GLint count = 0;
            {
                // The scope gets no buffer; in feedback mode OpenGL rasterizes nothing and only
                // fills the buffer.
                opengl_scope_class scope(nullptr, *window, GL_NONE, false, false);
                glFeedbackBuffer(feedback_floats, GL_2D, buffer.data());
                glRenderMode(GL_FEEDBACK);
                push_xor_state();
                draw_panes();
                glPopAttrib();
                glFlush();
                glFinish();
                count = glRenderMode(GL_RENDER);
            }
            // Feedback rows count up from the bottom edge; row y's pixel is h - 1 - y from the top.
            const int32_t h = figure->client_rect().height() - 1;
            ktgraphic_context_class context(*window);
            invert_mode_scope_class invert(context);
            auto at = [&](GLfloat v) { return static_cast<int32_t>(std::floor(v)); };
            // A line entry is a token followed by two 2-D vertices, five floats; a point entry
            // takes three. Any other token, or an entry cut short, ends the walk.
            for (GLint i = 0; i < count;) {
                const GLint token = static_cast<GLint>(buffer[static_cast<size_t>(i)]);
                if ((token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) && i + 4 < count) {
                    const GLfloat* v = &buffer[static_cast<size_t>(i) + 1];
                    context.move_to(at(v[0]), h - at(v[1]));
                    context.line_to(at(v[2]), h - at(v[3]));
                    i += 5;
                } else if (token == GL_POINT_TOKEN && i + 2 < count) {
                    i += 3;
                } else {
                    break;
                }
            }
            GdiFlush();
            ruler_mark marks[4];
            const int32_t n = ruler_marks(*figure, position, marks);
            // Ruler marks are already in client pixels with y running down, so they go to GDI
            // without the flip the feedback lines need.
            for (int32_t k = 0; k < n; ++k) {
                const ruler_mark& m = marks[k];
                context.move_to(m.x, m.y);
                context.line_to(m.x + m.dx * ruler_mark_length, m.y + m.dy * ruler_mark_length);
            }
        } else {
            offscreen_class* image = figure->figure_window->back_buffer_image();
            const uint32_t buffer = mode == 0 ? GL_BACK : GL_FRONT;
            opengl_scope_class scope(image, *window, buffer, true, false);
            draw_image_gl();
            if (scope.swap_at_end && !image)
                hint_image_area();
            glFlush();
            glFinish();
        }
        // shown flips only after a drawing that raised nothing; a failure leaves it as it was.
        shown = shown ? 0 : 1;
    } catch (...) {
        if (!drawing_failure_told) {
            drawing_failure_told = true;
            report_error(resource_text(976), nullptr, nullptr);
        }
    }
}
