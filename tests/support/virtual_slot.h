#pragma once
// The table slot a pointer to a virtual member names: with g++ such a
// pointer holds 1 + 8 x its slot.

#include <cstdint>
#include <cstring>

template <typename Member> intptr_t virtual_slot(Member member)
{
    intptr_t value;
    std::memcpy(&value, &member, sizeof value);
    return (value - 1) / 8;
}
