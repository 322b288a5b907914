// The modelling window's pane matrices, the figure's edit state and its
// selection list setter.

#include <algorithm>
#include <cmath>

#include "foundation/matrix_builders.h"
#include "scene/figure_class.h"
#include "scene/tree_links.h"

namespace {

// The standard orthographic projection in row-vector form.
mat4 orthographic(float left, float right, float bottom, float top, float near, float far)
{
    mat4 o;
    o.m[0][0] = 2.0f / (right - left);
    o.m[1][1] = 2.0f / (top - bottom);
    o.m[2][2] = -2.0f / (far - near);
    o.m[3][0] = -(right + left) / (right - left);
    o.m[3][1] = -(top + bottom) / (top - bottom);
    o.m[3][2] = -(far + near) / (far - near);
    return o;
}

mat4 zero_matrix()
{
    mat4 z;
    for (auto& row : z.m)
        for (float& v : row)
            v = 0.0f;
    return z;
}

}  // namespace

mat4 figure_class::pane_projection(int32_t pane, bool flat)
{
    // A pane outside 0..3 gets the identity, which is neither cached nor marked valid.
    if (pane < 0 || pane > 3)
        return mat4_identity;
    const int32_t set = flat ? 1 : 0;
    // A matrix stays cached until its valid byte is cleared; set 1 holds the flat matrices.
    if (pane_projections.valid[set][pane])
        return pane_projections.matrices[set][pane];

    mat4 m;
    if (pane < 3) {
        // The depth range covers the largest span of any orthographic pane's model range, never
        // less than 1: spans of 50 and 30 with millimetres_per_unit() of 10 give t = 2 x 10 x 50 =
        // 1000, so near is -1000 and far 1000.
        float extent = 1.0f;
        for (const pane_view_ranges::orthographic_pane& p : panes.panes) {
            extent = std::max(extent, std::fabs(p.range[2] - p.range[0]));
            extent = std::max(extent, std::fabs(p.range[3] - p.range[1]));
        }
        const float t = 2.0f * static_cast<float>(millimetres_per_unit()) * extent;
        const pane_view_ranges::orthographic_pane& p = panes.panes[pane];
        mat4 o = orthographic(static_cast<float>(p.pixels.left), static_cast<float>(p.pixels.right),
                              static_cast<float>(p.pixels.bottom), static_cast<float>(p.pixels.top), -t, t);
        // In row-vector form the z scale of 0 acts before the projection, and because near and far
        // are symmetric the squashed depth maps to 0.
        if (flat)
            o = scaling_matrix(vec3(1.0f, 1.0f, 0.0f)) * o;
        const float s = static_cast<float>(units_per_millimetre());
        // Which world axis goes across, up and into the depth of each pane.
        static constexpr int32_t axes[3][3] = {{2, 1, 0}, {0, 2, 1}, {0, 1, 2}};
        // Each world axis row feeds one pane column: side takes z across, y up and x as depth; top
        // takes x, z and y; front takes x, y and z. Depth keeps scale 1, and the pane offset goes
        // in as the translation row.
        mat4 a = zero_matrix();
        a.m[axes[pane][0]][0] = s * p.scale[0];
        a.m[axes[pane][1]][1] = s * p.scale[1];
        a.m[axes[pane][2]][2] = 1.0f;
        a.m[3][0] = static_cast<float>(p.offset[0]);
        a.m[3][1] = static_cast<float>(p.offset[1]);
        a.m[3][3] = 1.0f;
        m = a * o;
        if (panes.view_offset_on) {
            // The view offset is scaled by k, from the first unit's scale1000 in thousandths, and
            // translated before the pane mapping.
            const float k = static_cast<float>(settings.units[0].scale1000 * 0.001 / units_per_millimetre());
            m = translation_matrix(vec3(static_cast<float>(panes.view_offset[0]) * k,
                                        static_cast<float>(panes.view_offset[1]) * k,
                                        static_cast<float>(panes.view_offset[2]) * k)) *
                m;
        }
    } else {
        // The last factor maps depth 0..1 to -1..1 (z becomes 2z - 1).
        m = camera_view_matrix * fitted_projection * orthographic(-1.0f, 1.0f, -1.0f, 1.0f, 0.0f, -1.0f);
    }
    pane_projections.matrices[set][pane] = m;
    pane_projections.valid[set][pane] = 1;
    return m;
}

rectangle figure_class::pane_viewport(int32_t pane) const
{
    const rectangle r = pane_rects.pane_rect(pane);
    // The drawing area reaches the bottom of the window's client area.
    const int32_t height = pane_rects.panes[4].bottom;
    rectangle out;
    // Rows flip from top-down to bottom-up: with a height of 600, a rect from top 10 to bottom 210
    // gives 390 to 590.
    out.set(r.left, height - r.bottom, r.right, height - r.top);
    return out;
}

void figure_class::set_edit_state(control_point_class& point)
{
    current_control_point.assign(point);
    // The copy starts unselected.
    current_control_point.selected = 0;
}

void figure_class::set_edit_state_at(const vec3& position)
{
    control_point_class point(position);
    set_edit_state(point);
}

void figure_class::reset_edit_mode()
{
    if (current_control_point.handle_kind != handle_kind_no_points)
        current_control_point.handle_kind = handle_kind_no_points;
}

void figure_class::set_selection_list(const shape_list& list, bool record)
{
    set_selection(this, list, record);
}
