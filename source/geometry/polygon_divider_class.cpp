#include "geometry/polygon_divider_class.h"

#include "foundation/geometry.h"
#include "geometry/mesh_list_tools.h"

namespace {

float cross(const vec2& u, const vec2& v)
{
    return vec2_cross(u, v);
}

// Which side of the line p-q the point r lies: > 0 left, < 0 right.
float side(const vec2& p, const vec2& q, const vec2& r)
{
    return cross(q - p, r - p);
}

bool strictly_same_side(float a, float b)
{
    return (a > 0 && b > 0) || (a < 0 && b < 0);
}

// Touching and collinear overlap count.
bool segments_touch(const vec2& p, const vec2& q, const vec2& r, const vec2& s)
{
    return !strictly_same_side(side(p, q, r), side(p, q, s)) &&
           !strictly_same_side(side(r, s, p), side(r, s, q));
}

// Even-odd count of the edges above q (exact comparisons).
template <typename Corner> bool inside_polygon(const vec2& q, int32_t n, Corner corner)
{
    bool inside = false;
    for (int32_t k = 0; k < n; ++k) {
        const vec2& s = corner(k);
        const vec2& e = corner(k + 1 == n ? 0 : k + 1);
        if ((s.x < q.x && q.x <= e.x && (q.x - e.x) * (s.y - e.y) < (s.x - e.x) * (q.y - e.y)) ||
            (e.x < q.x && q.x <= s.x && (q.x - e.x) * (s.y - e.y) > (s.x - e.x) * (q.y - e.y)))
            inside = !inside;
    }
    return inside;
}

}  // namespace

polygon_divider_class::polygon_divider_class(const list_template<vec3>& polygon,
                                             const list_template<vec2>* coordinates, bool triangles)
    : points(&polygon), triangles_only(triangles)
{
    if (coordinates)
        texture_coordinates = *coordinates;
    const int32_t n = polygon.count;
    double plane[4];
    polygon_plane(n, polygon.items, plane, nullptr, &area);
    axis = dominant_axis(plane);
    projected.resize(n);
    vec2* flat = projected.data();
    for (int32_t i = 0; i < n; ++i) {
        const vec3& p = polygon.unchecked(i);
        flat[i] = axis == 0 ? vec2(p.z, p.y) : axis == 1 ? vec2(p.x, p.z) : vec2(p.x, p.y);
    }
    orientation = 0;
    for (int32_t i = 0; i < n; ++i) {
        const vec2& p = flat[i == 0 ? n - 1 : i - 1];
        const vec2& q = flat[i];
        orientation += (p.x - q.x) * (q.y + p.y);
    }
}

int32_t polygon_divider_class::count_pieces()
{
    counting = true;
    count = 0;
    divide_all();
    counting = false;
    return count;
}

void polygon_divider_class::divide_all()
{
    if (points->count >= 5 && lies_on_an_axis_line())
        divide_without_area();
    else if (points->count >= 5 && is_strictly_convex())
        divide_convex();
    else
        divide_in_general();
}

bool polygon_divider_class::is_strictly_convex() const
{
    const vec2* p = projected.data();
    const int32_t n = points->count;
    if (n < 3 || !(orientation > 0 || orientation < 0))
        return false;
    // Each corner convex (not reflex, not straight), and the direction of x
    // changes sign at most twice round the outline: it winds once.
    int32_t x_turns = 0;
    float last_dx = 0;
    for (int32_t i = 0; i < n; ++i) {
        const vec2& previous = p[i == 0 ? n - 1 : i - 1];
        const vec2& corner = p[i];
        const vec2& next = p[i + 1 == n ? 0 : i + 1];
        if (!(orientation * cross(previous - corner, next - corner) < 0))
            return false;
        const float dx = next.x - corner.x;
        if (dx != 0) {
            if (last_dx != 0 && (dx > 0) != (last_dx > 0))
                ++x_turns;
            last_dx = dx;
        }
    }
    // The turn from the last edge back to the first.
    for (int32_t i = 0; i < n; ++i) {
        const float dx = p[i + 1 == n ? 0 : i + 1].x - p[i].x;
        if (dx != 0) {
            if ((dx > 0) != (last_dx > 0))
                ++x_turns;
            break;
        }
    }
    return x_turns <= 2;
}

void polygon_divider_class::divide_convex()
{
    // Nothing lies in the quad of the first two corners with their
    // neighbours, so each round emits it, drops the first two corners and
    // brings the last one to the front, as the general division does.
    const int32_t n = points->count;
    list_resize_plain(pool_, n);
    int32_t* list = pool_.items;
    for (int32_t i = 0; i < n; ++i)
        list[i] = i;
    int32_t front = 0, end = n;
    while (end - front >= 5) {
        const int32_t* l = list + front;
        const int32_t last = list[end - 1];
        emit_piece(l[0], l[1], l[2], last);
        front += 1;
        end -= 1;
        list[front] = last;
    }
    const int32_t* l = list + front;
    if (end - front == 4)
        emit_piece(l[0], l[1], l[2], l[3]);
    else
        emit_piece(l[0], l[1], l[2], l[2]);
    pool_.count = 0;
}

bool polygon_divider_class::lies_on_an_axis_line() const
{
    const vec2* p = projected.data();
    const int32_t n = points->count;
    bool same_x = true, same_y = true;
    for (int32_t i = 1; i < n; ++i) {
        same_x = same_x && p[i].x == p[0].x;
        same_y = same_y && p[i].y == p[0].y;
    }
    // A midpoint of two corners lies on the line too, unless their sum
    // overflows.
    same_x = same_x && (p[0].x + p[0].x) * 0.5f == p[0].x;
    same_y = same_y && (p[0].y + p[0].y) * 0.5f == p[0].y;
    return same_x || same_y;
}

void polygon_divider_class::divide_without_area()
{
    // On a line along an axis every cross product has a zero factor: no
    // corner is reflex, nothing lies inside anything and every two segments
    // touch. So no quad is clear while an edge lies apart from its four
    // corners, no diagonal is valid, and each round splits off the triangle
    // by the fixed diagonal from position 0 to 2, the rest of the list
    // running from position 2 round to 0; at five entries the quad
    // (0, 1, 2, 4) is clear and (4, 2, 3) is left. The general division
    // gives the same pieces, at a cost of about n^4.
    const int32_t n = points->count;
    // The list as a queue: two entries leave its front each round, one
    // comes back at its end.
    list_resize_plain(pool_, 2 * n);
    int32_t* queue = pool_.items;
    for (int32_t i = 0; i < n; ++i)
        queue[i] = i;
    int32_t front = 0, end = n;
    while (end - front >= 6) {
        const int32_t first = queue[front];
        emit_piece(first, queue[front + 1], queue[front + 2], queue[front + 2]);
        front += 2;
        queue[end++] = first;
    }
    const int32_t* l = queue + front;
    emit_piece(l[0], l[1], l[2], l[4]);
    emit_piece(l[4], l[2], l[3], l[3]);
    pool_.count = 0;
}

void polygon_divider_class::divide_in_general()
{
    const int32_t n = points->count;
    list_truncate(stack_, 0);
    list_resize_plain(pool_, n);
    for (int32_t i = 0; i < n; ++i)
        pool_.unchecked(i) = i;
    stack_.append({0, n});
    while (stack_.count > 0) {
        list_span& top = stack_.last();
        int32_t* list = pool_.items + top.start;
        int32_t length = top.length;
        bool split = false;
        while (length >= 5) {
            if (cut_quad(list, length))
                continue;
            // No quad can be cut: split by a diagonal and divide the part from
            // i to j first, then the part from j to i.
            int32_t i = 0, j = 2;
            choose_diagonal(list, length, i, j);
            const int32_t first_length = (j - i + length) % length + 1;
            const int32_t second_length = (i - j + length) % length + 1;
            list_resize_plain(scratch_, first_length + second_length);
            for (int32_t k = 0; k < first_length; ++k)
                scratch_.unchecked(k) = list[(i + k) % length];
            for (int32_t k = 0; k < second_length; ++k)
                scratch_.unchecked(first_length + k) = list[(j + k) % length];
            const int32_t start = top.start;
            list_resize_plain(pool_, start + first_length + second_length);
            int32_t* base = pool_.items + start;
            for (int32_t k = 0; k < second_length; ++k)
                base[k] = scratch_.unchecked(first_length + k);
            for (int32_t k = 0; k < first_length; ++k)
                base[second_length + k] = scratch_.unchecked(k);
            stack_.last() = {start, second_length};
            stack_.append({start + second_length, first_length});
            split = true;
            break;
        }
        if (split)
            continue;
        if (length == 4)
            emit_piece(list[0], list[1], list[2], list[3]);
        else if (length == 3)
            emit_piece(list[0], list[1], list[2], list[2]);
        const int32_t start = stack_.last().start;
        stack_.remove_last();
        pool_.count = start;
    }
}

bool polygon_divider_class::is_reflex(const int32_t* list, int32_t n, int32_t position) const
{
    const vec2& c = at(list, n, position);
    return orientation * cross(at(list, n, position - 1) - c, at(list, n, position + 1) - c) > 0;
}

bool polygon_divider_class::inside_list(const vec2& q, const int32_t* list, int32_t n) const
{
    return inside_polygon(q, n, [&](int32_t k) -> const vec2& { return at(list, n, k); });
}

bool polygon_divider_class::quad_blocked(const int32_t* list, int32_t n, int32_t a, int32_t b) const
{
    const int32_t four[4] = {(a - 1 + n) % n, a, b, (b + 1) % n};
    const vec2 quad[4] = {at(list, n, four[0]), at(list, n, four[1]), at(list, n, four[2]),
                          at(list, n, four[3])};
    auto in_quad = [&](const vec2& q) {
        return inside_polygon(q, 4, [&](int32_t k) -> const vec2& { return quad[k]; });
    };
    auto among = [&](int32_t position) {
        return position == four[0] || position == four[1] || position == four[2] || position == four[3];
    };
    for (int32_t p = 0; p < n; ++p) {
        const int32_t q = p + 1 == n ? 0 : p + 1;
        const bool p_among = among(p), q_among = among(q);
        if (!p_among && in_quad(at(list, n, p)))
            return true;
        if (!(p_among && q_among) && in_quad((at(list, n, p) + at(list, n, q)) * 0.5f))
            return true;
        if (!p_among && !q_among && segments_touch(quad[3], quad[0], at(list, n, p), at(list, n, q)))
            return true;
    }
    return false;
}

bool polygon_divider_class::cut_quad(int32_t* list, int32_t& n)
{
    bool reflex_before = is_reflex(list, n, 0);
    int32_t a = 0;
    for (int32_t attempt = 0; attempt < n; ++attempt) {
        const int32_t b = (a + 1) % n;
        const bool reflex_b = is_reflex(list, n, b);
        if (!reflex_before && !reflex_b && !quad_blocked(list, n, a, b)) {
            emit_piece(list[a], list[b], list[(b + 1) % n], list[(a - 1 + n) % n]);
            const int32_t high = a > b ? a : b, low = a > b ? b : a;
            for (int32_t k = high; k + 1 < n; ++k)
                list[k] = list[k + 1];
            --n;
            for (int32_t k = low; k + 1 < n; ++k)
                list[k] = list[k + 1];
            --n;
            const int32_t last = list[n - 1];
            for (int32_t k = n - 1; k > 0; --k)
                list[k] = list[k - 1];
            list[0] = last;
            return true;
        }
        reflex_before = reflex_b;
        a = b;
    }
    return false;
}

bool polygon_divider_class::diagonal_valid(const int32_t* list, int32_t n, int32_t i, int32_t j) const
{
    const vec2& p = at(list, n, i);
    const vec2& q = at(list, n, j);
    if (!inside_list((p + q) * 0.5f, list, n))
        return false;
    for (int32_t k = 0; k < n; ++k) {
        const int32_t l = k + 1 == n ? 0 : k + 1;
        if (k == i || k == j || l == i || l == j)
            continue;
        if (segments_touch(p, q, at(list, n, k), at(list, n, l)))
            return false;
    }
    return true;
}

void polygon_divider_class::choose_diagonal(const int32_t* list, int32_t n, int32_t& i, int32_t& j) const
{
    for (int pass = 0; pass < 2; ++pass)
        for (int32_t from = 0; from < n; ++from) {
            if (is_reflex(list, n, from) != (pass == 0))
                continue;
            for (int32_t step = 2; step < n - 1; ++step) {
                const int32_t to = (from + step) % n;
                if (diagonal_valid(list, n, from, to)) {
                    i = from;
                    j = to;
                    return;
                }
            }
        }
    i = 0;
    j = 2;
}

void polygon_divider_class::emit_piece(int32_t a, int32_t b, int32_t c, int32_t d)
{
    auto out = [this](int32_t w, int32_t x, int32_t y, int32_t z) {
        if (counting)
            ++count;
        else
            emit(w, x, y, z);
    };
    if (triangles_only && c != d) {
        const vec2* p = projected.data();
        const vec2 ac = p[c] - p[a];
        if (cross(ac, p[d] - p[a]) * cross(ac, p[b] - p[a]) <= 0) {
            out(a, b, c, c);
            out(c, d, a, a);
        } else {
            out(b, c, d, d);
            out(d, a, b, b);
        }
        return;
    }
    out(a, b, c, d);
}
