// What resident components hear: each broadcast by build number, the walk
// past a 940 and stopped by any other error, broadcasts that do not nest
// into themselves, the mouse capture kept, and the update's thread.
#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "compat/automation.h"
#include "compat/headless_message_box_sink.h"
#include "compat/def_window_proc.h"
#include "compat/input_focus.h"
#include "compat/window_classes.h"
#include "compat/window_tree.h"
#include "foundation/errors.h"
#include "foundation/ktthread_class.h"
#include "foundation/mat4.h"
#include "foundation/string_class.h"
#include "foundation/string_table.h"
#include "interfaces/plugin_interface.h"
#include "plugins/plugin_broadcasts.h"
#include "plugins/plugin_registry.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/shape_list.h"
#include "scene/sphere_class.h"
#include "scene/undo/undo_action_class.h"
#include "scene/undo/undo_manager_class.h"
#include "support/expect_zolve_error.h"

namespace {

// listener records each notification it gets in the shared heard vector as "name: event count" and
// can run a hook inside that notification. The fixture registers listeners as resident components
// with a chosen build number, and resets the registries, automation and message-box sink around
// each test. Tests call the notify_plugins_ functions directly, then compare heard, the message
// boxes shown, broadcast_busy_bits, the thread name, the mouse capture and the undo history with
// what each broadcast should leave behind. heard is shared by all listeners, so it is cleared in
// SetUp and between cases.
std::vector<std::string> heard;

// A resident component of a given build that notes every notification.
class listener : public plugin_interface {
public:
    listener(int32_t build, const char* name) : build(build), name(name) {}
    listener* destroy(int32_t flags) override
    {
        // The object is destroyed in place, and its memory is freed only when bit 0 of flags is
        // set.
        this->~listener();
        if (flags & 1)
            ::operator delete(this);
        return this;
    }
    // Gives the component's build by throwing it as an int32_t rather than returning it.
    void throw_plugin_build_number(void*) override { throw build; }

    void shapes_transformed(uint8_t*, scene_interface*, int32_t n, shape_class**, const mat4*, void*) override
    {
        note("transformed", n);
    }
    void selection_changed(uint8_t*, scene_interface*, int32_t, shape_class**, int32_t n, shape_class**,
                           void*) override
    {
        note("selection", n);
    }
    void shapes_changed(uint8_t*, scene_interface*, int32_t n, shape_class**, void*) override { note("changed", n); }
    void scene_opened(uint8_t*, scene_interface*, void*) override { note("opened", 0); }
    void scene_closing(uint8_t*, scene_interface*, void*) override { note("closing", 0); }
    void camera_changed(uint8_t*, scene_interface*, void*) override { note("camera", 0); }
    void sequence_time_changed(uint8_t*, float time, scene_interface*, int32_t n, shape_class**, void*) override
    {
        note("time", n);
    }
    void shapes_duplicated(uint8_t*, scene_interface*, int32_t n, shape_class**, const mat4*, void*) override
    {
        note("duplicated", n);
    }
    void shape_renamed(uint8_t*, const char* previous, shape_class*, void*) override
    {
        // A null previous name is noted as "<null>".
        note(std::string("renamed ") + (previous ? previous : "<null>"), 0);
    }
    void shape_removed(uint8_t*, scene_interface*, int32_t n, shape_class**, void*) override { note("removed", n); }
    void shape_added(uint8_t*, scene_interface*, int32_t n, shape_class**, void*) override { note("added", n); }
    void update(uint8_t*, scene_interface*, void*) override { note("update", 0); }

    int32_t build;
    std::string name;
    // Run inside every notification, after it is noted.
    std::function<void(const std::string&)> inside;

private:
    void note(const std::string& event, int32_t count)
    {
        // Name "c", event "changed" and count 1 give "c: changed 1"; a zero count adds no number,
        // as in "c: opened".
        heard.push_back(name + ": " + event + (count ? " " + std::to_string(count) : ""));
        // The hook runs after the note, so an event whose hook throws is still in heard.
        if (inside)
            inside(event);
    }
};

struct plugin_broadcasts_test : ::testing::Test {
    figure_class figure;
    shape_class* ball = nullptr;

    void SetUp() override
    {
        reset_automation();
        load_string_table();
        adopt_main_thread();
        clear_plugin_registries();
        heard.clear();
        headless_message_box_sink::instance().clear();
        // Echo is turned off for the test and turned back on in TearDown.
        headless_message_box_sink::instance().set_echo(false);
        ball = new sphere_class(&figure);
        // The sphere gives the broadcasts a shape to carry, so their counts in heard are 1.
        figure.root_part->insert_child(ball, -1);
    }
    void TearDown() override
    {
        clear_plugin_registries();
        headless_message_box_sink::instance().set_echo(true);
        reset_automation();
    }
    listener& resident(int32_t build, const char* name)
    {
        auto* made = new listener(build, name);
        // The listener is returned by reference so that a test can set its hook after registering
        // it.
        made->AddRef();
        resident_plugin kept;
        kept.name = name;
        kept.component = made;
        plugin_registry().append(std::move(kept));
        return *made;
    }
    // Every broadcast once, in the table's order.
    void broadcast_all()
    {
        const shape_list one = shape_list::from_shape(ball);
        const mat4 identity;
        notify_plugins_shapes_transformed(&figure, one, identity);
        notify_plugins_shapes_duplicated(&figure, one, &identity);
        // The previous selection is empty and the new one holds ball; the listener notes the
        // second count, which gives "selection 1".
        notify_plugins_selection_changed(&figure, shape_list(), one);
        notify_plugins_scene_opened(&figure);
        notify_plugins_scene_closing(&figure);
        notify_plugins_shapes_changed(&figure, one);
        notify_plugins_camera_changed(&figure);
        // heard shows "time" with no count, so here the broadcast passes zero shapes, since the
        // only shape is a plain sphere.
        notify_plugins_sequence_time_changed(&figure, 2.0f);
        notify_plugins_shape_renamed(string_class("Old"), ball);
        notify_plugins_shape_removed(&figure, ball);
        notify_plugins_shape_added(&figure, ball);
        notify_plugins_update(&figure);
    }
};

}  // namespace

TEST_F(plugin_broadcasts_test, each_build_hears_the_events_of_its_gate)
{
    const std::vector<std::string> document = {"transformed 1", "duplicated 1", "selection 1", "opened", "closing",
                                               "changed 1",     "camera",       "time"};
    const std::vector<std::string> shapes = {"renamed Old", "removed 1", "added 1"};
    // Each build adds to the one before it: 29117 hears nothing, 29118 hears the document events,
    // 29126 adds the shape events, and 31002 adds update.
    struct gate_case {
        int32_t build;
        bool documents, shape_events, update;
    } cases[] = {{29117, false, false, false}, {29118, true, false, false}, {29126, true, true, false},
                 {31002, true, true, true}};
    for (const gate_case& c : cases) {
        SCOPED_TRACE(c.build);
        clear_plugin_registries();
        heard.clear();
        resident(c.build, "c");
        broadcast_all();
        std::vector<std::string> expected;
        if (c.documents)
            for (const std::string& e : document)
                expected.push_back("c: " + e);
        if (c.shape_events)
            for (const std::string& e : shapes)
                expected.push_back("c: " + e);
        if (c.update)
            expected.push_back("c: update");
        EXPECT_EQ(heard, expected);
        // Every broadcast must clear its busy bit again before it returns.
        EXPECT_EQ(broadcast_busy_bits, 0u);
    }
    // With nothing resident every broadcast still takes and leaves its locks.
    clear_plugin_registries();
    heard.clear();
    broadcast_all();
    EXPECT_TRUE(heard.empty());
}

TEST_F(plugin_broadcasts_test, a_940_is_passed_over_and_any_other_error_is_reported_once_and_ends_the_walk)
{
    listener& first = resident(31002, "first");
    resident(31002, "second");
    // A 940 from the first listener is passed over: the second still hears the event and no box is
    // shown.
    first.inside = [](const std::string&) { throw zolve_error(940); };
    notify_plugins_scene_opened(&figure);
    EXPECT_EQ(heard, (std::vector<std::string>{"first: opened", "second: opened"}));
    EXPECT_TRUE(headless_message_box_sink::instance().shown().empty());

    heard.clear();
    first.inside = [](const std::string&) { throw zolve_error(414, "probe", 1); };
    // Any other error stops the walk before the second listener, shows one box and reaches the
    // caller as quiet_error.
    EXPECT_THROW(notify_plugins_scene_opened(&figure), quiet_error);
    EXPECT_EQ(heard, std::vector<std::string>{"first: opened"});
    EXPECT_EQ(headless_message_box_sink::instance().shown().size(), 1u);
    // The busy bit is cleared even though the broadcast ended with an exception.
    EXPECT_EQ(broadcast_busy_bits, 0u);
}

// While a component hears of moved shapes the thread bears its module's name,
// and the report of its error says so.
TEST_F(plugin_broadcasts_test, an_error_from_a_moved_shapes_listener_is_reported_under_its_modules_name)
{
    listener& component = resident(31002, "probe module");
    std::string named;
    component.inside = [&](const std::string&) {
        // The name is read inside the notification, while the broadcast has renamed the thread.
        named = current_thread()->name;
        throw zolve_error(414, "probe", 1);
    };
    const char* before = current_thread()->name;
    EXPECT_THROW(notify_plugins_shapes_transformed(&figure, shape_list::from_shape(ball), mat4()), quiet_error);
    EXPECT_EQ(named, "probe module");
    ASSERT_EQ(headless_message_box_sink::instance().shown().size(), 1u);
    const std::string box = headless_message_box_sink::instance().last_text();
    // The first line of the report's text is the module's name.
    EXPECT_EQ(box.substr(0, box.find('\n')), "probe module") << box;
    // After the broadcast the thread gets its earlier name back.
    EXPECT_EQ(current_thread()->name, before);
}

TEST_F(plugin_broadcasts_test, a_broadcast_does_not_nest_into_itself_but_another_one_does)
{
    listener& component = resident(31002, "c");
    const shape_list one = shape_list::from_shape(ball);
    // While shapes_changed is running, bit 0x20 is expected to be set. The nested shapes_changed
    // is not delivered, but the nested selection_changed is, so heard shows "changed" once,
    // followed by "selection".
    component.inside = [&](const std::string& event) {
        if (event != "changed")
            return;
        EXPECT_NE(broadcast_busy_bits & 0x20, 0u);
        notify_plugins_shapes_changed(&figure, one);
        notify_plugins_selection_changed(&figure, shape_list(), one);
    };
    notify_plugins_shapes_changed(&figure, one);
    EXPECT_EQ(heard, (std::vector<std::string>{"c: changed 1", "c: selection 1"}));
}

TEST_F(plugin_broadcasts_test, the_mouse_capture_is_let_go_meanwhile_and_given_back)
{
    // A real window is registered and created so that SetCapture has an owner.
    WNDCLASSA window_class{};
    window_class.lpfnWndProc = DefWindowProcA;
    window_class.lpszClassName = "broadcast capture owner";
    RegisterClassA(&window_class);
    HWND owner = CreateWindowExA(0, "broadcast capture owner", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                                 nullptr, nullptr, nullptr);
    listener& component = resident(31002, "c");
    HWND seen = owner;
    component.inside = [&](const std::string&) { seen = GetCapture(); };
    SetCapture(owner);
    notify_plugins_shapes_transformed(&figure, shape_list::from_shape(ball), mat4());
    // Inside the notification no window holds the capture.
    EXPECT_EQ(seen, nullptr);
    EXPECT_EQ(GetCapture(), owner);
    ReleaseCapture();
    // With no capture held beforehand, none is set afterwards; this call also passes a null
    // matrix.
    notify_plugins_shapes_duplicated(&figure, shape_list::from_shape(ball), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    DestroyWindow(owner);
}

TEST_F(plugin_broadcasts_test, the_sequence_time_lists_the_parts_with_motion_and_the_update_stays_on_the_main_thread)
{
    resident(31002, "c");
    notify_plugins_sequence_time_changed(&figure, 1.0f);
    EXPECT_EQ(heard, std::vector<std::string>{"c: time"});
    bool refused = false;
    std::thread other([&] {
        try {
            notify_plugins_update(&figure);
        } catch (const zolve_error& error) {
            // refused is set only when both the code and the location match; any other zolve_error
            // leaves it false.
            refused = error.code == 414 && std::string(error.location) == "plugin 2383";
        }
    });
    other.join();
    EXPECT_TRUE(refused);
}

namespace {

// An action with no effect, used only to give the history a step.
class empty_action : public undo_action_class {
public:
    void redo() override {}
    void undo() override {}
};

}  // namespace

// The renderer's sequence-time broadcast suspends recording for its own
// thread only: an edit the user makes meanwhile is recorded, and nothing is
// cleared from the renderer's thread.
TEST_F(plugin_broadcasts_test, a_time_broadcast_on_the_renderers_thread_keeps_the_users_edit_meanwhile)
{
    listener& component = resident(31002, "c");
    undo_manager_class& history = figure.undo_manager;
    // The renderer thread signals once it is inside the broadcast, then waits until the main
    // thread has recorded its step.
    std::promise<void> inside, recorded;
    component.inside = [&](const std::string& event) {
        if (event != "time")
            return;
        // Recording is suspended on the renderer's thread while the broadcast runs.
        EXPECT_TRUE(history.suspended_here());
        inside.set_value();
        recorded.get_future().wait();
    };
    std::thread renderer([&] { notify_plugins_sequence_time_changed(&figure, 3.0f); });
    inside.get_future().wait();
    // The main thread is not suspended, so the edit below is recorded.
    EXPECT_FALSE(history.suspended_here());
    history.start_new_step(true).record_action([] { return new empty_action; });
    EXPECT_EQ(history.step_count(), 1);
    recorded.set_value();
    renderer.join();
    EXPECT_EQ(heard, std::vector<std::string>{"c: time"});
    // The step survives the end of the renderer's broadcast, and no clear of the history was
    // requested.
    EXPECT_EQ(history.step_count(), 1);
    EXPECT_FALSE(history.clear_requested);
}
