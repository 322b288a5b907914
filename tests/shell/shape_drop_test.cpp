// A shape file dropped from the desktop on the started program's modelling
// window comes into the document's figure.

#include <gtest/gtest.h>

#include "compat/drag_drop/dropped_files.h"
#include "scene/child_range.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "shell_test_support.h"
#include "support/shape_file.h"
#include "views/figure_window_class.h"

namespace {

using shape_drop = started_program;

}  // namespace

TEST_F(shape_drop, a_shape_file_dropped_on_the_modelling_window_comes_into_the_document)
{
    ASSERT_TRUE(start());
    // The file holds one sphere shape named "ball"; its returned path is what the drop carries.
    const std::string path = write_sphere_shape_file(files.file("ball.zlv"), "ball");
    figure_class* figure = this->figure();
    ASSERT_NE(figure, nullptr);
    auto* window = static_cast<figure_window_class*>(figure->figure_window.get());
    ASSERT_NE(window, nullptr);
    // The drop lands at point 100,100 of the modelling window's host window; the call reports
    // whether it was delivered.
    EXPECT_TRUE(inject_file_drop(window->host_window(), {path}, POINT{100, 100}));
    int32_t balls = 0;
    // Counting children named "ball", not all children, checks that the dropped shape arrived
    // exactly once.
    for (shape_class* child : children(figure->root_part.get()))
        balls += child->name.equals("ball") ? 1 : 0;
    EXPECT_EQ(balls, 1);
    stop();
}
