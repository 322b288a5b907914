/*
 * Manages the node, parameter and tangent blocks of a grid and the operations that reshape them.
 * set_size and set_parameter_size grow blocks through ensure_block, which keeps a block that is
 * already large enough and otherwise replaces it without copying. The options bits must be set
 * before set_size, because they decide whether the parameter and tangent blocks are sized at all.
 * compute_grid_parameters reads the cell headers that set_size writes, and transpose rebuilds
 * every block in the exchanged layout.
 */
#include "geometry/meshes_class.h"

#include "foundation/sized_block.h"
#include "platform/offscreen_class.h"

#include <utility>

namespace {

// Returns block unchanged when it already holds count elements; otherwise it frees block and
// returns a new one without the old contents. A count of 0 still gets room for one T, so the
// result is never an empty allocation.
template <typename T> T* ensure_block(T* block, size_t count)
{
    size_t bytes = sizeof(T) * count;
    if (block_size(block) >= bytes && block)
        return block;
    T* fresh = static_cast<T*>(block_alloc(bytes ? bytes : sizeof(T)));
    block_free(block);
    return fresh;
}

}  // namespace

meshes_class::meshes_class() = default;

meshes_class::~meshes_class()
{
    block_free(elements_);
    block_free(parameters_);
    block_free(tangents_);
}

void meshes_class::set_size(int32_t new_rows, int32_t new_columns)
{
    if (new_rows < 0)
        new_rows = 0;
    if (new_columns < 0)
        new_columns = 0;
    size_t count = static_cast<size_t>(new_rows) * static_cast<size_t>(new_columns);
    elements_ = ensure_block(elements_, count);
    rows = new_rows;
    columns = new_columns;
    for (size_t i = 0; i < count; ++i) {
        // Only headers and flags are reset here; positions and normals keep whatever the kept or
        // new block held until the caller writes them.
        elements_[i].cell_header = 0;
        elements_[i].flags = 0;
    }
    // Node (0, 0) starts one cell spanning the whole grid, so a 3 x 4 grid reads as a single
    // 3-row, 4-column cell until callers write other headers.
    if (count)
        elements_[0].cell_header = make_cell_header(new_rows, new_columns);
    if (options & grid_option_parameters) {
        parameters_ = ensure_block(parameters_, count);
        parameter_rows = new_rows;
        parameter_columns = new_columns;
    }
    if (options & grid_option_tangents)
        tangents_ = ensure_block(tangents_, 2 * count);
}

void meshes_class::set_parameter_size(int32_t new_rows, int32_t new_columns)
{
    if (!(options & grid_option_parameters))
        return;
    new_rows = new_rows < 0 ? 0 : new_rows;
    new_columns = new_columns < 0 ? 0 : new_columns;
    parameters_ = ensure_block(parameters_, static_cast<size_t>(new_rows) * static_cast<size_t>(new_columns));
    parameter_rows = new_rows;
    parameter_columns = new_columns;
}

void meshes_class::compute_grid_parameters(bool uniform)
{
    if (!has_parameters() || rows == 0 || columns == 0)
        return;
    for (int32_t i = 0; i < rows; ++i)
        for (int32_t j = 0; j < columns; ++j) {
            // A node where no cell starts has header 0, so R and C are 0 and it writes nothing.
            uint32_t header = node(i, j).cell_header;
            int32_t R = cell_header_rows(header), C = cell_header_columns(header);
            for (int32_t k = 0; k < R; ++k)
                for (int32_t l = 0; l < C; ++l) {
                    const vec3& here = node(i + k, j + l).position;
                    vec2& p = parameter(i + k, j + l);
                    // Each node's step is measured from the previous node in its cell: 0 on the
                    // cell's first row (column), 1 when uniform, else the chord length. A boundary
                    // row that repeats the previous cell's last row therefore adds no length.
                    p.x = k == 0    ? 0.0f
                          : uniform ? 1.0f
                                    : vec3_length(here - node(i + k - 1, j + l).position);
                    p.y = l == 0    ? 0.0f
                          : uniform ? 1.0f
                                    : vec3_length(here - node(i + k, j + l - 1).position);
                }
        }
    // Steps are summed along the row and divided by its total, e.g. 0, 1, 1 becomes 0, 1, 2 and
    // then 0, 0.5, 1.
    for (int32_t i = 0; i < rows; ++i) {
        vec2* row = parameters_ + static_cast<size_t>(i) * columns;
        for (int32_t j = 1; j < columns; ++j)
            row[j].y += row[j - 1].y;
        // A total of 0.0002 or less (coinciding points) gives even spacing j / (columns - 1)
        // instead, or 0 for a single column.
        float last = row[columns - 1].y;
        for (int32_t j = 0; j < columns; ++j)
            row[j].y = last > 0.0002f
                           ? row[j].y / last
                           : (columns > 1 ? static_cast<float>(j) / static_cast<float>(columns - 1) : 0.0f);
    }
    for (int32_t j = 0; j < columns; ++j) {
        for (int32_t i = 1; i < rows; ++i)
            parameter(i, j).x += parameter(i - 1, j).x;
        float last = parameter(rows - 1, j).x;
        for (int32_t i = 0; i < rows; ++i)
            parameter(i, j).x =
                last > 0.0002f ? parameter(i, j).x / last
                               : (rows > 1 ? static_cast<float>(i) / static_cast<float>(rows - 1) : 0.0f);
    }
}

void meshes_class::transpose()
{
    size_t count = static_cast<size_t>(rows) * static_cast<size_t>(columns);
    if (count == 0) {
        std::swap(rows, columns);
        std::swap(closed_across, closed_along);
        return;
    }
    // New blocks are filled before the old ones are freed, since every value is read from its old
    // place while its new place is written.
    auto* elements = static_cast<meshes_element_class*>(block_alloc(sizeof(meshes_element_class) * count));
    size_t parameter_count = static_cast<size_t>(parameter_rows) * static_cast<size_t>(parameter_columns);
    vec2* parameters = has_parameters() ? static_cast<vec2*>(block_alloc(sizeof(vec2) * (parameter_count ? parameter_count : 1)))
                                        : nullptr;
    vec3* tangents = has_tangents() ? static_cast<vec3*>(block_alloc(sizeof(vec3) * 2 * count)) : nullptr;
    for (int32_t i = 0; i < rows; ++i)
        for (int32_t j = 0; j < columns; ++j) {
            size_t from = static_cast<size_t>(i) * columns + j;
            size_t to = static_cast<size_t>(j) * rows + i;
            meshes_element_class e = elements_[from];
            e.normal = -e.normal;
            // A cell of 2 rows and 5 columns becomes one of 5 rows and 2 columns.
            e.cell_header =
                make_cell_header(cell_header_columns(e.cell_header), cell_header_rows(e.cell_header));
            elements[to] = e;
            if (tangents) {
                // Tangent 0 points toward increasing row and tangent 1 toward increasing column,
                // so the pair trades places.
                tangents[2 * to] = tangents_[2 * from + 1];
                tangents[2 * to + 1] = tangents_[2 * from];
            }
        }
    if (parameters)
        for (int32_t i = 0; i < parameter_rows; ++i)
            for (int32_t j = 0; j < parameter_columns; ++j) {
                const vec2& p = parameters_[static_cast<size_t>(i) * parameter_columns + j];
                // The parameter grid is transposed over its own shape, with u and v exchanged.
                parameters[static_cast<size_t>(j) * parameter_rows + i] = vec2(p.y, p.x);
            }
    block_free(elements_);
    elements_ = elements;
    if (parameters) {
        std::swap(parameter_rows, parameter_columns);
        block_free(parameters_);
        parameters_ = parameters;
    }
    if (tangents) {
        block_free(tangents_);
        tangents_ = tangents;
    }
    std::swap(rows, columns);
    std::swap(closed_across, closed_along);
}
