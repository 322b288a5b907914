#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "compat/manual_clock.h"
#include "compat/tick_count.h"
#include "foundation/ktthread_class.h"
#include "foundation/point.h"
#include "foundation/rectangle.h"
#include "interfaces/image_interface.h"
#include "interfaces/interface_factories.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/rendering_interface.h"
#include "interfaces/root_host_interface.h"
#include "interfaces/root_service_hooks.h"
#include "interfaces/scene_interface.h"
#include "render/raytrace/grid_tunables.h"
#include "support/expect_zolve_error.h"
#include "support/modified_document.h"
#include "support/starter_scene.h"

namespace {

constexpr const char* here = "source/renderinginterface";

// The root's idle tick (position 100) pumps messages through the shell.
int pumps = 0;
// The figure's abort-allowed flag as the last pump saw it.
figure_class* pumped_figure = nullptr;
uint8_t abort_allowed_while_waiting = 2;

struct rendering_interface_test : ::testing::Test, starter_scene {
    rendering_interface_test()
    {
        adopt_main_thread();
        make_root_host_interface();
        root_service_hooks hooks = saved_hooks;
        hooks.pump_messages = [] {
            ++pumps;
            abort_allowed_while_waiting = pumped_figure->allow_abort;
        };
        pumped_figure = &figure;
        install_root_service_hooks(hooks);
        pumps = 0;
        abort_allowed_while_waiting = 2;
        add_grey_sphere();
        light_from(eye - target);
        figure.current_rendering_settings() = setting;
        figure.document = &document;
        rendering.assign(scene->get_rendering_interface());
    }
    ~rendering_interface_test() override
    {
        wait_for_the_end();
        figure.document = nullptr;
        reset_grid_tunables();
        install_root_service_hooks(saved_hooks);
    }
    void wait_for_the_end()
    {
        for (int i = 0; i < 30000 && figure.is_rendering(); ++i)
            sleep_ms(2);
        ASSERT_FALSE(figure.is_rendering());
    }
    rendering_settings_record& current() { return figure.current_rendering_settings(); }

    const root_service_hooks saved_hooks = installed_root_service_hooks();
    modified_document document;
    interface_pointer_template<scene_interface> scene{make_scene_interface(&figure)};
    interface_pointer_template<rendering_interface> rendering;
};

// Each flag of the setting through its pair, and each pair marks the figure modified.
TEST_F(rendering_interface_test, flag_pairs_write_the_current_setting_in_place)
{
    using setter = void (rendering_interface::*)(bool, void*);
    using getter = bool (rendering_interface::*)(void*);
    struct row {
        const char* name;
        setter set;
        getter get;
        bool rendering_settings_record::*field;
    };
    const row rows[] = {
        {"premultiplied", &rendering_interface::set_premultiplied_pixel,
         &rendering_interface::get_premultiplied_pixel, &rendering_settings_record::premultiplied_pixel},
        {"alpha", &rendering_interface::set_transparency_affects_alpha,
         &rendering_interface::get_transparency_affects_alpha,
         &rendering_settings_record::transparency_affects_alpha},
        {"transparency", &rendering_interface::set_render_transparency,
         &rendering_interface::get_render_transparency, &rendering_settings_record::render_transparency},
        {"antialiasing", &rendering_interface::set_antialiasing, &rendering_interface::get_antialiasing,
         &rendering_settings_record::antialiasing},
        {"smooth", &rendering_interface::set_smooth_shading, &rendering_interface::get_smooth_shading,
         &rendering_settings_record::show_texture},
        {"background", &rendering_interface::set_show_background, &rendering_interface::get_show_background,
         &rendering_settings_record::show_background},
        {"reflect", &rendering_interface::set_reflect_background,
         &rendering_interface::get_reflect_background, &rendering_settings_record::reflect_background},
        {"shadow", &rendering_interface::set_show_shadow, &rendering_interface::get_show_shadow,
         &rendering_settings_record::show_shadow},
        {"panorama", &rendering_interface::set_panorama, &rendering_interface::get_panorama,
         &rendering_settings_record::panorama},
        {"sideways", &rendering_interface::set_sideways, &rendering_interface::get_sideways,
         &rendering_settings_record::sideways},
        {"alpha channel", &rendering_interface::set_alpha_channel, &rendering_interface::get_alpha_channel,
         &rendering_settings_record::alpha_channel},
        {"single sided", &rendering_interface::set_single_sided_face,
         &rendering_interface::get_single_sided_face, &rendering_settings_record::single_sided_face},
        {"z", &rendering_interface::set_keep_z, &rendering_interface::get_keep_z,
         &rendering_settings_record::z},
        {"real colour", &rendering_interface::set_real_color, &rendering_interface::get_real_color,
         &rendering_settings_record::real_color},
        {"servers", &rendering_interface::set_use_rendering_servers,
         &rendering_interface::get_use_rendering_servers, &rendering_settings_record::use_rendering_servers},
        {"radiosity", &rendering_interface::set_radiosity, &rendering_interface::get_radiosity,
         &rendering_settings_record::radiosity},
        {"total energy", &rendering_interface::set_total_energy, &rendering_interface::get_total_energy,
         &rendering_settings_record::total_energy},
        {"servers only", &rendering_interface::set_rendering_servers_only,
         &rendering_interface::get_rendering_servers_only,
         &rendering_settings_record::rendering_servers_only},
    };
    rendering_interface& r = *rendering.get();
    for (const row& each : rows) {
        SCOPED_TRACE(each.name);
        for (bool value : {true, false}) {
            document.modified = false;
            (r.*each.set)(value, nullptr);
            EXPECT_EQ(current().*each.field, value);
            EXPECT_EQ((r.*each.get)(nullptr), value);
            EXPECT_TRUE(document.modified);
        }
    }
}

TEST_F(rendering_interface_test, converted_values_read_back_as_the_caller_gave_them)
{
    // A new setting's bias is kept as a hundredth.
    EXPECT_FLOAT_EQ(rendering->get_shadow_map_bias(), 1.0f);
    rendering->set_shadow_map_bias(2.0f);
    EXPECT_FLOAT_EQ(current().shadow_map_bias, 0.02f);

    rendering->set_ray_tracing_quality(49.5f);
    EXPECT_EQ(rendering->get_ray_tracing_quality(), 50.0f);
    rendering->set_ray_tracing_quality(49.4f);
    EXPECT_EQ(rendering->get_ray_tracing_quality(), 49.0f);

    // The setting keeps the subdivision level itself.
    EXPECT_EQ(rendering->get_surface_division_level(), 2);
    rendering->set_surface_division_level(4);
    EXPECT_EQ(current().surface_division_level, 4);

    rendering->set_pixel_ratio(1.25f);
    rendering->set_ray_cast_level(7);
    rendering->set_ray_tracing_delta(0.5f);
    rendering->set_fisheye_distortion(1.5f);
    rendering->set_shadow_map_blur(3.0f);
    EXPECT_EQ(rendering->get_pixel_ratio(), 1.25f);
    EXPECT_EQ(rendering->get_ray_cast_level(), 7);
    EXPECT_EQ(rendering->get_ray_tracing_delta(), 0.5f);
    EXPECT_EQ(rendering->get_fisheye_distortion(), 1.5f);
    EXPECT_EQ(rendering->get_shadow_map_blur(), 3.0f);
}

// What the renderer cannot run with is refused and leaves the setting and
// the document as they were; the ends of each range are taken.
TEST_F(rendering_interface_test, values_outside_what_the_renderer_runs_with_are_refused)
{
    using setter = void (rendering_interface::*)(int32_t, void*);
    using getter = int32_t (rendering_interface::*)(void*);
    struct row {
        const char* name;
        setter set;
        getter get;
        int32_t low, high;
    };
    const row rows[] = {
        {"method", &rendering_interface::set_rendering_method, &rendering_interface::get_rendering_method, 0,
         2},
        {"division", &rendering_interface::set_surface_division_level,
         &rendering_interface::get_surface_division_level, 0, 4},
        {"threads", &rendering_interface::set_number_of_threads, &rendering_interface::get_number_of_threads,
         1, 8},
        {"over sampling", &rendering_interface::set_over_sampling, &rendering_interface::get_over_sampling, 1,
         4},
        {"shadow method", &rendering_interface::set_shadow_method, &rendering_interface::get_shadow_method, 1,
         2},
        {"map size", &rendering_interface::set_shadow_map_size, &rendering_interface::get_shadow_map_size, 16,
         8192},
    };
    rendering_interface& r = *rendering.get();
    for (const row& each : rows) {
        SCOPED_TRACE(each.name);
        for (int32_t value : {each.low, each.high}) {
            (r.*each.set)(value, nullptr);
            EXPECT_EQ((r.*each.get)(nullptr), value);
        }
        for (int32_t value : {each.low - 1, each.high + 1, -7}) {
            document.modified = false;
            expect_zolve_error_in(414, here, [&] { (r.*each.set)(value, nullptr); });
            EXPECT_EQ((r.*each.get)(nullptr), each.high);
            EXPECT_FALSE(document.modified);
        }
    }
}

TEST_F(rendering_interface_test, image_size_and_display_scale)
{
    rendering->set_image_size(point{0, 0});
    EXPECT_EQ(rendering->get_image_size(), (point{1, 1}));
    rendering->set_image_size(point{64, 48});
    EXPECT_EQ(rendering->get_image_size(), (point{64, 48}));
    EXPECT_TRUE(document.modified);

    document.modified = false;
    expect_zolve_error_in(414, here, [&] { rendering->set_image_size(point{-1, 10}); });
    // Its 32-bit pixels would pass 2^31 - 1 bytes.
    expect_zolve_error_in(943, "rendering_options_dialog_class", [&] {
        rendering->set_image_size(point{50000, 20000});
    });
    EXPECT_EQ(rendering->get_image_size(), (point{64, 48}));
    EXPECT_FALSE(document.modified);

    current().image_scale = 32;
    expect_zolve_error_in(414, "source/imagesize", [&] { rendering->set_magnification(3); });
    EXPECT_EQ(current().image_scale, 32);
    rendering->set_reduction(16);
    EXPECT_EQ(current().image_scale, 1);
    rendering->set_magnification(16);
    EXPECT_EQ(current().image_scale, 256);
    EXPECT_TRUE(document.modified);
    expect_zolve_error_in(414, "source/imagesize", [&] { rendering->set_image_size_from_image(); });
}

TEST_F(rendering_interface_test, grid_values_are_shared_by_every_figure)
{
    figure_class other;
    interface_pointer_template<scene_interface> other_scene(make_scene_interface(&other));
    interface_pointer_template<rendering_interface> other_rendering(other_scene->get_rendering_interface());
    EXPECT_EQ(other_rendering->get_grid_minimum_divisions(), 5);
    EXPECT_EQ(other_rendering->get_grid_maximum_divisions(), 11);
    EXPECT_EQ(other_rendering->get_grid_refinement_depth(), 20);
    EXPECT_EQ(other_rendering->get_grid_refinement_threshold(), 20);
    EXPECT_EQ(other_rendering->get_grid_threshold_step(), 2);
    rendering->set_grid_minimum_divisions(3);
    rendering->set_grid_maximum_divisions(30);
    rendering->set_grid_refinement_depth(4);
    rendering->set_grid_refinement_threshold(9);
    rendering->set_grid_threshold_step(1);
    EXPECT_EQ(other_rendering->get_grid_minimum_divisions(), 3);
    EXPECT_EQ(other_rendering->get_grid_maximum_divisions(), 30);
    EXPECT_EQ(other_rendering->get_grid_refinement_depth(), 4);
    EXPECT_EQ(other_rendering->get_grid_refinement_threshold(), 9);
    EXPECT_EQ(other_rendering->get_grid_threshold_step(), 1);
    EXPECT_FALSE(document.modified);

    EXPECT_TRUE(rendering->is_same_object(rendering.get()));
    EXPECT_FALSE(rendering->is_same_object(other_rendering.get()));
    EXPECT_THROW(rendering->is_same_object(scene.get()), std::bad_cast);
}

TEST_F(rendering_interface_test, render_returns_after_the_end_with_the_finished_image)
{
    EXPECT_EQ(rendering->get_image(), nullptr);
    EXPECT_EQ(figure.allow_abort, 0);  // a new figure's
    rendering->render();
    EXPECT_FALSE(figure.is_rendering());
    EXPECT_TRUE(document.modified);
    // The windows kept being served while it waited.
    EXPECT_GT(pumps, 0);
    // Allowed only while the rendering was waited for.
    EXPECT_EQ(abort_allowed_while_waiting, 1);
    EXPECT_EQ(figure.allow_abort, 0);
    interface_pointer_template<image_interface> image(rendering->get_image());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->image(), figure.kept_image.get());
    EXPECT_EQ(image->image()->size(), (point{80, 60}));
    EXPECT_FALSE(rendering->has_unfinished_rendering());
}

TEST_F(rendering_interface_test, begin_rendering_returns_while_the_rendering_runs)
{
    setting.width = 400;
    setting.height = 300;
    setting.antialiasing = true;
    figure.current_rendering_settings() = setting;
    rendering->begin_rendering();
    EXPECT_TRUE(rendering->is_rendering());
    EXPECT_TRUE(figure.rendering_started.is_set());
    // Resuming while it runs starts nothing, and still marks the figure.
    document.modified = false;
    renderer_class* running = figure.running_renderer.load();
    rendering->resume_rendering();
    EXPECT_TRUE(document.modified);
    EXPECT_TRUE(figure.running_renderer.load() == running || !figure.is_rendering());
    rendering->stop_rendering();
    wait_for_the_end();
}

TEST_F(rendering_interface_test, with_a_manual_clock_the_waits_move_the_clock_instead_of_sleeping)
{
    install_manual_clock();
    struct uninstall {
        ~uninstall() { uninstall_manual_clock(); }
    } later;
    const DWORD before = GetTickCount();
    rendering->render();
    EXPECT_FALSE(figure.is_rendering());
    EXPECT_GE(GetTickCount() - before, 30u);
}

// A start that is refused (a rendering runs, the figure is being set up)
// returns at once: nothing waits for a started flag that no renderer sets.
TEST_F(rendering_interface_test, a_refused_start_returns_at_once_and_marks_nothing)
{
    figure.ready = 0;
    rendering->begin_rendering();
    rendering->render();
    EXPECT_FALSE(figure.is_rendering());
    EXPECT_FALSE(document.modified);
    figure.ready = 1;

    // Another renderer holds the figure.
    auto* other = reinterpret_cast<renderer_class*>(&document);
    figure.running_renderer.store(other);
    rendering->render_area(rectangle{0, 0, 10, 10});
    rendering->begin_rendering();
    figure.running_renderer.store(nullptr);
    EXPECT_FALSE(document.modified);
}

// On a renderer's thread the wait would be for the rendering it runs in.
TEST_F(rendering_interface_test, render_on_a_rendering_thread_is_refused)
{
    struct rendering_thread : ktthread_class {
        explicit rendering_thread(rendering_interface* rendering)
            : ktthread_class("renderer", same_thread), rendering(rendering)
        {}
        bool is_rendering_thread() override { return true; }
        void run() override
        {
            expect_zolve_error_in(414, here, [this] { rendering->render(); });
            expect_zolve_error_in(414, here, [this] { rendering->render_area(rectangle{0, 0, 4, 4}); });
        }
        rendering_interface* rendering;
    } thread(rendering.get());
    thread.run_here();
    EXPECT_FALSE(figure.is_rendering());
    EXPECT_FALSE(document.modified);
}

}  // namespace
