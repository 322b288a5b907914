#pragma once
// A grid of tessellated nodes (positions, normals, cell headers) with an optional
// grid of surface parameters and an optional grid of tangents. Every index is taken
// modulo the row or column count.

#include <cstdint>

#include "foundation/shared_object_class.h"
#include "foundation/shared_pointer_template.h"
#include "foundation/vec2.h"
#include "geometry/meshes_element_class.h"

class offscreen_class;
struct mat4;

// The cell that meshes_class::point_at found: corners (r, c), (r, c + 1),
// (r + 1, c + 1), (r + 1, c); edge k runs from corner k to corner k + 1.
struct meshes_cell_record {
    vec3 corners[4];
    vec2 texture[4];
    bool has_texture = false;
    float edge_lengths[4];
};

constexpr uint8_t grid_option_parameters = 1;
constexpr uint8_t grid_option_tangents = 2;

class meshes_class : public shared_object_class {
public:
    int32_t rows = 0;
    int32_t columns = 0;
    uint8_t closed_across = 0;  // rows wrap
    uint8_t closed_along = 0;   // columns wrap
    uint8_t tessellated = 0;
    uint8_t subdivided = 0;
    uint8_t options = 0;
    // The parameter grid's own shape: the node grid's, or one more row where a
    // closed grid repeats its seam with other parameters (spheres).
    int32_t parameter_rows = 0;
    int32_t parameter_columns = 0;

    meshes_class();
    meshes_class(const meshes_class&) = delete;
    meshes_class& operator=(const meshes_class&) = delete;
    ~meshes_class() override;

    // Storage is kept when it is large enough, so a reused grid allocates only to grow.
    void set_size(int32_t new_rows, int32_t new_columns);

    // Reshapes the parameter grid (option bit 0 set); parameters are left undefined.
    void set_parameter_size(int32_t new_rows, int32_t new_columns);

    bool has_parameters() const { return parameters_ != nullptr && (options & grid_option_parameters); }
    bool has_tangents() const { return tangents_ != nullptr && (options & grid_option_tangents); }

    int32_t wrap_row(int32_t r) const { return (r >= 0 && r < rows) ? r : ((r % rows) + rows) % rows; }
    int32_t wrap_column(int32_t c) const
    {
        return (c >= 0 && c < columns) ? c : ((c % columns) + columns) % columns;
    }
    int32_t index(int32_t r, int32_t c) const { return wrap_row(r) * columns + wrap_column(c); }

    meshes_element_class& node(int32_t r, int32_t c) { return elements_[index(r, c)]; }
    const meshes_element_class& node(int32_t r, int32_t c) const { return elements_[index(r, c)]; }
    int32_t parameter_index(int32_t r, int32_t c) const
    {
        int32_t pr = (r >= 0 && r < parameter_rows) ? r : ((r % parameter_rows) + parameter_rows) % parameter_rows;
        int32_t pc = (c >= 0 && c < parameter_columns) ? c
                                                        : ((c % parameter_columns) + parameter_columns) % parameter_columns;
        return pr * parameter_columns + pc;
    }
    vec2& parameter(int32_t r, int32_t c) { return parameters_[parameter_index(r, c)]; }
    const vec2& parameter(int32_t r, int32_t c) const { return parameters_[parameter_index(r, c)]; }
    // Two per node: toward increasing row, then toward increasing column.
    vec3* tangents(int32_t r, int32_t c) { return tangents_ + 2 * index(r, c); }
    const vec3* tangents(int32_t r, int32_t c) const { return tangents_ + 2 * index(r, c); }

    // Fills the parameter grid from the cells: 1 per step when uniform, else the
    // chord lengths, accumulated and scaled to 0..1 along every row and column.
    void compute_grid_parameters(bool uniform);
    // The surface parameter (u, v) of a node: its row and column counted along
    // the cells with a repeated cell boundary counted once, scaled to 0..1; 0
    // where the grid has a single row or column.
    vec2 parameter_at(int32_t row, int32_t column) const;
    float row_parameter(int32_t row) const;
    float column_parameter(int32_t column) const;
    // Rows and columns exchanged, with cell counts, normals, parameters and tangents.
    void transpose();
    // Positions by the matrix, normals by the transpose of its inverse, both
    // tangents by its upper 3 x 3.
    void transform(const mat4& matrix);
    // A new node buffer of n nodes (one column) with their cell headers cleared.
    void resize_points(int32_t n);
    // The point at (a, b) in 0..1 of the grid with repeated segment boundaries
    // counted once: the bilinear blend of its cell's corners, carried by the
    // matrix. The cell record, when given, gets the corners, their texture
    // coordinates and the cell's edge lengths.
    vec3 point_at(float a, float b, const mat4& matrix, meshes_cell_record* cell = nullptr) const;

    // The grid's picture (a baked surface), shared with what is made from it.
    shared_pointer_template<offscreen_class> image;

private:
    meshes_element_class* elements_ = nullptr;  // sized blocks
    vec2* parameters_ = nullptr;
    vec3* tangents_ = nullptr;
};
