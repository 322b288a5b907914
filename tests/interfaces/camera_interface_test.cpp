/*
 * Checks the camera interface a scene interface hands out for a figure: default values, setters
 * that read back and mark the document, error 414 with this suite's location for bad selectors and
 * modes, and a list of camera records followed by a camera joint. The fixture works in a fixed
 * order: it installs the camera window operations, attaches a modified_document to the figure, and
 * then asks for the scene interface and, from it, the camera interface. An interface stays bound
 * to the record that was current when it was made, so tests call fresh() to get one over the
 * current camera. Further tests cover attribute streams kept per key, saving and loading a camera
 * file, and the view matrix under sideways rendering.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <typeinfo>

#include "files/setting_files.h"
#include "foundation/file_path_class.h"
#include "foundation/mat4.h"
#include "foundation/vec3.h"
#include "interfaces/camera_interface.h"
#include "interfaces/camera_window_hooks.h"
#include "interfaces/interface_factories.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/rendering_interface.h"
#include "interfaces/scene_interface.h"
#include "interfaces/stream_interface.h"
#include "scene/camera_class.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "support/expect_zolve_error.h"
#include "support/modified_document.h"
#include "toolwindows/camera_window_operations.h"

namespace {

// Location prefix expected on every error this suite checks with expect_zolve_error_in, which
// takes the code, this place and the call.
constexpr const char* here = "source/camerainterface";

// Compares each axis separately with an absolute tolerance; the default 0.01 suits values stored
// as given, and a caller widens it for a derived value, as the target read back after set_target
// does with 0.05.
void expect_near(const vec3& a, const vec3& b, float tolerance = 0.01f)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

struct camera_interface_test : ::testing::Test {
    // The figure must point at the document before any setter runs, because the tests read
    // document.modified after setters go through the camera interface made here.
    camera_interface_test()
    {
        install_camera_window_operations();
        figure.document = &document;
        scene.assign(make_scene_interface(&figure));
        camera.assign(scene->get_camera_interface());
    }
    // Members are destroyed in reverse order (camera, scene, document, then figure), so the
    // document is gone before the figure's destructor runs; clearing the pointer first leaves the
    // figure no pointer to a destroyed document.
    ~camera_interface_test() override { figure.document = nullptr; }
    // Each call asks the scene again, so the result is over whichever camera is current at that
    // moment, unlike camera, which keeps the record that was current when the fixture was built.
    interface_pointer_template<camera_interface> fresh()
    {
        return interface_pointer_template<camera_interface>(scene->get_camera_interface());
    }

    figure_class figure;
    modified_document document;
    interface_pointer_template<scene_interface> scene;
    interface_pointer_template<camera_interface> camera;
};

TEST_F(camera_interface_test, a_new_figure_answers_the_default_camera)
{
    vec3 v;
    expect_near(camera->get_eye(0, v), vec3(2000, 2000, 3000));
    expect_near(camera->get_target(0, v), vec3(0, 0, 0));
    EXPECT_NEAR(camera->get_zoom(0), 50.0f, 1e-3f);
    EXPECT_EQ(camera->get_lens_scale(), 1.0f);
    EXPECT_EQ(camera->get_camera_count(), 1);
    EXPECT_EQ(camera->get_camera_mode(), 0);
    EXPECT_EQ(camera->get_master_camera_mode(), 0);
    EXPECT_EQ(camera->get_current_camera(), 0);
    EXPECT_FALSE(camera->get_distant(0));
    EXPECT_FALSE(camera->is_top_view(0));
    EXPECT_EQ(camera->get_bank(0), 0.0f);
    EXPECT_EQ(camera->get_film_tilt(), 0.0f);
    EXPECT_EQ(camera->get_inert_flag(5), 116);
}

// Each setter through the camera window reads back through its getter and
// marks the document modified.
TEST_F(camera_interface_test, setters_read_back_and_mark_the_figure_modified)
{
    // Captureless lambdas convert to plain function pointers, so each row pairs one setter with
    // its getter and carries a name for the failure message.
    struct row {
        const char* name;
        void (*set)(camera_interface&, float);
        float (*get)(camera_interface&);
    };
    const row rows[] = {
        {"zoom", [](camera_interface& c, float v) { c.set_zoom(0, v); }, [](camera_interface& c) { return c.get_zoom(0); }},
        {"bank", [](camera_interface& c, float v) { c.set_bank(0, v); }, [](camera_interface& c) { return c.get_bank(0); }},
        {"focus", [](camera_interface& c, float v) { c.set_focus(0, v); }, [](camera_interface& c) { return c.get_focus(0); }},
        {"shift", [](camera_interface& c, float v) { c.set_shift(0, v); }, [](camera_interface& c) { return c.get_shift(0); }},
        {"rise", [](camera_interface& c, float v) { c.set_rise(0, v); }, [](camera_interface& c) { return c.get_rise(0); }},
        {"correction", [](camera_interface& c, float v) { c.set_correction(v); }, [](camera_interface& c) { return c.get_correction(); }},
        {"film shift", [](camera_interface& c, float v) { c.set_film_shift(v); }, [](camera_interface& c) { return c.get_film_shift(); }},
        {"film rise", [](camera_interface& c, float v) { c.set_film_rise(v); }, [](camera_interface& c) { return c.get_film_rise(); }},
        {"film swing", [](camera_interface& c, float v) { c.set_film_swing(v); }, [](camera_interface& c) { return c.get_film_swing(); }},
        {"film tilt", [](camera_interface& c, float v) { c.set_film_tilt(v); }, [](camera_interface& c) { return c.get_film_tilt(); }},
        {"lens swing", [](camera_interface& c, float v) { c.set_lens_swing(v); }, [](camera_interface& c) { return c.get_lens_swing(); }},
        {"lens tilt", [](camera_interface& c, float v) { c.set_lens_tilt(v); }, [](camera_interface& c) { return c.get_lens_tilt(); }},
        {"lens scale", [](camera_interface& c, float v) { c.set_lens_scale(v); }, [](camera_interface& c) { return c.get_lens_scale(); }},
    };
    for (const row& r : rows) {
        // Cleared before each setter so that each row proves its own setter marks the document,
        // rather than an earlier one.
        document.modified = false;
        r.set(*camera.get(), 35.0f);
        EXPECT_NEAR(r.get(*camera.get()), 35.0f, 1e-4f) << r.name;
        EXPECT_TRUE(document.modified) << r.name;
    }
    // The record keeps 18 divided by the zoom given through the interface: the zoom row set 35, so
    // the record holds 18 / 35, about 0.514, and get_zoom turns it back into 35; the later lens
    // scale of 35 leaves it unchanged.
    EXPECT_NEAR(*figure.cameras.current_camera()->zoom, 18.0f / 35.0f, 1e-6f);
    camera->set_distant(0, true);
    EXPECT_TRUE(camera->get_distant(0));
    camera->set_focus_point(0, vec3(1, 2, 3));
    vec3 v;
    expect_near(camera->get_focus_point(0, v), vec3(1, 2, 3));
}

TEST_F(camera_interface_test, moving_the_eye_keeps_the_target_and_the_reverse)
{
    vec3 v;
    camera->set_eye(0, vec3(1000, -500, 800));
    expect_near(camera->get_eye(0, v), vec3(1000, -500, 800));
    expect_near(camera->get_target(0, v), vec3(0, 0, 0));
    camera->set_target(0, vec3(100, 200, 0));
    expect_near(camera->get_eye(0, v), vec3(1000, -500, 800));
    expect_near(camera->get_target(0, v), vec3(100, 200, 0), 0.05f);
}

TEST_F(camera_interface_test, bad_selectors_and_modes_raise_414_and_change_nothing)
{
    // Selector 0 is the only valid one with a single camera: 1, -1 and 2 all raise 414, for
    // getters, setters and attribute streams alike.
    expect_zolve_error_in(414, here, [&] { camera->set_zoom(1, 35.0f); });
    expect_zolve_error_in(414, here, [&] { camera->get_zoom(-1); });
    vec3 v;
    expect_zolve_error_in(414, here, [&] { camera->get_eye(2, v); });
    expect_zolve_error_in(414, here, [&] { camera->create_attribute_stream(1, 7); });
    expect_zolve_error_in(414, here, [&] { camera->set_camera_mode(3); });
    expect_zolve_error_in(414, here, [&] { camera->set_master_camera_mode(-1); });
    expect_zolve_error_in(414, here, [&] { camera->set_current_camera(-1); });
    // The failed calls left the zoom, the mode and the figure's current index as they were.
    EXPECT_NEAR(camera->get_zoom(0), 50.0f, 1e-3f);
    EXPECT_EQ(camera->get_camera_mode(), 0);
    EXPECT_EQ(figure.cameras.current, 0);
    // This call throws a plain int, not a zolve_error, so only the thrown type is checked.
    EXPECT_THROW(camera->failing_command_a(), int);
    expect_zolve_error_in(940, here, [&] { camera->reserved_300(); });
}

TEST_F(camera_interface_test, camera_modes_and_restore_default)
{
    camera->set_camera_mode(1);
    EXPECT_EQ(camera->get_camera_mode(), 1);
    EXPECT_TRUE(camera->is_top_view(0));
    camera->set_master_camera_mode(1);  // no camera joint in use
    // The request leaves the current record's master_mode at 0.
    EXPECT_EQ(figure.cameras.current_camera()->master_mode, 0);
    camera->set_camera_mode(0);
    camera->set_zoom(0, 20.0f);
    camera->set_eye(0, vec3(10, 20, 30));
    // After the restore, previous_view steps back to the eye set just before it and next_view goes
    // forward again to the default, so the restore is kept in the view history.
    camera->restore_default_camera();
    vec3 v;
    expect_near(camera->get_eye(0, v), vec3(2000, 2000, 3000));
    EXPECT_NEAR(camera->get_zoom(0), 50.0f, 1e-3f);
    camera->previous_view();
    expect_near(camera->get_eye(0, v), vec3(10, 20, 30));
    camera->next_view();
    expect_near(camera->get_eye(0, v), vec3(2000, 2000, 3000));
}

// An interface keeps the record it was made over; a new one follows the
// current camera.
TEST_F(camera_interface_test, the_camera_list_and_the_record_an_interface_keeps)
{
    // A second record joins the list; current stays 0, so an interface made now is still over the
    // same record as camera.
    figure.cameras.append_new().set_eye(vec3(1, 2, 3), false);
    interface_pointer_template<camera_interface> before = fresh();
    EXPECT_TRUE(camera->is_same_object(before.get()));
    camera->set_current_camera(1);
    EXPECT_EQ(camera->get_current_camera(), 1);
    vec3 v;
    // camera keeps reading record 0 after the switch, while an interface made now reads record 1's
    // eye.
    expect_near(camera->get_eye(0, v), vec3(2000, 2000, 3000));
    interface_pointer_template<camera_interface> after = fresh();
    expect_near(after->get_eye(0, v), vec3(1, 2, 3));
    EXPECT_FALSE(after->is_same_object(camera.get()));
    camera->set_current_camera(7);  // beyond the records and camera joints
    EXPECT_EQ(camera->get_current_camera(), 1);
    // Removing the current record 1 moves the current index back to 0.
    camera->remove_current_camera();
    EXPECT_EQ(figure.cameras.count(), 1);
    EXPECT_EQ(camera->get_current_camera(), 0);
    camera->remove_current_camera();  // the last record stays
    EXPECT_EQ(figure.cameras.count(), 1);
    interface_pointer_template<rendering_interface> rendering(scene->get_rendering_interface());
    // Comparing with an interface of another kind throws std::bad_cast instead of returning false.
    EXPECT_THROW(camera->is_same_object(rendering.get()), std::bad_cast);
}

// The record an interface was made over outlives its place in the list: the
// interface goes on answering its values (under ASan, a read of freed memory
// otherwise).
TEST_F(camera_interface_test, an_interface_keeps_reading_a_removed_record)
{
    camera_class& second = figure.cameras.append_new();
    second.set_eye(vec3(1, 2, 3), false);
    *second.zoom = 18.0f / 35.0f;
    // get_lens_swing reads this field, as the check below shows.
    second.lens_tilt.x = 0.25f;
    camera->set_current_camera(1);
    interface_pointer_template<camera_interface> over_second = fresh();
    // Key 7 gets one 32-bit int, four bytes, so the stream read back after the removal must be 4
    // long.
    interface_pointer_template<stream_interface> data(over_second->create_attribute_stream(0, 7));
    const int32_t value = 9;
    data->write_int(&value);
    camera->remove_current_camera();
    ASSERT_EQ(figure.cameras.count(), 1);

    vec3 v;
    expect_near(over_second->get_eye(0, v), vec3(1, 2, 3));
    EXPECT_NEAR(over_second->get_zoom(0), 35.0f, 1e-3f);
    EXPECT_EQ(over_second->get_lens_swing(), 0.25f);
    EXPECT_FALSE(over_second->is_same_object(fresh().get()));
    interface_pointer_template<stream_interface> again(over_second->get_attribute_stream(0, 7));
    ASSERT_NE(again.get(), nullptr);
    EXPECT_EQ(again->get_length(), 4);
    EXPECT_TRUE(over_second->remove_attribute(0, 7));
    // The list's own record is untouched by it.
    expect_near(fresh()->get_eye(0, v), vec3(2000, 2000, 3000));
}

// A camera joint's record is kept by its part: the interface holds the part.
TEST_F(camera_interface_test, an_interface_keeps_reading_a_removed_camera_joint)
{
    auto* joint = new part_class(&figure);
    figure.root_part->insert_child(joint, -1);
    joint->make_camera_joint();
    joint->camera.set_eye(vec3(4, 5, 6), false);
    // With one record in the list, index 1 is the camera joint.
    camera->set_current_camera(1);
    interface_pointer_template<camera_interface> over_joint = fresh();
    // Switching back to record 0 before unlinking means the joint is no longer the current camera
    // when it leaves the tree.
    camera->set_current_camera(0);
    joint->unlink();
    vec3 v;
    expect_near(over_joint->get_eye(0, v), vec3(4, 5, 6));
}

TEST_F(camera_interface_test, a_camera_joint_is_listed_after_the_records)
{
    auto* joint = new part_class(&figure);
    figure.root_part->insert_child(joint, -1);
    joint->make_camera_joint();
    camera->set_current_camera(1);
    EXPECT_EQ(figure.camera_joint, joint);
    EXPECT_EQ(camera->get_current_camera(), 1);
    camera->remove_current_camera();  // not while a joint is in use
    EXPECT_EQ(figure.cameras.count(), 1);
    camera->set_current_camera(0);
    EXPECT_EQ(figure.camera_joint, nullptr);
}

TEST_F(camera_interface_test, attribute_streams_are_kept_per_key)
{
    const int32_t key = 0x41424344;
    {
        // The writer's stream is released at the end of this block, so the read below shows that
        // the bytes outlive it.
        interface_pointer_template<stream_interface> stream(camera->create_attribute_stream(0, key));
        const int32_t value = 0x01020304;
        stream->write_int(&value);
    }
    interface_pointer_template<stream_interface> read(camera->get_attribute_stream(0, key));
    ASSERT_NE(read.get(), nullptr);
    EXPECT_EQ(read->get_length(), 4);
    uint8_t bytes[4] = {};
    read->read(4, bytes);
    EXPECT_EQ(bytes[0], 1);  // big-endian
    EXPECT_EQ(bytes[3], 4);
    // A second create empties the stream; the one handed out before stays usable.
    interface_pointer_template<stream_interface> again(camera->create_attribute_stream(0, key));
    EXPECT_EQ(again->get_length(), 0);
    // A key never created answers null rather than an empty stream.
    EXPECT_EQ(camera->get_attribute_stream(0, 99), nullptr);
    EXPECT_TRUE(camera->remove_attribute(0, key));
    EXPECT_FALSE(camera->remove_attribute(0, key));
    EXPECT_EQ(read->get_length(), 0);
}

TEST_F(camera_interface_test, a_camera_file_round_trips_and_a_bad_one_changes_nothing)
{
    const std::string path = ::testing::TempDir() + "camera_interface_test.cmr";
    camera->set_eye(0, vec3(300, 400, 500));
    camera->set_zoom(0, 85.0f);
    {
        interface_pointer_template<stream_interface> stream(camera->create_attribute_stream(0, 12));
        stream->write_text("abc");
    }
    const file_path_class file(path.c_str());
    camera->save_camera(&file);
    // With the defaults restored and key 12 removed, any match after the load can only come from
    // the file.
    camera->restore_default_camera();
    camera->remove_attribute(0, 12);
    document.modified = false;
    camera->load_camera(&file);
    EXPECT_TRUE(document.modified);
    vec3 v;
    expect_near(camera->get_eye(0, v), vec3(300, 400, 500));
    EXPECT_NEAR(camera->get_zoom(0), 85.0f, 1e-3f);
    interface_pointer_template<stream_interface> data(camera->get_attribute_stream(0, 12));
    ASSERT_NE(data.get(), nullptr);
    EXPECT_EQ(data->get_length(), 3);

    // A file cut short: the camera keeps its values.
    std::FILE* f = std::fopen(path.c_str(), "rb");
    // Up to 40 bytes are read and half of what was read is written back: a 40-byte read leaves a
    // 20-byte file, and a 30-byte file becomes 15 bytes.
    char bytes[40] = {};
    const size_t n = std::fread(bytes, 1, sizeof bytes, f);
    std::fclose(f);
    f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes, 1, n / 2, f);
    std::fclose(f);
    // Any exception type is accepted; what matters is that the eye and zoom saved above stay as
    // they were, so nothing from the partial file is applied.
    EXPECT_ANY_THROW(camera->load_camera(&file));
    expect_near(camera->get_eye(0, v), vec3(300, 400, 500));
    EXPECT_NEAR(camera->get_zoom(0), 85.0f, 1e-3f);
    std::remove(path.c_str());
}

TEST_F(camera_interface_test, the_view_matrix_turns_for_sideways_renderings)
{
    mat4 upright;
    camera->get_world_to_view_matrix(0, upright);
    figure.current_rendering_settings().sideways = true;
    mat4 sideways;
    camera->get_world_to_view_matrix(0, sideways);
    // Sideways rendering is a quarter turn of the view: in each row the new first column is minus
    // the old second, and the new second is the old first.
    for (int r = 0; r < 4; ++r) {
        EXPECT_NEAR(sideways.m[r][0], -upright.m[r][1], 1e-5f);
        EXPECT_NEAR(sideways.m[r][1], upright.m[r][0], 1e-5f);
    }
    mat4 image;
    camera->get_world_to_image_matrix(0, image);
}

}  // namespace
