#pragma once
// A short sequence that keeps its first N items inside the object and moves
// them all to a heap block (a sized block of exactly the needed count) beyond
// that. Fields: count, heap block (null while the items fit inline), N inline
// items.

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

#include "foundation/list_template.h"
#include "foundation/sized_block.h"

template <typename T, int32_t N> class small_array_template {
public:
    int32_t count = 0;
    T* heap = nullptr;  // a sized_block
    T inline_items[N]{};

    small_array_template() = default;
    small_array_template(const small_array_template& other) { assign(other); }
    // Takes the other's heap block and inline items; the other is left empty.
    small_array_template(small_array_template&& other) noexcept : count(other.count), heap(other.heap)
    {
        static_assert(std::is_nothrow_move_assignable_v<T>);
        for (int32_t i = 0; i < N; ++i)
            inline_items[i] = std::move(other.inline_items[i]);
        other.count = 0;
        other.heap = nullptr;
    }
    small_array_template& operator=(const small_array_template& other)
    {
        assign(other);
        return *this;
    }
    small_array_template& operator=(small_array_template&& other) noexcept
    {
        if (this != &other) {
            free_heap();
            heap = other.heap;
            count = other.count;
            for (int32_t i = 0; i < N; ++i)
                inline_items[i] = std::move(other.inline_items[i]);
            other.count = 0;
            other.heap = nullptr;
        }
        return *this;
    }
    ~small_array_template() { free_heap(); }

    // Access: the heap block when there is one, else the inline storage.
    T* data() { return heap ? heap : inline_items; }
    const T* data() const { return heap ? heap : inline_items; }
    T* element(int32_t i) { return data() + i; }
    T& operator[](int32_t i)
    {
        check_index(i);
        return data()[i];
    }
    const T& operator[](int32_t i) const
    {
        check_index(i);
        return data()[i];
    }
    void check_index(int32_t i) const
    {
        if (i < 0 || i >= count)
            throw_index_error(731);
    }
    int32_t size() const { return count; }
    bool empty() const { return count == 0; }
    T* begin() { return data(); }
    T* end() { return data() + count; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + count; }

    void push_back(const T& item)
    {
        T copy(item);
        push_back(std::move(copy));
    }
    // Moving in takes an owning item out of the caller's holder.
    void push_back(T&& item)
    {
        if (heap) {
            if (block_size(heap) < (size_t(count) + 1) * sizeof(T))
                heap = static_cast<T*>(block_resize(heap, (size_t(count) + 1) * sizeof(T)));
            new (heap + count) T(std::move(item));
        } else if (count + 1 > N) {
            T* block = static_cast<T*>(block_alloc((size_t(count) + 1) * sizeof(T)));
            for (int32_t i = 0; i < count; ++i) {
                new (block + i) T(std::move(inline_items[i]));
                inline_items[i] = T();
            }
            new (block + count) T(std::move(item));
            heap = block;
        } else {
            inline_items[count] = std::move(item);
        }
        ++count;
    }

    // Inserts before index i (0 to count).
    void insert_at(int32_t i, const T& item)
    {
        if (i < 0 || i > count)
            throw_index_error(731);
        push_back(item);
        T* items = data();
        for (int32_t j = count - 1; j > i; --j)
            std::swap(items[j], items[j - 1]);
    }
    // Removes index i; the later items move down. A heap block stays.
    void remove_at(int32_t i)
    {
        check_index(i);
        T* items = data();
        for (int32_t j = i; j + 1 < count; ++j)
            items[j] = std::move(items[j + 1]);
        --count;
        if (heap)
            heap[count].~T();
        else
            inline_items[count] = T();
    }

    // n items whose values are undefined until written; no contents kept.
    void resize(int32_t n)
    {
        if (n < 0)
            n = 0;
        if (n <= N) {
            free_heap();
            clear_inline();
        } else {
            T* block = static_cast<T*>(block_alloc(size_t(n) * sizeof(T)));
            free_heap();
            clear_inline();
            heap = block;
            for (int32_t i = 0; i < n; ++i)
                new (heap + i) T();
        }
        count = n;
    }

    // Up to N items go inline (a heap block of the target is freed), more
    // into a new heap block of exactly the source's count.
    void assign(const small_array_template& other)
    {
        if (this == &other)
            return;
        if (other.count <= N) {
            free_heap();
            for (int32_t i = 0; i < other.count; ++i)
                inline_items[i] = other.data()[i];
        } else {
            T* block = static_cast<T*>(block_alloc(size_t(other.count) * sizeof(T)));
            const T* source = other.data();
            for (int32_t i = 0; i < other.count; ++i)
                new (block + i) T(source[i]);
            free_heap();
            heap = block;
        }
        count = other.count;
    }
    void copy(const small_array_template& other) { assign(other); }

    void clear()
    {
        free_heap();
        clear_inline();
        count = 0;
    }

private:
    void free_heap()
    {
        if (!heap)
            return;
        if constexpr (!std::is_trivially_destructible_v<T>)
            for (int32_t i = count - 1; i >= 0; --i)
                heap[i].~T();
        block_free(heap);
        heap = nullptr;
    }
    void clear_inline()
    {
        if constexpr (!std::is_trivially_copyable_v<T>)
            for (auto& item : inline_items)
                item = T();
    }
};

// The short list of two-word entries that keeps two inline.
template <typename T> using small_list = small_array_template<T, 2>;
