/*
 * Keeps layers in blocks of raw memory that are allocated once and never moved, plus a separate
 * array holding each layer's address in index order. An append first makes room in the address
 * array, then builds the layers in place in the last block or a new one, and only then records
 * their addresses and raises count. The address array and the array of block records may move when
 * they grow. The layers themselves never move, because grow_array is applied only to those two
 * arrays.
 */
#include "scene/mapping_layer_list.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "scene/mapping_class.h"

namespace {

// The old items are copied with memcpy as raw bytes, so this suits only the pointer array and the
// block records. Growth is max(needed, capacity * 1.5 + 4): from capacity 0 needing 1 it gives 4,
// and from 4 needing 5 it gives 10.
template <class T> void grow_array(T*& items, int32_t& capacity, int32_t needed)
{
    if (needed <= capacity)
        return;
    const int32_t new_capacity = std::max(needed, capacity + capacity / 2 + 4);
    T* larger = static_cast<T*>(::operator new(sizeof(T) * static_cast<size_t>(new_capacity)));
    if (items)
        std::memcpy(static_cast<void*>(larger), items, sizeof(T) * static_cast<size_t>(capacity));
    ::operator delete(items);
    items = larger;
    capacity = new_capacity;
}

}  // namespace

mapping_class* mapping_layer_list::reserve_run(int32_t n)
{
    // The address slots are reserved before any layer is built, so a failure to grow here leaves
    // no layer half made.
    grow_array(layers_, index_capacity_, count + n);
    if (block_count_ > 0) {
        block& last = blocks_[block_count_ - 1];
        // Only the last block is reused. With capacity 50, 48 used and n = 3, a new block is made
        // and the last 2 slots stay empty.
        if (last.capacity - last.used >= n)
            return last.layers + last.used;
    }
    grow_array(blocks_, block_capacity_, block_count_ + 1);
    // With grow set, small runs get a block of 50, so later small appends can share it.
    const int32_t k = grow && n < 50 ? 50 : n;
    auto* memory = static_cast<mapping_class*>(::operator new(sizeof(mapping_class) * static_cast<size_t>(k)));
    blocks_[block_count_++] = {memory, k, 0};
    return memory;
}

template <class Make> int32_t mapping_layer_list::append_made(int32_t n, Make&& make)
{
    if (n <= 0)
        return count;
    mapping_class* run = reserve_run(n);
    int32_t made = 0;
    // Layers are built one by one. A failing constructor undoes only those made so far, in reverse
    // order, and rethrows. The block's used count has not yet moved, so the slots are reused by
    // the next append.
    try {
        for (; made < n; ++made)
            make(run + made);
    } catch (...) {
        for (int32_t i = made - 1; i >= 0; --i)
            run[i].~mapping_class();
        throw;
    }
    // used, the address slots and count advance only after all n layers exist.
    blocks_[block_count_ - 1].used += n;
    const int32_t first = count;
    for (int32_t i = 0; i < n; ++i)
        layers_[first + i] = run + i;
    count += n;
    return first;
}

int32_t mapping_layer_list::append_layers(int32_t n)
{
    return append_made(n, [](mapping_class* at) { new (at) mapping_class(); });
}

void mapping_layer_list::append_copy(const mapping_class& layer, bool share_picture)
{
    append_made(1, [&](mapping_class* at) {
        if (share_picture)
            new (at) mapping_class(layer, mapping_class::share_picture{});
        else
            new (at) mapping_class(layer);
    });
}

void mapping_layer_list::free_layers()
{
    // Destructors run in reverse index order before the raw blocks are released with operator
    // delete.
    for (int32_t i = count - 1; i >= 0; --i)
        layers_[i]->~mapping_class();
    for (int32_t b = 0; b < block_count_; ++b)
        ::operator delete(blocks_[b].layers);
    ::operator delete(blocks_);
    ::operator delete(layers_);
    blocks_ = nullptr;
    layers_ = nullptr;
    block_count_ = block_capacity_ = index_capacity_ = 0;
    count = 0;
}
