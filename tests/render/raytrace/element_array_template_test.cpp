/*
 * Checks how element_array_template grows. grow appends default-made items in whole blocks, splits
 * the work into runs handed to a caller-supplied runner whose job may be called in any order, and
 * returns the index of the first new item. counted_item counts its constructions and destructions,
 * so the test can require that each block item is made once and that everything made is destroyed.
 * Earlier items keep their addresses, truncate leaves room that later appends fill in place, and a
 * small growth asks for only one run.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "render/raytrace/element_array_template.h"

namespace {

int32_t made = 0;
int32_t ended = 0;

struct counted_item {
    counted_item() { ++made; }
    // With the copy constructor deleted, no move constructor is declared, so an item can't be
    // built from another one: the array must default-make each slot and move-assign into it.
    counted_item(const counted_item&) = delete;
    counted_item& operator=(counted_item&& other) noexcept
    {
        value = other.value;
        return *this;
    }
    ~counted_item() { ++ended; }
    int32_t value = 7;
};

}  // namespace

TEST(element_array_template, growing_on_jobs_makes_every_item_once_and_keeps_the_earlier_ones_in_place)
{
    made = ended = 0;
    {
        element_array_template<counted_item> array;
        counted_item first;
        first.value = 1;
        counted_item* kept = &array.append(std::move(first));
        std::set<int32_t> jobs_run;
        int32_t runs_asked = 0;
        const int32_t items = 100 * element_array_template<counted_item>::block_size;
        const int32_t at = array.grow(items, 3, [&](int32_t runs, const auto& job) {
            runs_asked = runs;
            for (int32_t r = runs - 1; r >= 0; --r) {  // any order
                jobs_run.insert(r);
                job(r);
            }
        });
        EXPECT_EQ(at, 1);
        EXPECT_EQ(runs_asked, 3);
        EXPECT_EQ(jobs_run.size(), 3u);
        EXPECT_EQ(array.count(), items + 1);
        EXPECT_EQ(kept, &array[0]);
        EXPECT_EQ(array[0].value, 1);
        for (int32_t i = 1; i < array.count(); ++i)
            ASSERT_EQ(array[i].value, 7) << i;
        // One item (the moved-from one) plus whole blocks, each made once.
        EXPECT_EQ(made, 1 + 101 * element_array_template<counted_item>::block_size);

        // Room given back is filled by later appends, in place.
        array.truncate(5);
        counted_item next;
        next.value = 9;
        EXPECT_EQ(&array.append(std::move(next)), &array[5]);
        EXPECT_EQ(array[5].value, 9);
        // A growth of few blocks is made on one job.
        runs_asked = 0;
        array.grow(101 * element_array_template<counted_item>::block_size, 8, [&](int32_t runs, const auto& job) {
            runs_asked = runs;
            job(0);
        });
        EXPECT_EQ(runs_asked, 1);
    }
    EXPECT_EQ(made, ended);
}
