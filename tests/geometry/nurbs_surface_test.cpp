/*
 * Tests NURBS evaluation on polygon_mesh_data: the parameter domain, surface points and normals,
 * the tabulated basis functions and their derivatives, and the refusal of sizes that do not fit
 * together. nurbs_mesh builds a net whose heights j * k make the surface z = u * v when the order
 * is 2. recursive_basis restates the Cox-de Boor recursion with 1-based indices, so nurbs_basis
 * can be checked against it term by term.
 */
#include "geometry/nurbs_surface.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "foundation/errors.h"
#include "geometry/polygon_mesh_data.h"
#include "mesh_test_support.h"
#include "support/math_test_support.h"

namespace {

void set_knots(list_template<float>& knots, std::initializer_list<float> values)
{
    // Clears the list first, so the given values replace any earlier knots.
    knots.clear();
    for (float k : values)
        knots.append(k);
}

// A net of columns x rows control points at (column, row, height).
polygon_mesh_data nurbs_mesh(int32_t columns, int32_t rows, int32_t order,
                             std::initializer_list<float> u_knots, std::initializer_list<float> v_knots)
{
    polygon_mesh_data mesh;
    mesh.nurbs.is_nurbs = true;
    mesh.nurbs.columns = columns;
    mesh.nurbs.rows = rows;
    mesh.nurbs.u_order = mesh.nurbs.v_order = order;
    set_knots(mesh.nurbs.u_knot, u_knots);
    set_knots(mesh.nurbs.v_knot, v_knots);
    for (int32_t k = 0; k < rows; ++k)
        for (int32_t j = 0; j < columns; ++j)
            mesh.add_vertex(mesh_vertex(vec3(float(j), float(k), float(j * k)), 1.0f));
    return mesh;
}

// The recursive definition, term for term, to hold the table against.
float recursive_basis(const float* t, int32_t i, int32_t k, float x)
{
    // Order 1 is 1 on the half-open span from t[i-1] to t[i], so at the last knot every order-1
    // term is 0.
    if (k == 1)
        return t[i - 1] <= x && x < t[i] ? 1.0f : 0.0f;
    float value = 0;
    float left = t[i + k - 2] - t[i - 1];
    // A span of 0.0002 or less adds nothing, which avoids dividing by a zero or near-zero knot
    // span; the geometric-zero test expects nurbs_basis to do the same.
    if (left > 0.0002f)
        value += (x - t[i - 1]) / left * recursive_basis(t, i, k - 1, x);
    float right = t[i + k - 1] - t[i];
    if (right > 0.0002f)
        value += (t[i + k - 1] - x) / right * recursive_basis(t, i + 1, k - 1, x);
    return value;
}

}  // namespace

TEST(nurbs_surface, two_by_two_of_order_two_is_bilinear)
{
    polygon_mesh_data mesh = nurbs_mesh(2, 2, 2, {0, 0, 1, 1}, {0, 0, 1, 1});
    nurbs_domain d = mesh.nurbs.domain();
    EXPECT_EQ(d.u_min, 0.0f);
    EXPECT_EQ(d.u_max, 1.0f);
    EXPECT_EQ(d.u_spans, 1);
    EXPECT_EQ(d.v_spans, 1);
    for (float u : {0.0f, 0.25f, 0.7f})
        for (float v : {0.0f, 0.5f, 0.999f}) {
            SCOPED_TRACE(testing::Message() << u << ", " << v);
            vec3 point, normal;
            mesh.evaluate_nurbs(u, v, point, &normal);
            expect_near(point, vec3(u, v, u * v));
            // For z = u * v the tangents (1,0,v) and (0,1,u) cross to (-v,-u,1). Its sign is not
            // pinned, so the expectation is flipped to match the returned normal.
            vec3 expected = vec3(-v, -u, 1).normalized();
            expect_near(normal, expected * (vec3_dot(normal, expected) < 0 ? -1.0f : 1.0f));
        }
}

TEST(nurbs_surface, the_table_matches_the_recursion_and_sums_to_one)
{
    // A cubic (order 4) over 11 knots has 11 - 4 = 7 basis functions (i = 1 to 7), with a double
    // interior knot at 2.
    const float knots[] = {0, 0, 0, 0, 1, 2, 2, 3, 3, 3, 3};
    const int32_t count = 11, order = 4;
    for (float x : {0.0f, 0.5f, 1.0f, 1.9f, 2.0f, 2.5f}) {
        SCOPED_TRACE(x);
        float sum = 0;
        for (int32_t i = 1; i + order <= count; ++i) {
            float value = nurbs_basis(knots, count, i, order, x);
            EXPECT_NEAR(value, recursive_basis(knots, i, order, x), 1e-6f) << i;
            sum += value;
        }
        EXPECT_NEAR(sum, 1.0f, 1e-5f);
        // The derivative against a difference quotient.
        for (int32_t i = 1; i + order <= count; ++i) {
            float h = 1e-3f;
            float quotient =
                (recursive_basis(knots, i, order, x + h) - recursive_basis(knots, i, order, x - h)) / (2 * h);
            // At a knot the difference quotient straddles a change of polynomial, so only the
            // values are compared there.
            if (x == 0.0f || x == 1.0f || x == 2.0f)
                continue;  // a knot: one-sided
            EXPECT_NEAR(nurbs_basis_derivative(knots, count, i, order, x), quotient, 2e-2f) << i;
        }
    }
}

TEST(nurbs_surface, a_span_of_geometric_zero_adds_nothing)
{
    // The first span, 0.0001, is under the 0.0002 limit. At x = 0.5 only the right-hand term
    // counts: (1 - 0.5) / (1 - 0.0001).
    const float knots[] = {0, 0.0001f, 1, 2};
    // Inside the short first span only N(1, 1) is 1, and its term has the span
    // 0.0001 below it: N(1, 2) and its derivative are 0, not 0.5 and 10000.
    EXPECT_EQ(nurbs_basis(knots, 4, 1, 2, 0.00005f), 0.0f);
    EXPECT_EQ(nurbs_basis_derivative(knots, 4, 1, 2, 0.00005f), 0.0f);
    EXPECT_FLOAT_EQ(nurbs_basis(knots, 4, 1, 2, 0.5f), 0.5f / (1 - 0.0001f));
}

TEST(nurbs_surface, sizes_that_do_not_fit_are_refused)
{
    struct row {
        const char* name;
        int32_t columns, rows, order, vertices;
        int32_t u_knots;
        bool domain_fails;
    };
    // The v knots always number rows + order, so only the u side is varied. The huge net asks for
    // 65536 * 65536 = 2^32 vertices, which an int32_t cannot hold, yet has only four. Its u knots
    // number columns + order, so the domain accepts it.
    const row rows[] = {
        {"order 0", 2, 2, 0, 4, 2, true},           {"too few u knots", 2, 2, 2, 4, 3, true},
        {"too few vertices", 2, 2, 2, 3, 4, false},  // the domain does not look at the vertices
        {"no columns", 0, 2, 2, 4, 2, true},        {"huge net", 65536, 65536, 1, 4, 65537, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        polygon_mesh_data mesh;
        mesh.nurbs.columns = r.columns;
        mesh.nurbs.rows = r.rows;
        mesh.nurbs.u_order = mesh.nurbs.v_order = r.order;
        for (int32_t i = 0; i < r.u_knots; ++i)
            mesh.nurbs.u_knot.append(float(i));
        for (int32_t i = 0; i < r.rows + r.order; ++i)
            mesh.nurbs.v_knot.append(float(i));
        for (int32_t i = 0; i < r.vertices; ++i)
            mesh.add_vertex(mesh_vertex(vec3(0, 0, 0), 1.0f));
        vec3 point;
        // Evaluation is refused in every row, including the two whose domain is accepted.
        EXPECT_THROW(mesh.evaluate_nurbs(0.5f, 0.5f, point), zolve_error);
        if (r.domain_fails) {
            EXPECT_THROW(mesh.nurbs.domain(), zolve_error);
        }
        else
            EXPECT_NO_THROW(mesh.nurbs.domain());
    }
}
