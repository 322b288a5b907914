#pragma once
// Block handling for the mesh lists beyond what list_template offers: keeping a
// block while the count drops, reserving, shrinking to the exact count and
// compacting in order. Items are moved by their type.

#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

#include "foundation/list_template.h"
#include "foundation/sized_block.h"

// Destroys the items from n on; the block stays for reuse.
template <typename T> void list_truncate(list_template<T>& list, int32_t n)
{
    if (n >= list.count)
        return;
    if constexpr (!std::is_trivially_destructible_v<T>)
        for (int32_t i = list.count - 1; i >= n; --i)
            list.items[i].~T();
    list.count = n < 0 ? 0 : n;
}

// Moves the items into a new block of exactly capacity items (at least the
// count); a capacity of 0 frees the block.
template <typename T> void list_rebuffer(list_template<T>& list, int32_t capacity)
{
    if (capacity < list.count)
        capacity = list.count;
    if (capacity == 0) {
        block_free(list.items);
        list.items = nullptr;
        return;
    }
    T* fresh = static_cast<T*>(list_exact_block(capacity, sizeof(T)));
    for (int32_t i = 0; i < list.count; ++i) {
        new (fresh + i) T(std::move(list.items[i]));
        list.items[i].~T();
    }
    block_free(list.items);
    list.items = fresh;
}

// Room for n items without moving the block again.
template <typename T> void list_reserve(list_template<T>& list, int32_t n)
{
    if (list.capacity() < n)
        list_rebuffer(list, n);
}

// The block shrinks to the count; an empty list frees it.
template <typename T> void list_shrink(list_template<T>& list)
{
    if (list.capacity() != list.count)
        list_rebuffer(list, list.count);
}

// For plain items: count n, the first items kept, the new ones undefined.
template <typename T> void list_resize_plain(list_template<T>& list, int32_t n)
{
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
    list_reserve(list, n);
    list.count = n;
}

// Drops every item for which drop(item) is true, keeping the order of the
// rest; gives the number dropped. The block is kept.
template <typename T, typename Drop> int32_t list_compact(list_template<T>& list, Drop drop)
{
    int32_t kept = 0;
    for (int32_t i = 0; i < list.count; ++i) {
        if (drop(list.items[i]))
            continue;
        if (kept != i)
            list.items[kept] = std::move(list.items[i]);
        ++kept;
    }
    int32_t dropped = list.count - kept;
    list_truncate(list, kept);
    return dropped;
}
