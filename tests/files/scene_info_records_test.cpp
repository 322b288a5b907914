// The scene information with its view records.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/chunk_writer.h"
#include "files/scene_info_records.h"
#include "files/shape_record_common.h"
#include "foundation/mat4.h"
#include "foundation/matrix_builders.h"
#include "foundation/memory_stream_class.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "files/chunk_test_support.h"
#include "files/record_walk.h"
#include "files/text_round_trip.h"

namespace {

void fill_settings(figure_class& figure)
{
    // Every member is set away from what a new figure holds, so a member that is dropped on either
    // side shows up in the read-back.
    figure_settings_record& s = figure.settings;
    s.divider = {100, 2000};
    s.spos = vec3(1, 2, 3);
    s.center = vec3(-4, 5, 6);
    s.units[0].unit = 1;
    s.units[0].precise_center = vec3(10, 0, 0);
    s.units[0].scale1000 = 2500;
    s.units[0].rotation = quaternion(0.5f, 0.5f, 0.5f, 0.5f);
    s.units[1].unit = 4;
    s.units[1].scale1000 = 7;
    s.current_frame = 12.5f;
    s.frame_scale = 3;
    s.elapsed_time = 1000;
    s.default_bevel_radius = 1.0f;
    s.default_disk_radius = 2.0f;
    s.default_sphere_radius = 3.0f;
    s.default_light_radius = 4.0f;
    s.snap = 0;
    s.ruler = 1;
    s.grid = 1;
    s.show_template = 0;
    s.current_frame_is_good = 1;
    s.modelling_window_switches = 0x80000 | 0x200000;
}

// The int members of the scene information as written, by tag.
std::vector<std::pair<int16_t, int32_t>> scene_ints(memory_stream_class& stream)
{
    // The depth of 1 keeps only the direct members of the record (its begin head sits at depth 0),
    // so the ints inside view records at depth 2 are left out; a flags chunk is reported under tag
    // -1.
    std::vector<std::pair<int16_t, int32_t>> ints;
    std::vector<uint8_t> bytes = bytes_of(stream);
    walk_heads(bytes, [&](int16_t kind, int16_t tag, int depth, size_t at, int32_t) {
        if (depth == 1 && (kind == chunk_int || kind == chunk_flags)) {
            int32_t value;
            std::memcpy(&value, &bytes[at], 4);
            ints.emplace_back(kind == chunk_flags ? -1 : tag, value);
        }
    });
    return ints;
}

void expect_matrix_eq(const mat4& a, const mat4& b)
{
    // The local matrix is built from a float quaternion, so entries are compared within 1e-6
    // rather than exactly.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(a.m[r][c], b.m[r][c], 1e-6f) << r << " " << c;
}

}  // namespace

TEST(scene_info_records, the_settings_read_back)
{
    figure_class source;
    fill_settings(source);
    memory_stream_class stream;
    write_scene_info(stream, source, 0);

    figure_class read;
    // The source writes 1 here, so the 0 that is still present after reading shows that the stored
    // value was ignored.
    read.settings.current_frame_is_good = 0;
    read_first_record(stream, [&](chunk_reader& reader) { read_scene_info(reader, read); });
    const figure_settings_record& s = read.settings;
    EXPECT_EQ(s.divider, (point{100, 2000}));
    EXPECT_EQ(s.spos.z, 3.0f);
    EXPECT_EQ(s.center.x, -4.0f);
    EXPECT_EQ(s.units[0].unit, 1);
    EXPECT_EQ(s.units[0].scale1000, 2500);
    EXPECT_EQ(s.units[0].precise_center.x, 10.0f);
    EXPECT_TRUE(s.units[0].rotation.equals(quaternion(0.5f, 0.5f, 0.5f, 0.5f)));
    EXPECT_EQ(s.units[1].unit, 4);
    EXPECT_EQ(s.units[1].scale1000, 7);
    EXPECT_EQ(s.current_frame, 12.5f);
    EXPECT_EQ(s.frame_scale, 3);
    EXPECT_EQ(s.elapsed_time, 1000);
    EXPECT_EQ(s.default_bevel_radius, 1.0f);
    EXPECT_EQ(s.default_disk_radius, 2.0f);
    EXPECT_EQ(s.default_sphere_radius, 3.0f);
    EXPECT_EQ(s.default_light_radius, 4.0f);
    EXPECT_EQ(s.snap, 0);
    EXPECT_EQ(s.ruler, 1);
    EXPECT_EQ(s.grid, 1);
    EXPECT_EQ(s.show_template, 0);
    EXPECT_EQ(s.modelling_window_switches, 0x80000u | 0x200000u);
    // The animation mode is not the document's to set.
    EXPECT_EQ(s.current_frame_is_good, 0);
    EXPECT_EQ(s.scale_divisor, 1);
    // The local transformation is rebuilt from the first unit's centre and rotation rather than
    // being read as stored.
    expect_matrix_eq(s.local_transformation,
                     quaternion_rotation_about_matrix(vec3(10, 0, 0), quaternion(0.5f, 0.5f, 0.5f, 0.5f)));
}

TEST(scene_info_records, elapsed_time_is_written_twice_and_flags_in_their_bits)
{
    figure_class figure;
    fill_settings(figure);
    figure.settings.modelling_window_switches = 0x100000;
    memory_stream_class stream;
    write_scene_info(stream, figure, 0);
    std::vector<std::pair<int16_t, int32_t>> ints = scene_ints(stream);
    // Tag 5 holds the frame scale of 3, tag 6 the 1000 ms as 60 sixtieths, tag 7 the milliseconds
    // themselves, and -1 the flags word that this figure's switches give.
    const std::vector<std::pair<int16_t, int32_t>> expected = {
        {5, 3}, {6, 60}, {7, 1000}, {-1, 0x2 | 0x4 | 0x1000 | 0x100000 | 0x200000}};
    EXPECT_EQ(ints, expected);

    // The longest time still gives its sixtieths, with no overflow on the way.
    figure.settings.elapsed_time = INT32_MAX;
    memory_stream_class longest;
    write_scene_info(longest, figure, 0);
    // INT32_MAX * 60 does not fit in 32 bits; the expected 128849018 is 2147483647 * 60 / 1000
    // with the fraction dropped.
    EXPECT_EQ(scene_ints(longest)[1], (std::pair<int16_t, int32_t>{6, 128849018}));

    // Only the older unit: sixtieths of a second, taken as 16 ms each.
    memory_stream_class older;
    write_begin_record(older, record_scene_info, 0);
    write_int_chunk(older, 6, 60, 0);
    // Only tag 6 and a flags word are stored, so 60 sixtieths at 16 ms each give the 960 ms
    // expected.
    write_flags_chunk(older, 0, 0x1 | 0x1000 | 0x4000 | 0x400000, 0);
    write_end_record(older, record_scene_info, 0);
    figure_class read;
    read.settings.current_frame_is_good = 0;
    read_first_record(older, [&](chunk_reader& reader) { read_scene_info(reader, read); });
    EXPECT_EQ(read.settings.elapsed_time, 960);
    EXPECT_EQ(read.settings.snap, 1);
    EXPECT_EQ(read.settings.ruler, 0);
    EXPECT_EQ(read.settings.modelling_window_switches, 0x200000u | 0x400000u);
    EXPECT_EQ(read.settings.current_frame_is_good, 0);
    EXPECT_EQ(read.settings.local_part, nullptr);
}

TEST(scene_info_records, the_local_transformation_is_written_only_in_a_local_part)
{
    figure_class figure;
    shared_pointer_template<part_class> part(new part_class(&figure));
    // Writes once with or without the part as the local part and reports whether any mat4 chunk
    // shows up.
    auto has_matrix = [&](bool local) {
        figure.settings.local_part = local ? part.get() : nullptr;
        memory_stream_class stream;
        write_scene_info(stream, figure, 0);
        bool found = false;
        walk_heads(bytes_of(stream), [&](int16_t kind, int16_t, int, size_t, int32_t) { found |= kind == chunk_mat4; });
        return found;
    };
    EXPECT_TRUE(has_matrix(true));
    EXPECT_FALSE(has_matrix(false));
    // The part is declared after the figure and is destroyed first, so the raw pointer is cleared
    // before that.
    figure.settings.local_part = nullptr;
}

TEST(scene_info_records, the_first_view_record_gives_the_unit_multiplier)
{
    memory_stream_class stream;
    write_begin_record(stream, record_scene_info, 0);
    write_begin_record(stream, record_view_info, 0);
    // The first view's int 3 value of 2 becomes a scale divisor of 100, and its scale of 3 becomes
    // a scale1000 of 30, while the second view's scale of 5 is taken as it stands.
    write_int_chunk(stream, 3, 2, 0);  // "mult": 100
    write_int_chunk(stream, 4, 3, 0);  // "scale"
    write_end_record(stream, record_view_info, 0);
    write_begin_record(stream, record_view_info, 0);
    write_int_chunk(stream, 3, 3, 0);
    write_int_chunk(stream, 4, 5, 0);
    write_end_record(stream, record_view_info, 0);
    write_float_chunk(stream, 7, 0.25f, 0);
    write_end_record(stream, record_scene_info, 0);
    figure_class read;
    read_first_record(stream, [&](chunk_reader& reader) { read_scene_info(reader, read); });
    EXPECT_EQ(read.settings.units[0].scale1000, 30);
    EXPECT_EQ(read.settings.scale_divisor, 100);
    EXPECT_EQ(read.settings.units[1].scale1000, 5);
    EXPECT_EQ(read.settings.further_scene_value, 0.25f);

    // Float 7 is kept, never written.
    memory_stream_class again;
    // Writing the read figure again must leave float tag 7 out at the record's top level, though
    // its value is kept in further_scene_value.
    write_scene_info(again, read, 0);
    walk_heads(bytes_of(again), [&](int16_t kind, int16_t tag, int depth, size_t, int32_t) {
        EXPECT_FALSE(depth == 1 && kind == chunk_float && tag == 7);
    });
}

TEST(scene_info_records, a_view_without_rotation_leaves_the_local_frame_plain)
{
    // Records that never held a rotation store zero; as a rotation it would
    // divide by zero into a matrix of NaNs.
    memory_stream_class stream;
    write_begin_record(stream, record_scene_info, 0);
    write_begin_record(stream, record_view_info, 0);
    write_vec3_chunk(stream, 1, vec3(5, 6, 7), 0);
    // A zero quaternion stands in the view in place of a rotation, so the matrix must stay the
    // identity.
    write_quaternion_chunk(stream, 1, quaternion(0, 0, 0, 0), 0);
    write_end_record(stream, record_view_info, 0);
    write_end_record(stream, record_scene_info, 0);
    figure_class read;
    read_first_record(stream, [&](chunk_reader& reader) { read_scene_info(reader, read); });
    expect_matrix_eq(read.settings.local_transformation, mat4_identity);
    // The stored value itself is kept for writing back.
    EXPECT_TRUE(read.settings.units[0].rotation.equals(quaternion(0, 0, 0, 0)));
}

TEST(scene_info_records, the_older_top_level_tag_reads_alike)
{
    memory_stream_class stream;
    write_begin_record(stream, record_older_scene_info, 0);
    write_int_chunk(stream, 5, 9, 0);
    write_end_record(stream, record_older_scene_info, 0);
    figure_class read;
    // The record under the older top-level tag is read by the same function, and its tag 5 still
    // gives the frame scale.
    read_first_record(stream, [&](chunk_reader& reader) { read_scene_info(reader, read); });
    EXPECT_EQ(read.settings.frame_scale, 9);
}

TEST(scene_info_records, the_text_form_carries_every_member)
{
    figure_class figure;
    fill_settings(figure);
    shared_pointer_template<part_class> part(new part_class(&figure));
    // The local part and switch 0x400000 are set so that the matrix chunk and that bit also go
    // through the text round trip; the pointer is cleared before the part is destroyed.
    figure.settings.local_part = part.get();
    figure.settings.modelling_window_switches = 0x400000;
    expect_text_round_trip([&](stream_class& s, int32_t o) { write_scene_info(s, figure, o); });
    figure.settings.local_part = nullptr;
}

TEST(scene_info_records, a_view_outside_the_unit_table_or_scale_range_takes_the_new_figure_defaults)
{
    struct row {
        int32_t unit;
        int32_t scale;
        int32_t read_unit;
        int32_t read_scale;
    };
    // A unit of 9 or -1, or a scale of 0 or 200000000, falls back to unit 0 and scale 10000, while
    // 7 with 30 and 3 with 100000000 are kept; the centre of 10 must survive in every row.
    const row rows[] = {
        {9, 2500, 0, 10000},        {-1, 2500, 0, 10000}, {2, 0, 0, 10000},
        {2, 200000000, 0, 10000},   {7, 30, 7, 30},       {3, 100000000, 3, 100000000},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.unit << " " << r.scale);
        figure_class source;
        source.settings.units[0].unit = r.unit;
        source.settings.units[0].scale1000 = r.scale;
        source.settings.units[0].precise_center = vec3(10, 0, 0);
        memory_stream_class stream;
        write_scene_info(stream, source, 0);
        figure_class read;
        read_first_record(stream, [&](chunk_reader& reader) { read_scene_info(reader, read); });
        EXPECT_EQ(read.settings.units[0].unit, r.read_unit);
        EXPECT_EQ(read.settings.units[0].scale1000, r.read_scale);
        EXPECT_EQ(read.settings.units[0].precise_center.x, 10.0f);
    }
}
