// The camera record's plug-in data, its flat stored form, transformed copies,
// re-anchoring of camera motion and the matrices a rendering uses.

#include "foundation/matrix_builders.h"
#include "foundation/memory_stream_class.h"
#include "foundation/point.h"
#include "scene/camera_class.h"
#include "scene/figure_class.h"
#include "scene/motion_point_class.h"
#include "scene/stored_camera.h"
#include "scene/view_projection.h"
#include "support/math_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Builds a plug-in entry whose stream holds one int and one reference, with wireframe_id one above
// id so copies can be checked field by field.
plugin_attribute_entry entry_with(int32_t id, int32_t value)
{
    plugin_attribute_entry entry;
    entry.id = id;
    entry.wireframe_id = id + 1;
    entry.stream = new memory_stream_class();
    // The stream starts with one reference; the reference-count check below relies on it.
    entry.stream->add_reference();
    entry.stream->write_int(value);
    return entry;
}

TEST(camera_record, plug_in_data_is_duplicated_on_copy_and_freed_with_the_record)
{
    // Freeing is checked by the leak checker of the sanitised build.
    {
        camera_class camera;
        camera.plugin_data.append(entry_with(7, 1234));
        camera_class copy(camera);
        ASSERT_EQ(copy.plugin_data.count, 1);
        EXPECT_EQ(copy.plugin_data[0].id, 7);
        EXPECT_EQ(copy.plugin_data[0].wireframe_id, 8);
        // The copy owns a separate stream holding the same 4 bytes written by write_int.
        EXPECT_NE(copy.plugin_data[0].stream, camera.plugin_data[0].stream);
        EXPECT_EQ(copy.plugin_data[0].stream->length(), 4);
        camera_class assigned;
        assigned.plugin_data.append(entry_with(3, 0));
        // Assignment replaces the entry already there with a duplicate of the camera's entry.
        assigned.assign(camera);
        ASSERT_EQ(assigned.plugin_data.count, 1);
        EXPECT_EQ(assigned.plugin_data[0].id, 7);
        // Copies duplicate the stream instead of adding references, so the original stays at one.
        EXPECT_EQ(camera.plugin_data[0].stream->reference_count, 1);
    }
}

TEST(camera_record, the_stored_form_is_in_the_figures_unit)
{
    figure_class figure;
    figure.settings.units[0].unit = 1;  // centimetres
    camera_class camera;
    camera.plugin_data.append(entry_with(2, 5));
    camera.correction_value = 0.0002f;
    camera.camera_mode = 1;
    *camera.bank = 0.25f;
    stored_camera stored = stored_camera::from_camera(camera, &figure);
    // In this unit the stored eye and target are the camera's points scaled by 0.1.
    expect_near(stored.eye, camera.eye_point().scaled(0.1f), 1e-2f);
    expect_near(stored.target, camera.target_point().scaled(0.1f), 1e-2f);
    // A correction value this small is stored as no correction.
    EXPECT_EQ(stored.has_correction, 0);
    EXPECT_EQ(stored.top_mode, 1);
    EXPECT_EQ(stored.bank, 0.25f);
    EXPECT_EQ(stored.plugin_data.count, 1);

    // When the stored form is marked as corrected, the camera read back has correction value 1.
    stored.has_correction = 1;
    camera_class back = camera_class::from_stored(stored, &figure);
    expect_near(back.eye_point(), camera.eye_point(), 0.05f);
    expect_near(back.target_point(), camera.target_point(), 0.05f);
    EXPECT_EQ(back.correction_value, 1.0f);
    EXPECT_EQ(back.camera_mode, 1);
    EXPECT_EQ(*back.bank, 0.25f);
    EXPECT_EQ(back.plugin_data.count, 1);
}

TEST(camera_record, a_transformed_copy_leaves_the_original)
{
    camera_class camera;
    vec3 eye = camera.eye_point();
    // transformed returns a moved copy: its eye moves by the translation and the source camera is
    // untouched.
    camera_class moved = camera.transformed(translation_matrix({10, 0, 0}));
    expect_near(moved.eye_point(), eye + vec3(10, 0, 0), 0.05f);
    expect_near(camera.eye_point(), eye, 0.0f);
}

TEST(camera_record, rebasing_motion_moves_each_point_by_its_view_difference)
{
    camera_class camera;
    vec3 own = camera.view_vector();
    // The camera's rotation turned further about the y axis, giving point 1 a view vector
    // different from the camera's own.
    quaternion turned = camera.rotation->product(quaternion(std::cos(0.2f), 0, std::sin(0.2f), 0));
    std::vector<motion_point_class> points(2);
    points[0].value.rotation = *camera.rotation;
    points[0].value.offset = {1, 2, 3};
    points[1].value.rotation = turned;
    points[1].value.offset = {1, 2, 3};
    vec3 eye = camera.eye_point();

    // The anchor mode is already 0, so rebasing to 0 leaves every point alone.
    camera.rebase_motion(0, points);  // the current mode: nothing
    expect_near(points[1].value.offset, {1, 2, 3}, 0.0f);

    // Switching to mode 1 keeps the camera's eye and adds to each point's offset the difference
    // between its view vector and the camera's. Point 0 shares the camera's rotation, so its
    // difference is zero.
    camera.rebase_motion(1, points);
    EXPECT_EQ(camera.anchor_mode, 1);
    expect_near(camera.eye_point(), eye, 0.05f);
    expect_near(points[0].value.offset, {1, 2, 3}, 1e-3f);
    // A probe camera with point 1's rotation and the same distance gives that point's view vector.
    camera_class probe;
    *probe.rotation = turned;
    *probe.distance = *camera.distance;
    expect_near(points[1].value.offset, vec3(1, 2, 3) + (probe.view_vector() - own), 0.05f);

    // Going back to mode 0 subtracts the same difference and restores the offsets.
    camera.rebase_motion(0, points);
    expect_near(points[1].value.offset, {1, 2, 3}, 0.05f);
}

TEST(camera_record, render_matrices_turn_sideways_images_and_fit_the_image)
{
    figure_class figure;
    camera_class camera;
    mat4 upright = camera.render_view_matrix(figure);
    // Upright, the render view matrix is the projection matrix itself.
    expect_near(upright, camera.projection_matrix(), 0.0f);
    figure.current_rendering_settings().sideways = true;
    mat4 sideways = camera.render_view_matrix(figure);
    vec3 p{100, 50, 20};
    vec3 a = transform_point(p, upright), b = transform_point(p, sideways);
    // Sideways turns the image: a point landing at (x, y) now lands at (-y, x), with depth
    // unchanged.
    expect_near(b, {-a.y, a.x, a.z}, 1e-2f);

    mat4 fitted;
    // The fitted projection is built for a 640 by 480 image from the camera's distance scaled by
    // 0.1 and its zoom; render_matrix must equal the sideways view times it.
    fit_view_projection({640, 480}, figure, false, *camera.distance * 0.1f, *camera.zoom, 640, 480, fitted);
    expect_near(camera.render_matrix(figure, {640, 480}), sideways * fitted, 1e-4f);
}

}  // namespace
