#pragma once
// A grid of Bezier control points: the control net of a surface part. Every index is
// taken modulo the row or column count.

#include <cstdint>

#include "foundation/shared_object_class.h"
#include "foundation/vec3.h"

class mesh_class : public shared_object_class {
public:
    int32_t rows = 0;
    int32_t columns = 0;
    uint8_t closed_across = 0;
    uint8_t closed_along = 0;

    mesh_class() = default;
    mesh_class(const mesh_class&) = delete;
    mesh_class& operator=(const mesh_class&) = delete;
    ~mesh_class() override;

    // Values are undefined until written.
    void set_size(int32_t new_rows, int32_t new_columns);
    bool empty() const { return rows == 0 || columns == 0; }

    vec3& at(int32_t r, int32_t c) { return elements_[index(r, c)]; }
    const vec3& at(int32_t r, int32_t c) const { return elements_[index(r, c)]; }

private:
    int32_t index(int32_t r, int32_t c) const
    {
        r = (r >= 0 && r < rows) ? r : ((r % rows) + rows) % rows;
        c = (c >= 0 && c < columns) ? c : ((c % columns) + columns) % columns;
        return r * columns + c;
    }

    vec3* elements_ = nullptr;  // a sized block
};
