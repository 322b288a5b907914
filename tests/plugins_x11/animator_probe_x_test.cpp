// animator_probe, built apart and loaded with dlopen, keys a rotator joint,
// enters sequence mode at frame 15 and quick-renders the perspective pane of
// a modelling window on a real X server; its correction file moves to a
// second figure and the key frames survive the document.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "compat/automation.h"
#include "compat/pixel_buffer.h"
#include "files/document_reader.h"
#include "files/chunk_kind.h"
#include "files/document_writer.h"
#include "foundation/file_path_class.h"
#include "foundation/ktthread_class.h"
#include "foundation/matrix_builders.h"
#include "foundation/memory_stream_class.h"
#include "foundation/point.h"
#include "foundation/rectangle.h"
#include "interfaces/correction_interface.h"
#include "interfaces/interface_factories.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/root_service_hooks.h"
#include "interfaces/scene_interface.h"
#include "scene/child_range.h"
#include "scene/figure_class.h"
#include "scene/figure_pane_rects.h"
#include "scene/joint_class.h"
#include "scene/motion_evaluation.h"
#include "scene/part_class.h"
#include "scene/preview_scene_notice.h"
#include "scene/sphere_class.h"
#include "shell/install_model_seams.h"
#include "tools/normal_click_handler_class.h"
#include "views/figure_window_class.h"
#include "x_input_fixture.h"

namespace {

class animator_probe_x : public x_input_test {};

using probe_entry = float (*)(scene_interface*, const char*, const file_path_class*);

// Walks the root part's direct children in order and answers the first one that as_part accepts,
// or null when there is none; the reopened figure holds new objects, so its arm can only be found
// again this way.
part_class* first_part(figure_class& figure)
{
    for (shape_class* child : children(figure.root_part.get()))
        if (part_class* part = as_part(child))
            return part;
    return nullptr;
}

TEST_F(animator_probe_x, a_plug_in_animates_a_joint_and_quick_renders_the_pose)
{
    install_model_seams();
    adopt_main_thread();
    // The root's idle tick, which update_views runs, pumps the queue.
    const root_service_hooks saved_hooks = installed_root_service_hooks();
    // The copy keeps every other hook; only pump_messages changes, and saved_hooks is put back as
    // soon as the probe returns.
    root_service_hooks hooks = saved_hooks;
    hooks.pump_messages = [] { run_until_idle(); };
    install_root_service_hooks(hooks);
    // RTLD_NOW makes an unresolved symbol fail here, with dlerror telling why, not at the first
    // call; RTLD_LOCAL keeps the module's symbols out of the global lookup.
    void* module = dlopen(ANIMATOR_PROBE_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    // The probe takes the scene, the name of the part to key and the correction file, and answers
    // the pose it read; -1 marks a failure.
    auto probe = reinterpret_cast<probe_entry>(dlsym(module, "animator_probe"));
    ASSERT_NE(probe, nullptr);

    // A rotator about the z axis holding a long arm of three spheres.
    auto* figure = new figure_class;
    auto* window = new figure_window_class(figure);
    figure->figure_window.owned_pointer_reset(window);
    new normal_click_handler_class(figure);
    figure->animation_settings.total_frames = 301;
    auto* arm = new part_class(figure);
    arm->rename("arm");
    arm->joint.set_type(false, joint_rotator);
    arm->joint.points[0] = vec3{0, 0, 0};
    arm->joint.points[1] = vec3{0, 0, 100};
    figure->root_part->insert_child(arm, -1);
    for (int i = 0; i < 3; ++i) {
        auto* sphere = new sphere_class(figure);
        // The x offsets 250, 530 and 810 hold the spheres well off the z axis, so a turn of the
        // joint sweeps them across the pane.
        sphere->transformation = scaling_matrix({120, 120, 120}) * translation_matrix({250.0f + 280.0f * i, 0, 0});
        arm->insert_child(sphere, -1);
    }
    window->move_client_to(100, 100);
    window->set_client_size(800, 600, 0);
    window->show();
    const rectangle perspective = figure->pane_rect(figure_pane_rects::perspective_pane);
    // Pane rectangles are in client coordinates, so the client's 100,100 origin is added: the
    // point is the pane's horizontal centre, 8 pixels above its bottom edge.
    const int x = 100 + (perspective.left + perspective.right) / 2;
    const int y = 100 + perspective.bottom - 8;
    // X input goes to whatever window is under the pointer, so the test waits until the window is
    // mapped and is the one at that point.
    ASSERT_TRUE(run_ticks_until([&] { return window_at_screen_point(point{x, y}) == window; }));
    // A click into the perspective pane, as a person does before running the
    // plug-in's command.
    ASSERT_TRUE(xdotool("mousemove --sync " + std::to_string(x) + " " + std::to_string(y)));
    ASSERT_TRUE(xdotool("click 1"));
    // The counter lets about 20 ticks pass, so the click's repaint is done before the reference
    // picture is taken.
    int settle = 0;
    run_ticks_until([&] { return ++settle > 20; });
    const pixel_buffer before = window_pixels(window->host_window());

    interface_pointer_template<scene_interface> scene(make_scene_interface(figure));
    const std::string path =
        (std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "_animator_probe.cor")).string();
    const file_path_class file(path.c_str());
    const float posed = probe(scene.get(), "arm", &file);
    // The hooks are restored before the first ASSERT, because a failing ASSERT returns early and
    // would leave the queue pumping in the idle tick for later tests.
    install_root_service_hooks(saved_hooks);
    ASSERT_NE(posed, -1.0f);

    // The plug-in read the pose the motion gives at frame 15.
    const float expected = evaluate_part_motion(15.0f, arm, true, true).value.values[0];
    // The pose the probe answered and the joint's own scalar must both equal the motion at frame
    // 15, and the range check shows the joint actually turned.
    EXPECT_FLOAT_EQ(posed, expected);
    EXPECT_FLOAT_EQ(arm->joint.scalar(), expected);
    EXPECT_GT(expected, 0.0f);
    EXPECT_LT(expected, 0.5f);
    EXPECT_EQ(arm->joint.motion.interpolation_type, 1);
    EXPECT_TRUE(figure->quickrendering_scene->is_view_enabled(3));

    const pixel_buffer after = window_pixels(window->host_window());
    save(after, "animator_sequence_quick_rendering");
    // More than 100 changed pixels show that the quick rendering painted over the pane.
    EXPECT_GT(differing(before, after), 100);

    // The second figure gets the correction only through the file the probe saved, so a gain of
    // 1.5 there shows that the file carried it.
    figure_class second;
    interface_pointer_template<scene_interface> second_scene(make_scene_interface(&second));
    interface_pointer_template<correction_interface> loaded_correction(second_scene->get_correction_interface());
    loaded_correction->load_from_file(&file);
    EXPECT_EQ(second.correction.gain, 1.5f);
    std::remove(path.c_str());

    // The key frames come back from the document.
    memory_stream_class document;
    // The stream is rewound after writing, because reading starts at the current position.
    write_document(document, *figure, write_no_progress);
    document.seek(0);
    figure_class reopened;
    load_document(reopened, document, false);
    part_class* back = first_part(reopened);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->joint.motion.count(), 3);
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(back->joint.motion.point_time(i), arm->joint.motion.point_time(i));
        EXPECT_EQ(back->joint.motion.points[static_cast<size_t>(i)].value.value.values[0],
                  arm->joint.motion.points[static_cast<size_t>(i)].value.value.values[0]);
    }
    EXPECT_EQ(back->joint.motion.interpolation_type, 1);

    // The interfaces are released before the figure they wrap is deleted, and the module is closed
    // last.
    loaded_correction.release();
    second_scene.release();
    scene.release();
    delete figure;
    dlclose(module);
}

}  // namespace
