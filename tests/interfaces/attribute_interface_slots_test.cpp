// The attribute component's operations follow the plug-in base from 205 on:
// with g++ a pointer to a virtual member function holds 1 + 8 x its slot.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "foundation/errors.h"
#include "interfaces/attribute_interface.h"

namespace {

// Copies the member pointer's two words. Under the g++ layout, the second word is the
// this-adjustment, which must be 0 here. Dividing the first word minus 1 by 8 turns 1641 into slot
// 205.
template <class Member> intptr_t attribute_slot(Member member)
{
    intptr_t words[2];
    static_assert(sizeof member == sizeof words);
    std::memcpy(words, &member, sizeof words);
    EXPECT_EQ(words[1], 0);
    return (words[0] - 1) / 8;
}

// Overrides nothing, so every call reaches the interface's own behaviour.
class bare_component : public attribute_interface {};

}  // namespace

TEST(attribute_interface, operations_sit_at_positions_205_to_213)
{
    struct row {
        intptr_t slot;
        int32_t expected;
        const char* name;
    };
    // Each row keeps the function's name, so a wrong slot is reported by name through
    // SCOPED_TRACE.
    const row rows[] = {
        {attribute_slot(&attribute_interface::get_attribute_id), 205, "get_attribute_id"},
        {attribute_slot(&attribute_interface::count_custom_elements), 206, "count_custom_elements"},
        {attribute_slot(&attribute_interface::make_element_data), 207, "make_element_data"},
        {attribute_slot(&attribute_interface::get_element_bounds), 208, "get_element_bounds"},
        {attribute_slot(&attribute_interface::make_thread_object), 209, "make_thread_object"},
        {attribute_slot(&attribute_interface::get_most_hits), 210, "get_most_hits"},
        {attribute_slot(&attribute_interface::get_values_per_hit), 211, "get_values_per_hit"},
        {attribute_slot(&attribute_interface::intersect_element), 212, "intersect_element"},
        {attribute_slot(&attribute_interface::draw_shape_wireframe), 213, "draw_shape_wireframe"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.slot, r.expected);
    }
}

TEST(attribute_interface, what_a_component_does_not_answer_raises_940)
{
    bare_component component;
    // A component that does not answer this call is expected to throw code 940. If the call
    // returns instead, the test fails.
    try {
        component.get_most_hits(nullptr);
        ADD_FAILURE() << "no error";
    } catch (const zolve_error& error) {
        EXPECT_EQ(error.code, 940);
    }
}
