// Camera files: lengths stored in millimetres, the current camera replaced.

#include "files/setting_files.h"

#include "files/camera_record.h"
#include "files/chunk_reader.h"
#include "files/lighting_records.h"
#include "files/chunk_writer.h"
#include "files/view_records.h"
#include "scene/stored_camera.h"
#include "foundation/errors.h"
#include "foundation/ktfile_class.h"
#include "foundation/memory_stream_class.h"
#include "scene/camera_class.h"
#include "scene/figure_class.h"
#include "scene/shape_edits.h"
#include "scene/sphere_class.h"
#include "scene/texture_class.h"
#include "scene/part_class.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// The values the figure's first unit setting takes in these tests.
enum { millimetre = 0, centimetre = 1 };

// Each test gets a fresh figure. Its current camera is the one the camera file is written from and
// read into.
struct camera_file_test : ::testing::Test {
    figure_class figure;
    camera_class& camera() { return *figure.cameras.current_camera(); }
    // The file read from its start into a figure of the unit: the figure's current camera.
    static const camera_class& read_in_unit(figure_class& target, int32_t unit, memory_stream_class& file)
    {
        // The unit is set before the read because the read converts the stored lengths through it.
        target.settings.units[0].unit = unit;
        // The same stream is read once for each unit, so it is rewound first.
        file.seek(0);
        EXPECT_TRUE(read_camera_file(target, file));
        return *target.cameras.current_camera();
    }
};

TEST_F(camera_file_test, lengths_are_stored_in_millimetres_and_loaded_in_the_figures_unit)
{
    // In a centimetre figure, a position of 10 is stored as 1 in the record. It reads back as 1 in
    // a millimetre figure and as 10 in a centimetre one.
    figure.settings.units[0].unit = centimetre;
    *camera().position = vec3(10, 0, 0);
    memory_stream_class file;
    write_camera_file(figure, file, 0);

    file.seek(0);
    // The record is read directly under the file's first header, to see the stored value before
    // any unit conversion.
    chunk_reader reader(&file);
    reader.read_first_header();
    camera_class stored;
    read_camera_record(reader, stored);
    EXPECT_EQ(*stored.position, vec3(1, 0, 0));

    const struct {
        int32_t unit;
        vec3 position;
    } cases[] = {{millimetre, {1, 0, 0}}, {centimetre, {10, 0, 0}}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.unit);
        // A new figure for each unit, so one read cannot leave state behind for the next.
        figure_class target;
        const vec3 p = *read_in_unit(target, row.unit, file).position;
        // EXPECT_NEAR rather than an equality check, because the unit conversion is done in
        // floats.
        EXPECT_NEAR(p.x, row.position.x, 1e-5f);
        EXPECT_EQ(p.y, 0.0f);
    }
    EXPECT_EQ(*camera().position, vec3(10, 0, 0));  // saving left the figure's camera alone
}

TEST_F(camera_file_test, a_file_of_another_setting_changes_nothing)
{
    memory_stream_class file;
    const uint8_t sphere_head[] = {1, 0, 13, 0, 0, 0, 0, 0};  // begin chunk of another record
    file.write(sizeof sphere_head, sphere_head);
    file.seek(0);
    *camera().position = vec3(3, 4, 5);
    // The read reports failure, and the current camera keeps 3, 4, 5.
    EXPECT_FALSE(read_camera_file(figure, file));
    EXPECT_EQ(*camera().position, vec3(3, 4, 5));
}

TEST_F(camera_file_test, an_older_file_gives_its_first_flat_camera)
{
    // The views record of an older file: a camera record, which such a file
    // does not use, then two flat cameras.
    auto flat = [](const vec3& eye) {
        // Both flat cameras share zoom 0.5 and differ only in their eye, so the checks can tell
        // which one was taken.
        stored_camera stored;
        stored.eye = eye;
        stored.zoom = 0.5f;
        return stored;
    };
    memory_stream_class file;
    write_begin_record(file, record_views, 0);
    write_camera_record(file, camera_class(), 0);
    write_stored_camera(file, flat(vec3(2, 0, 0)), 0, 0);
    write_stored_camera(file, flat(vec3(5, 0, 0)), 1, 0);
    write_end_record(file, record_views, 0);

    // Converted through the figure's unit, then divided by it as a newer file is.
    const struct {
        // The first flat camera's eye of 2 reads as 2 in millimetres and 200 in centimetres. The
        // second camera, at 5, is never the result.
        int32_t unit;
        float eye_x;
    } cases[] = {{millimetre, 2.0f}, {centimetre, 200.0f}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.unit);
        figure_class target;
        const camera_class& read = read_in_unit(target, row.unit, file);
        EXPECT_NEAR(read.eye_point().x, row.eye_x, 1e-3f);
        // The zoom of 0.5 comes from the flat camera, not from the default camera record written
        // before it.
        EXPECT_FLOAT_EQ(*read.zoom, 0.5f);
    }

    // With no flat cameras the older form yields no camera: the read fails and the figure's camera
    // stays as it was.
    memory_stream_class without_flat;
    write_begin_record(without_flat, record_views, 0);
    write_camera_record(without_flat, camera_class(), 0);
    write_end_record(without_flat, record_views, 0);
    without_flat.seek(0);
    *camera().position = vec3(3, 4, 5);
    EXPECT_FALSE(read_camera_file(figure, without_flat));
    EXPECT_EQ(*camera().position, vec3(3, 4, 5));
}

TEST_F(camera_file_test, a_saved_camera_file_loads_back)
{
    // A real file in the test's temporary folder, removed at the end of the test.
    const std::string path = ::testing::TempDir() + "camera_file_test.cmr";
    *camera().position = vec3(7, 8, 9);
    save_camera_file(figure, path.c_str(), 0);
    figure_class target;
    // The file written by save_camera_file is read back through a file object rather than a memory
    // stream.
    ktfile_class file(path.c_str());
    file.open(1);
    EXPECT_TRUE(read_camera_file(target, file));
    EXPECT_EQ(*target.cameras.current_camera()->position, vec3(7, 8, 9));
    std::remove(path.c_str());
}

TEST(distant_light_file, fog_before_lights_loads_both)
{
    figure_class source;
    source.fog = 0.25f;
    source.fog_color = rgb(0.5f, 0.25f, 1.0f);
    source.distant_lights[0].intensity = 0.75f;
    source.distant_lights[0].direction = vec3(0, 1, 0);
    memory_stream_class lights, fog;
    write_distant_lights(lights, source, 0);
    write_fog(fog, source, 0);
    // With fog_first false, the file is what write_distant_light_file writes. With true, it is fog
    // then lights, written separately.
    for (bool fog_first : {false, true}) {
        SCOPED_TRACE(fog_first);
        memory_stream_class file;
        if (fog_first)
            write_fog(file, source, 0);
        else
            write_distant_light_file(source, file, 0);
        if (fog_first)
            write_distant_lights(file, source, 0);
        file.seek(0);
        figure_class target;
        // The same four values must come back whichever order was written.
        read_distant_light_file(target, file);
        EXPECT_EQ(target.fog, 0.25f);
        EXPECT_EQ(target.fog_color, rgb(0.5f, 0.25f, 1.0f));
        EXPECT_EQ(target.distant_lights[0].intensity, 0.75f);
        EXPECT_EQ(target.distant_lights[0].direction, vec3(0, 1, 0));
    }
}

TEST(distant_light_file, a_file_that_breaks_off_inside_a_record_changes_nothing)
{
    figure_class source;
    source.fog = 0.25f;
    source.distant_lights[0].intensity = 0.75f;
    source.sky_light.intensity = 0.5f;
    memory_stream_class file;
    write_fog(file, source, 0);
    write_distant_lights(file, source, 0);
    file.set_length(file.length() - 8);  // the lights' end chunk
    file.seek(0);

    figure_class target;
    // The default intensity is kept so the check can show the truncated read left it alone.
    const float intensity = target.distant_lights[0].intensity;
    ASSERT_NE(intensity, 0.75f);
    // The read throws at the lost end chunk. None of the fog, light or sky values it had read
    // before is applied.
    EXPECT_THROW(read_distant_light_file(target, file), eof_error);
    EXPECT_EQ(target.fog, 0.0f);
    EXPECT_EQ(target.distant_lights[0].intensity, intensity);
    EXPECT_EQ(target.sky_light.intensity, 0.0f);

    // Its end at a chunk head ends the file: both records load.
    memory_stream_class whole;
    write_fog(whole, source, 0);
    write_distant_lights(whole, source, 0);
    whole.seek(0);
    // The same target is reused: a complete file still applies both records after the failed read.
    read_distant_light_file(target, whole);
    EXPECT_EQ(target.fog, 0.25f);
    EXPECT_EQ(target.distant_lights[0].intensity, 0.75f);
}

TEST(correction_file, a_correction_in_use_round_trips_and_one_not_in_use_writes_nothing)
{
    figure_class source;
    // Only a correction marked good is written.
    source.correction.good = true;
    source.correction.gamma = 1.5f;
    memory_stream_class file;
    write_correction_file(source, file, 0);
    file.seek(0);
    figure_class target;
    EXPECT_TRUE(read_correction_file(target, file));
    EXPECT_EQ(target.correction.gamma, 1.5f);

    source.correction.good = false;
    memory_stream_class empty;
    write_correction_file(source, empty, 0);
    // With good false, the file has no bytes at all.
    EXPECT_EQ(empty.length(), 0);
    empty.seek(0);
    EXPECT_THROW(read_correction_file(target, empty), eof_error);  // the end of the file at the first head
}

TEST(surface_file, the_selected_shapes_surface_and_own_base_colour_load_back)
{
    figure_class figure;
    // The sphere goes under the root part and becomes the only selection, because the surface file
    // is written from the selected shape.
    auto* sphere = new sphere_class(&figure);
    figure.root_part->insert_child(sphere, -1);
    figure.selection.assign_single(sphere);
    memory_stream_class none;
    write_surface_file(figure, none, 0);
    EXPECT_EQ(none.length(), 0);  // a shape without a surface of its own

    // Giving the sphere its own texture and base colour makes the next write produce a surface
    // record.
    sphere->surface.assign(new texture_class());
    sphere->surface->reflection = 0.5f;
    set_shape_base_color(sphere, rgb(0.25f, 0.5f, 0.75f), 1.0f);
    memory_stream_class file;
    write_surface_file(figure, file, 0);
    file.seek(0);
    rgb color;
    bool has_color = false;
    shared_pointer_template<texture_class> surface;
    // The holder adopts the surface read; a null result fails the assertion below.
    surface.adopt(read_surface_file(file, color, has_color));
    ASSERT_TRUE(surface);
    EXPECT_EQ(surface->reflection, 0.5f);
    EXPECT_TRUE(has_color);
    EXPECT_EQ(color, rgb(0.25f, 0.5f, 0.75f));

    memory_stream_class camera_file;
    write_camera_file(figure, camera_file, 0);
    camera_file.seek(0);
    // A camera file holds no surface record, so the read returns null.
    EXPECT_EQ(read_surface_file(camera_file, color, has_color), nullptr);
}

TEST(background_file, both_halves_load_back_and_another_record_changes_nothing)
{
    figure_class source;
    // The two halves get different colours, so a swap, or one copied into the other, would show.
    source.backgrounds[0].color = rgb(0.25f, 0.5f, 0.75f);
    source.backgrounds[1].color = rgb(1, 0, 0);
    memory_stream_class file;
    write_background_file(source, file, 0);
    file.seek(0);
    figure_class target;
    EXPECT_TRUE(read_background_file(target, file));
    EXPECT_EQ(target.backgrounds[0].color, rgb(0.25f, 0.5f, 0.75f));
    EXPECT_EQ(target.backgrounds[1].color, rgb(1, 0, 0));

    memory_stream_class camera_file;
    write_camera_file(source, camera_file, 0);
    camera_file.seek(0);
    figure_class untouched;
    // A camera file is not a background file: the read fails and the figure keeps the default
    // colour.
    EXPECT_FALSE(read_background_file(untouched, camera_file));
    EXPECT_EQ(untouched.backgrounds[0].color, default_background_color);
}

TEST(setting_files, a_background_or_correction_file_that_breaks_off_changes_nothing)
{
    figure_class source;
    source.backgrounds[0].color = rgb(0.25f, 0.5f, 0.75f);
    source.correction.good = true;
    source.correction.gamma = 1.5f;
    memory_stream_class background, correction;
    write_background_file(source, background, 0);
    write_correction_file(source, correction, 0);
    // Without the record's end chunk: everything else has been read.
    background.set_length(background.length() - 8);
    correction.set_length(correction.length() - 8);
    background.seek(0);
    correction.seek(0);

    figure_class target;
    // The default gamma is kept so the check can show the truncated correction read left it alone.
    const float gamma = target.correction.gamma;
    ASSERT_NE(gamma, 1.5f);
    // Each truncated read throws eof_error and leaves the target's background colour and gamma at
    // their defaults.
    EXPECT_THROW(read_background_file(target, background), eof_error);
    EXPECT_EQ(target.backgrounds[0].color, default_background_color);
    EXPECT_THROW(read_correction_file(target, correction), eof_error);
    EXPECT_EQ(target.correction.gamma, gamma);
}

}  // namespace
