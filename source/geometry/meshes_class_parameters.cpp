#include "geometry/meshes_class.h"

namespace {

// (index - starts at or before it + 1) / (1 + sum of (count - 1) - 1) over the
// cell starts; count_at(k) is the cell count starting at index k, 0 for none.
template <typename CountAt> float cell_parameter(int32_t index, int32_t size, CountAt count_at)
{
    int32_t starts_before = 0;
    int32_t steps = 0;
    for (int32_t k = 0; k < size; ++k) {
        int32_t count = count_at(k);
        if (count == 0)
            continue;
        steps += count - 1;
        if (k <= index)
            ++starts_before;
    }
    if (steps <= 0)
        return 0.0f;
    return static_cast<float>(index - (starts_before - 1)) / static_cast<float>(steps);
}

}  // namespace

float meshes_class::row_parameter(int32_t row) const
{
    if (rows <= 0 || columns <= 0)
        return 0.0f;
    return cell_parameter(wrap_row(row), rows,
                          [this](int32_t r) { return cell_header_rows(node(r, 0).cell_header); });
}

float meshes_class::column_parameter(int32_t column) const
{
    if (rows <= 0 || columns <= 0)
        return 0.0f;
    return cell_parameter(wrap_column(column), columns,
                          [this](int32_t c) { return cell_header_columns(node(0, c).cell_header); });
}

vec2 meshes_class::parameter_at(int32_t row, int32_t column) const
{
    return vec2(row_parameter(row), column_parameter(column));
}
