/*
 * Drives whole renderings through renderer_class on the calling thread. It checks the order in
 * which the frame loop calls effector and renderer plug-ins, window notices, script reports,
 * sequence-time hooks and movie pictures. The fixture installs factories for recording_effector
 * (ids 5 and 6) and white_renderer (id 7), plus hooks for the time and script reports, and removes
 * them all in its destructor. Every fake appends a line to the shared calls() list. Tests compare
 * that list, or just the lines with a given prefix, to the expected sequence. One further test
 * checks copy_image_centered on its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/abort_request.h"
#include "foundation/errors.h"
#include "foundation/memory_stream_class.h"
#include "platform/movie_source.h"
#include "platform/offscreen_class.h"
#include "render/renderer_class.h"
#include "render/rendering_plugins.h"
#include "render/rendering_window_notice.h"
#include "scene/background_hemisphere.h"
#include "scene/mapping_class.h"
#include "scene/part_class.h"
#include "scene/sphere_class.h"
#include "scene/texture_class.h"
#include "scene/plugin_attribute_list.h"
#include "scene/rendering_setting_data.h"
#include "support/box_capture.h"
#include "support/starter_scene.h"

namespace {

// Held in a static local so the list exists before any fake writes to it; the fixture clears it at
// the start of each test.
std::vector<std::string>& calls()
{
    static std::vector<std::string> kept;
    return kept;
}
void note(const std::string& call)
{
    calls().push_back(call);
}
// Whether the image had a depth buffer when effector 5 applied.
bool depth_seen = false;

// Effector 5 notes its calls and asks for a depth buffer; effector 6 wants
// ray tracing. Renderer 7 fills the image white.
struct recording_effector : rendering_effector_plugin {
    explicit recording_effector(int32_t id_) : id(id_) {}
    // Prefixes each call with the effector id, giving lines such as "5 apply" that calls_with can
    // filter.
    std::string name(const char* call) const { return std::to_string(id) + " " + call; }
    void begin_rendering(renderer_class& context, memory_stream_class* values) override
    {
        note(name("begin") + (values ? " with values" : ""));
        // Keeps the renderer, so apply can later reach the figure's rendered image.
        renderer = &context;
    }
    void apply() override
    {
        note(name("apply"));
        if (id == 5)
            depth_seen = renderer->figure->rendered_image->has_depth_buffer();
        // Effector 6 throws from apply, so the first test can check that the failure is shown once
        // and that effectors still end.
        if (id == 6)
            throw zolve_error(414, "effector", 1);
    }
    void end_rendering() override { note(name("end")); }
    void begin_frame() override { note(name("frame")); }
    // The comma operator notes the query and then returns the answer, so every question asked is
    // recorded even when the answer is false.
    bool needs_ray_tracing() override { return note(name("ray tracing?")), id == 6; }
    bool needs_depth_buffer() override { return note(name("depth?")), id == 5; }
    bool needs_real_color_buffer() override { return note(name("colour?")), false; }
    void before_pass() override { note(name("before pass")); }
    int32_t id;
    renderer_class* renderer = nullptr;
};

struct white_renderer : rendering_renderer_plugin {
    void begin_rendering(renderer_class& context, memory_stream_class* values) override
    {
        // Notes whether the renderer passed a values stream, which is true only when the setting's
        // renderer entry carries one.
        note(std::string("renderer begin") + (values ? " with values" : ""));
        renderer = &context;
    }
    void render() override
    {
        note("renderer render");
        // Paints every pixel white, so a kept image that is white shows the plug-in ran instead of
        // the built-in method.
        offscreen_class& image = *renderer->figure->rendered_image;
        for (int32_t y = 0; y < image.height; ++y)
            for (int32_t x = 0; x < image.width; ++x)
                image.set_pixel(x, y, 0xffffff);
    }
    void end_rendering() override { note("renderer end"); }
    renderer_class* renderer = nullptr;
};

// A fake image window that records title changes, the busy light and flushes. Its title starts as
// "Image", so the loop's final restore can be seen.
class titled_window : public rendered_image_notice, public rendering_window_notice {
public:
    void partial_rendering_dropped() override {}
    // Lets the loop read the current title, which it later puts back after a range.
    std::string window_title() const override { return title; }
    void set_window_title(const std::string& text) override
    {
        title = text;
        note("title " + text);
    }
    void start_busy_light() override { note("light on"); }
    void stop_busy_light() override { note("light off"); }
    void flush_pending_updates() override { note("flush"); }
    std::string title = "Image";
};

struct frame_loop_test : box_capture, starter_scene {
    frame_loop_test()
    {
        calls().clear();
        // A small 16 by 12 image keeps each rendering quick; the tests that read pixel (8, 6) use
        // it as the centre.
        setting.width = 16;
        setting.height = 12;
        // Only ids 5 and 6 create an effector, and only 7 a renderer; any other id gets null, so
        // it is treated as unregistered.
        open_effector_plugin.install([](int32_t id) -> rendering_effector_plugin* {
            return id == 5 || id == 6 ? new recording_effector(id) : nullptr;
        });
        open_renderer_plugin.install(
            [](int32_t id) -> rendering_renderer_plugin* { return id == 7 ? new white_renderer : nullptr; });
        sequence_time_changed_hook.install(
            [](figure_class*, float time) { note("time " + std::to_string(int(time))); });
        report_rendering_to_script.install([](rendering_report report) {
            note(report == rendering_report::started   ? "script started"
                 : report == rendering_report::resumed ? "script resumed"
                                                        : "script stopped");
        });
    }
    // Uninstalls every hook, so later tests do not call into fakes left over from this one.
    ~frame_loop_test() override
    {
        open_effector_plugin.install(nullptr);
        open_renderer_plugin.install(nullptr);
        sequence_time_changed_hook.install(nullptr);
        report_rendering_to_script.install(nullptr);
    }
    void add_effectors(std::initializer_list<int32_t> ids)
    {
        // Appends to the effector list of the current setting in the order given, which is the
        // order the loop queries, begins and applies them.
        rendering_setting_data& data = figure.rendering_setting_data_at(figure.current_rendering_setting);
        for (int32_t id : ids) {
            plugin_attribute_entry entry;
            entry.id = id;
            data.effectors.append(entry);
        }
    }
    // One rendering on this thread; range renders the parameters' frames.
    void render(bool range = false, const animation_settings_record& parameters = {}, bool abort = false)
    {
        figure.current_rendering_settings() = setting;
        // calling_thread makes run_here render in place, so every call is recorded before render
        // returns.
        renderer_class renderer(&figure, {}, false, true, parameters, false, renderer_class::calling_thread);
        renderer.frame_range_switch = range;
        if (abort)
            request_abort();
        renderer.run_here();
    }
    std::vector<std::string> calls_with(const std::string& prefix)
    {
        std::vector<std::string> found;
        // An empty prefix matches every line, which gives a copy of the whole list.
        for (const std::string& call : calls())
            if (call.compare(0, prefix.size(), prefix) == 0)
                found.push_back(call);
        return found;
    }
};

using lines = std::vector<std::string>;

}  // namespace

TEST_F(frame_loop_test, effectors_are_asked_begun_and_applied_in_order_once_per_frame)
{
    add_effectors({0, 5, 9, 6});  // an empty slot and an unregistered plug-in are passed over
    render();
    // Every effector is queried before any begins, and 6 is never asked about depth. All then
    // begin and get a frame, the script is told the run started, and each runs before pass and
    // apply in list order. Both still end even though 6 threw.
    EXPECT_EQ(calls(), (lines{"5 ray tracing?", "5 depth?", "5 colour?", "6 ray tracing?", "6 colour?", "5 begin",
                              "6 begin", "5 frame", "6 frame", "script started", "5 before pass", "6 before pass",
                              "5 apply", "6 apply", "5 end", "6 end"}));
    EXPECT_EQ(calls_with("5 "), (lines{"5 ray tracing?", "5 depth?", "5 colour?", "5 begin", "5 frame",
                                       "5 before pass", "5 apply", "5 end"}));
    // Once one wants ray tracing the later ones are not asked.
    EXPECT_EQ(calls_with("6 ray"), (lines{"6 ray tracing?"}));
    // The second effector's failure is reported and ends only the post-processing.
    ASSERT_EQ(sink().shown().size(), 1u);
    // The image is still kept, since the failure ends only the post-processing.
    EXPECT_NE(figure.kept_image.get(), nullptr);
    EXPECT_FALSE(figure.rendering_flag.is_set());
}

TEST_F(frame_loop_test, a_frame_range_renders_its_frames_with_titles_and_sequence_times)
{
    auto* window = new titled_window;
    // The figure takes ownership of the window; the raw pointer is kept to read the final title.
    figure.image_window.owned_pointer_reset(window);
    add_effectors({5});
    animation_settings_record parameters;
    parameters.total_frames = 10;
    parameters.start_frame = 2;
    parameters.end_frame = 4;
    render(true, parameters);
    // Frames 2, 3 and 4 render, three in all.
    EXPECT_EQ(figure.frame_counter, 3u);
    // The title shows the frame over the last frame index (total 10, so 9) with the range in
    // brackets. The saved title comes back at the end.
    EXPECT_EQ(calls_with("title"),
              (lines{"title 2 / 9 ( 2 - 4 )", "title 3 / 9 ( 2 - 4 )", "title 4 / 9 ( 2 - 4 )", "title Image"}));
    // The sequence time follows each frame and is set to -1 once the range is done.
    EXPECT_EQ(calls_with("time"), (lines{"time 2", "time 3", "time 4", "time -1"}));
    EXPECT_EQ(calls_with("5 apply").size(), 3u);
    // The busy light brackets the whole range once, not each frame.
    EXPECT_EQ(calls_with("light"), (lines{"light on", "light off"}));
    EXPECT_EQ(window->title, "Image");
}

TEST_F(frame_loop_test, the_whole_sequence_has_no_range_in_its_title_and_no_range_renders_one_frame)
{
    figure.image_window.owned_pointer_reset(new titled_window);
    animation_settings_record parameters;
    parameters.total_frames = 3;
    parameters.end_frame = 7;  // beyond the last: the last
    // A step of 0 still advances one frame at a time, giving frames 0, 1 and 2.
    parameters.step_frames = 0.0f;
    render(true, parameters);
    // A range that covers the whole sequence drops the bracketed suffix.
    EXPECT_EQ(calls_with("title"), (lines{"title 0 / 2", "title 1 / 2", "title 2 / 2", "title Image"}));
    calls().clear();
    render(false, parameters);
    // The frame counter carries over between runs in this test: 3 from the range plus 1 here gives
    // 4.
    EXPECT_EQ(figure.frame_counter, 4u);
    // Without a range, neither the title nor the sequence time is touched.
    EXPECT_TRUE(calls_with("title").empty());
    EXPECT_TRUE(calls_with("time").empty());
}

TEST_F(frame_loop_test, a_stopped_rendering_is_reported_to_the_script_interface)
{
    figure.allow_abort = 1;
    // With allow_abort set, the abort requested before the run stops it, and the script hears
    // "started" and then "stopped".
    render(false, {}, true);
    EXPECT_EQ(calls_with("script"), (lines{"script started", "script stopped"}));
    calls().clear();
    figure.current_rendering_settings() = setting;
    // Built with its third argument true, this run reports "resumed" instead of "started".
    renderer_class resumed(&figure, {}, true, true, {}, false, renderer_class::calling_thread);
    resumed.run_here();
    EXPECT_EQ(calls_with("script"), (lines{"script resumed"}));
}

TEST_F(frame_loop_test, an_effector_that_wants_depth_gets_it_but_the_cropped_copy_does_not_keep_it)
{
    add_effectors({5});
    setting.antialiasing = true;
    figure.image_window.owned_pointer_reset(new titled_window);
    depth_seen = false;
    render();
    // The image carried a depth buffer while effector 5 applied, because 5 asked for one.
    EXPECT_TRUE(depth_seen);
    ASSERT_NE(figure.kept_image.get(), nullptr);
    // Anti-aliasing renders with an extra border, and the kept copy is cropped back to the
    // requested 16 by 12.
    EXPECT_EQ(figure.kept_image->size(), (point{16, 12}));
    EXPECT_FALSE(figure.kept_image->has_depth_buffer());
}

TEST_F(frame_loop_test, the_view_shows_the_whole_pass_before_the_effectors_apply)
{
    add_effectors({5});
    figure.image_window.owned_pointer_reset(new titled_window);
    render();
    const lines seen = calls_with("");
    const auto flush = std::find(seen.begin(), seen.end(), "flush");
    const auto apply = std::find(seen.begin(), seen.end(), "5 apply");
    ASSERT_NE(apply, seen.end());
    // If no flush were noted, find would return end, which is never before the apply line, so the
    // check would fail.
    EXPECT_LT(flush, apply);
}

TEST_F(frame_loop_test, a_renderer_plug_in_renders_in_place_of_the_method_with_its_values)
{
    setting.renderer_id = 7;
    rendering_setting_data& data = figure.rendering_setting_data_at(figure.current_rendering_setting);
    plugin_attribute_entry entry;
    entry.id = 7;
    entry.stream = new memory_stream_class();
    // The entry holds a reference to its stream, and the run passes it to the plug-in, which is
    // why it notes "with values".
    entry.stream->add_reference();
    data.renderers.append(entry);
    render();
    EXPECT_EQ(calls_with("renderer"), (lines{"renderer begin with values", "renderer render", "renderer end"}));
    ASSERT_NE(figure.kept_image.get(), nullptr);
    // Only the colour bits are compared, since the plug-in wrote no alpha.
    EXPECT_EQ(figure.kept_image->get_pixel(3, 3) & 0xffffff, 0xffffffu);
    EXPECT_TRUE(figure.tiles.empty());  // no ray tracing ran
}

TEST_F(frame_loop_test, a_renderer_that_is_not_registered_leaves_the_method)
{
    add_grey_sphere();
    light_from(eye - target);
    setting.renderer_id = 8;
    render();
    EXPECT_TRUE(calls_with("renderer").empty());
    ASSERT_NE(figure.kept_image.get(), nullptr);
    // Renderer id 8 has no plug-in, so the built-in method traces the lit sphere, and the centre
    // pixel is not black.
    EXPECT_NE(figure.kept_image->get_pixel(8, 6) & 0xffffff, 0u);
}

TEST_F(frame_loop_test, the_backdrop_picture_is_centred_over_the_image_only_when_switched_on)
{
    auto* backdrop = new offscreen_class(8, 20, 32);  // narrower and taller than 16 x 12
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 8; ++x)
            backdrop->set_pixel(x, y, 0xff0000);
    // The picture is assigned but backdrop_on is still off, so the centre stays black.
    figure.backdrop_picture = backdrop;
    render();
    EXPECT_EQ(figure.kept_image->get_pixel(8, 6) & 0xffffff, 0u);
    figure.backdrop_on = 1;
    render();
    const offscreen_class& kept = *figure.kept_image;
    for (int32_t y : {0, 11})
        for (int32_t x : {3, 4, 11, 12}) {
            SCOPED_TRACE(testing::Message() << x << ", " << y);
            // Eight columns centred on 16 cover columns 4..11. Twenty rows centred on 12 lose 4 at
            // each end, so rows 0 and 11 are both red inside those columns, while columns 3 and 12
            // fall outside.
            EXPECT_EQ(kept.get_pixel(x, y) & 0xffffff, x >= 4 && x < 12 ? 0xff0000u : 0u);
        }
    // With the picture removed and backdrop_on still set, the render is black again.
    figure.backdrop_picture = nullptr;
    render();
    EXPECT_EQ(figure.kept_image->get_pixel(8, 6) & 0xffffff, 0u);
}

TEST(copy_image_centered, cuts_a_larger_source_and_places_a_smaller_one_within_the_destination)
{
    offscreen_class source(6, 6, 32);
    for (int32_t y = 0; y < 6; ++y)
        for (int32_t x = 0; x < 6; ++x)
            source.set_pixel(x, y, uint32_t(y * 16 + x + 1));
    // A 4 x 4 frame cuts one column and row on each side.
    offscreen_class small(4, 4, 32);
    copy_image_centered(small, {0, 0, 4, 4}, source);
    EXPECT_EQ(small.get_pixel(0, 0) & 0xffffff, 16u + 1u + 1u);
    EXPECT_EQ(small.get_pixel(3, 3) & 0xffffff, 4u * 16u + 4u + 1u);
    // A 10 x 10 frame places it at (2, 2); the destination holds only the
    // frame's pixels from (3, 3) on (its origin), 4 x 4 of them.
    offscreen_class part(4, 4, 32);
    part.set_origin({3, 3});
    copy_image_centered(part, {0, 0, 10, 10}, source);
    // Frame pixel (3, 3) is source (1, 1), which holds 18, and frame pixel (6, 6) is source (4,
    // 4).
    EXPECT_EQ(part.get_pixel(3, 3) & 0xffffff, 16u + 1u + 1u);
    EXPECT_EQ(part.get_pixel(6, 6) & 0xffffff, 4u * 16u + 4u + 1u);
    // No overlap: nothing.
    offscreen_class away(2, 2, 32);
    away.set_origin({20, 20});
    copy_image_centered(away, {0, 0, 10, 10}, source);
    // Origin (20, 20) lies beyond the 10 by 10 frame, so nothing is copied and the pixel stays 0.
    EXPECT_EQ(away.get_pixel(20, 20), 0u);
    // A frame that is the destination's own pixels centres within them,
    // wherever its origin lies (the image window's Merge).
    offscreen_class moved(4, 4, 32);
    moved.set_origin({30, 40});
    // The frame matches the destination's own 4 by 4 area, so the 6 by 6 source loses one pixel on
    // each side, just as for small.
    copy_image_centered(moved, {30, 40, 34, 44}, source);
    EXPECT_EQ(moved.get_pixel(30, 40) & 0xffffff, 16u + 1u + 1u);
    EXPECT_EQ(moved.get_pixel(33, 43) & 0xffffff, 4u * 16u + 4u + 1u);
}

TEST_F(frame_loop_test, joints_render_in_their_editing_pose_without_a_range)
{
    auto* joint = new part_class(&figure);
    joint->joint.type = 1;
    // Gives the joint an editing rotation whose y component is 1 and w component 0.
    joint->joint.value.rotation = quaternion(0.0f, 0.0f, 1.0f, 0.0f);
    figure.root_part->insert_child(joint, -1);
    render();
    // Rendering without a range carries the editing rotation into render_value.
    EXPECT_EQ(joint->joint.render_value.rotation.y, 1.0f);
    EXPECT_EQ(joint->joint.render_value.rotation.w, 0.0f);
}

namespace {

// A movie that notes the frames it is asked for.
struct noting_movie : movie_source {
    explicit noting_movie(const char* name_) : name(name_) {}
    // Records only which frame was requested and leaves the picture's pixels alone.
    void load_frame(offscreen_class&, int32_t frame) override { note(name + " " + std::to_string(frame)); }
    void browse() override {}
    std::string name;
};

offscreen_class* movie_picture(const char* name)
{
    auto* picture = new offscreen_class(4, 4, 32);
    // The picture owns its movie, so the frame loop can ask it for frames.
    picture->movie = std::make_unique<noting_movie>(name);
    return picture;
}

}  // namespace

TEST_F(frame_loop_test, movie_pictures_take_each_frame_and_go_back_to_frame_0)
{
    // A movie in a background layer; the one below sits in a surface layer, so both kinds of owner
    // are covered.
    figure.backgrounds[1].layers[2].image = movie_picture("sky");
    sphere_class* sphere = add_grey_sphere();
    const int32_t layer = sphere->surface->layers.append_layers(1);
    sphere->surface->layers[layer].assign_picture(movie_picture("wall"));
    // A second shape with the same surface loads it once.
    auto* twin = new sphere_class(&figure);
    twin->surface = sphere->surface;
    figure.root_part->insert_child(twin, -1);

    animation_settings_record parameters;
    parameters.start_frame = 2;
    parameters.end_frame = 3;
    render(true, parameters);
    // Each movie loads frames 2 and 3 and is then reset to frame 0. The shared wall surface is
    // loaded once per frame even though two spheres use it.
    EXPECT_EQ(calls_with("sky"), (lines{"sky 2", "sky 3", "sky 0"}));
    EXPECT_EQ(calls_with("wall"), (lines{"wall 2", "wall 3", "wall 0"}));

    // One frame: the figure's current frame when it is good, rounded.
    calls().clear();
    figure.settings.current_frame = 4.5f;
    figure.settings.current_frame_is_good = 1;
    render();
    // With current_frame_is_good set, 4.5 rounds to 5, and the movie is again reset to 0
    // afterwards.
    EXPECT_EQ(calls_with("sky"), (lines{"sky 5", "sky 0"}));
}
