// The creator's and the modifier's operations follow the plug-in base from
// 205 on: with g++ a pointer to a virtual member function holds 1 + 8 x its slot.

#include <gtest/gtest.h>

#include <cstdint>

#include "foundation/errors.h"
#include "foundation/vec3.h"
#include "interfaces/creator_interface.h"
#include "interfaces/modifier_interface.h"
#include "support/virtual_slot.h"

namespace {

// Overrides nothing, so each operation falls to the base's own answer; this lets the test reach a
// default without a real creator.
class bare_creator : public creator_interface {};

// One checked operation: the slot position computed from its member pointer, the position
// expected, and a name for the trace.
struct row {
    intptr_t slot;
    int32_t expected;
    const char* name;
};

}  // namespace

TEST(creator_interface, operations_sit_at_positions_205_to_215_and_the_modifiers_at_205_to_216)
{
    // The modifier's positions run one past the creator's after modify: mouse_sphere sits at 210
    // for the creator and 211 for the modifier, mouse_line at 213 and 214, and
    // draw_shape_wireframe at 215 and 216.
    const row rows[] = {
        {virtual_slot(&creator_interface::create), 205, "create"},
        {virtual_slot(&creator_interface::creates_by_mouse_mode0), 206, "creates_by_mouse_mode0"},
        {virtual_slot(&creator_interface::creates_by_mouse_mode3), 209, "creates_by_mouse_mode3"},
        {virtual_slot(&creator_interface::mouse_sphere), 210, "creator mouse_sphere"},
        {virtual_slot(&creator_interface::mouse_disk), 211, "creator mouse_disk"},
        {virtual_slot(&creator_interface::mouse_rectangle), 212, "creator mouse_rectangle"},
        {virtual_slot(&creator_interface::mouse_line), 213, "creator mouse_line"},
        {virtual_slot(&creator_interface::can_create), 214, "can_create"},
        {virtual_slot(&creator_interface::draw_shape_wireframe), 215, "creator draw_shape_wireframe"},
        {virtual_slot(&modifier_interface::modify), 205, "modify"},
        {virtual_slot(&modifier_interface::modifies_by_mouse_mode0), 207, "modifies_by_mouse_mode0"},
        {virtual_slot(&modifier_interface::modifies_by_mouse_mode3), 210, "modifies_by_mouse_mode3"},
        {virtual_slot(&modifier_interface::mouse_sphere), 211, "modifier mouse_sphere"},
        {virtual_slot(&modifier_interface::mouse_line), 214, "modifier mouse_line"},
        {virtual_slot(&modifier_interface::can_modify), 215, "can_modify"},
        {virtual_slot(&modifier_interface::draw_shape_wireframe), 216, "modifier draw_shape_wireframe"},
    };
    for (const row& r : rows) {
        // The name is attached to any failure in this pass, so a mismatch shows which operation
        // moved.
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.slot, r.expected);
    }
}

TEST(creator_interface, what_a_component_does_not_answer_raises_940)
{
    bare_creator component;
    // Reaching ADD_FAILURE means the call returned; an exception of a type other than zolve_error
    // leaves the test and fails it.
    try {
        component.mouse_sphere(vec3(), 1.0f, 0);
        ADD_FAILURE() << "no error";
    } catch (const zolve_error& error) {
        EXPECT_EQ(error.code, 940);
    }
}
