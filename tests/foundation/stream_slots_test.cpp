#include <gtest/gtest.h>

#include <cstring>

#include "foundation/stream_class.h"

namespace {

// With g++ a pointer to a virtual member holds 1 + 8 x its slot; the virtual
// destructor takes the first two slots (complete and deleting).
template <typename Member> intptr_t slot_of(Member member)
{
    intptr_t value;
    std::memcpy(&value, &member, sizeof value);
    return (value - 1) / 8 - 2 + 1;
}

}  // namespace

TEST(stream_class, operations_follow_the_destructor_in_slot_order)
{
    EXPECT_EQ(slot_of(&stream_class::read), 1);
    EXPECT_EQ(slot_of(&stream_class::skip), 2);
    EXPECT_EQ(slot_of(&stream_class::write), 3);
    EXPECT_EQ(slot_of(&stream_class::flush), 4);
    EXPECT_EQ(slot_of(&stream_class::seek), 5);
    EXPECT_EQ(slot_of(&stream_class::set_length), 6);
    EXPECT_EQ(slot_of(&stream_class::tell), 7);
    EXPECT_EQ(slot_of(&stream_class::length), 8);
    EXPECT_EQ(slot_of(&stream_class::file_name), 9);
    EXPECT_EQ(slot_of(&stream_class::system_handle), 10);
}
