#pragma once
// The growable list of the whole program: {count, bulk-growth flag, items in
// a sized block}. Appending grows the block by one item (or 50 with the flag)
// plus an eighth. Items move by their type when the block moves or items
// shift: trivially copyable ones bytewise, others by move construction
// (which must not throw).

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

#include "foundation/sized_block.h"

// The byte size of the block after growing for one more item, and the block
// itself resized bytewise; non-template so every list shares them.
size_t list_grown_byte_count(void* block, int32_t count, size_t item_size, bool bulk_growth);
void* list_grow_block(void* block, int32_t count, size_t item_size, bool bulk_growth);
// A new block of exactly count items (a block of size 0 for none).
void* list_exact_block(int32_t count, size_t item_size);
// Moves items [from, count) to start at index to (bytes overlap).
void list_move_items(void* items, int32_t from, int32_t to, int32_t count, size_t item_size);
// zolve_error 414 "Index out of range." at the given line of `listtemplate`,
// or of another file.
[[noreturn]] void throw_index_error(int32_t line);
[[noreturn]] void throw_index_error(const char* file, int32_t line);

template <typename T> class list_template {
    // Moving items must not throw: a throw halfway would leave a block with
    // items in two places.
    static constexpr bool bytewise = std::is_trivially_copyable_v<T>;
    static_assert(bytewise || std::is_nothrow_move_constructible_v<T>,
                  "list items move without throwing when the block grows");

public:
    int32_t count = 0;
    uint8_t bulk_growth = 0;
    T* items = nullptr;  // a sized_block

    list_template() = default;
    explicit list_template(bool bulk) : bulk_growth(bulk) {}
    // Copies start with the bulk-growth flag clear.
    list_template(const list_template& other) { copy_construct(other); }
    list_template(list_template&& other) noexcept
        : count(other.count), bulk_growth(other.bulk_growth), items(other.items)
    {
        other.count = 0;
        other.items = nullptr;
    }
    list_template& operator=(const list_template& other)
    {
        assign(other);
        return *this;
    }
    list_template& operator=(list_template&& other) noexcept
    {
        if (this != &other) {
            free_buffer();
            count = other.count;
            bulk_growth = other.bulk_growth;
            items = other.items;
            other.count = 0;
            other.items = nullptr;
        }
        return *this;
    }
    ~list_template() { free_buffer(); }

    // Access
    T& operator[](int32_t i)
    {
        check_index(i);
        return items[i];
    }
    const T& operator[](int32_t i) const
    {
        check_index(i);
        return items[i];
    }
    // For callers that have already checked the index.
    T& unchecked(int32_t i) { return items[i]; }
    const T& unchecked(int32_t i) const { return items[i]; }
    T& last() { return (*this)[count - 1]; }
    void check_index(int32_t i) const
    {
        if (i < 0 || i >= count)
            throw_index_error(264);
    }
    int32_t size() const { return count; }
    bool empty() const { return count == 0; }
    int32_t capacity() const { return int32_t(block_size(items) / sizeof(T)); }
    T* data() { return items; }
    T* begin() { return items; }
    T* end() { return items + count; }
    const T* begin() const { return items; }
    const T* end() const { return items + count; }

    // Index of the first item equal to value, -1 when none.
    int32_t index_of(const T& value) const
    {
        for (int32_t i = 0; i < count; ++i)
            if (items[i] == value)
                return i;
        return -1;
    }
    bool contains(const T& value) const { return index_of(value) >= 0; }

    // Changes
    void append(const T& item)
    {
        const T* source = &item;
        make_room(source);
        new (items + count) T(*source);
        ++count;
    }
    void append(T&& item)
    {
        const T* source = &item;
        make_room(source);
        new (items + count) T(std::move(*const_cast<T*>(source)));
        ++count;
    }
    void push_back(const T& item) { append(item); }
    // Room for at least n items, so that appending up to n grows no more.
    void reserve(int32_t n)
    {
        if (n <= capacity())
            return;
        if constexpr (bytewise) {
            items = static_cast<T*>(block_resize(items, size_t(n) * sizeof(T)));
        } else {
            T* fresh = static_cast<T*>(block_alloc(size_t(n) * sizeof(T)));
            for (int32_t i = 0; i < count; ++i)
                relocate(items + i, fresh + i);
            block_free(items);
            items = fresh;
        }
    }

    // Inserts before index i (0 to count).
    void insert_at(int32_t i, const T& item)
    {
        if (i < 0 || i > count)
            throw_index_error(264);
        T copy(item);
        const T* source = &copy;
        make_room(source);
        if constexpr (bytewise) {
            list_move_items(items, i, i + 1, count, sizeof(T));
            new (items + i) T(std::move(copy));
        } else {
            for (int32_t k = count; k > i; --k)
                relocate(items + k - 1, items + k);
            new (items + i) T(std::move(copy));
        }
        ++count;
    }
    void remove_at(int32_t i)
    {
        check_index(i);
        if constexpr (bytewise) {
            items[i].~T();
            list_move_items(items, i + 1, i, count, sizeof(T));
        } else {
            items[i].~T();
            for (int32_t k = i + 1; k < count; ++k)
                relocate(items + k, items + k - 1);
        }
        --count;
    }
    void remove_last() { remove_at(count - 1); }
    // Removes the first item equal to value; false when there is none.
    bool remove(const T& value)
    {
        int32_t i = index_of(value);
        if (i < 0)
            return false;
        remove_at(i);
        return true;
    }

    // Replaces this list by a copy of other: a block of exactly its count.
    void assign(const list_template& other)
    {
        if (this == &other)
            return;
        T* copied = copy_items(other);
        free_buffer();
        items = copied;
        count = other.count;
        bulk_growth = other.bulk_growth;
    }
    void copy(const list_template& other) { assign(other); }
    // Fills an empty list (count 0, no block) with a copy of other.
    void copy_construct(const list_template& other)
    {
        items = copy_items(other);
        count = other.count;
    }

    // A new block of n items, contents undefined (default-constructed for
    // item types that need construction); count becomes n.
    void reset(int32_t n)
    {
        if (n < 0)
            n = 0;
        T* fresh = static_cast<T*>(list_exact_block(n, sizeof(T)));
        free_buffer();
        items = fresh;
        if constexpr (!std::is_trivially_default_constructible_v<T>)
            for (int32_t i = 0; i < n; ++i)
                new (items + i) T();
        count = n;
    }

    // Destroys the items (last first) and frees the block.
    void free_buffer()
    {
        if constexpr (!std::is_trivially_destructible_v<T>)
            for (int32_t i = count - 1; i >= 0; --i)
                items[i].~T();
        block_free(items);
        items = nullptr;
        count = 0;
    }
    void clear() { free_buffer(); }

    // For lists of references: releases every item, last first, then frees.
    void release_references()
    {
        for (int32_t i = count - 1; i >= 0; --i)
            if (items[i])
                items[i]->release_reference();
        free_buffer();
    }
    void release_references_if_any()
    {
        if (items)
            release_references();
    }

    // For lists of {key, reference} pairs (reference_pair_template): appends
    // an entry that holds its own reference to the object.
    template <typename K, typename O> void push_pair(const K& key, O* object)
    {
        T entry;
        entry.key = key;
        entry.object.assign(object);
        append(std::move(entry));
    }

    // Arrays of lists made with one allocation (new[]) carry their element
    // count in front; this frees every list's block and the array.
    static void delete_array(list_template* lists) { delete[] lists; }

private:
    // Grows the block when it has no room for one more item; an item that
    // lives in this list stays valid across the move.
    void make_room(const T*& item)
    {
        if (block_size(items) >= (size_t(count) + 1) * sizeof(T))
            return;
        auto address = reinterpret_cast<uintptr_t>(item);
        auto start = reinterpret_cast<uintptr_t>(items);
        bool inside = items && address >= start && address < start + size_t(count) * sizeof(T);
        if constexpr (bytewise) {
            items = static_cast<T*>(list_grow_block(items, count, sizeof(T), bulk_growth));
        } else {
            T* fresh =
                static_cast<T*>(block_alloc(list_grown_byte_count(items, count, sizeof(T), bulk_growth)));
            for (int32_t i = 0; i < count; ++i)
                relocate(items + i, fresh + i);
            block_free(items);
            items = fresh;
        }
        if (inside)
            item = reinterpret_cast<const T*>(reinterpret_cast<uintptr_t>(items) + (address - start));
    }

    // Moves an item to raw storage and ends the old one.
    static void relocate(T* from, T* to) noexcept
    {
        new (to) T(std::move(*from));
        from->~T();
    }

    static T* copy_items(const list_template& other)
    {
        if (!other.items)
            return nullptr;
        T* copied = static_cast<T*>(list_exact_block(other.count, sizeof(T)));
        int32_t i = 0;
        try {
            for (; i < other.count; ++i)
                new (copied + i) T(other.items[i]);
        } catch (...) {
            while (i-- > 0)
                copied[i].~T();
            block_free(copied);
            throw;
        }
        return copied;
    }
};
