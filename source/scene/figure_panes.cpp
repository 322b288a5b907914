// The pane model of the modelling window: divider and layouts, pane
// rectangles, world windows, pixel <-> world mappings, snapping and the
// 45-degree constraint.

#include <cmath>

#include "foundation/errors.h"
#include "foundation/math_constants.h"
#include "foundation/vec4.h"
#include "platform/keys.h"
#include "platform/map_point_between_rects.h"
#include "platform/tool_window_table.h"
#include "platform/ktwindow_class.h"
#include "scene/figure_class.h"
#include "scene/pane_transforms.h"
#include "scene/unit_factors.h"
#include "scene/view_projection.h"

namespace {

// Relative divider positions live in this square, so settings.divider keeps its place across
// window resizes; layout_panes and store_relative_divider map between it and divider_area.
constexpr rectangle relative_divider_rect{0, 0, divider_range, divider_range};

// The rectangle the relative divider maps into.
rectangle divider_area(const rectangle& client)
{
    // The insets match the outer pane edges in pane_rect (16 on the left, 1 on top), so a relative
    // divider of 0,0 lands on the drawing area's top-left corner.
    return {client.left + 16, client.top + 1, client.right - 2, client.bottom - 17};
}

// No bounds check: callers pass only panes 0-2, either checked first (ortho_pane_to_world) or as
// constants (the world_to_* functions).
const pane_view_ranges::orthographic_pane& ortho(const figure_class& figure, int32_t pane)
{
    return figure.panes.panes[pane];
}

// Display value of a horizontal or vertical pixel of an orthographic pane.
float pixel_to_display(const pane_view_ranges::orthographic_pane& p, int axis, float pixel)
{
    // The inverse of display_to_pixel's pixel = value * scale + offset; with scale 2 and offset
    // 100, pixel 140 gives 20.
    return (pixel - p.offset[axis]) / p.scale[axis];
}

void display_to_pixel(const pane_view_ranges::orthographic_pane& p, float h, float v, float out[2])
{
    out[0] = h * p.scale[0] + p.offset[0];
    out[1] = v * p.scale[1] + p.offset[1];
}

// World points are multiplied by the view unit's factor unless the caller says they are in display
// units already.
vec3 to_display(const figure_class& figure, const vec3& p, bool already_display)
{
    return already_display ? p : p.scaled(display_unit_factor(figure.settings.units[0].unit));
}

// The angle of (u, v) in [0, 2 pi).
float pair_angle(float u, float v)
{
    // Taking acos when |v| > |u| and asin otherwise keeps the argument's magnitude at or below
    // about 0.707, away from ±1, where both functions are steep.
    const float g = std::sqrt(u * u + v * v);
    if (g == 0.0f)
        return 0.0f;
    float angle;
    if (std::fabs(v) > std::fabs(u)) {
        angle = std::acos(u / g);
        // acos gives [0, pi]; a negative v reflects into the lower half, so (0, -1) gives 2 pi -
        // pi/2 = 3 pi/2.
        if (v < 0.0f)
            angle = 2.0f * pi_float - angle;
    } else {
        angle = std::asin(v / g);
        // asin gives [-pi/2, pi/2]; a negative u reflects across the vertical, so (-1, 0) gives pi
        // - 0 = pi.
        if (u < 0.0f)
            angle = pi_float - angle;
        if (angle < 0.0f)
            angle += 2.0f * pi_float;
    }
    return angle;
}

// The constraint on one pair of coordinates (indexes i, j of point).
void constrain_pair(const float reference[], float point[], int i, int j)
{
    const float du = point[i] - reference[i];
    const float dv = point[j] - reference[j];
    // Octants 0 and 4 lock the point to the horizontal through the reference, 2 and 6 to the
    // vertical, and the odd ones to a diagonal.
    const int32_t octant = octant_of_angle(pair_angle(du, dv));
    if (octant == 0 || octant == 4) {
        point[j] = reference[j];
        return;
    }
    if (octant == 2 || octant == 6) {
        point[i] = reference[i];
        return;
    }
    // The signs give each diagonal's direction: octant 1 is (+,+), 3 (-,+), 5 (-,-) and 7 (+,-).
    const float su = octant == 1 || octant == 7 ? 1.0f : -1.0f;
    const float sv = octant == 1 || octant == 3 ? 1.0f : -1.0f;
    const float au = std::fabs(du), av = std::fabs(dv);
    // The shorter offset is stretched to match the longer one; du 3, dv 5 falls in octant 1 and
    // gives the point reference + (5, 5).
    if (au <= av)
        point[i] = reference[i] + su * av;
    else
        point[j] = reference[j] + sv * au;
}

}  // namespace

float display_unit_factor(int32_t unit)
{
    return static_cast<float>(units_per_millimetre(unit));
}

// ---- Divider and layouts

rectangle figure_class::client_rect() const
{
    // Without a window the rectangle is empty; otherwise it starts at 0,0 and has the client size.
    if (!figure_window)
        return {0, 0, 0, 0};
    const window_place place = figure_window->client_place();
    return {0, 0, place.size.x, place.size.y};
}

void figure_class::layout_panes()
{
    // Relative to pixel; store_relative_divider below does the reverse after the pixel divider has
    // moved.
    panes.divider = map_point_between_rects(settings.divider, relative_divider_rect, divider_area(client_rect()));
}

void figure_class::store_relative_divider()
{
    settings.divider = map_point_between_rects(panes.divider, divider_area(client_rect()), relative_divider_rect);
}

// Reads the layout back from the divider using apply_view_layout's table; any divider other than
// the four corners, the middle included, counts as layout 4.
int32_t figure_class::view_layout() const
{
    const point d = settings.divider;
    if (d.x == 0 && d.y == 0)
        return 0;
    if (d.x == 0 && d.y == divider_range)
        return 3;
    if (d.x == divider_range && d.y == 0)
        return 2;
    if (d.x == divider_range && d.y == divider_range)
        return 1;
    return 4;
}

void figure_class::set_view_layout(int32_t kind)
{
    apply_view_layout(kind);
    // The control bar is only told to refresh when this figure is the active one.
    if (active_figure() == this && program_controlbar)
        program_controlbar->refresh_pending = 1;
}

void figure_class::apply_view_layout(int32_t kind)
{
    static constexpr point dividers[5] = {
        {0, 0}, {divider_range, divider_range}, {divider_range, 0}, {0, divider_range}, {divider_middle, divider_middle}};
    // Rejects the kind before it indexes the five-entry table.
    if (kind < 0 || kind > 4)
        throw zolve_error(414, "figure1", 368);
    set_dividers(kind, dividers[kind].x, dividers[kind].y);
    set_modified(false);
}

void figure_class::set_dividers(int32_t, int32_t x, int32_t y)
{
    // Taken before layout_panes overwrites panes.divider, so the window can animate from the old
    // pixel position to the new one; the first parameter is ignored.
    const point old_pixel = panes.divider;
    settings.divider = {x, y};
    layout_panes();
    if (figure_window)
        figure_window->animate_divider_move(old_pixel, panes.divider);
    redraw();
}

// ---- Pane rectangles and transforms

rectangle figure_class::pane_rect(int32_t pane) const
{
    // Around the pixel divider: pane 1 is top-left, 3 (perspective) top-right, 2 bottom-left and 0
    // bottom-right, with a 2-pixel gap along the divider; for an 800x600 client and divider
    // 400,300, pane 0 is {402, 302, 799, 584}.
    const rectangle c = client_rect();
    const int32_t dx = panes.divider.x, dy = panes.divider.y;
    switch (pane) {
    case 0: return {dx + 2, dy + 2, c.right - 1, c.bottom - 16};
    case 1: return {c.left + 16, c.top + 1, dx - 1, dy - 1};
    case 2: return {c.left + 16, dy + 2, dx - 1, c.bottom - 16};
    case 3: return {dx + 2, c.top + 1, c.right - 1, dy - 1};
    case 4: return {c.left + 16, c.top + 1, c.right - 1, c.bottom - 16};
    default: return c;
    }
}

// Depends on panes.divider, so it must run after layout_panes; redraw calls it.
void figure_class::update_pane_transforms()
{
    const rectangle c = client_rect();
    const int32_t dx = panes.divider.x, dy = panes.divider.y;

    // Transform rectangles: one pixel inside the drawing rectangles.
    panes.perspective_pixels = {dx + 2, c.top + 1, c.right - 2, dy - 2};
    panes.panes[0].pixels = {dx + 2, dy + 2, c.right - 2, c.bottom - 17};
    panes.panes[1].pixels = {c.left + 16, c.top + 1, dx - 2, dy - 2};
    panes.panes[2].pixels = {c.left + 16, dy + 2, dx - 2, c.bottom - 17};
    // Cached in pane_rects so the model can read the rectangles without asking the window.
    for (int32_t pane = 0; pane < 5; ++pane)
        pane_rects.panes[pane] = pane_rect(pane);
    pane_rects.first_view = panes.perspective_pixels;

    // World windows in display units, the centre aligned to whole pixels.
    const unit_record& view = settings.units[0];
    // s is display units per pixel, and world_per_pixel is s divided by the unit factor.
    const float s = static_cast<float>(view.scale1000) * 0.001f;
    const float factor = display_unit_factor(view.unit);
    const vec3 snapped = snap_view_centre();
    float centre[3];
    for (int axis = 0; axis < 3; ++axis)
        centre[axis] = s != 0.0f ? s * std::round(factor * snapped[axis] / s) : 0.0f;
    // Pane 0 shows z (to the left) and y; 1 x and z (downwards); 2 x and y.
    static constexpr int horizontal_axis[3] = {2, 0, 0};
    static constexpr int vertical_axis[3] = {1, 2, 1};
    static constexpr float horizontal_sign[3] = {-1.0f, 1.0f, 1.0f};
    static constexpr float vertical_sign[3] = {-1.0f, 1.0f, -1.0f};
    for (int32_t pane = 0; pane < 3; ++pane) {
        pane_view_ranges::orthographic_pane& p = panes.panes[pane];
        const rectangle& r = p.pixels;
        const float mx = (static_cast<float>(r.left) + static_cast<float>(r.right)) / 2.0f;
        const float my = (static_cast<float>(r.top) + static_cast<float>(r.bottom)) / 2.0f;
        float ch = centre[horizontal_axis[pane]];
        float cv = centre[vertical_axis[pane]];
        // An odd width puts mx on a half pixel; adding s/2 puts the edge values back on multiples
        // of s for either sign.
        if ((r.right - r.left) % 2 != 0)
            ch += s / 2.0f;
        if ((r.bottom - r.top) % 2 != 0)
            cv += s / 2.0f;
        const float hs = horizontal_sign[pane], vs = vertical_sign[pane];
        // range[0] and [2] are the values at the left and right edges, [1] and [3] at the top and
        // bottom; a negative sign makes values fall toward that edge, so y grows upward in panes 0
        // and 2.
        p.range[0] = ch - hs * (mx - static_cast<float>(r.left)) * s;
        p.range[2] = ch + hs * (static_cast<float>(r.right) - mx) * s;
        p.range[1] = cv - vs * (my - static_cast<float>(r.top)) * s;
        p.range[3] = cv + vs * (static_cast<float>(r.bottom) - my) * s;

        // Scales and offsets; a degenerate pane keeps its previous pair.
        const int32_t width = r.right - r.left, height = r.bottom - r.top;
        if (width > 0 && p.range[2] != p.range[0]) {
            // Left 0, right 100 and range -5..5 give scale 10 and offset 50, so display value 0
            // maps to pixel 50.
            p.scale[0] = static_cast<float>(width) / (p.range[2] - p.range[0]);
            p.offset[0] = static_cast<float>(r.left) - p.range[0] * p.scale[0];
        }
        if (height > 0 && p.range[3] != p.range[1]) {
            p.scale[1] = static_cast<float>(height) / (p.range[3] - p.range[1]);
            p.offset[1] = static_cast<float>(r.top) - p.range[1] * p.scale[1];
        }
    }
    // Cached projections are dropped before update_view_matrices rebuilds the view matrices from
    // the new divider.
    pane_projections.clear();
    update_view_matrices(*this);
}

void figure_class::redraw()
{
    update_pane_transforms();
    if (figure_window)
        figure_window->invalidate_panes(-1);
}

float figure_class::world_per_pixel() const
{
    const unit_record& view = settings.units[0];
    // With scale1000 500 and a unit factor of 10, one pixel spans 0.05 world units.
    return static_cast<float>(view.scale1000) * 0.001f / display_unit_factor(view.unit);
}

int32_t figure_class::scale_leading_digit() const
{
    int32_t d = settings.units[0].scale1000;
    // Divides by 10 until the value is 5 or less: 2000 gives 2 and 500 gives 5; values of 5 or
    // less are returned unchanged.
    while (d > 5)
        d /= 10;
    return d;
}

vec3 figure_class::snap_view_centre() const
{
    const unit_record& view = settings.units[0];
    const float s = static_cast<float>(view.scale1000) * 0.001f;
    vec3 c = view.precise_center;
    if (s == 0.0f)
        return c;
    for (int axis = 0; axis < 3; ++axis)
        c[axis] = s * std::floor(c[axis] / s + 0.5f);
    return c;
}

// ---- Pixels and world points

void ortho_pane_to_world(const figure_class& figure, int32_t pane, float x, float y, vec3& out)
{
    if (pane < 0 || pane > 2)
        throw zolve_error(414, "draw2", 112);
    const pane_view_ranges::orthographic_pane& p = ortho(figure, pane);
    const float factor = display_unit_factor(figure.settings.units[0].unit);
    // The pane's depth coordinate in out is not written, so it keeps the caller's value; in pane
    // 0, h is z and v is y.
    const float h = pixel_to_display(p, 0, x) / factor;
    const float v = pixel_to_display(p, 1, y) / factor;
    switch (pane) {
    case 0:
        out.z = h;
        out.y = v;
        break;
    case 1:
        out.x = h;
        out.z = v;
        break;
    default:
        out.x = h;
        out.y = v;
        break;
    }
}

void world_to_side_pixel(const figure_class& figure, const vec3& p, bool already_display, float out[2])
{
    const vec3 d = to_display(figure, p, already_display);
    // The inverse of ortho_pane_to_world for pane 0; the top and front functions below do the same
    // for panes 1 and 2.
    display_to_pixel(ortho(figure, 0), d.z, d.y, out);
}

void world_to_top_pixel(const figure_class& figure, const vec3& p, bool already_display, float out[2])
{
    const vec3 d = to_display(figure, p, already_display);
    display_to_pixel(ortho(figure, 1), d.x, d.z, out);
}

void world_to_front_pixel(const figure_class& figure, const vec3& p, bool already_display, float out[2])
{
    const vec3 d = to_display(figure, p, already_display);
    display_to_pixel(ortho(figure, 2), d.x, d.y, out);
}

void perspective_pane_to_world(float x, float y, vec3& out, const figure_class& figure, bool on_plane)
{
    const rectangle& r = figure.panes.perspective_pixels;
    const float w = static_cast<float>(r.right - r.left), h = static_cast<float>(r.bottom - r.top);
    // On a degenerate rectangle, out is left unchanged.
    if (w == 0.0f || h == 0.0f)
        return;
    // Normalised device coordinates: the left edge gives -1 and the right edge 1, with y flipped
    // so the top gives 1.
    const float nx = 2.0f * (x - static_cast<float>(r.left)) / w - 1.0f;
    const float ny = 1.0f - 2.0f * (y - static_cast<float>(r.top)) / h;
    const mat4 rotation = figure.view_matrix();
    const mat4 device_to_view = (figure.camera_view_matrix * figure.fitted_projection).inverse();
    const vec3 o = figure.cursor.relative_origin;
    // Without a plane, the point sits at device depth 0.5 on the ray under the pointer.
    float depth = 0.5f;
    if (on_plane) {
        const int32_t plane = figure.working_plane;
        // Plane 3 uses the depth of the cursor origin, which puts the point on the screen-parallel
        // plane through that origin.
        if (plane == 3) {
            const vec4 q = transform_homogeneous(vec4(o.x, o.y, o.z, 1.0f),
                                                 rotation * figure.camera_view_matrix * figure.fitted_projection);
            depth = q.z / q.w;
        } else if (plane >= 0 && plane < 3) {
            // The plane coordinate[plane] = o[plane] is turned through d into a linear equation in
            // nx, ny and depth, which is then solved for depth.
            const mat4 d = device_to_view * rotation;
            float column[4] = {0.0f, 0.0f, 0.0f, -o[plane]};
            column[plane] = 1.0f;
            float coefficients[4];
            mat4_times_column(d, column, coefficients);
            const float c = coefficients[2];
            // If the plane is edge-on or the point falls beyond depth 1, out is left unchanged.
            if (std::fabs(c) <= geometric_zero)
                return;
            depth = -(coefficients[0] * nx + coefficients[1] * ny + coefficients[3]) / c;
            if (depth > 1.0f)
                return;
        } else {
            throw zolve_error(414, "figure3", 187);
        }
    }
    const vec4 v = transform_homogeneous(vec4(nx, ny, depth, 1.0f), device_to_view);
    // The point is divided by w before the rotation is applied.
    out = transform_point(vec3(v.x, v.y, v.z).scaled(1.0f / v.w), rotation);
}

bool figure_class::screen_to_world(int32_t pane, int32_t x, int32_t y, vec3& out, vec3* out_mid, bool constrain,
                                   vec3* reference_out)
{
    // The perspective pane fills out on the working plane and out_mid at the mid depth.
    if (pane == 3) {
        perspective_pane_to_world(static_cast<float>(x), static_cast<float>(y), out, *this, true);
        if (out_mid)
            perspective_pane_to_world(static_cast<float>(x), static_cast<float>(y), *out_mid, *this, false);
    } else {
        ortho_pane_to_world(*this, pane, static_cast<float>(x), static_cast<float>(y), out);
    }
    // Returns true only when the shift constraint was applied.
    if (!constrain || (modifier_bits() & modifier_shift) == 0)
        return false;
    vec3 reference = cursor.relative_origin;
    // The last placed point is the reference, or the cursor origin when no point has been placed.
    if (placed_points.count > 0) {
        reference = placed_points.unchecked(placed_points.count - 1);
        // The pane's depth coordinate follows the pointed point.
        int depth_axis = -1;
        // Copying the pane's unseen axis from out (x for pane 0, y for 1, z for 2) keeps the
        // constraint in the plane the pane shows.
        if (pane == 0)
            depth_axis = 0;
        else if (pane == 1)
            depth_axis = 1;
        else if (pane == 2)
            depth_axis = 2;
        else if (working_plane >= 0 && working_plane < 3)
            depth_axis = working_plane;
        if (depth_axis >= 0)
            reference[depth_axis] = out[depth_axis];
    }
    constrain_45_degrees(reference, out);
    if (reference_out)
        *reference_out = reference;
    return true;
}

vec3 figure_class::snap_point(int32_t pane, const vec3& p, const vec3* reference) const
{
    // The step is one pixel in world units, or five pixels with snapping on.
    float step = world_per_pixel();
    if (settings.snap)
        step *= 10.0f / 2.0f;
    int kept_axis;
    switch (pane) {
    case 0: kept_axis = 0; break;
    case 1: kept_axis = 1; break;
    case 2: kept_axis = 2; break;
    default:
        if (working_plane == 3)
            return p;
        if (working_plane < 0 || working_plane > 3)
            throw zolve_error(414, "figure3", 340);
        kept_axis = working_plane;
        break;
    }
    // Also catches a NaN step.
    if (!(step > 0.0f))
        return p;
    const vec3 origin = reference ? *reference : vec3(0.0f, 0.0f, 0.0f);
    vec3 out = p - origin;
    // Rounds relative to the reference; with step 0.5, reference x 0.2 and p.x 1.0, floor(1.6 +
    // 0.5) = 2 gives 1.0 + 0.2 = 1.2.
    for (int axis = 0; axis < 3; ++axis)
        if (axis != kept_axis)
            out[axis] = step * std::floor(out[axis] / step + 0.5f);
    return out + origin;
}

// ---- The 45-degree constraint

int32_t octant_of_angle(float angle)
{
    // The pi/8 shift centres each octant on a multiple of 45 degrees; angles from 15 pi/8 up fall
    // through the loop to 0.
    const float a = angle + pi_float / 8.0f;
    for (int32_t octant = 0; octant < 8; ++octant)
        if (a < static_cast<float>(octant + 1) * pi_float / 4.0f)
            return octant;
    return 0;
}

void constrain_45_degrees(const vec3& reference, vec3& point)
{
    const vec3 d = point - reference;
    const float ax = std::fabs(d.x), ay = std::fabs(d.y), az = std::fabs(d.z);
    const float r[3] = {reference.x, reference.y, reference.z};
    float p[3] = {point.x, point.y, point.z};
    // The axis with the smallest offset is left alone and the other two are constrained; an offset
    // of (3, 5, 0.1) constrains x and y.
    if (az <= ax && az <= ay)
        constrain_pair(r, p, 0, 1);
    else if (ay <= ax && ay <= az)
        constrain_pair(r, p, 0, 2);
    else
        constrain_pair(r, p, 1, 2);
    point = {p[0], p[1], p[2]};
}

void constrain_pixel_45(const int32_t reference_pixel[2], int32_t pixel[2], uint32_t modifiers)
{
    if ((modifiers & modifier_shift) == 0)
        return;
    const float r[2] = {static_cast<float>(reference_pixel[0]), static_cast<float>(reference_pixel[1])};
    float p[2] = {static_cast<float>(pixel[0]), static_cast<float>(pixel[1])};
    constrain_pair(r, p, 0, 1);
    // Adding 0.5 before truncation rounds half up for non-negative pixels.
    pixel[0] = static_cast<int32_t>(p[0] + 0.5f);
    pixel[1] = static_cast<int32_t>(p[1] + 0.5f);
}

// ---- Press modes

int32_t figure_class::pane_drag_mode(uint32_t modifiers) const
{
    // Only these five modifiers count, and each case matches an exact combination; any unlisted
    // set containing shift gives 1, and a line being made turns modes 4 and 5 into 0.
    const uint32_t keys = modifiers & (modifier_z | modifier_x | modifier_ctrl | modifier_shift | modifier_space);
    const bool creating = line_being_made.get() != nullptr;
    switch (keys) {
    case modifier_space: return 2;
    case modifier_space | modifier_shift: return 3;
    case modifier_x | modifier_shift: return creating ? 0 : 4;
    case modifier_z | modifier_shift:
    case modifier_ctrl | modifier_shift: return creating || current_tool_query() ? 0 : 5;
    case modifier_space | modifier_z:
    case modifier_space | modifier_ctrl:
    case modifier_space | modifier_z | modifier_x:
    case modifier_space | modifier_ctrl | modifier_x: return 6;
    case modifier_space | modifier_x: return 7;
    default: return (keys & modifier_shift) != 0 ? 1 : 0;
    }
}
