/*
 * Checks that the line interface passes calls to its line, refuses an index past the last point
 * and a null index list with a count, and that a null line gives no interface.
 */
#include <gtest/gtest.h>

#include "foundation/errors.h"
#include "interfaces/line_interface.h"
#include "support/interface_fixture.h"

namespace {

using line_interface_test = interface_test;

TEST_F(line_interface_test, forwards_to_its_line)
{
    line_class* line = add_line(root(), 3);
    interface_pointer_template<line_interface> face(get_line_interface(line));
    EXPECT_EQ(face->get_line_object(), line);
    EXPECT_EQ(face->number_of_control_points(), 3);
    face->set_anchor_point(1, vec3{4, 5, 6});
    vec3 out;
    EXPECT_EQ(face->get_anchor_point(1, out), (vec3{4, 5, 6}));
    // With 3 points, index 3 is one past the last and throws.
    EXPECT_THROW(face->get_anchor_point(3, out), zolve_error);
    // remove_control_point returns the points left: 3 - 1 = 2.
    EXPECT_EQ(face->remove_control_point(0), 2);
    face->remove_lateral_out_handle(0);
    EXPECT_EQ(face->inert_430(), 0);
    EXPECT_EQ(get_line_interface(nullptr), nullptr);
}

TEST_F(line_interface_test, a_null_index_list_with_a_count_is_refused)
{
    line_class* line = add_line(root(), 4);
    interface_pointer_template<line_interface> face(get_line_interface(line));
    EXPECT_THROW(face->clear_handles(2, nullptr), zolve_error);
    // A count of -1 with a null list means every point and must not throw.
    face->clear_handles(-1, nullptr);  // every point
}

}  // namespace
