#pragma once
// What the intersection of a polygon-mesh facet reads, packed into one cache
// line: its plane and the two kept coordinates of each corner. A ray meets
// tens of facets, and each facet's element spans four or five lines; the
// records lie side by side in the store, in cache-index order.

#include <cmath>
#include <cstdint>

class polygonmesh_element_class;

struct alignas(64) facet_test_record {
    // The plane as the element holds it: taken only when every coefficient
    // is a float, so the doubles made from these are the element's own.
    float plane[4] = {};
    float kept[4][2] = {};  // corner k's coordinates on first and second
    uint8_t count = 0;      // 3 or 4; 0: the element answers for itself
    uint8_t first = 0;      // the axes the inside test keeps
    uint8_t second = 1;

    // Takes the facet's plane and corners; false (count 0) when they do not
    // fit the record.
    bool take(const polygonmesh_element_class& facet);
};

// The inside test of point_in_facet on the kept coordinates of N corners
// and of the point; the absolute products go to weights (when given; with
// weights_of_hits_only, only for a point inside).
template <int32_t N, bool weights_of_hits_only = false>
inline bool kept_point_in_facet(const float (*kept)[2], double pa, double pb, float* weights)
{
    double products[N];
    double largest = 0.0;
    for (int32_t i = 0; i < N; ++i) {
        const float* v = kept[i];
        const float* w = kept[i + 1 == N ? 0 : i + 1];
        const double product = (v[0] - pa) * (w[1] - pb) - (v[1] - pb) * (w[0] - pa);
        products[i] = product;
        // fmax's answer without its call: a product that is not a number
        // leaves the largest as it is.
        const double size = std::fabs(product);
        largest = size > largest ? size : largest;
    }
    const double tolerance = 1e-14 * largest;
    bool all_below = true, all_above = true;
    for (int32_t i = 0; i < N; ++i) {
        all_below = all_below && products[i] <= tolerance;
        all_above = all_above && products[i] >= -tolerance;
    }
    const bool inside = all_below || all_above;
    if (weights != nullptr && (inside || !weights_of_hits_only))
        for (int32_t k = 0; k < N; ++k)
            weights[k] = static_cast<float>(std::fabs(products[(k + 1) % N]));
    return inside;
}
