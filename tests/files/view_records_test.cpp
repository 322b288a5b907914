// The stored views: cameras as records 122, with their older flat form 25.
#include <gtest/gtest.h>

#include <vector>

#include "files/camera_record.h"
#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/chunk_writer.h"
#include "files/shape_record_common.h"
#include "files/view_records.h"
#include "foundation/memory_stream_class.h"
#include "scene/camera_class.h"
#include "scene/figure_class.h"
#include "scene/stored_camera.h"
#include "files/chunk_test_support.h"
#include "files/record_walk.h"
#include "files/text_round_trip.h"

namespace {

// The tags of the records directly inside the first record.
std::vector<int16_t> inner_records(memory_stream_class& stream)
{
    std::vector<int16_t> tags;
    walk_heads(bytes_of(stream), [&](int16_t kind, int16_t tag, int depth, size_t, int32_t) {
        if (kind == chunk_begin && depth == 1)
            tags.push_back(tag);
    });
    return tags;
}

// Writes one flat camera looking from eye at the origin with zoom 0.5, the zoom a later test
// expects to find in camera 0.
void write_flat_camera(stream_class& s, const vec3& eye)
{
    stored_camera flat;
    flat.eye = eye;
    flat.target = vec3(0, 0, 0);
    flat.zoom = 0.5f;
    write_stored_camera(s, flat, 0, 0);
}

}  // namespace

TEST(view_records, every_camera_is_stored_and_the_flat_form_follows_under_0x20)
{
    figure_class source;
    // The figure then holds two cameras: the one it starts with and this one.
    camera_class& second = source.cameras.append_new();
    second.set_eye(vec3(100, 200, 300), false);
    *second.zoom = 0.8f;
    second.focus = 3.0f;

    memory_stream_class plain;
    // Plain writing gives one camera record per camera; write_extended follows each one with its
    // flat stored-camera record.
    write_views(plain, source, 0);
    EXPECT_EQ(inner_records(plain), (std::vector<int16_t>{record_camera, record_camera}));
    memory_stream_class extended;
    write_views(extended, source, write_extended);
    EXPECT_EQ(inner_records(extended),
              (std::vector<int16_t>{record_camera, record_stored_camera, record_camera, record_stored_camera}));

    // Both streams must read back to exactly two cameras, so the extra flat records add no
    // cameras.
    for (memory_stream_class* stream : {&plain, &extended}) {
        figure_class read;
        read_first_record(*stream, [&](chunk_reader& reader) { read_views(reader, read); });
        ASSERT_EQ(read.cameras.count(), 2);
        const camera_class& back = *read.cameras.camera(1);
        EXPECT_NEAR(back.eye_point().y, 200.0f, 1e-3f);
        EXPECT_FLOAT_EQ(*back.zoom, 0.8f);
        EXPECT_FLOAT_EQ(back.focus, 3.0f);
    }
}

TEST(view_records, the_flat_form_counts_only_before_the_first_camera_record)
{
    figure_class source;
    camera_class camera;
    camera.set_eye(vec3(7, 8, 9), false);
    memory_stream_class stream;
    // A views record holding a flat camera, then a camera record, then a second flat camera.
    write_begin_record(stream, record_views, 0);
    write_flat_camera(stream, vec3(10, 20, 30));
    write_camera_record(stream, camera, 0);
    write_flat_camera(stream, vec3(40, 50, 60));
    write_end_record(stream, record_views, 0);

    figure_class read;
    read.settings.units[0].unit = 0;  // millimetres: the flat eye as it stands
    // Three more cameras make four; camera 2 gets zoom 0.25 to show that cameras the stream does
    // not reach keep their values.
    for (int32_t i = 0; i < 3; ++i)
        read.cameras.append_new();
    ASSERT_EQ(read.cameras.count(), 4);
    *read.cameras.camera(2)->zoom = 0.25f;
    read_first_record(stream, [&](chunk_reader& reader) { read_views(reader, read); });
    // The list never shrinks; the second flat camera is skipped.
    ASSERT_EQ(read.cameras.count(), 4);
    // Camera 0 takes the first flat camera (eye z 30, zoom 0.5) and camera 1 takes the camera
    // record (eye x 7).
    EXPECT_NEAR(read.cameras.camera(0)->eye_point().z, 30.0f, 1e-3f);
    EXPECT_FLOAT_EQ(*read.cameras.camera(0)->zoom, 0.5f);
    EXPECT_NEAR(read.cameras.camera(1)->eye_point().x, 7.0f, 1e-3f);
    EXPECT_FLOAT_EQ(*read.cameras.camera(2)->zoom, 0.25f);
}

TEST(view_records, the_flat_bank_in_its_older_unit_gives_way_to_float_8)
{
    struct row {
        const char* what;
        bool with_older;
        bool with_newer;
        float bank;
    };
    // The older tag-4 value 100 reads as 100 × 3.14159265 × 0.005, about 1.571; when float 8 is
    // present, its 0.75 wins whether or not the older chunk is there.
    const row rows[] = {
        {"older only", true, false, 100.0f * 3.14159265f * 0.005f},
        {"both: float 8 wins", true, true, 0.75f},
        {"newer only", false, true, 0.75f},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        memory_stream_class stream;
        write_begin_record(stream, record_stored_camera, 0);
        if (r.with_older)
            write_float_chunk(stream, 4, 100.0f, 0);
        if (r.with_newer)
            write_float_chunk(stream, 8, 0.75f, 0);
        write_end_record(stream, record_stored_camera, 0);
        stored_camera read;
        read_first_record(stream, [&](chunk_reader& reader) { read_stored_camera(reader, read); });
        EXPECT_FLOAT_EQ(read.bank, r.bank);
    }
}

TEST(view_records, the_flat_form_reads_back)
{
    stored_camera flat;
    flat.has_correction = 1;
    flat.top_mode = 1;
    flat.eye = vec3(1, 2, 3);
    flat.target = vec3(4, 5, 6);
    flat.focus_point = vec3(7, 8, 9);
    flat.zoom = 0.5f;
    flat.focus = 2.0f;
    flat.bank = 0.3f;
    flat.parallel = 1.0f;
    flat.shift = vec2(0.125f, -0.25f);
    memory_stream_class stream;
    write_stored_camera(stream, flat, 3, 0);
    stored_camera read;
    read_first_record(stream, [&](chunk_reader& reader) { read_stored_camera(reader, read); });
    EXPECT_EQ(read.has_correction, 1);
    // distant is never set in flat, and the test expects it to read back as 0.
    EXPECT_EQ(read.distant, 0);
    EXPECT_EQ(read.top_mode, 1);
    EXPECT_EQ(read.eye.z, 3.0f);
    EXPECT_EQ(read.target.x, 4.0f);
    EXPECT_EQ(read.focus_point.y, 8.0f);
    EXPECT_EQ(read.zoom, 0.5f);
    EXPECT_EQ(read.focus, 2.0f);
    EXPECT_EQ(read.bank, 0.3f);
    EXPECT_EQ(read.parallel, 1.0f);
    EXPECT_EQ(read.shift.x, 0.125f);
    EXPECT_EQ(read.shift.y, -0.25f);
}

TEST(view_records, the_text_form_carries_both_camera_forms)
{
    figure_class figure;
    figure.cameras.append_new().set_eye(vec3(-5, 1, 2), false);
    // write_extended makes the text form carry both the camera records and their flat forms.
    expect_text_round_trip([&](stream_class& s, int32_t o) { write_views(s, figure, o); }, write_extended);
}
