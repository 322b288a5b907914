#pragma once
// What the generated slot-table test checks for each table row.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "foundation/errors.h"
#include "support/virtual_slot.h"

struct named_slot {
    intptr_t position;
    const char* name;
    intptr_t slot;
};

inline void check_named_slots(const named_slot* rows, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        EXPECT_EQ(rows[i].slot, rows[i].position) << rows[i].name;
}

template <class Interface> struct reserved_slot {
    int position;
    const char* location;  // the file part of the error's location
    void (*call)(Interface* object);
};

// Each reserved position raises 940 with "<location> <line>".
template <class Interface>
void check_reserved_slots(Interface* object, const reserved_slot<Interface>* rows, size_t count)
{
    ASSERT_NE(object, nullptr);
    for (size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(rows[i].position);
        try {
            rows[i].call(object);
            ADD_FAILURE() << "no error";
        } catch (const zolve_error& error) {
            EXPECT_EQ(error.code, 940);
            const std::string prefix = std::string(rows[i].location) + " ";
            EXPECT_EQ(std::strncmp(error.location, prefix.c_str(), prefix.size()), 0) << error.location;
        }
    }
}
