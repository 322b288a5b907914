/*
 * Links a distant light's direction with a point on two hemisphere controls, one for directions in
 * front and one for those behind. The view mode picks which axes are drawn: modes 0 to 2 are fixed
 * axis views, and mode 3 goes through the camera's view matrix. Clicking or dragging in a control
 * sets the current light's direction from the released point, and a Ctrl-click opens a dialog for
 * typed coordinates. The preview functions collect up to ten lit lights in the same mapping and
 * shade a sphere with them.
 */
#include "toolwindows/light_window/hemisphere_class.h"

#include <algorithm>
#include <cmath>

#include "compat/message_box.h"
#include "foundation/errors.h"
#include "foundation/mat4.h"
#include "foundation/scalar_functions.h"
#include "platform/control_drawing.h"
#include "platform/cursors.h"
#include "platform/keys.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/ktoffscreen_class.h"
#include "platform/system_colors.h"
#include "platform/window_class.h"
#include "scene/distant_light_record.h"
#include "scene/figure_class.h"
#include "scene/view_projection.h"
#include "toolwindows/light_window/light_window.h"
#include "toolwindows/preview_sphere_table.h"

namespace {

// In show-all previews, lights whose intensity is at or below this are skipped.
constexpr float on_threshold = 0.0002f;
constexpr int x_edit = 1066;

// The direction as the camera sees it: the view matrix's linear part,
// normalised when that can be done.
vec3 in_camera_space(const figure_class& figure, const vec3& direction)
{
    vec3 v = transform_vector(direction, figure.camera_view_matrix);
    vec3_normalize(v);
    return v;
}

}  // namespace

// ---- Projection

bool light_point_on_hemisphere(const figure_class& figure, int32_t mode, const vec3& d, point& out)
{
    float a = 0.0f;
    float b = 0.0f;
    bool front = false;
    switch (mode) {
    // Each mode takes two components as the horizontal (a) and vertical (b) position, and the sign
    // of the third as front or back.
    case 0: a = -d.z, b = d.y, front = d.x >= 0.0f; break;
    case 1: a = d.x, b = -d.z, front = d.y >= 0.0f; break;
    case 2: a = d.x, b = d.y, front = d.z >= 0.0f; break;
    case 3: {
        const vec3 v = in_camera_space(figure, d);
        // In camera space, front means a z that is not positive.
        a = v.x, b = v.y, front = v.z <= 0.0f;
        break;
    }
    default: throw zolve_error(414, "glights", 313);
    }
    constexpr float w = hemisphere_size - 1;
    // Maps a and b from -1..1 onto 0..w, with b upward. For example, a = -1 gives column 0, and b
    // = 1 gives row 0.
    out = {round_half_away(w * (a + 1.0f) * 0.5f), round_half_away(w * (1.0f - b) * 0.5f)};
    return front;
}

vec3 hemisphere_direction_at(const figure_class& figure, int32_t mode, int32_t qx, int32_t qy,
                             const rectangle& r, int32_t sign)
{
    // Inverse of light_point_on_hemisphere: s and t run from -1 at one edge of r to 1 at the
    // other. With r = {0, 0, 65, 65}, the point (32, 0) gives s = 0 and t = 1.
    float s = float(qx - r.left) / float(r.right - r.left - 1) * 2.0f - 1.0f;
    float t = 1.0f - float(qy - r.top) / float(r.bottom - r.top - 1) * 2.0f;
    const float q = s * s + t * t;
    float depth = 0.0f;
    // A point outside the disc is pulled onto the rim with depth 0. The corner (0, 0) gives s =
    // -0.707, t = 0.707.
    if (q > 1.0f) {
        const float length = safe_sqrt(q);
        s /= length;
        t /= length;
    } else {
        depth = safe_sqrt(1.0f - q);
    }
    // The sign chooses the hemisphere: 1 for the front control, -1 for the back.
    const float d = depth * float(sign);
    switch (mode) {
    case 0: return {d, t, -s};
    case 1: return {s, d, -t};
    case 2: return {s, t, d};
    default: {
        // Uses -d because front is negative camera z, which keeps this consistent with mode 3 of
        // light_point_on_hemisphere.
        vec3 v = transform_vector({s, t, -d}, figure.camera_view_matrix.inverse());
        vec3_normalize(v);
        return v;
    }
    }
}

void hemisphere_point_to_direction(figure_class* figure, int32_t qx, int32_t qy, const rectangle& control,
                                   int32_t sign)
{
    if (!figure)
        return;
    const int32_t mode = light_window_view_mode();
    // The camera matrix is refreshed before mode 3 reads it.
    if (mode == 3)
        update_view_matrices(*figure);
    const vec3 direction = hemisphere_direction_at(*figure, mode, qx, qy, control, sign);
    current_light_of(*figure).direction = direction;
    light_direction_changed(figure, direction);
}

// ---- The control

hemisphere_class::hemisphere_class(window_class* window, int32_t id, int32_t x, int32_t y)
    : control_class(window, id, x, y, hemisphere_size, hemisphere_size)
{
}

rectangle hemisphere_class::tracking_bounds() const
{
    // Reaches 3 pixels beyond the control, so a release just outside it still counts and is pulled
    // onto the rim.
    return {left - 3, top - 3, left + width + 3, top + height + 3};
}

void draw_hemisphere_frame(ktgraphic_context_class* context, const rectangle& r)
{
    const int32_t cx = (r.left + r.right - 1) / 2;
    const int32_t cy = (r.top + r.bottom - 1) / 2;
    const float radius = float(r.right - 1 - r.left) * 0.5f;
    context->draw_circle(r);
    // The inner ellipse is the 45-degree meridian, with half-width radius/√2. The two horizontal
    // chords lie a half-radius above and below the centre, with half-length radius·√0.75. Radius
    // 32 gives h = 23, u = 28 and v = 16.
    const int32_t h = round_half_away(radius / std::sqrt(2.0f));
    context->draw_circle({cx - h, r.top, cx + h, r.bottom});
    context->move_to(r.left, cy);
    context->line_to(r.right - 1, cy);
    context->move_to(cx, r.top);
    context->line_to(cx, r.bottom - 1);
    const int32_t u = round_half_away(radius * std::sqrt(0.75f));
    const int32_t v = round_half_away(radius * 0.5f);
    context->move_to(cx - u, cy + v);
    context->line_to(cx + u, cy + v);
    context->move_to(cx - u, cy - v);
    context->line_to(cx + u, cy - v);
}

void hemisphere_class::draw(ktgraphic_context_class* context)
{
    if (!paints())
        return;
    refresh_if_flagged();
    fill_rect_in(context, own_rect(), face_color);
    color_scope_class colour(*context, enabled ? text_color : gray_text_color);
    draw_hemisphere_frame(context, own_rect());
    figure_class* figure = active_figure();
    if (!figure || !enabled)
        return;
    if (light_window_view_mode() == 3)
        update_view_matrices(*figure);
    point p;
    const bool front = light_point_on_hemisphere(*figure, light_window_view_mode(),
                                                 current_light_of(*figure).direction, p);
    // Each control draws the dot only when the light lies on its own side.
    if (front != (id == front_hemisphere_id))
        return;
    // A 5 x 5 dot centred on p, with the right and bottom edges exclusive.
    context->fill_ellipse({left + p.x - 2, top + p.y - 2, left + p.x + 3, top + p.y + 3});
}

bool hemisphere_class::refresh()
{
    const bool open = active_figure() != nullptr;
    // Enabled exactly when a figure is active; the result is always true.
    set_enabled(open ? 1 : 0);
    return true;
}

void hemisphere_class::mouse_down(int32_t button, int32_t x, int32_t y, uint32_t modifiers, uint32_t time)
{
    if (button != 0 || !enabled)
        return;
    // The modifiers are captured at the press, so Ctrl decides the outcome even if it is released
    // during the drag.
    active_tracker_holder::set(new hemisphere_tracker_class(this, {x, y}, tracking_bounds(), modifiers, time));
    set_cursor(cross_cursor);
}

hemisphere_class::hemisphere_tracker_class::hemisphere_tracker_class(hemisphere_class* control, point press,
                                                                      const rectangle& bounds,
                                                                      uint32_t modifiers, uint32_t time)
    : mouse_tracker_class(control->window, press, time, tracker_plain), control(control),
      tracking_bounds(bounds), modifiers(modifiers), last(press)
{
}

void hemisphere_class::hemisphere_tracker_class::moved(int32_t x, int32_t y)
{
    last = {x, y};
    // Recomputed on every move; finished acts only on the last position.
    inside = last.is_in(tracking_bounds) ? 1 : 0;
    set_cursor(inside ? cross_cursor : arrow_cursor);
}

void hemisphere_class::hemisphere_tracker_class::finished()
{
    set_cursor(arrow_cursor);
    if (!inside)
        return;
    // Ctrl opens the typed-coordinates dialog instead of taking the released point.
    if (modifiers & modifier_ctrl) {
        edit_light_direction();
        return;
    }
    figure_class* figure = active_figure();
    if (!figure)
        return;
    hemisphere_point_to_direction(figure, last.x, last.y, control->own_rect(),
                                  control->id == front_hemisphere_id ? 1 : -1);
    figure->set_modified(false);
}

// ---- The Direction dialog

BOOL ktdirection_dialog_class::init_hook()
{
    if (CWnd* edit = GetDlgItem(x_edit))
        GotoDlgCtrl(edit);
    // FALSE, because focus was set explicitly to the x edit.
    return FALSE;
}

void edit_light_direction()
{
    figure_class* figure = active_figure();
    if (!figure)
        return;
    ktdirection_dialog_class dialog;
    const vec3& shown = current_light_of(*figure).direction;
    dialog.x = shown.x, dialog.y = shown.y, dialog.z = shown.z;
    if (dialog.DoModal() != IDOK)
        return;
    vec3 direction{dialog.x, dialog.y, dialog.z};
    // A zero vector has no direction and is rejected. Anything else is stored normalised: (0, 0,
    // 2) becomes (0, 0, 1).
    if (vec3_normalize(direction) == 0.0f)
        return;
    current_light_of(*figure).direction = direction;
    light_direction_changed(figure, direction);
    figure->set_modified(false);
}

// ---- The preview

light_preview_set make_light_preview_set(figure_class& figure, int32_t mode, int32_t current, bool highlight,
                                         bool show_all)
{
    light_preview_set set;
    set.highlight = highlight;
    set.show_all = show_all;
    // A camera matrix that is not defined makes mode 3 fall back to the plain direction.
    const bool camera_defined = mode == 3 && mat4_is_defined(figure.camera_view_matrix);
    auto add = [&](const distant_light_record& light) {
        light_preview_set::entry& entry = set.entries[set.count++];
        const vec3& d = light.direction;
        switch (mode) {
        // Uses the same axes as light_point_on_hemisphere, with the front component put in z,
        // toward the viewer.
        case 0: entry.direction = {-d.z, d.y, d.x}; break;
        case 1: entry.direction = {d.x, -d.z, d.y}; break;
        case 3:
            // Without a camera the front mapping stands in: the picture is only a guide.
            if (camera_defined) {
                const vec3 v = in_camera_space(figure, d);
                entry.direction = {v.x, v.y, -v.z};
                break;
            }
            [[fallthrough]];
        default: entry.direction = d; break;
        }
        // Splits the intensity by the ambient share. Intensity 0.8 with ambient 0.25 gives 0.6
        // directional and 0.2 ambient.
        entry.directional = (1.0f - light.ambient) * light.intensity;
        entry.ambient = light.ambient * light.intensity;
        entry.color = light.color;
    };
    if (show_all) {
        // At most ten entries, the size of entries and of half_ways.
        for (int32_t i = 0; i < figure.distant_lights.count && set.count < 10; ++i)
            if (figure.distant_lights.unchecked(i).intensity > on_threshold)
                add(figure.distant_lights.unchecked(i));
    } else if (current >= 0 && current < figure.distant_lights.count) {
        add(figure.distant_lights.unchecked(current));
    }
    return set;
}

void shade_light_preview(const light_preview_set& lights, ktoffscreen_class& picture)
{
    vec3 half_ways[10];
    for (int32_t k = 0; k < lights.count; ++k) {
        // The half-way vector between the light and the viewer's +z is used for the highlight.
        half_ways[k] = lights.entries[k].direction + vec3{0.0f, 0.0f, 1.0f};
        vec3_normalize(half_ways[k]);
    }
    constexpr float step = 2.0f * 0.01369863f;
    for (int32_t i = 0; i < preview_sphere_size; ++i) {
        // Rows run from y = 1 downward, and columns from x = -1 upward. The table supplies each
        // pixel's z and whether it lies on the sphere; pixels outside are left as they were.
        const float y = 1.0f - float(i) * step;
        for (int32_t j = 0; j < preview_sphere_size; ++j) {
            const preview_sphere_record& record = preview_sphere_at(i, j);
            if (!record.inside)
                continue;
            const vec3 n{float(j) * step - 1.0f, y, record.z};
            rgb sum{0.0f, 0.0f, 0.0f};
            for (int32_t k = 0; k < lights.count; ++k) {
                const light_preview_set::entry& light = lights.entries[k];
                float amount = 0.0f;
                if (lights.highlight) {
                    const float g = vec3_dot(n, half_ways[k]);
                    if (g > 0.0f)
                        amount = light.directional * std::pow(g, 32.0f);
                } else {
                    // Diffuse mode: ambient plus the directional part times the cosine, with
                    // back-facing directions cut to zero.
                    amount = light.ambient + light.directional * std::max(0.0f, vec3_dot(n, light.direction));
                }
                sum.x += light.color.x * amount;
                sum.y += light.color.y * amount;
                sum.z += light.color.z * amount;
            }
            // An ambient share above 1 gives negative light: clamped below too,
            // where a byte would wrap.
            sum = {std::clamp(sum.x, 0.0f, 1.0f), std::clamp(sum.y, 0.0f, 1.0f), std::clamp(sum.z, 0.0f, 1.0f)};
            picture.set_pixel_colour(j, i, sum);
        }
    }
}
