/*
 * Cuts two kinds of right-angled outline into rectangles before they reach emit. normalise first
 * maps the polygon's plane to the xy plane and its bounding box onto the square -1..1, so the
 * shape tests become checks against ±1 and exact right angles. The tests then reorder the
 * normalised points (rotate_left) or turn them (quarter_turn, which keeps back_matrix in step), so
 * each shape is examined in one standard position. Pieces are built as normalised corners and
 * mapped back onto the plane through back_matrix in emit_normalised. normalise must succeed before
 * turn, cut_notched or cut_grooved are used.
 */
#include "geometry/polygon_predivider_class.h"

#include <cmath>

#include "foundation/bounding_rectangle.h"
#include "foundation/geometry.h"
#include "foundation/matrix_builders.h"
#include "geometry/mesh_list_tools.h"

namespace {

// Bit j is set when corner j turns +1; 243 is binary 11110011.
constexpr uint32_t notch_mask = 243;  // turns +1 +1 -1 -1 +1 +1 +1 +1

bool near_one(float value)
{
    // True when |value| is within 0.0002 of 1, that is, on a side of the normalised square.
    return std::fabs(std::fabs(value) - 1.0f) <= 0.0002f;
}

}  // namespace

polygon_predivider_class::polygon_predivider_class(const list_template<vec3>& polygon,
                                                   const list_template<vec2>* coordinates, bool recognise)
    : recognise_shapes(recognise), points(&polygon), texture_coordinates(coordinates)
{}

void polygon_predivider_class::divide()
{
    const int32_t n = points->count;
    // Polygons of six or fewer corners, or whose box on the plane has no width or height, pass
    // unchanged.
    if (!recognise_shapes || n <= 6 || !normalise()) {
        emit(*points, texture_coordinates);
        return;
    }
    // An eight-corner polygon with any corner that is not a right angle goes on as it is but
    // without texture coordinates.
    if (n == 8) {
        for (int32_t j = 0; j < n; ++j)
            if (turn(j) == 0) {
                emit(*points, nullptr);
                return;
            }
        if (cut_notched())
            return;
    }
    if (cut_grooved())
        return;
    emit(*points, texture_coordinates);
}

bool polygon_predivider_class::normalise()
{
    const int32_t n = points->count;
    double plane[4];
    // plane[0..2] is used as the normal and plane[3] as an offset; onto_z combines a rotation of
    // that normal onto z with a translation by the offset.
    polygon_plane(n, points->items, plane);
    const vec3 normal(static_cast<float>(plane[0]), static_cast<float>(plane[1]),
                      static_cast<float>(plane[2]));
    mat4 onto_z = rotation_to_z_matrix(normal) * translation_matrix(vec3(0, 0, static_cast<float>(plane[3])));
    list_resize_plain(normalised, n);
    bounding_rectangle box;
    for (int32_t i = 0; i < n; ++i) {
        vec3 p = transform_point(points->unchecked(i), onto_z);
        box.include(p.x, p.y);
    }
    // Written with ! so that a NaN extent also fails; a polygon with no width or height cannot be
    // scaled into the square.
    if (!(box.maximum_x > box.minimum_x) || !(box.maximum_y > box.minimum_y))
        return false;
    // The window-to-viewport part maps the box onto -1..1, so the box sides land on ±1 up to
    // rounding.
    forward_ = onto_z * window_to_viewport_matrix(box.minimum_x, box.minimum_y, box.maximum_x, box.maximum_y,
                                                  -1, -1, 1, 1);
    for (int32_t i = 0; i < n; ++i) {
        vec3 p = transform_point(points->unchecked(i), forward_);
        normalised.unchecked(i) = vec2(p.x, p.y);
    }
    back_matrix = forward_.inverse();
    return true;
}

int32_t polygon_predivider_class::turn(int32_t j) const
{
    const int32_t n = normalised.count;
    const vec2& c = normalised.unchecked(j);
    // u and v point from corner j to its neighbours. The 2D cross product of their unit vectors is
    // near ±1 only at a right angle, and its sign gives the direction: u = (1,0), v = (0,1) gives
    // cross 1 and the result -1.
    vec2 u = normalised.unchecked((j + n - 1) % n) - c;
    vec2 v = normalised.unchecked((j + 1) % n) - c;
    float lu = vec2_length(u), lv = vec2_length(v);
    // A zero-length edge has no direction, so that corner counts as no right angle.
    if (!(lu > 0) || !(lv > 0))
        return 0;
    float s = vec2_cross(u * (1.0f / lu), v * (1.0f / lv));
    if (s >= -1.0002f && s <= -0.9998f)
        return 1;
    if (s >= 0.9998f && s <= 1.0002f)
        return -1;
    return 0;
}

void polygon_predivider_class::quarter_turn()
{
    for (vec2& p : normalised)
        p = vec2(p.y, -p.x);
    mat4 turn_matrix;
    turn_matrix.m[0][0] = 0;
    turn_matrix.m[0][1] = -1;
    turn_matrix.m[1][0] = 1;
    turn_matrix.m[1][1] = 0;
    // forward_ takes the same turn and back_matrix is rebuilt, so emitted pieces still land on the
    // original plane.
    forward_ = forward_ * turn_matrix;
    back_matrix = forward_.inverse();
}

void polygon_predivider_class::rotate_left(int32_t by)
{
    const int32_t n = normalised.count;
    // Afterwards point k is the old point k + by, shifted one place per step.
    for (int32_t step = 0; step < by; ++step) {
        vec2 first = normalised.unchecked(0);
        for (int32_t k = 0; k + 1 < n; ++k)
            normalised.unchecked(k) = normalised.unchecked(k + 1);
        normalised.unchecked(n - 1) = first;
    }
}

bool polygon_predivider_class::cut_notched()
{
    uint32_t mask = 0;
    for (int32_t j = 0; j < 8; ++j)
        if (turn(j) == 1)
            mask |= 1u << j;
    // Each attempt shifts the points left by one and rotates the 8-bit mask right by one with
    // wraparound, keeping bit j matched to point j.
    for (int32_t attempt = 0; attempt < 8; ++attempt) {
        if (mask == notch_mask) {
            // Bring the last corner below the x axis on the right.
            for (int32_t k = 0; k < 3; ++k) {
                const vec2& last = normalised.unchecked(7);
                if (last.x > 0 && last.y <= 0)
                    break;
                // Turning does not change which corners turn +1, so the mask stays valid; after
                // three turns the position is used without a further test.
                quarter_turn();
            }
            const vec2* P = normalised.items;
            // Each value averages the two ends of an edge that should be axis-aligned: K is the
            // shared x of points 3 and 4, O the shared y of points 4 and 5.
            const float K = (P[3].x + P[4].x) / 2, O = (P[4].y + P[5].y) / 2;
            const float u = (P[1].x + P[2].x) / 2, v = (P[2].y + P[3].y) / 2;
            const float t = (P[0].y + P[1].y) / 2;
            // Three rectangles side by side from x = -1 to 1, all down to y = -1, with tops O, v
            // and t.
            emit_rectangle(K, O, -1, O, -1, -1, K, -1);
            emit_rectangle(u, v, K, v, K, -1, u, -1);
            emit_rectangle(1, t, u, t, u, -1, 1, -1);
            return true;
        }
        rotate_left(1);
        mask = (mask >> 1) | ((mask & 1u) << 7);
    }
    return false;
}

bool polygon_predivider_class::cut_grooved()
{
    const int32_t n = normalised.count;
    list_template<uint8_t> marked;
    list_resize_plain(marked, n);
    int32_t marks = 0;
    for (int32_t j = 0; j < n; ++j) {
        const vec2& p = normalised.unchecked(j);
        // A corner is marked when it sits on a corner of the square and turns +1; the grooved
        // shape needs exactly four of them.
        marked.unchecked(j) = near_one(p.x) && near_one(p.y) && turn(j) == 1;
        marks += marked.unchecked(j);
    }
    if (marks != 4)
        return false;
    int32_t start = -1;
    // Looks for an unmarked corner followed cyclically by the four marked ones, so the four must
    // be consecutive.
    for (int32_t t = 0; t < n && start < 0; ++t) {
        if (marked.unchecked(t))
            continue;
        bool four = true;
        for (int32_t k = 1; k <= 4; ++k)
            four = four && marked.unchecked((t + k) % n);
        if (four)
            start = t;
    }
    if (start < 0)
        return false;
    // Brings the four marked corners to positions 0..3, then turns until point 0 is at the upper
    // left.
    rotate_left((start + 1) % n);
    for (int32_t k = 0; k < 3; ++k) {
        const vec2& first = normalised.unchecked(0);
        if (first.x <= 0 && first.y > 0)
            break;
        quarter_turn();
    }
    vec2* P = normalised.items;
    // The groove must start and end on the top side: the point after the fourth marked corner and
    // the last point lie on y = 1.
    if (!(P[4].y >= 0.9998f && P[n - 1].y >= 0.9998f))
        return false;
    bounding_rectangle groove;
    for (int32_t k = 4; k < n; ++k)
        groove.include(P[k]);
    const float t = groove.minimum_x, v = groove.minimum_y, u = groove.maximum_x;
    // Left column x -1..t and right column u..1 at full height, with the block below the groove
    // between them from v down to -1.
    emit_rectangle(t, 1, -1, 1, -1, -1, t, -1);
    emit_rectangle(u, v, t, v, t, -1, u, -1);
    emit_rectangle(1, 1, u, 1, u, -1, 1, -1);

    // The groove between the bottom block and the outline.
    P[0] = vec2(t, 1);
    P[1] = vec2(t, v);
    P[2] = vec2(u, v);
    P[3] = vec2(u, 1);
    // Drops points that would repeat a corner just set, so the ring has no zero-length edge.
    if (normalised.count > 4 && normalised.last() == P[0])
        normalised.remove_last();
    if (normalised.count > 4 && normalised.unchecked(4) == normalised.unchecked(3))
        normalised.remove_at(4);
    // The ring now starts at (u, v).
    rotate_left(2);
    int32_t begin = 0;
    const int32_t total = normalised.count;
    // Splits the ring at each point whose y is exactly v; the groove floor and the two new corners
    // share it because v is their minimum. Each stretch between two such points, when it has at
    // least three points, becomes one piece.
    for (;;) {
        int32_t found = -1;
        for (int32_t k = begin + 1; k < total; ++k)
            if (normalised.unchecked(k).y == v) {
                found = k;
                break;
            }
        if (found < 0) {
            if (total - begin > 2)
                emit_normalised(normalised.items + begin, total - begin);
            return true;
        }
        if (found - begin + 1 > 2)
            emit_normalised(normalised.items + begin, found - begin + 1);
        begin = found;
    }
}

void polygon_predivider_class::emit_normalised(const vec2* corners, int32_t count)
{
    // piece_ is reused for every piece; each corner goes back from z = 0 onto the plane through
    // back_matrix.
    list_truncate(piece_, 0);
    for (int32_t k = 0; k < count; ++k)
        piece_.append(transform_point(vec3(corners[k].x, corners[k].y, 0), back_matrix));
    emit(piece_, nullptr);
}

void polygon_predivider_class::emit_rectangle(float x0, float y0, float x1, float y1, float x2, float y2,
                                              float x3, float y3)
{
    const vec2 corners[4] = {{x0, y0}, {x1, y1}, {x2, y2}, {x3, y3}};
    emit_normalised(corners, 4);
}
