// A plug-in built apart (tests/plugins_so/modes_probe) sets quick
// rendering, radiosity, a correction file, time code and the sequence
// through the interfaces; a second figure loads its correction file.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "foundation/file_path_class.h"
#include "interfaces/correction_interface.h"
#include "interfaces/interface_factories.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/scene_interface.h"
#include "scene/figure_class.h"
#include "scene/joint_class.h"
#include "scene/keyframe_class.h"
#include "scene/motion_evaluation.h"
#include "scene/part_class.h"
#include "views/quickrendering_scene_class.h"

namespace {

using probe_entry = int32_t (*)(scene_interface*, const file_path_class*, char*);

TEST(modes_probe, a_plug_in_sets_the_modes_and_its_correction_file_moves_to_another_figure)
{
    // The preview scenes are installed before the figure is built, since the test later reads
    // figure.quickrendering_scene.
    install_preview_scenes();
    void* module = dlopen(MODES_PROBE_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    auto probe = reinterpret_cast<probe_entry>(dlsym(module, "modes_probe"));
    ASSERT_NE(probe, nullptr);

    figure_class figure;
    auto* arm = new part_class(&figure);
    arm->joint.set_type(false, joint_rotator);
    figure.root_part->insert_child(arm, -1);
    // Arm key frames at 0, 30 and 60 with values 0, 90 and 45, over 301 frames in all.
    const double times[] = {0.0, 30.0, 60.0};
    const float values[] = {0.0f, 90.0f, 45.0f};
    for (int i = 0; i < 3; ++i) {
        auto* keyframe = new keyframe_class(times[i], arm, false);
        figure.keyframes.append(keyframe);
        motion_point_class point;
        point.value.value.values[0] = values[i];
        point.keyframe = keyframe;
        arm->joint.motion.insert_sorted(point);
    }
    figure.animation_settings.total_frames = 301;
    interface_pointer_template<scene_interface> scene(make_scene_interface(&figure));
    // The process id in the file name keeps runs at the same time from sharing one file.
    const std::string path =
        (std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "_modes_probe.cor")).string();
    const file_path_class file(path.c_str());
    // 12 characters, e.g. "-00:01;15.50", plus the terminating null.
    char time_code[13] = {};
    EXPECT_EQ(probe(scene.get(), &file, time_code), 1);

    EXPECT_STREQ(time_code, "-00:01;15.50");
    EXPECT_TRUE(figure.quickrendering_scene->is_view_enabled(3));
    EXPECT_EQ(figure.radiosity.initial_mesh_spacing, 0.5f);
    // The key frames were doubled before the sequence time posed the joint.
    EXPECT_EQ(arm->joint.motion.point_time(1), 60.0);
    // The joint must hold the motion evaluated at time 15 over the doubled key frames.
    EXPECT_FLOAT_EQ(arm->joint.scalar(), evaluate_part_motion(15.0f, arm, true, true).value.values[0]);

    figure_class second;
    interface_pointer_template<scene_interface> second_scene(make_scene_interface(&second));
    interface_pointer_template<correction_interface> loaded(second_scene->get_correction_interface());
    // The second figure must read back the gain and the y shift of the mid colour that the probe
    // wrote to the file.
    loaded->load_from_file(&file);
    EXPECT_EQ(second.correction.gain, 1.25f);
    EXPECT_NEAR(second.correction.mid_color_shift_y, -0.5f, 1e-6);
    std::remove(path.c_str());
    dlclose(module);
}

}  // namespace
