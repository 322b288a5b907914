// A plug-in built apart (tests/plugins_so/camera_probe) moves the eye, sets
// the lens and its own data on the camera, saves "c.cmr", changes everything
// and loads it back; a fresh figure loads the same file and answers alike.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "foundation/file_path_class.h"
#include "interfaces/interface_factories.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/scene_interface.h"
#include "scene/figure_class.h"
#include "toolwindows/camera_window_operations.h"

namespace {

using probe_entry = void (*)(scene_interface*, const file_path_class*, float*);

TEST(camera_probe, a_camera_file_saved_by_a_plugin_loads_back_in_a_fresh_figure)
{
    install_camera_window_operations();
    // RTLD_NOW resolves every symbol of the plug-in at load, so a missing one fails here with
    // dlerror's text rather than at the first call; RTLD_LOCAL keeps its symbols out of later
    // lookups.
    void* module = dlopen(CAMERA_PROBE_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    auto save = reinterpret_cast<probe_entry>(dlsym(module, "camera_probe_save_and_reload"));
    auto load = reinterpret_cast<probe_entry>(dlsym(module, "camera_probe_load"));
    ASSERT_NE(save, nullptr);
    ASSERT_NE(load, nullptr);
    const std::string path = ::testing::TempDir() + "c.cmr";
    const file_path_class file(path.c_str());

    // Each entry fills 14 floats with what the plug-in read back, so the two runs can be compared
    // slot by slot.
    float first[14] = {}, second[14] = {};
    {
        // Each figure lives in its own block and is destroyed before the next is made, so the
        // second run can draw only on the saved file.
        figure_class figure;
        interface_pointer_template<scene_interface> scene(make_scene_interface(&figure));
        save(scene.get(), &file, first);
    }
    {
        figure_class figure;
        interface_pointer_template<scene_interface> scene(make_scene_interface(&figure));
        load(scene.get(), &file, second);
    }
    EXPECT_NEAR(first[0], 1200.0f, 0.01f);
    EXPECT_NEAR(first[1], -800.0f, 0.01f);
    EXPECT_NEAR(first[2], 900.0f, 0.01f);
    EXPECT_NEAR(first[6], 28.0f, 1e-3f);
    EXPECT_NEAR(first[7], 0.25f, 1e-6f);
    EXPECT_EQ(first[8], 2.0f);
    EXPECT_EQ(first[9], 4.0f);
    // Slots 10 to 13 hold the plug-in's own data bytes in big-endian order.
    const float big_endian[4] = {10, 11, 12, 13};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(first[10 + i], big_endian[i]);
    for (int i = 0; i < 14; ++i)
        EXPECT_NEAR(second[i], first[i], 0.01f) << i;
    std::remove(path.c_str());
    // The module is closed last, after both figures and their interfaces are gone.
    dlclose(module);
}

}  // namespace
