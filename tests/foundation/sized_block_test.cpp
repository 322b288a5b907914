/*
 * Exercises the sized-block functions, where each block records its own byte count. Null acts as
 * the empty block for size, free, resize and append. A resize keeps the leading bytes. A size that
 * the 32-bit size field cannot hold throws std::bad_alloc and leaves the block as it was. The
 * tests also cover the raw allocator calls and the slot order of allocator_interface.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <new>

#include "foundation/allocator_implementation.h"
#include "foundation/block_holder.h"
#include "foundation/memory_holder.h"
#include "foundation/sized_block.h"

TEST(sized_block, null_is_the_empty_block)
{
    EXPECT_EQ(block_size(nullptr), 0u);
    block_free(nullptr);
    void* block = block_resize(nullptr, 12);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block_size(block), 12u);
    block_free(block);
}

TEST(sized_block, alloc_sets_size_and_aligns_data)
{
    void* block = block_alloc(7);
    EXPECT_EQ(block_size(block), 7u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % alignof(std::max_align_t), 0u);
    block_free(block);
    // A zero-byte request still returns a real, non-null block of size 0.
    void* zero = block_alloc(0);
    EXPECT_NE(zero, nullptr);
    EXPECT_EQ(block_size(zero), 0u);
    block_free(zero);
}

TEST(sized_block, resize_keeps_leading_bytes)
{
    auto* block = static_cast<char*>(block_alloc(4));
    std::memcpy(block, "abcd", 4);
    block = static_cast<char*>(block_resize(block, 1000));
    EXPECT_EQ(block_size(block), 1000u);
    EXPECT_EQ(std::memcmp(block, "abcd", 4), 0);
    block = static_cast<char*>(block_resize(block, 2));
    EXPECT_EQ(block_size(block), 2u);
    EXPECT_EQ(std::memcmp(block, "ab", 2), 0);
    block_free(block);
}

TEST(sized_block, grow_size_adds_an_eighth)
{
    // The function adds an eighth, using integer division: 4/8 is 0, so 4 stays 4; 8 becomes 9;
    // 200 becomes 200 + 25 = 225.
    EXPECT_EQ(block_grow_size(0), 0u);
    EXPECT_EQ(block_grow_size(4), 4u);
    EXPECT_EQ(block_grow_size(8), 9u);
    EXPECT_EQ(block_grow_size(200), 225u);
}

TEST(sized_block, sizes_beyond_the_32_bit_field_throw_bad_alloc)
{
    EXPECT_THROW(block_alloc(size_t(UINT32_MAX) + 1), std::bad_alloc);
    void* block = block_alloc(8);
    EXPECT_THROW(block_resize(block, size_t(1) << 33), std::bad_alloc);
    EXPECT_EQ(block_size(block), 8u);  // the failed resize left it as it was
    block_free(block);
    try {
        // Even UINT32_MAX itself is refused, and the exception carries the message "bad
        // allocation".
        block_alloc(size_t(UINT32_MAX));
        FAIL();
    } catch (const std::bad_alloc& e) {
        EXPECT_STREQ(e.what(), "bad allocation");
    }
}

TEST(sized_block, append_block_joins_bytes)
{
    block_holder target(block_alloc(3));
    std::memcpy(target.block, "abc", 3);
    void* source = block_alloc(2);
    std::memcpy(source, "de", 2);
    target.append(source);
    ASSERT_EQ(target.size(), 5u);
    EXPECT_EQ(std::memcmp(target.block, "abcde", 5), 0);
    // A null source adds nothing.
    target.append(nullptr);
    EXPECT_EQ(target.size(), 5u);
    block_free(source);
    // Appending a block to itself copies its old bytes.
    append_block(target.block, target.block);
    ASSERT_EQ(target.size(), 10u);
    EXPECT_EQ(std::memcmp(target.block, "abcdeabcde", 10), 0);

    void* empty = nullptr;
    void* two = block_alloc(2);
    std::memcpy(two, "xy", 2);
    // A null target becomes a new block that holds a copy of the source.
    append_block(empty, two);
    ASSERT_EQ(block_size(empty), 2u);
    EXPECT_EQ(std::memcmp(empty, "xy", 2), 0);
    block_free(empty);
    block_free(two);
}

TEST(allocator, raw_memory_through_the_global_allocator)
{
    memory_holder held(allocate_memory(64));
    ASSERT_NE(held.memory, nullptr);
    std::memset(held.memory, 1, 64);
    release_memory(nullptr);
    allocator_interface& plug_in_view = global_allocator;
    void* p = plug_in_view.allocate(0);
    EXPECT_NE(p, nullptr);
    plug_in_view.release(p);
    plug_in_view.release(nullptr);
    EXPECT_TRUE(heap_is_valid());
}

TEST(allocator, slot_order)
{
    // With g++ a pointer to a virtual member is 1 + 8 x slot.
    auto slot = [](auto member) {
        uintptr_t raw;
        std::memcpy(&raw, &member, sizeof raw);
        // For example, a raw value of 9 gives (9 − 1) / 8 = 1, which is the release slot.
        return (raw - 1) / 8;
    };
    EXPECT_EQ(slot(&allocator_interface::allocate), 0u);
    EXPECT_EQ(slot(&allocator_interface::release), 1u);
}

TEST(allocator, exhausted_memory_throws_bad_allocation)
{
    try {
        // With the sanitizer option below, this request comes back null instead of aborting, so
        // allocate_memory's own throw is what gets tested.
        allocate_memory(SIZE_MAX / 2);
        FAIL();
    } catch (const std::bad_alloc& e) {
        EXPECT_STREQ(e.what(), "bad allocation");
    }
}

// Under AddressSanitizer a huge request must return null (as the heap does) so
// the allocator's own failure path is what the test sees.
extern "C" const char* __asan_default_options()
{
    return "allocator_may_return_null=1";
}
