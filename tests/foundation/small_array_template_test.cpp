/*
 * Up to N items are stored in inline_items with no heap block. Past N, every item moves into a
 * heap block sized for exactly the current count, and the block grows one item at a time.
 * Shrinking back to N or fewer returns to inline storage, and copies and assigns follow the same
 * rule. Bad indices raise the library's own error, move-only owners can be moved in, and a byte
 * count that needs more than 32 bits throws std::bad_alloc and leaves the array unchanged.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <new>

#include "foundation/errors.h"
#include "foundation/owner_pointer_template.h"
#include "foundation/small_array_template.h"
#include "support/expect_zolve_error.h"

TEST(small_array_template, fifth_item_moves_all_to_a_block_of_exactly_five)
{
    small_array_template<int32_t, 4> array;
    for (int i = 0; i < 4; ++i)
        array.push_back(i);
    EXPECT_EQ(array.heap, nullptr);
    EXPECT_EQ(array.inline_items[3], 3);
    array.push_back(4);
    ASSERT_NE(array.heap, nullptr);
    // Five int32_t items take 5 × 4 = 20 bytes; the block is not rounded up.
    EXPECT_EQ(block_size(array.heap), 5 * sizeof(int32_t));
    array.push_back(5);
    EXPECT_EQ(block_size(array.heap), 6 * sizeof(int32_t));
    ASSERT_EQ(array.count, 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(array[i], i);
        EXPECT_EQ(*array.element(i), i);
    }
}

TEST(small_array_template, checked_access_throws_at_line_731)
{
    small_array_template<int32_t, 4> array;
    array.push_back(1);
    // With a count of 1, both -1 and 1 fall outside the valid range.
    for (int32_t index : {-1, 1}) {
        SCOPED_TRACE(index);
        expect_zolve_error(
            414, "listtemplate 731", [&] { (void)array[index]; }, "Index out of range.");
    }
}

TEST(small_array_template, resize_and_copy)
{
    small_array_template<int32_t, 4> array;
    array.resize(3);
    EXPECT_EQ(array.count, 3);
    EXPECT_EQ(array.heap, nullptr);
    array.resize(9);
    // Nine int32_t items take 9 × 4 = 36 bytes.
    EXPECT_EQ(block_size(array.heap), 36u);
    for (int i = 0; i < 9; ++i)
        array[i] = i;
    small_array_template<int32_t, 4> copy(array);
    EXPECT_EQ(block_size(copy.heap), 36u);
    EXPECT_EQ(copy[8], 8);
    array.resize(2);
    // Two items fit within the 4 inline slots, so the heap block is dropped.
    EXPECT_EQ(array.heap, nullptr);
    array[0] = 5;
    array[1] = 6;
    copy.assign(array);
    EXPECT_EQ(copy.heap, nullptr);
    EXPECT_EQ(copy.count, 2);
    EXPECT_EQ(copy[1], 6);
}

namespace {
struct owned {
    static inline int deleted = 0;
    virtual ~owned() { ++deleted; }
};
}  // namespace

TEST(small_array_template, owning_pointers_move_out_of_the_holder)
{
    owned::deleted = 0;
    {
        small_array_template<owner_pointer_template<owned>, 1> array;
        owner_pointer_template<owned> first(new owned);
        // Moving in leaves the source empty, so only the array deletes the object.
        array.push_back(std::move(first));
        EXPECT_FALSE(first);
        owner_pointer_template<owned> second(new owned);
        owned* raw = second.get();
        array.push_back(std::move(second));
        EXPECT_EQ(array[1].get(), raw);
        EXPECT_EQ(owned::deleted, 0);
    }
    EXPECT_EQ(owned::deleted, 2);
}

TEST(small_array_template, byte_counts_beyond_the_32_bit_size_throw_bad_alloc)
{
    small_array_template<int64_t, 4> array;
    array.push_back(3);
    // INT32_MAX items of 8 bytes each need far more bytes than a 32-bit size can hold.
    EXPECT_THROW(array.resize(INT32_MAX), std::bad_alloc);
    EXPECT_EQ(array.count, 1);
    EXPECT_EQ(array[0], 3);
}
