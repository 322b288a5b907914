#pragma once
// The small arrays of the scan-line pass: their first N items inline, then a
// sized block that grows by the list rule (an eighth more than asked), so a
// ring or edge list that keeps growing is not moved at every item.

#include <cstddef>
#include <new>
#include <utility>

#include "foundation/list_template.h"
#include "foundation/small_array_template.h"

template <typename T, int32_t N> class scanline_array : public small_array_template<T, N> {
    using base = small_array_template<T, N>;

public:
    void push_back(const T& item)
    {
        T copy(item);
        push_back(std::move(copy));
    }
    void push_back(T&& item)
    {
        make_room();
        base::push_back(std::move(item));
    }

private:
    void make_room()
    {
        const size_t needed = (size_t(this->count) + 1) * sizeof(T);
        if (this->heap) {
            if (block_size(this->heap) < needed)
                this->heap = static_cast<T*>(list_grow_block(this->heap, this->count, sizeof(T), false));
            return;
        }
        if (this->count + 1 <= N)
            return;
        T* block = static_cast<T*>(block_alloc(block_grow_size(needed)));
        for (int32_t i = 0; i < this->count; ++i) {
            new (block + i) T(std::move(this->inline_items[i]));
            this->inline_items[i] = T();
        }
        this->heap = block;
    }
};
