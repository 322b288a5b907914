/*
 * Evaluates B-spline basis functions and the rational surface over a polygon mesh's control net.
 * nurbs_basis and its derivative build Cox-de Boor triangles in scratch tables, and nurbs_surface
 * applies them per direction. check validates the sizes that evaluation relies on and throws error
 * 414 on a mismatch. evaluate_nurbs runs check, fills per-thread basis tables for every control
 * column and row, and sums the weighted control points into a point and, when asked, a normal.
 */
#include "geometry/nurbs_surface.h"

#include <vector>

#include "foundation/errors.h"
#include "foundation/math_constants.h"
#include "geometry/polygon_mesh_data.h"

namespace {

// t_j of the knots counted from 1.
inline float knot(const float* knots, int32_t j)
{
    return knots[j - 1];
}

// (t - t_low) / (t_high - t_low), 0 for a span of 0.0002 or less.
inline float rising(const float* knots, int32_t low, int32_t high, float t)
{
    float span = knot(knots, high) - knot(knots, low);
    // A repeated knot gives a span of at most geometric_zero, and its term is dropped instead of
    // divided by zero.
    return span <= geometric_zero ? 0.0f : (t - knot(knots, low)) / span;
}
inline float falling(const float* knots, int32_t low, int32_t high, float t)
{
    float span = knot(knots, high) - knot(knots, low);
    return span <= geometric_zero ? 0.0f : (knot(knots, high) - t) / span;
}
inline float inverse_span(const float* knots, int32_t low, int32_t high)
{
    float span = knot(knots, high) - knot(knots, low);
    return span <= geometric_zero ? 0.0f : 1.0f / span;
}

// Fills values[m] = N(i + m, order) for m from 0 to width - order, building up
// from the order-1 values of width functions. Needs knots t_i to t_(i+width).
void basis_triangle(const float* knots, int32_t i, int32_t width, int32_t order, float t, float* values)
{
    // Order-1 intervals are half-open, so a t equal to the last knot falls in none of them and
    // every value is 0.
    for (int32_t m = 0; m < width; ++m)
        values[m] = (knot(knots, i + m) <= t && t < knot(knots, i + m + 1)) ? 1.0f : 0.0f;
    for (int32_t q = 2; q <= order; ++q)
        for (int32_t m = 0; m + q <= width; ++m) {
            int32_t j = i + m;
            // Ascending m can overwrite in place, because values[m + 1] still holds order q - 1
            // when values[m] is updated. Each order leaves one value fewer: width k and order k
            // leave only N(i, k).
            values[m] =
                rising(knots, j, j + q - 1, t) * values[m] + falling(knots, j + 1, j + q, t) * values[m + 1];
        }
}

// Runs body over a scratch table of n floats, on the stack when it is small.
template <typename Body> float with_table(int32_t n, Body body)
{
    constexpr int32_t on_stack = 32;
    if (n <= on_stack) {
        float values[on_stack];
        return body(values);
    }
    std::vector<float> values(n);
    return body(values.data());
}

bool in_range(int32_t knot_count, int32_t i, int32_t k)
{
    // basis_triangle reads knots t_i through t_(i+k), so i + k must not pass the count; the sum is
    // formed in 64 bits so large inputs cannot wrap.
    return i >= 1 && k >= 1 && static_cast<int64_t>(i) + k <= knot_count;
}

[[noreturn]] void throw_size_error(int32_t line)
{
    throw zolve_error(414, "nurbs_surface", line, 0, "Index out of range.");
}

// One scratch block per thread for the basis values of an evaluation.
thread_local std::vector<float> evaluation_scratch;

}  // namespace

float nurbs_basis(const float* knots, int32_t knot_count, int32_t i, int32_t k, float t)
{
    if (!in_range(knot_count, i, k))
        return 0.0f;
    return with_table(k, [&](float* values) {
        basis_triangle(knots, i, k, k, t, values);
        return values[0];
    });
}

float nurbs_basis_derivative(const float* knots, int32_t knot_count, int32_t i, int32_t k, float t)
{
    if (k < 2 || !in_range(knot_count, i, k))
        return 0.0f;
    return with_table(k, [&](float* values) {
        // N(i, k - 1) and N(i + 1, k - 1) from one triangle.
        basis_triangle(knots, i, k, k - 1, t, values);
        // N' = (k - 1) (N(i, k - 1) / (t_(i+k-1) - t_i) - N(i + 1, k - 1) / (t_(i+k) - t_(i+1)));
        // order 1 is piecewise constant, hence 0 above.
        return static_cast<float>(k - 1) * (values[0] * inverse_span(knots, i, i + k - 1) -
                                            values[1] * inverse_span(knots, i + 1, i + k));
    });
}

float nurbs_surface::basis_u(int32_t i, int32_t k, float t) const
{
    return nurbs_basis(u_knot.items, u_knot.count, i, k, t);
}

float nurbs_surface::basis_v(int32_t i, int32_t k, float t) const
{
    return nurbs_basis(v_knot.items, v_knot.count, i, k, t);
}

float nurbs_surface::basis_u_derivative(int32_t i, int32_t k, float t) const
{
    return nurbs_basis_derivative(u_knot.items, u_knot.count, i, k, t);
}

float nurbs_surface::basis_v_derivative(int32_t i, int32_t k, float t) const
{
    return nurbs_basis_derivative(v_knot.items, v_knot.count, i, k, t);
}

void nurbs_surface::check(int64_t vertex_count) const
{
    // The sizes come from files and plug-ins: evaluation would read past the
    // lists without these.
    if (u_order < 1 || v_order < 1 || rows < 1 || columns < 1)
        throw_size_error(__LINE__);
    if (u_knot.count != static_cast<int64_t>(columns) + u_order ||
        v_knot.count != static_cast<int64_t>(rows) + v_order)
        throw_size_error(__LINE__);
    if (vertex_count >= 0 && static_cast<int64_t>(rows) * columns > vertex_count)
        throw_size_error(__LINE__);
}

nurbs_domain nurbs_surface::domain() const
{
    check();
    nurbs_domain d;
    // With 4 columns and order 3 there are 7 knots: u runs from knots[2] to knots[4] over 4 - 3 +
    // 1 = 2 spans.
    d.u_min = u_knot.unchecked(u_order - 1);
    d.u_max = u_knot.unchecked(u_knot.count - u_order);
    d.u_spans = u_knot.count - 2 * u_order + 1;
    d.v_min = v_knot.unchecked(v_order - 1);
    d.v_max = v_knot.unchecked(v_knot.count - v_order);
    d.v_spans = v_knot.count - 2 * v_order + 1;
    return d;
}

void polygon_mesh_data::evaluate_nurbs(float u, float v, vec3& point, vec3* normal) const
{
    const nurbs_surface& s = nurbs;
    s.check(vertices.count);
    const int32_t columns = s.columns, rows = s.rows;
    std::vector<float>& scratch = evaluation_scratch;
    // One block holds four tables in order: nu and nu_d of columns entries each, then nv and nv_d
    // of rows entries each.
    scratch.resize(2 * static_cast<size_t>(columns) + 2 * static_cast<size_t>(rows));
    float* nu = scratch.data();
    float* nu_d = nu + columns;
    float* nv = nu_d + columns;
    float* nv_d = nv + rows;
    for (int32_t j = 0; j < columns; ++j) {
        nu[j] = s.basis_u(j + 1, s.u_order, u);
        nu_d[j] = normal ? s.basis_u_derivative(j + 1, s.u_order, u) : 0.0f;
    }
    for (int32_t k = 0; k < rows; ++k) {
        nv[k] = s.basis_v(k + 1, s.v_order, v);
        nv_d[k] = normal ? s.basis_v_derivative(k + 1, s.v_order, v) : 0.0f;
    }

    vec3 S(0, 0, 0), Su(0, 0, 0), Sv(0, 0, 0);
    float W = 0, Wu = 0, Wv = 0;
    for (int32_t k = 0; k < rows; ++k) {
        if (nv[k] == 0.0f && nv_d[k] == 0.0f)
            continue;
        for (int32_t j = 0; j < columns; ++j) {
            const mesh_vertex& vertex = vertices.unchecked(k * columns + j);
            const float w = vertex.weight;
            const float b = nu[j] * nv[k] * w;
            S += vertex.position * b;
            W += b;
            if (!normal)
                continue;
            const float bu = nu_d[j] * nv[k] * w;
            const float bv = nu[j] * nv_d[k] * w;
            Su += vertex.position * bu;
            Wu += bu;
            Sv += vertex.position * bv;
            Wv += bv;
        }
    }
    point = S * (1.0f / W);
    if (!normal)
        return;
    // (S + Su) / (W + Wu) - S / W equals (W Su - Wu S) / (W (W + Wu)), a multiple of the
    // quotient-rule derivative, so only its direction is used; the cross product is normalized.
    const vec3 tangent_u = (S + Su) * (1.0f / (W + Wu));
    const vec3 tangent_v = (S + Sv) * (1.0f / (W + Wv));
    vec3 n = (tangent_v - point).cross(tangent_u - point);
    vec3_normalize(n);
    *normal = n;
}
