/*
 * Tests the surface record with tag 5 that texture_class writes and reads. Each test writes a
 * surface into a memory stream through the written helper, looks at the raw chunk heads with
 * walk_heads or a chunk reader, and then reads the bytes into a fresh texture_class through
 * read_into to compare fields. Writing options add content (write_extended, write_grid_info) or
 * drop the record entirely (write_no_surfaces). A fixture builds surface parts in a figure,
 * because grid info depends on how many parts use the surface. The last test checks that
 * read_surface_stream resets the surface before it takes a record.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "chunk_test_support.h"
#include "record_walk.h"
#include "files/chunk_writer.h"
#include "files/surface_record.h"
#include "platform/offscreen_class.h"
#include "scene/figure_class.h"
#include "scene/mapping_class.h"
#include "scene/texture_class.h"
#include "support/part_tree.h"

namespace {

using chunk_head = std::pair<int16_t, int16_t>;  // kind, tag

// Writes the surface with the given base colour, intensity and options into a memory stream and
// returns the bytes; a null base is handed to write unchanged.
std::vector<uint8_t> written(const texture_class& surface, int32_t options = 0, const rgb* base = nullptr,
                             float intensity = 1.0f)
{
    memory_stream_class stream;
    surface.write(stream, base, intensity, options);
    return bytes_of(stream);
}

// The heads of the chunks directly inside the outermost record.
std::vector<chunk_head> members(const std::vector<uint8_t>& record)
{
    std::vector<chunk_head> out;
    // Only heads at depth 1 are kept and end chunks are dropped, so a nested record appears once,
    // by its begin head.
    walk_heads(record, [&](int16_t kind, int16_t tag, int depth, size_t, int32_t) {
        if (depth == 1 && kind != chunk_end)
            out.emplace_back(kind, tag);
    });
    return out;
}

// Outputs the caller leaves null are pointed at local dummies, so read always gets valid pointers.
// A failing ASSERT on the tag returns only from this helper, and the calling test then goes on
// with the surface unread.
void read_into(texture_class& surface, const std::vector<uint8_t>& record, rgb* base = nullptr,
               float* intensity = nullptr, bool* present = nullptr)
{
    rgb b;
    float i;
    bool p;
    byte_source source(record);
    source.reader.read_first_header();
    ASSERT_EQ(source.reader.tag, 5);
    surface.read(source.reader, base ? base : &b, intensity ? intensity : &i, present ? present : &p);
}

}  // namespace

// Each layer gets its own phase and repetition_x, so layers read back in the wrong order or from
// the wrong record kind would fail the comparison.
TEST(surface_record, seven_layers_are_five_records_6_then_two_124_in_order)
{
    shared_pointer_template<texture_class> surface(new texture_class());
    surface->set_layer_count(7);
    for (int32_t i = 0; i < 7; ++i) {
        surface->layers[i].phase = 0.1f * float(i);
        surface->layers[i].repetition_x = i + 1;
    }
    const std::vector<uint8_t> record = written(*surface);
    std::vector<int16_t> layer_tags;
    for (const chunk_head& h : members(record))
        if (h.first == chunk_begin)
            layer_tags.push_back(h.second);
    EXPECT_EQ(layer_tags, (std::vector<int16_t>{6, 6, 6, 6, 6, 124, 124}));

    shared_pointer_template<texture_class> back(new texture_class());
    // All seven layers must come back, including the two carried by tag-124 records.
    read_into(*back, record);
    ASSERT_EQ(back->layers.count, 7);
    for (int32_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(back->layers[i].phase, 0.1f * float(i));
        EXPECT_EQ(back->layers[i].repetition_x, i + 1);
    }
}

TEST(surface_record, values_switches_and_the_base_colour_round_trip)
{
    shared_pointer_template<texture_class> surface(new texture_class());
    surface->refraction = 1.5f;
    surface->glow_color = rgb(0.1f, 0.2f, 0.3f);
    surface->pseudo_caustics_bump = 0.25f;
    const rgb base(0.5f, 0.6f, 0.7f);
    // Base colour and intensity 0.8 travel with the record.
    const std::vector<uint8_t> record = written(*surface, 0, &base, 0.8f);
    // Refraction travels as the index minus one.
    byte_source source(record);
    source.reader.read_first_header();
    // -1 shows that no float chunk with tag 8 was found.
    float stored_refraction = -1;
    // Scans the chunks of record 5, reading float 8 and skipping everything else.
    while (!source.reader.next_in_record(5)) {
        if (source.reader.kind == chunk_float && source.reader.tag == 8)
            stored_refraction = source.reader.read_float();
        else
            source.reader.skip();
    }
    // An index of 1.5 is stored as 1.5 - 1 = 0.5.
    EXPECT_EQ(stored_refraction, 0.5f);

    shared_pointer_template<texture_class> back(new texture_class());
    rgb base_back;
    float intensity = 0;
    bool present = false;
    read_into(*back, record, &base_back, &intensity, &present);
    EXPECT_EQ(back->refraction, 1.5f);
    EXPECT_EQ(back->glow_color, surface->glow_color);
    EXPECT_EQ(back->pseudo_caustics_bump, 0.25f);
    EXPECT_TRUE(present);
    EXPECT_EQ(base_back, base);
    EXPECT_EQ(intensity, 0.8f);

    // Written with no base colour, the test expects present to turn false and intensity to read as
    // 1.0, replacing the 0.8 left by the previous read.
    read_into(*back, written(*surface), &base_back, &intensity, &present);
    EXPECT_FALSE(present);
    EXPECT_EQ(intensity, 1.0f);

    // With write_no_surfaces the surface writes no bytes at all.
    EXPECT_TRUE(written(*surface, write_no_surfaces).empty());
}

TEST(surface_record, switches_are_stored_by_name)
{
    // Each row sets one bit in switches or switches_2 and gives the value the flags chunk must
    // hold; the stored bits differ from the in-memory ones, so 0x01 in switches is stored as 0x010
    // and 0x01 in switches_2 as 0x100.
    struct row {
        const char* name;
        uint8_t switches, switches_2;
        int32_t stored;
    } rows[] = {
        {"no_shading", 0x01, 0, 0x010},         {"white_key_mask", 0x02, 0, 0x001},
        {"black_key_mask", 0x04, 0, 0x002},     {"dont_cast_shadow", 0x08, 0, 0x004},
        {"dont_show_shadow", 0x10, 0, 0x200},   {"smoother_shading", 0x20, 0, 0x020},
        {"dracula", 0x40, 0, 0x040},            {"texture_transformation", 0x80, 0, 0x080},
        {"mapping_by_parameter", 0, 0x01, 0x100},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        shared_pointer_template<texture_class> surface(new texture_class());
        surface->switches = r.switches;
        surface->switches_2 = r.switches_2;
        // With no layers the test expects the flags chunk straight after the record's own head.
        surface->set_layer_count(0);
        const std::vector<uint8_t> record = written(*surface);
        byte_source source(record);
        source.reader.read_first_header();
        source.reader.read_header();
        ASSERT_EQ(source.reader.kind, chunk_flags);
        EXPECT_EQ(source.reader.read_int(), r.stored);
        shared_pointer_template<texture_class> back(new texture_class());
        read_into(*back, record);
        // Reading must map the stored bit back to the same switch byte.
        EXPECT_EQ(back->switches, r.switches);
        EXPECT_EQ(back->switches_2, r.switches_2);
    }
}

TEST(mapping_layer_record, the_extended_form_adds_ints_2_and_3_and_reading_takes_7_8_and_9)
{
    shared_pointer_template<texture_class> surface(new texture_class());
    surface->set_layer_count(1);
    mapping_class& layer = surface->layers[0];
    layer.pattern_kind = pattern_kind_image;
    layer.attribute_kind = attribute_kind_bump;
    layer.projections[pattern_kind_image] = mapping_projection_sphere;
    layer.phase = 0.25f;
    layer.blur = 1;
    layer.flags = mapping_vertical_flip;
    // write_extended adds int chunks 2 and 3 to the layer record.
    const std::vector<uint8_t> record = written(*surface, write_extended);

    byte_source source(record);
    source.reader.read_first_header();
    std::vector<std::pair<int16_t, int32_t>> ints;
    // depth counts records below record 5: 1 is inside the layer record, and dropping below 0
    // means record 5's own end was read.
    int depth = 0;
    for (;;) {
        source.reader.read_header();
        if (source.reader.kind == chunk_begin) {
            ++depth;
        } else if (source.reader.kind == chunk_end) {
            if (--depth < 0)
                break;
        } else if (depth == 1 && source.reader.kind == chunk_int) {
            const int16_t tag = source.reader.tag;
            ints.emplace_back(tag, source.reader.read_int());
        } else {
            source.reader.skip();
        }
    }
    // The vectors are compared element by element, so the order in which the int chunks are
    // written is part of what is checked.
    const std::vector<std::pair<int16_t, int32_t>> expected{
        {1, 0}, {2, layer.menu_index()}, {8, attribute_kind_bump}, {7, pattern_kind_image}, {3, 3}, {9, 5}, {4, 1}, {5, 1}};
    EXPECT_EQ(ints, expected);

    shared_pointer_template<texture_class> back(new texture_class());
    read_into(*back, record);
    const mapping_class& read = back->layers[0];
    EXPECT_EQ(read.pattern_kind, pattern_kind_image);
    EXPECT_EQ(read.attribute_kind, attribute_kind_bump);
    EXPECT_EQ(read.projection(), mapping_projection_sphere);
    EXPECT_EQ(read.phase, 0.25f);
    EXPECT_EQ(read.blur, 1);
    // The test expects flip to read as 0 while the vertical-flip bit comes back in flags.
    EXPECT_EQ(read.flip, 0);
    EXPECT_EQ(read.flags, mapping_vertical_flip);
}

TEST(mapping_layer_record, the_area_follows_the_picture)
{
    shared_pointer_template<texture_class> surface(new texture_class());
    surface->set_layer_count(2);
    // Layer 0 has a 64 by 32 picture and an all-zero area; layer 1 has an area but no picture.
    surface->layers[0].mapping_image.assign(new offscreen_class(64, 32));
    surface->layers[0].area = rectangle{0, 0, 0, 0};
    surface->layers[1].area = rectangle{5, 5, 9, 9};  // no picture
    const std::vector<uint8_t> record = written(*surface);

    shared_pointer_template<texture_class> back(new texture_class());
    // back's layer 1 is given an area and a picture first: after reading, the area stays and the
    // picture is gone.
    back->layers[1].area = rectangle{1, 2, 3, 4};
    back->layers[1].mapping_image.assign(new offscreen_class(2, 2));
    read_into(*back, record);
    ASSERT_TRUE(back->layers[0].mapping_image);
    // An all-zero area with a picture reads as the whole picture, 0, 0, 64, 32.
    EXPECT_EQ(back->layers[0].area, (rectangle{0, 0, 64, 32}));
    // Reading the picture also produces a thumbnail.
    ASSERT_NE(back->layers[0].mapping_image->thumbnail(), nullptr);
    EXPECT_EQ(back->layers[1].area, (rectangle{1, 2, 3, 4}));
    EXPECT_FALSE(back->layers[1].mapping_image);  // the record had none
}

// Earlier documents of this program stored a new layer's area as the empty
// (1, 1, -1, -1): with a picture that reads as the whole picture, without
// one as a new layer's (0, 0, 0, 0), the value new documents store.
TEST(mapping_layer_record, an_empty_area_stored_by_earlier_documents_reads)
{
    shared_pointer_template<texture_class> surface(new texture_class());
    surface->set_layer_count(2);
    surface->layers[0].area = rectangle{1, 1, -1, -1};
    surface->layers[1].area = rectangle{1, 1, -1, -1};
    surface->layers[0].mapping_image.assign(new offscreen_class(16, 8));
    shared_pointer_template<texture_class> back(new texture_class());
    read_into(*back, written(*surface));
    // With the 16 by 8 picture, (1, 1, -1, -1) becomes (0, 0, 16, 8).
    EXPECT_EQ(back->layers[0].area, (rectangle{0, 0, 16, 8}));
    EXPECT_EQ(back->layers[1].area, (rectangle{0, 0, 0, 0}));
}

namespace {

// Fixture that builds part trees inside its own figure; the constructor makes that figure the
// owner for the builder's calls.
struct grid_info_test : ::testing::Test, part_tree_builder {
    figure_class figure;
    grid_info_test() { owner = &figure; }

    // Adds a part of type 1 under the root that uses surface and has two lines of three points
    // each.
    part_class* surface_part(texture_class* surface)
    {
        part_class* part = add_part(figure.root_part.get());
        part->part_type = 1;
        part->surface.assign(surface);
        add_line(part, {vec3(0, 0, 0), vec3(1, 0, 0), vec3(2, 0, 0)});
        add_line(part, {vec3(0, 1, 0), vec3(1, 1, 0), vec3(2, 1, 0)});
        return part;
    }
    // True when a record 107 sits directly inside the surface record.
    static bool has_grid_info(const std::vector<uint8_t>& record)
    {
        for (const chunk_head& h : members(record))
            if (h.first == chunk_begin && h.second == 107)
                return true;
        return false;
    }
};

}  // namespace

TEST_F(grid_info_test, only_a_surface_used_by_exactly_one_surface_part_carries_grid_info)
{
    shared_pointer_template<texture_class> surface(new texture_class());
    surface->set_layer_count(0);
    // With no part using the surface, write_grid_info still writes no record 107.
    EXPECT_FALSE(has_grid_info(written(*surface, write_grid_info)));  // no user
    surface_part(surface.get());
    const std::vector<uint8_t> record = written(*surface, write_grid_info);
    ASSERT_TRUE(has_grid_info(record));
    // Without write_grid_info the record is left out, even when the surface has one user.
    EXPECT_FALSE(has_grid_info(written(*surface)));

    // grid_u = lines - 1, grid_v = points - 1; then the node parameters.
    byte_source source(record);
    source.reader.read_first_header();
    // Walks heads up to the begin of record 107; data chunks are skipped, and begin and end heads
    // have nothing to skip.
    while (!(source.reader.kind == chunk_begin && source.reader.tag == 107)) {
        source.reader.read_header();
        if (source.reader.kind != chunk_begin && source.reader.kind != chunk_end)
            source.reader.skip();
    }
    std::vector<int32_t> sizes;
    int32_t floats = 0;
    // Int chunks give the four sizes, and every other chunk in record 107 is counted as a float.
    while (!source.reader.next_in_record(107)) {
        if (source.reader.kind == chunk_int)
            sizes.push_back(source.reader.read_int());
        else {
            ++floats;
            source.reader.skip();
        }
    }
    ASSERT_EQ(sizes.size(), 4u);
    // Two lines give grid_u = 2 - 1 = 1, and three points per line give grid_v = 3 - 1 = 2.
    EXPECT_EQ(sizes[0], 1);
    EXPECT_EQ(sizes[1], 2);
    EXPECT_GT(sizes[2] * sizes[3], 0);
    // Two floats are expected for each of the sizes[2] × sizes[3] nodes.
    EXPECT_EQ(floats, 2 * sizes[2] * sizes[3]);

    // A second part using the same surface makes two users, and the record disappears again.
    surface_part(surface.get());
    EXPECT_FALSE(has_grid_info(written(*surface, write_grid_info)));
}

TEST(mapping_layer_record, kinds_and_channels_this_program_does_not_know_are_ignored)
{
    // Builds by hand a record 5 that holds one layer record 6 with int 7 = 99, int 8 = 12 and int
    // 9 = 2.
    std::vector<uint8_t> record;
    head(record, chunk_begin, 5, 0);
    head(record, chunk_begin, 6, 0);
    head(record, chunk_int, 7, 4);
    put32(record, 99);
    head(record, chunk_int, 8, 4);
    put32(record, 12);
    head(record, chunk_int, 9, 4);
    put32(record, 2);
    head(record, chunk_end, 6, 0);
    head(record, chunk_end, 5, 0);
    shared_pointer_template<texture_class> surface(new texture_class());
    // The layer starts as marble with glow, so the checks below show that the unknown values do
    // not replace them.
    surface->layers[0].set_kind(pattern_kind_marble);
    surface->layers[0].attribute_kind = attribute_kind_glow;
    read_into(*surface, record);
    EXPECT_EQ(surface->layers[0].pattern_kind, pattern_kind_marble);
    EXPECT_EQ(surface->layers[0].attribute_kind, attribute_kind_glow);
    EXPECT_EQ(surface->layers[0].projection(), 2);  // stored for the kind it kept
}

TEST(surface_stream, the_surface_starts_new_and_takes_the_streams_record)
{
    texture_class source;
    source.highlight = 0.3f;
    source.set_layer_count(2);
    source.layers[1].mapping_scale = 7.0f;
    memory_stream_class record;
    source.write(record, nullptr, 1.0f, 0);
    memory_stream_class other;
    write_begin_record(other, 23, 0);
    write_end_record(other, 23, 0);

    // A default-constructed surface supplies the values that reading must reset to.
    const texture_class fresh;
    for (memory_stream_class* stream : {&record, &other}) {
        SCOPED_TRACE(stream == &record ? "surface record" : "another record");
        texture_class surface;
        // Each value set here differs from the fresh one and must be reset, whether the stream
        // holds the surface record or the unrelated record 23.
        surface.metallic = 0.7f;
        surface.switches = 0x1;
        surface.set_layer_count(6);
        surface.layers[3].mapping_scale = 9.0f;
        stream->seek(0);
        read_surface_stream(*stream, surface);
        EXPECT_EQ(surface.metallic, fresh.metallic);
        EXPECT_EQ(surface.switches, fresh.switches);
        // Six layers go back to default_layer_count, and layer 3's scale of 9 is reset with them.
        ASSERT_EQ(surface.layers.count, texture_class::default_layer_count);
        EXPECT_EQ(surface.layers[3].mapping_scale, fresh.layers[3].mapping_scale);
        // Only highlight and layer 1's scale come from the surface record; with record 23 they
        // stay fresh.
        EXPECT_EQ(surface.highlight, stream == &record ? 0.3f : fresh.highlight);
        EXPECT_EQ(surface.layers[1].mapping_scale, stream == &record ? 7.0f : fresh.layers[1].mapping_scale);
    }
}
