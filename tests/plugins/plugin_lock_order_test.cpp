// A rendering of a frame range tells the resident components of each frame's
// time on the renderer's thread while the user-interface thread imports a
// pose, which holds the undo lock when it tells them of the posed parts: both
// take the undo lock and the plug-in registry lock in one order. Run under
// ThreadSanitizer too (scripts/tsan-test), which reports the other order.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "compat/headless_message_box_sink.h"
#include "files/pose_files.h"
#include "files/shape_records.h"
#include "files/shape_stream.h"
#include "foundation/ktthread_class.h"
#include "foundation/memory_stream_class.h"
#include "interfaces/plugin_interface.h"
#include "plugins/plugin_broadcasts.h"
#include "plugins/plugin_registry.h"
#include "render/renderer_class.h"
#include "render/rendering_plugins.h"
#include "scene/animation_settings_record.h"
#include "scene/figure_class.h"
#include "scene/interface_layer_hooks.h"
#include "scene/joint_class.h"
#include "scene/shape_list.h"
#include "support/modified_document.h"
#include "support/part_tree.h"

namespace {

// Notes what it hears; both notifications come under the registry lock.
class time_and_change_listener : public plugin_interface {
public:
    time_and_change_listener* destroy(int32_t flags) override
    {
        this->~time_and_change_listener();
        if (flags & 1)
            ::operator delete(this);
        return this;
    }
    void throw_plugin_build_number(void*) override { throw int32_t(31002); }
    void sequence_time_changed(uint8_t*, float, scene_interface*, int32_t, shape_class**, void*) override
    {
        heard.push_back(off_main_thread() ? "time on another thread" : "time");
    }
    void shapes_changed(uint8_t*, scene_interface*, int32_t count, shape_class**, void*) override
    {
        heard.push_back("changed " + std::to_string(count));
    }
    std::vector<std::string> heard;
};

struct plugin_lock_order_test : ::testing::Test, part_tree_builder {
    void SetUp() override
    {
        adopt_main_thread();
        install_shape_record_writer();
        clear_plugin_registries();
        headless_message_box_sink::instance().clear();
        headless_message_box_sink::instance().set_echo(false);
        sequence_time_changed_hook.install(notify_plugins_sequence_time_changed);
        shapes_changed_hook.install(
            [](const shape_list& shapes) { notify_plugins_shapes_changed(shapes.unchecked(0)->figure, shapes); });
        listener->AddRef();
        resident_plugin kept;
        kept.name = "listener";
        kept.component = listener;
        plugin_registry().append(std::move(kept));
    }
    void TearDown() override
    {
        sequence_time_changed_hook.install(nullptr);
        shapes_changed_hook.install(nullptr);
        clear_plugin_registries();
        headless_message_box_sink::instance().set_echo(true);
    }

    time_and_change_listener* listener = new time_and_change_listener;
};

}  // namespace

TEST_F(plugin_lock_order_test, a_renderings_time_broadcast_meets_a_pose_import_on_the_user_interface_thread)
{
    // The posed figure is not the rendered one: the two threads share only
    // the locks.
    figure_class rendered;
    rendered.current_rendering_settings().width = 16;
    rendered.current_rendering_settings().height = 12;
    figure_class posed;
    modified_document document;
    posed.document = &document;
    owner = &posed;
    part_class* body = add_part(posed.root_part.get(), "|body");
    body->joint.set_type(false, joint_rotator);
    part_class* arm = add_part(body, "|arm");
    arm->joint.set_type(false, joint_rotator);
    arm->joint.set_scalar(0.5f);
    posed.selection = shape_list::from_shape(body);
    memory_stream_class pose;
    write_skeleton_stream(posed, pose);

    animation_settings_record frames;
    frames.start_frame = 0;
    frames.end_frame = 2;
    frames.total_frames = 3;
    auto renderer = std::make_unique<renderer_class>(&rendered, rectangle{}, false, true, frames, true,
                                                     renderer_class::joinable_thread);
    renderer->frame_range_switch = true;
    renderer->resume();
    int imports = 0;
    do {
        arm->joint.set_scalar(0.0f);
        import_pose(&posed, pose);
        ++imports;
        EXPECT_EQ(arm->joint.scalar(), 0.5f);
    } while (renderer->running.load());
    renderer->join();
    renderer.reset();
    posed.document = nullptr;

    // Each of the three frames, and the end putting the figure's time back.
    const std::vector<std::string>& heard = listener->heard;
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "time on another thread"), 4);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "changed 2"), imports);
    EXPECT_TRUE(headless_message_box_sink::instance().shown().empty())
        << headless_message_box_sink::instance().last_text();
}
