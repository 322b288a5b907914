#include "render/raytrace/element_cell_sweep.h"

#include <algorithm>
#include <cmath>

#include "render/raytrace/cell_overlap_tests.h"
#include "render/raytrace/raytracing_element_class.h"

void element_cell_sweep::set_grid(const float* const minimum[3], const vec3& size, float margin,
                                  const int32_t counts[3])
{
    for (int a = 0; a < 3; ++a)
        counts_[a] = counts[a];
    // What every element placed in this grid reads of a cell column.
    for (int a = 0; a < 3; ++a) {
        grid_columns_[a].resize(size_t(std::max(counts[a], 0)));
        for (int32_t i = 0; i < counts[a]; ++i) {
            grid_column& g = grid_columns_[a][size_t(i)];
            g.low = minimum[a][i];
            g.high = g.low + size[a];
            g.grown_low = g.low - margin;
            g.grown_high = g.high + margin;
            g.centre = (g.grown_low + g.grown_high) * 0.5f;
            g.inverse = 2.0f / (g.grown_high - g.grown_low);
        }
    }
}

namespace {

// Whether the corners lie beyond the cell's faces on one axis by more than
// the quick triangle test's slack, as that test measures it.
bool apart_on_axis(float overlap, float slack_squared)
{
    return overlap < 0.0f && overlap * overlap - slack_squared > 0.0f;
}

// Whether the corners reach into the cell on one axis by more than that slack.
bool sure_on_axis(float overlap, float slack_squared)
{
    return overlap > 0.0f && overlap * overlap - slack_squared > 0.0f;
}

}  // namespace

void element_cell_sweep::trim_apart_columns(const int32_t low[3], int32_t first[3], int32_t last[3]) const
{
    // The largest slack any cell of the range can have: a column apart with
    // it is apart with every cell's own (the steps round monotonically).
    float scale = 1.0f;
    for (int a = 0; a < 3; ++a)
        for (int32_t i = first[a]; i <= last[a]; ++i) {
            const column& c = columns_[a][size_t(i - low[a])];
            if (!c.finite)
                return;
            scale = std::max(scale, c.most);
        }
    const float slack = 1e-5f * scale;
    const float slack_squared = slack * slack;
    // An end column apart (and not holding the element's box) has no cell
    // the element goes into; see cells_met.
    for (int a = 0; a < 3; ++a) {
        const std::vector<column>& axis = columns_[a];
        auto away = [&](int32_t i) {
            const column& c = axis[size_t(i - low[a])];
            return !c.inside && apart_on_axis(c.overlap, slack_squared);
        };
        while (first[a] <= last[a] && away(first[a]))
            ++first[a];
        while (last[a] >= first[a] && away(last[a]))
            --last[a];
    }
}

void element_cell_sweep::cells_met(const raytracing_element_class& element, const int32_t low[3],
                                   const int32_t high[3], std::vector<int32_t>& slots)
{
    const double* plane = nullptr;
    vec3 corners[4];
    const int32_t count = exact_outline(element, plane, corners);
    for (int a = 0; a < 3; ++a) {
        std::vector<column>& axis = columns_[a];
        // Only grows: every field read below is written first.
        const size_t columns = size_t(std::max(high[a] - low[a] + 1, 0));
        if (axis.size() < columns)
            axis.resize(columns);
        const float box_low = element.box.minimum[a], box_high = element.box.maximum[a];
        const bool up = count >= 0 && plane[a] >= 0.0;
        for (int32_t i = low[a]; i <= high[a]; ++i) {
            column& c = axis[size_t(i - low[a])];
            const grid_column& g = grid_columns_[a][size_t(i)];
            c.inside = box_low >= g.low && box_high <= g.high;
            if (count < 0)
                continue;
            c.grown_low = g.grown_low;
            c.grown_high = g.grown_high;
            c.up = plane[a] * double(up ? c.grown_high : c.grown_low);
            c.down = plane[a] * double(up ? c.grown_low : c.grown_high);
            if (count != 3)
                continue;
            const float centre = g.centre;
            const float inverse = g.inverse;
            c.finite = true;
            c.most = 0.0f;
            for (int32_t k = 0; k < 3; ++k) {
                c.unit[k] = (corners[k][a] - centre) * inverse;
                c.finite = c.finite && std::isfinite(c.unit[k]);
                c.most = std::max(c.most, std::fabs(c.unit[k]));
            }
            // As triangle_meets_unit_box measures it along this box axis.
            const float lowest = std::min(c.unit[0], std::min(c.unit[1], c.unit[2]));
            const float highest = std::max(c.unit[0], std::max(c.unit[1], c.unit[2]));
            c.overlap = std::min(highest + 1.0f, 1.0f - lowest);
        }
    }
    int32_t first[3] = {low[0], low[1], low[2]}, last[3] = {high[0], high[1], high[2]};
    if (count == 3)
        trim_apart_columns(low, first, last);
    const column* xs = columns_[0].data();
    const column* ys = columns_[1].data();
    const column* zs = columns_[2].data();
    for (int32_t ix = first[0]; ix <= last[0]; ++ix) {
        const column& x = xs[ix - low[0]];
        for (int32_t iy = first[1]; iy <= last[1]; ++iy) {
            const column& y = ys[iy - low[1]];
            const int32_t row = (ix * counts_[1] + iy) * counts_[2];
            for (int32_t iz = first[2]; iz <= last[2]; ++iz) {
                const column& z = zs[iz - low[2]];
                if (!(x.inside && y.inside && z.inside) && count >= 0) {
                    // The cell straddles the plane: box_straddles_plane's two corners.
                    const double highest = x.up + y.up + z.up + plane[3];
                    const double lowest = x.down + y.down + z.down + plane[3];
                    if (!(highest > 0.0) || lowest > 0.0)
                        continue;
                    if (count > 0) {
                        triangle_box_answer quick = triangle_box_answer::unsure;
                        if (count == 3 && x.finite && y.finite && z.finite) {
                            // Apart along a box axis: the quick test's answer
                            // when it runs; for a needle, which it leaves to
                            // the clip test, the clip test's too (the corners
                            // lie beyond one face by far more than rounding).
                            const float scale = std::max({1.0f, x.most, y.most, z.most});
                            const float slack = 1e-5f * scale;
                            const float slack_squared = slack * slack;
                            if (apart_on_axis(x.overlap, slack_squared) || apart_on_axis(y.overlap, slack_squared) ||
                                apart_on_axis(z.overlap, slack_squared))
                                continue;
                            const vec3 unit[3] = {vec3(x.unit[0], y.unit[0], z.unit[0]),
                                                  vec3(x.unit[1], y.unit[1], z.unit[1]),
                                                  vec3(x.unit[2], y.unit[2], z.unit[2])};
                            // The box's own axes are measured here already:
                            // the quick test needs only whether they are sure.
                            const bool faces_sure = sure_on_axis(x.overlap, slack_squared) &&
                                                    sure_on_axis(y.overlap, slack_squared) &&
                                                    sure_on_axis(z.overlap, slack_squared);
                            quick = triangle_meets_unit_box_within_faces(unit, scale, faces_sure);
                        }
                        if (quick == triangle_box_answer::apart)
                            continue;
                        if (quick == triangle_box_answer::unsure) {
                            bounding_box grown;
                            grown.minimum = vec3(x.grown_low, y.grown_low, z.grown_low);
                            grown.maximum = vec3(x.grown_high, y.grown_high, z.grown_high);
                            grown.empty = 0;
                            if (!clip_test_polygon(grown, count, corners))
                                continue;
                        }
                    }
                }
                slots.push_back(row + iz);
            }
        }
    }
}
