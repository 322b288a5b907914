// A rendering plug-in built apart (tests/plugins_so/render_probe) renders a
// 64 x 48 scan-line image through the rendering interface, reads its pixels
// and saves the picture as Targa and PICT; the image window after the
// rendering is saved as PNG to be looked at.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "compat/automation.h"
#include "compat/message_loop.h"
#include "foundation/file_path_class.h"
#include "foundation/ktthread_class.h"
#include "foundation/string_table.h"
#include "interfaces/interface_factories.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/root_host_interface.h"
#include "interfaces/root_service_hooks.h"
#include "interfaces/scene_interface.h"
#include "platform/tool_window_table.h"
#include "render/image_window_class.h"
#include "support/model_seams_environment.h"
#include "support/starter_scene.h"

namespace {

using probe_entry = int32_t (*)(scene_interface*, const file_path_class*, const file_path_class*, uint32_t*);

struct render_probe_test : ::testing::Test, starter_scene {
    void* module = dlopen(RENDER_PROBE_MODULE, RTLD_NOW | RTLD_LOCAL);
    const root_service_hooks saved_hooks = installed_root_service_hooks();

    render_probe_test()
    {
        adopt_main_thread();
        load_string_table();
        make_root_host_interface();
        root_service_hooks hooks = saved_hooks;
        hooks.pump_messages = [] { run_until_idle(); };
        install_root_service_hooks(hooks);
        add_grey_sphere();
        light_from(eye - target);
        figure.current_rendering_settings() = setting;
    }
    ~render_probe_test() override
    {
        while (figure.is_rendering())
            sleep_ms(2);
        run_until_idle();
        install_root_service_hooks(saved_hooks);
        if (module)
            dlclose(module);
    }
    static std::string read_file(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

TEST_F(render_probe_test, the_module_renders_reads_the_pixels_and_saves_the_picture)
{
    ASSERT_NE(module, nullptr) << dlerror();
    auto probe = reinterpret_cast<probe_entry>(dlsym(module, "render_probe"));
    ASSERT_NE(probe, nullptr);
    const std::string targa = ::testing::TempDir() + "render_probe.tga";
    const std::string pict = ::testing::TempDir() + "render_probe.pct";
    const file_path_class targa_path(targa.c_str()), pict_path(pict.c_str());
    std::vector<uint32_t> pixels(64 * 48, 0);
    interface_pointer_template<scene_interface> scene(make_scene_interface(&figure));

    EXPECT_EQ(probe(scene.get(), &targa_path, &pict_path, pixels.data()), 64);
    EXPECT_FALSE(figure.is_rendering());
    const rendering_settings_record& used = figure.current_rendering_settings();
    EXPECT_EQ(used.method, 2);
    EXPECT_TRUE(used.antialiasing);
    // The grey sphere in the middle, the empty background at the corner.
    EXPECT_NE(pixels[24 * 64 + 32] & 0xFFFFFF, 0u);
    EXPECT_EQ(pixels[0] & 0xFFFFFF, 0u);

    const std::string command = "identify -format '%w %h' '" + targa + "' 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> out(popen(command.c_str(), "r"), pclose);
    ASSERT_NE(out, nullptr);
    char answer[128] = {};
    const size_t got = std::fread(answer, 1, sizeof answer - 1, out.get());
    EXPECT_EQ(std::string(answer, got), "64 48");
    const std::string picture = read_file(pict);
    ASSERT_GT(picture.size(), 512u);
    EXPECT_EQ(picture.substr(0, 512), std::string(512, '\0'));

    image_window_class* window = image_window_of(&figure);
    ASSERT_NE(window, nullptr);
    window->show();
    window->fit_view_to_image();
    refresh_flagged_windows();
    run_until_idle();
    if (const char* folder = std::getenv("ZOLVE_PNG_DIR"))
        save_png((std::string(folder) + "/render_probe_image_window.png").c_str(),
                 window_pixels(window->host_window(), true));
    std::remove(targa.c_str());
    std::remove(pict.c_str());
}

}  // namespace
