// A plug-in that animates a rotator joint as an outside author writes it,
// against the interface headers only: three keys in one update bracket,
// parabolic interpolation, sequence mode and a sequence time through the
// scene, then smooth quick rendering with wireframes in view 3 and a
// correction saved to the file it is given; the views are updated at once.

#include <cstdint>

#include "interfaces/correction_interface.h"
#include "interfaces/motion_interface.h"
#include "interfaces/quickrendering_interface.h"
#include "interfaces/scene_interface.h"
#include "interfaces/shape_interface.h"

// Answers the joint's value as the plug-in reads it back at frame 15, or -1
// when the joint is missing or a read-back differs.
extern "C" __attribute__((visibility("default"))) float animator_probe(scene_interface* scene, const char* joint_name,
                                                                       const file_path_class* correction_file)
{
    shape_interface* joint = scene->find_shape_interface_by_name(joint_name);
    if (joint == nullptr)
        return -1.0f;
    motion_interface* motion = joint->get_motion_interface();
    joint->Release();
    if (motion == nullptr)
        return -1.0f;

    bool good = true;
    const float frames[3] = {0.0f, 30.0f, 60.0f};
    // A rotator's value counts half turns: 0, 90 and 45 degrees.
    const float values[3] = {0.0f, 0.5f, 0.25f};
    motion->begin_update();
    for (int i = 0; i < 3; ++i) {
        motion->set_value(values[i]);
        motion->set_point_at_time(frames[i]);
    }
    motion->end_update();
    good = good && motion->get_number_of_points() == 3 && motion->get_point_value(1) == 0.5f;
    motion->set_interpolation_type(1);
    good = good && motion->get_interpolation_type() == 1;
    motion->set_sequence_mode(true);
    scene->set_sequence_time(15);
    const float posed = motion->get_value();
    good = good && motion->get_sequence_mode();
    motion->Release();

    quickrendering_interface* quick = scene->get_quickrendering_interface();
    quick->set_show_wireframe(true);
    quick->set_smooth(true);
    quick->set_quick_rendering_view_3(true);
    good = good && quick->is_quick_rendering_view_3() && quick->get_show_wireframe() && quick->get_smooth();
    quick->Release();

    correction_interface* correction = scene->get_correction_interface();
    correction->set_gain(1.5f);
    try {
        correction->save_to_file(correction_file);
    } catch (...) {
        correction->Release();
        throw;
    }
    correction->Release();
    // The panes show the pose now, not at the next idle step.
    scene->update_views();
    return good ? posed : -1.0f;
}
