#include <gtest/gtest.h>

#include "compat/tick_count.h"
#include "foundation/errors.h"
#include "foundation/ktthread_class.h"
#include "foundation/point.h"
#include "foundation/vec3.h"
#include "foundation/vec4.h"
#include "interfaces/interface_factories.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/rendering_context_interface.h"
#include "interfaces/scene_interface.h"
#include "render/renderer_class.h"
#include "render/rendering_light_class.h"
#include "scene/figure_class.h"
#include "support/expect_zolve_error.h"

namespace {

constexpr const char* here = "source/renderingcontextinterface";

// A context over a run state that is not started, with one light of each kind.
struct rendering_context_test : ::testing::Test {
    rendering_context_test()
    {
        adopt_main_thread();
        rendering_light_class distant;
        distant.distant = true;
        distant.position = vec3(0, 1, 0);
        run.lights.append(std::move(distant));
        rendering_light_class point;
        point.distant = false;
        point.position = vec3(1, 2, 3);
        run.lights.append(std::move(point));
        rendering_light_class spot;
        spot.distant = false;
        spot.spot = true;
        spot.axis = vec3(0, 0, -1);
        spot.angle = 30.0f;
        run.lights.append(std::move(spot));
        context = new rendering_context_interface(&run);
        context->AddRef();
    }
    ~rendering_context_test() override { context->Release(); }

    figure_class figure;
    renderer_class run{&figure};
    rendering_context_interface* context = nullptr;
};

TEST_F(rendering_context_test, each_light_is_of_exactly_one_kind_and_the_index_is_checked)
{
    ASSERT_EQ(context->get_light_count(), 3);
    for (int32_t i = 0; i < context->get_light_count(); ++i) {
        rendering_light_class* light = context->get_light(i);
        EXPECT_EQ(int(light->is_distant()) + int(light->is_point()) + int(light->is_spot()), 1) << i;
    }
    vec4 p;
    EXPECT_EQ(context->get_light(0)->get_position(p).w, 0.0f);
    EXPECT_EQ(context->get_light(1)->get_position(p).w, 1.0f);
    EXPECT_EQ(context->get_light(2)->get_spot_angle(), 60.0f);
    expect_zolve_error_in(414, here, [&] { context->get_light(3); });
    expect_zolve_error_in(414, here, [&] { context->get_light(-1); });
}

TEST_F(rendering_context_test, what_a_rendering_without_image_window_or_export_answers)
{
    const point size = context->get_rendering_size();
    EXPECT_EQ(size.x, figure.current_rendering_settings().width);
    EXPECT_EQ(size.y, figure.current_rendering_settings().height);
    EXPECT_NEAR(context->get_camera_zoom(), 50.0f, 1e-3f);
    vec3 eye;
    EXPECT_NEAR(context->get_camera_eye(eye).z, 3000.0f, 0.01f);
    expect_zolve_error_in(414, here, [&] { context->get_rendering_image(); });
    expect_zolve_error_in(414, here, [&] { context->get_current_shape(); });
    expect_zolve_error_in(414, here, [&] { context->get_current_shape_interface(); });
    EXPECT_EQ(context->get_exporter(), nullptr);
    EXPECT_TRUE(context->answer_true_214());
    context->begin_progress("Effect");
    context->set_progress(0.25f);
    context->end_progress();
    expect_zolve_error_in(940, here, [&] { context->reserved_300(); });
    interface_pointer_template<scene_interface> scene(context->get_scene_interface());
    EXPECT_EQ(scene->get_rendering_context_interface(), nullptr);  // not on a renderer's thread
}

// The check runs only once its interval has passed; then a stop request
// surfaces as abort_error.
TEST_F(rendering_context_test, tick_passes_on_the_stop_request_when_due)
{
    figure.stop_flag.set();
    run.post_processing = true;
    run.last_check_time = GetTickCount();
    EXPECT_NO_THROW(context->tick());
    run.last_check_time = GetTickCount() - 1000;
    EXPECT_THROW(context->tick(), abort_error);
}

}  // namespace
