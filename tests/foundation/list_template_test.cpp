/*
 * Checks list_template's block handling: how the block grows on each append, how capacity follows
 * from its byte size, bounds-checked access that raises error 414, and copying, assigning, reset
 * and freeing. It also checks insertion and removal, release of held references, and moving items
 * that are not trivially copyable. growth_of records each distinct block size while appending.
 * expect_index_error expects the 414 error with the 'listtemplate' location text. counted tallies
 * destructor runs so the reference tests can tell which objects were deleted.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "foundation/errors.h"
#include "foundation/list_template.h"
#include "foundation/shared_object_class.h"
#include "foundation/string_class.h"
#include "support/expect_zolve_error.h"

namespace {

// Records the block size before any append and again each time an append changes it, so the vector
// lists the growth steps only, not one entry per append.
std::vector<uint32_t> growth_of(bool bulk, int appends)
{
    // bulk selects the larger growth step; the list is local, so its block is freed on return.
    list_template<int32_t> list(bulk);
    std::vector<uint32_t> sizes{block_size(list.items)};
    for (int i = 0; i < appends; ++i) {
        list.append(i);
        if (block_size(list.items) != sizes.back())
            sizes.push_back(block_size(list.items));
    }
    return sizes;
}

// Runs access and expects error 414 with the location 'listtemplate ' followed by the given number
// and the message 'Index out of range.'.
void expect_index_error(auto&& access, int32_t line)
{
    expect_zolve_error(
        414, "listtemplate " + std::to_string(line), [&] { access(); }, "Index out of range.");
}

struct counted : shared_object_class {
    // Static so it outlives the objects it counts; tests reset it to zero before use because all
    // of them share it.
    static inline int deleted = 0;
    ~counted() override { ++deleted; }
};

}  // namespace

TEST(list_template, starts_empty)
{
    list_template<int32_t> list;
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.bulk_growth, 0);
    EXPECT_EQ(list.items, nullptr);
    EXPECT_EQ(list.capacity(), 0);
}

// Each new size is the old size plus one 4-byte item, plus an eighth of that sum rounded down:
// 0+4=4, then 4+4=8 and 8+1=9, then 9+4=13 and 13+1=14, then 14+4=18 and 18+2=20.
TEST(list_template, growth_by_one_item_plus_an_eighth)
{
    EXPECT_EQ(growth_of(false, 10), (std::vector<uint32_t>{0, 4, 9, 14, 20, 27, 34, 42}));
}

// Fifty 4-byte items are 200 bytes: 0+200=200 plus 25 gives 225, then 225+200=425 plus 53 gives
// 478; sixty appends fit within the second block.
TEST(list_template, bulk_growth_by_fifty_items_plus_an_eighth)
{
    EXPECT_EQ(growth_of(true, 60), (std::vector<uint32_t>{0, 225, 478}));
}

TEST(list_template, capacity_rounds_down)
{
    list_template<int32_t> list;
    for (int i = 0; i < 3; ++i)
        list.append(i);
    // Capacity counts whole items only: 14 bytes over 4-byte items is 3.5, so 3.
    EXPECT_EQ(block_size(list.items), 14u);
    EXPECT_EQ(list.capacity(), 3);
}

TEST(list_template, checked_access_throws_at_line_264)
{
    list_template<int32_t> list;
    list.append(7);
    list.append(8);
    EXPECT_EQ(list[1], 8);
    // A negative index and one equal to count are both out of range, and an empty list has no
    // valid index.
    expect_index_error([&] { (void)list[-1]; }, 264);
    expect_index_error([&] { (void)list[2]; }, 264);
    list_template<int32_t> empty;
    expect_index_error([&] { (void)empty[0]; }, 264);
}

TEST(list_template, copy_takes_exactly_the_count)
{
    list_template<int32_t> source(true);
    for (int i = 0; i < 5; ++i)
        source.append(i * 10);
    // The copy's block holds exactly the five items, 20 bytes, not the source's grown block, and
    // the copy does not take the source's bulk setting.
    list_template<int32_t> copy(source);
    EXPECT_EQ(copy.count, 5);
    EXPECT_EQ(block_size(copy.items), 20u);
    EXPECT_EQ(copy.bulk_growth, 0);
    EXPECT_EQ(copy[4], 40);

    list_template<int32_t> assigned;
    assigned.append(1);
    // Unlike the copy constructor, assign takes over the source's bulk setting and discards the
    // destination's earlier item; its block is still sized to the count.
    assigned.assign(source);
    EXPECT_EQ(assigned.count, 5);
    EXPECT_EQ(block_size(assigned.items), 20u);
    EXPECT_EQ(assigned.bulk_growth, 1);
    EXPECT_EQ(assigned[2], 20);

    list_template<int32_t> none;
    // Assigning an empty list frees the block instead of keeping an empty one.
    assigned.assign(none);
    EXPECT_EQ(assigned.count, 0);
    EXPECT_EQ(assigned.items, nullptr);

    assigned = source;
    // Self-assignment must leave the items intact rather than free them before copying.
    assigned = assigned;
    EXPECT_EQ(assigned.count, 5);
}

TEST(list_template, reset_gives_n_items)
{
    list_template<int32_t> list;
    list.append(1);
    // reset discards the old item, sets count to six and sizes the block to exactly six items, 24
    // bytes.
    list.reset(6);
    EXPECT_EQ(list.count, 6);
    EXPECT_EQ(block_size(list.items), 24u);
    // free_buffer returns the list to its starting state: no block and zero count.
    list.free_buffer();
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.items, nullptr);
}

TEST(list_template, append_of_its_own_item_survives_growth)
{
    list_template<string_class> list;
    list.append(string_class("first"));
    for (int i = 0; i < 20; ++i)
        list.append(list[0]);
    EXPECT_EQ(list.count, 21);
    for (auto& item : list)
        EXPECT_TRUE(item.equals("first"));
}

TEST(list_template, insert_and_remove)
{
    list_template<int32_t> list;
    for (int i : {1, 2, 4})
        list.append(i);
    // Inserting at 2 puts 3 before 4, inserting at 0 shifts every item up, and inserting at 5,
    // equal to count, appends; the list becomes 0 through 5.
    list.insert_at(2, 3);
    list.insert_at(0, 0);
    list.insert_at(5, 5);
    ASSERT_EQ(list.count, 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(list[i], i);
    // After these steps the list is 1, 2, 4, 5; remove returns false for a value the list does not
    // hold.
    list.remove_at(0);
    EXPECT_TRUE(list.remove(3));
    EXPECT_FALSE(list.remove(9));
    EXPECT_EQ(list.index_of(4), 2);
    EXPECT_EQ(list.count, 4);
    // Dropping 5 leaves 1, 2, 4, so count is 3 and both insert_at(9) and remove_at(3) are past the
    // end.
    list.remove_last();
    EXPECT_EQ(list.last(), 4);
    expect_index_error([&] { list.insert_at(9, 1); }, 264);
    expect_index_error([&] { list.remove_at(3); }, 264);
}

TEST(list_template, release_references_deletes_last_first)
{
    counted::deleted = 0;
    list_template<counted*> list;
    for (int i = 0; i < 3; ++i) {
        auto* object = new counted;
        // Each object gets one reference, the one the list holds.
        object->add_reference();
        list.append(object);
    }
    list[0]->add_reference();  // kept by someone else
    counted* kept = list[0];
    // Releasing drops one reference per item: the two objects held only by the list are deleted,
    // the first survives with one reference, and the list is emptied.
    list.release_references();
    EXPECT_EQ(counted::deleted, 2);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(kept->reference_count, 1);
    // Dropping the last reference deletes the object.
    kept->release_reference();
    EXPECT_EQ(counted::deleted, 3);
    // The list is now empty, so there is nothing to release.
    list.release_references_if_any();
}

TEST(list_template, items_with_destructors_are_destroyed)
{
    list_template<string_class> list;
    list.append(string_class("a"));
    list.append(string_class("b"));
    list_template<string_class> copy(list);
    EXPECT_TRUE(copy[1].equals("b"));
    // The sanitizer reports any leak of the strings' blocks.
}

#include "foundation/reference_pair_template.h"

TEST(list_template, reference_pairs_hold_one_reference_each)
{
    counted::deleted = 0;
    auto* object = new counted;
    object->add_reference();
    {
        list_template<reference_pair_template<int32_t, counted>> pairs;
        // Each pushed pair adds one reference to the object, so two pairs bring the count from 1
        // to 3.
        pairs.push_pair(1, object);
        pairs.push_pair(2, object);
        EXPECT_EQ(object->reference_count, 3);
        EXPECT_EQ(pairs[1].key, 2);
        // Copying the list copies both pairs and adds two more references; leaving the scope
        // releases all four.
        auto copy = pairs;
        EXPECT_EQ(object->reference_count, 5);
    }
    EXPECT_EQ(object->reference_count, 1);
    object->release_reference();
    EXPECT_EQ(counted::deleted, 1);
}

TEST(list_template, arrays_of_lists_free_every_block)
{
    auto* lists = new list_template<int32_t>[3];
    lists[0].append(1);
    lists[2].append(2);
    // One list in the array never allocated and two did; delete_array must free both blocks and
    // the array itself, or the sanitizer reports the leftover.
    list_template<int32_t>::delete_array(lists);
}

TEST(list_template, byte_counts_beyond_the_32_bit_size_throw_bad_alloc)
{
    // Growth of one 3.9 GB item plus an eighth passes the 32-bit size in front.
    EXPECT_THROW(list_grow_block(nullptr, 0, 3'900'000'000u, false), std::bad_alloc);
    list_template<double> list;
    list.append(1.5);
    // Eight-byte items times INT32_MAX exceed a 32-bit byte count, so reset throws and the list
    // keeps its item and count.
    EXPECT_THROW(list.reset(INT32_MAX), std::bad_alloc);
    EXPECT_EQ(list.count, 1);
    EXPECT_EQ(list[0], 1.5);
    list_template<int32_t> bulk(true);
    // 1<<30 four-byte items come to 2^32 bytes, already past the 32-bit range before any growth is
    // added, and the count stays 0.
    EXPECT_THROW(bulk.reset(1 << 30), std::bad_alloc);
    EXPECT_EQ(bulk.count, 0);
}

namespace {

// An item that points into itself: moved bytewise it would point into the old block.
struct self_pointing {
    // Set to the object's own address on every construction, because neither the copy nor the move
    // constructor copies it; assignments copy only value, so self always names the object that
    // holds it.
    const self_pointing* self = this;
    int32_t value = 0;

    explicit self_pointing(int32_t v) : value(v) {}
    self_pointing(const self_pointing& other) : value(other.value) {}
    self_pointing(self_pointing&& other) noexcept : value(other.value) {}
    self_pointing& operator=(const self_pointing& other)
    {
        value = other.value;
        return *this;
    }
    self_pointing& operator=(self_pointing&& other) noexcept
    {
        value = other.value;
        return *this;
    }
};

// Fails for any item that was moved by copying its bytes, because that item's self still points
// into the old block; it also checks that the values are in the expected order.
void expect_in_place(const list_template<self_pointing>& list, const std::vector<int32_t>& values)
{
    ASSERT_EQ(list.count, int32_t(values.size()));
    for (int32_t i = 0; i < list.count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list.items[i].self, &list.items[i]);
        EXPECT_EQ(list.items[i].value, values[size_t(i)]);
    }
}

}  // namespace

TEST(list_template, items_that_are_not_trivially_copyable_move_by_their_type)
{
    list_template<self_pointing> list;
    std::vector<int32_t> values;
    // Forty appends pass through several growths, and each growth must move the items through
    // their move constructor.
    for (int32_t i = 0; i < 40; ++i) {
        list.append(self_pointing(i));
        values.push_back(i);
    }
    expect_in_place(list, values);

    // Inserting in the middle shifts the later items, and inserting at count places the new item
    // after them; either way self must stay correct.
    list.insert_at(3, self_pointing(100));
    values.insert(values.begin() + 3, 100);
    list.insert_at(list.count, self_pointing(101));
    values.push_back(101);
    expect_in_place(list, values);

    // Removing the first item and a middle item shifts the following items down, and each must
    // still point to itself.
    list.remove_at(0);
    values.erase(values.begin());
    list.remove_at(10);
    values.erase(values.begin() + 10);
    expect_in_place(list, values);

    // An item of the list itself, appended while the block moves.
    list.append(list.items[5]);
    values.push_back(values[5]);
    expect_in_place(list, values);
}

TEST(list_template, reserve_makes_room_once_and_keeps_the_items)
{
    list_template<int32_t> numbers;
    numbers.append(7);
    // Reserving 1000 grows the block once and keeps the existing item 7 at index 0.
    numbers.reserve(1000);
    ASSERT_GE(numbers.capacity(), 1000);
    const int32_t* block = numbers.data();
    for (int32_t k = 1; k < 1000; ++k)
        numbers.append(k);
    EXPECT_EQ(numbers.data(), block);  // no growing while within the room
    EXPECT_EQ(numbers[0], 7);
    EXPECT_EQ(numbers[999], 999);
    numbers.reserve(10);  // smaller: nothing changes
    EXPECT_EQ(numbers.data(), block);

    list_template<std::string> words;  // items that move by their type
    words.append("a");
    words.append("b");
    // Growing a list of std::string must keep both strings readable after the block moves.
    words.reserve(50);
    EXPECT_GE(words.capacity(), 50);
    EXPECT_EQ(words[0], "a");
    EXPECT_EQ(words[1], "b");
}
