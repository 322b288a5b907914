/*
 * Samples and moves the node grid. point_at treats a grid made of segments as one grid in which
 * each repeated boundary counts once: merged_count gives that merged size from the cell headers in
 * column 0 and row 0, locate turns a 0..1 value into a merged cell and a fraction, and
 * segmented_index maps that cell back to a node index inside one segment. transform changes the
 * nodes in place, and resize_points replaces the node block.
 */
#include <cmath>

#include "foundation/mat4.h"
#include "foundation/sized_block.h"
#include "geometry/meshes_class.h"

namespace {

// Merged index -> (segment start, offset) for a cell starting at index m of
// the merged rows (or columns): the segment whose cells hold m.
template <typename CountAt> int32_t segmented_index(int32_t m, int32_t size, CountAt count_at)
{
    int32_t base = 0;
    int32_t last_start = -1;
    for (int32_t k = 0; k < size; ++k) {
        int32_t n = count_at(k);
        if (n == 0)
            continue;
        last_start = k;
        // Each segment of n nodes holds n - 1 merged cells. With starts 0 and 3, each counting 3,
        // merged cell 3 fails 3 < 2, so base becomes 2, then passes 3 < 4 and maps to node 3 + 1 =
        // 4.
        if (m < base + n - 1)
            return k + (m - base);
        base += n - 1;
    }
    // No starts: the grid is one segment; past the last cell: its last one.
    return last_start < 0 ? m : last_start + (m - base);
}

template <typename CountAt> int32_t merged_count(int32_t size, CountAt count_at)
{
    int32_t steps = 0;
    bool any = false;
    for (int32_t k = 0; k < size; ++k)
        if (int32_t n = count_at(k)) {
            steps += n - 1;
            any = true;
        }
    // Starts 0 and 3 with 3 each give 2 + 2 + 1 = 5 merged rows; with no starts the real size is
    // used.
    return any ? steps + 1 : size;
}

// The cell index and fraction of t in 0..1 over n points.
int32_t locate(float t, int32_t n, float& fraction)
{
    if (n < 2 || !std::isfinite(t)) {
        fraction = 0.0f;
        return 0;
    }
    // For t = 0.6 over 5 points, f = 2.4 gives cell 2 with fraction 0.4; t = 1 lands on the last
    // cell, 3, with fraction 1.
    float f = t * static_cast<float>(n - 1);
    float k = std::floor(f);
    if (k < 0.0f) {
        fraction = 0.0f;
        return 0;
    }
    if (k >= static_cast<float>(n - 1)) {
        fraction = 1.0f;
        return n - 2;
    }
    fraction = f - k;
    return static_cast<int32_t>(k);
}

}  // namespace

void meshes_class::transform(const mat4& matrix)
{
    mat4 inverse = matrix.inverse();
    size_t count = static_cast<size_t>(rows) * static_cast<size_t>(columns);
    for (size_t i = 0; i < count; ++i) {
        elements_[i].position = transform_point(elements_[i].position, matrix);
        elements_[i].normal = transform_direction(elements_[i].normal, inverse);
    }
    if (has_tangents())
        for (size_t i = 0; i < 2 * count; ++i)
            tangents_[i] = transform_vector(tangents_[i], matrix);
}

void meshes_class::resize_points(int32_t n)
{
    n = n < 0 ? 0 : n;
    // Old node contents are dropped rather than copied; the parameter and tangent blocks are left
    // as they were.
    auto* fresh = static_cast<meshes_element_class*>(block_alloc(sizeof(meshes_element_class) * (n ? size_t(n) : 1)));
    for (int32_t i = 0; i < n; ++i) {
        fresh[i].position = vec3(0, 0, 0);
        fresh[i].normal = vec3(0, 0, 0);
        fresh[i].cell_header = 0;
        fresh[i].flags = 0;
    }
    block_free(elements_);
    elements_ = fresh;
    rows = n;
    columns = n ? 1 : 0;
}

vec3 meshes_class::point_at(float a, float b, const mat4& matrix, meshes_cell_record* cell) const
{
    if (rows == 0 || columns == 0)
        return vec3(0, 0, 0);
    auto row_count = [this](int32_t r) { return cell_header_rows(node(r, 0).cell_header); };
    auto column_count = [this](int32_t c) { return cell_header_columns(node(0, c).cell_header); };
    int32_t R = merged_count(rows, row_count), C = merged_count(columns, column_count);
    float fu, fv;
    int32_t mr = locate(a, R, fu), mc = locate(b, C, fv);
    // The offset from segmented_index stays below the segment's count - 1, so r + 1 and c + 1 stay
    // inside the same segment and never step onto a repeated boundary.
    int32_t r = segmented_index(mr, rows, row_count), c = segmented_index(mc, columns, column_count);
    // One row (column) has no second one to blend with.
    int32_t r1 = R > 1 ? r + 1 : r, c1 = C > 1 ? c + 1 : c;
    const int32_t at[4][2] = {{r, c}, {r, c1}, {r1, c1}, {r1, c}};
    vec3 corners[4];
    for (int k = 0; k < 4; ++k)
        corners[k] = transform_point(node(at[k][0], at[k][1]).position, matrix);
    // fu runs along rows and fv along columns, so corner 0 weighs (1 - fu)(1 - fv) and corner 2
    // weighs fu x fv.
    vec3 point = corners[0] * ((1 - fu) * (1 - fv)) + corners[1] * ((1 - fu) * fv) + corners[2] * (fu * fv) +
                 corners[3] * (fu * (1 - fv));
    if (cell) {
        for (int k = 0; k < 4; ++k) {
            cell->corners[k] = corners[k];
            cell->edge_lengths[k] = vec3_length(corners[(k + 1) % 4] - corners[k]);
        }
        cell->has_texture = has_parameters();
        if (cell->has_texture)
            for (int k = 0; k < 4; ++k)
                cell->texture[k] = parameter(at[k][0], at[k][1]);
    }
    return point;
}
