/*
 * Owns the grid's element block: set_size clamps negative sizes to zero and keeps the block when
 * it is large enough, else replaces it; the destructor frees it.
 */
#include "geometry/mesh_class.h"

#include "foundation/sized_block.h"

mesh_class::~mesh_class()
{
    block_free(elements_);
}

void mesh_class::set_size(int32_t new_rows, int32_t new_columns)
{
    if (new_rows < 0)
        new_rows = 0;
    if (new_columns < 0)
        new_columns = 0;
    size_t bytes = sizeof(vec3) * static_cast<size_t>(new_rows) * static_cast<size_t>(new_columns);
    if (!elements_ || block_size(elements_) < bytes) {
        // At least one vec3, so even an empty grid holds a block.
        vec3* fresh = static_cast<vec3*>(block_alloc(bytes ? bytes : sizeof(vec3)));
        block_free(elements_);
        elements_ = fresh;
    }
    rows = new_rows;
    columns = new_columns;
}
