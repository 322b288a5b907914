#pragma once
// The NURB description of a polygon mesh: the vertex list is the control net,
// column j and row k being vertex k x columns + j, each weighted by its weight.

#include <cstdint>

#include "foundation/list_template.h"

struct nurbs_domain {
    float u_min = 0, u_max = 0;
    int32_t u_spans = 0;
    float v_min = 0, v_max = 0;
    int32_t v_spans = 0;
};

struct nurbs_surface {
    bool is_nurbs = false;
    int32_t u_order = 0;  // degree + 1
    int32_t v_order = 0;
    int32_t rows = 0;             // control points in v
    int32_t columns = 0;          // control points in u
    list_template<float> u_knot;  // columns + u_order values, non-decreasing
    list_template<float> v_knot;  // rows + v_order values

    // zolve_error 414 unless both orders are at least 1, the knot counts match
    // and the net has at least one point (and no more than vertex_count when
    // that is not negative).
    void check(int64_t vertex_count = -1) const;
    nurbs_domain domain() const;

    // The basis function of index i (from 1) and order k at t, and its derivative.
    float basis_u(int32_t i, int32_t k, float t) const;
    float basis_v(int32_t i, int32_t k, float t) const;
    float basis_u_derivative(int32_t i, int32_t k, float t) const;
    float basis_v_derivative(int32_t i, int32_t k, float t) const;
};

// Cox-de Boor over knots t_j = knots[j - 1]: a span of 0.0002 or less adds
// nothing. Built as a triangle of the order-1 values up, k x k steps.
float nurbs_basis(const float* knots, int32_t knot_count, int32_t i, int32_t k, float t);
float nurbs_basis_derivative(const float* knots, int32_t knot_count, int32_t i, int32_t k, float t);
