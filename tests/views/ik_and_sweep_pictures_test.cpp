// The modelling window before and after an IK drag of an arm in the front
// pane, and after a sweep along the memory path.

#include <gtest/gtest.h>

#include "compat/manual_clock.h"
#include "geometry/memory_sweep.h"
#include "platform/mouse_tracker_class.h"
#include "scene/control_point_list.h"
#include "scene/inverse_kinematics.h"
#include "scene/line_class.h"
#include "scene/pane_transforms.h"
#include "scene/sphere_class.h"
#include "scene/world_matrices.h"
#include "support/line_through.h"
#include "modelling_window_fixture.h"

namespace {

// Counts the pixels whose RGB differs, with the top byte masked off so alpha never counts. Only
// the indices both buffers share are compared, so extra pixels in a longer buffer are ignored.
int32_t differing_pixels(const pixel_buffer& a, const pixel_buffer& b)
{
    int32_t n = 0;
    for (size_t i = 0; i < a.pixels().size() && i < b.pixels().size(); ++i)
        n += (a.pixels()[i] & 0xFFFFFFu) != (b.pixels()[i] & 0xFFFFFFu);
    return n;
}

class ik_and_sweep_pictures : public modelling_window_test {
protected:
    // Adds a rotator part under parent, turning about the +z axis through at, limited to -1..1,
    // with a 1000-long bone along +x as its child. Chained at x 0, 1000 and 2000, the bones reach
    // x 3000.
    part_class* rotator(part_class* parent, const vec3& at)
    {
        auto* part = add(new part_class(figure_), parent);
        part->joint.set_type(false, joint_rotator);
        part->joint.points[0] = at;
        part->joint.points[1] = at + vec3{0, 0, 1};
        part->joint.min_value = -1;
        part->joint.max_value = 1;
        // The bone: a line from the joint to the next.
        add(line_through({at, at + vec3{1000, 0, 0}}, false, figure_), part);
        return part;
    }
    // Redraws the figure and runs events until idle, so the paint has finished before the window's
    // pixels are read.
    pixel_buffer painted()
    {
        figure_->redraw();
        run_until_idle();
        return window_pixels(window_->host_window());
    }
};

TEST_F(ik_and_sweep_pictures, an_ik_drag_in_the_front_pane_bends_the_arm_towards_the_mouse)
{
    // The drag runs on a manual clock that advances itself by 1, so the tracker's timing does not
    // hang on wall time. It is uninstalled at the end of the test.
    install_manual_clock();
    set_manual_clock_auto_advance(1);
    part_class* shoulder = rotator(figure_->root_part.get(), {0, 0, 0});
    part_class* elbow = rotator(shoulder, {1000, 0, 0});
    part_class* wrist = rotator(elbow, {2000, 0, 0});
    auto* hand = add(new sphere_class(figure_), wrist);
    // The hand sits at x 3000, the tip of the third bone, which is where the drag is pressed.
    hand->transformation = mat4(vec3{3000, 0, 0});
    select(hand);
    const pixel_buffer before = painted();
    save("ik-before");

    float press[2], aim[2];
    world_to_front_pixel(*figure_, {3000, 0, 0}, false, press);
    // The aim is within the arm's reach: its distance from the shoulder is sqrt(1500² + 1000²) ≈
    // 1803, and the arm is 3000 long.
    world_to_front_pixel(*figure_, {1500, 1000, 0}, false, aim);
    start_ik_drag(figure_, window_, point{int32_t(press[0]), int32_t(press[1])}, 2, 3, {3000, 0, 0});
    mouse_tracker_class* tracker = active_tracker_holder::get();
    ASSERT_NE(tracker, nullptr);
    // Four moves along the straight line to the aim: step 2 is halfway, and step 4 lands exactly
    // on the aim.
    for (int32_t step = 1; step <= 4; ++step)
        tracker->pointer_moved_to(int32_t(press[0] + (aim[0] - press[0]) * step / 4),
                                  int32_t(press[1] + (aim[1] - press[1]) * step / 4));
    mouse_tracker_class::finish();
    const pixel_buffer after = painted();
    save("ik-after");
    EXPECT_GT(differing_pixels(before, after), 200);
    // The bent chain must carry the tip, seen through the wrist's children matrix, to within 60
    // units of the aim.
    const vec3 hand_at = transform_point({3000, 0, 0}, ik_children_view_matrix(wrist));
    EXPECT_LT(vec3_length(hand_at - vec3{1500, 1000, 0}), 60.0f);

    // Undo must restore the picture exactly, with zero differing pixels.
    figure_->undo_manager.undo();
    const pixel_buffer undone = painted();
    save("ik-undone");
    EXPECT_EQ(differing_pixels(before, undone), 0);
    uninstall_manual_clock();
}

TEST_F(ik_and_sweep_pictures, a_sweep_along_the_memory_path_shows_its_surface)
{
    // A closed square cross-section, 600 on a side, lying in the x = 0 plane.
    line_class* section = add(line_through({{0, -300, -300}, {0, 300, -300}, {0, 300, 300}, {0, -300, 300}}, true,
                                           figure_));
    select(section);
    const pixel_buffer before = painted();
    save("sweep-before");
    control_point_list path;
    for (const vec3& p : {vec3{0, 0, 0}, vec3{1500, 500, 0}, vec3{3000, 0, 0}, vec3{4000, -800, 0}})
        path.append(control_point_class(p));
    // The four-point path runs along x. The swept surface must change more than 500 pixels, and
    // undoing it must restore the picture exactly.
    sweep_along_memory(path, section);
    const pixel_buffer after = painted();
    save("sweep-after");
    EXPECT_GT(differing_pixels(before, after), 500);
    figure_->undo_manager.undo();
    const pixel_buffer undone = painted();
    save("sweep-undone");
    EXPECT_EQ(differing_pixels(before, undone), 0);
}

}  // namespace
