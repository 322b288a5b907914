// The rendering settings records: one setting, the list and the image size.
#include <gtest/gtest.h>

#include <functional>

#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/chunk_writer.h"
#include "files/rendering_setting_records.h"
#include "foundation/errors.h"
#include "foundation/memory_stream_class.h"
#include "scene/figure_class.h"
#include "scene/rendering_settings_record.h"
#include "files/chunk_test_support.h"
#include "files/chunk_text_form.h"
#include "files/xmlstream_class.h"
#include "scene/rendering_setting_data.h"

namespace {

using record_writing = std::function<void(stream_class&)>;

// The record the writing puts first, read by read.
template <typename Read> void read_first(const record_writing& write, Read read)
{
    // Each call gets its own memory stream, so the rows of a table test never see one another's
    // bytes.
    memory_stream_class stream;
    write(stream);
    read_first_record(stream, read);
}

// Writes a rendering-setting record holding only the given int chunks and no flags chunk, so a
// test sees how the reader treats one stored value on its own and what the members that are not
// stored come out as; an empty list gives a begin chunk followed directly by the end chunk.
void setting_with_ints(stream_class& s, std::initializer_list<std::pair<int16_t, int32_t>> ints)
{
    write_begin_record(s, record_rendering_setting, 0);
    for (auto [tag, value] : ints)
        write_int_chunk(s, tag, value, 0);
    write_end_record(s, record_rendering_setting, 0);
}

// The stream holds the id times 10 as one int (id 3 gives 30, which the name test checks), so each
// entry's payload can be told apart after a read; the reference taken here is the entry's hold on
// that stream.
void add_entry(plugin_attribute_list& list, int32_t id)
{
    plugin_attribute_entry entry;
    entry.id = id;
    entry.stream = new memory_stream_class();
    entry.stream->add_reference();
    entry.stream->write_int(id * 10);
    list.push_back(entry);
}

// Ids come back in list order, so comparing these vectors checks the order of the entries as well
// as which entries are present.
std::vector<int32_t> ids_of(const plugin_attribute_list& list)
{
    std::vector<int32_t> ids;
    for (const plugin_attribute_entry& entry : list)
        ids.push_back(entry.id);
    return ids;
}

// A figure of two settings, the second named and with entries of both kinds.
void fill_named_settings(figure_class& figure)
{
    // A new figure already holds one setting, so this push makes index 1; its width of 99 lets a
    // reader tell the second setting from the first.
    figure.rendering_settings.push_back(rendering_settings_record());
    figure.rendering_settings[1].width = 99;
    rendering_setting_data& data = figure.rendering_setting_data_at(1);
    data.name = "Fine";
    add_entry(data.renderers, 1);
    add_entry(data.effectors, 2);
    add_entry(data.effectors, 3);
}

}  // namespace

TEST(rendering_setting_records, methods_are_stored_by_code)
{
    rendering_settings_record scan;
    scan.method = 2;
    memory_stream_class stream;
    write_rendering_setting(stream, scan, 0);
    // The reader is rewound and walks the record by hand, so the test sees the raw stored code
    // rather than the method that reading would map it to.
    stream.seek(0);
    chunk_reader reader(&stream);
    // The first header is the record's begin, the second is its flags chunk, whose payload is
    // skipped so that the loop starts at the first member.
    reader.read_header();
    reader.read_header();  // flags
    reader.skip();
    bool found = false;
    // next_in_record turns true at the record's end; every chunk other than int tag 1 is skipped,
    // so the reader stays lined up with the chunk heads.
    while (!reader.next_in_record(record_rendering_setting)) {
        if (reader.kind == chunk_int && reader.tag == 1) {
            EXPECT_EQ(reader.read_int(), 4);
            found = true;
        } else {
            reader.skip();
        }
    }
    EXPECT_TRUE(found);

    struct row {
        int32_t code;
        int32_t method;
    };
    // Each row reads a stored code back as a method: 1 gives 0, 3 gives 1 and 4 gives 2, while the
    // codes 2 and 5 also come back as method 2.
    for (row r : {row{1, 0}, row{3, 1}, row{4, 2}, row{2, 2}, row{5, 2}}) {
        SCOPED_TRACE(r.code);
        rendering_settings_record read;
        read_first([&](stream_class& s) { setting_with_ints(s, {{1, r.code}}); },
                   [&](chunk_reader& reader) { read_rendering_setting(reader, read); });
        EXPECT_EQ(read.method, r.method);
    }

    // Method 3 has no stored code, so writing it throws instead of putting a value in the stream.
    rendering_settings_record bad;
    bad.method = 3;
    memory_stream_class refused;
    EXPECT_THROW(write_rendering_setting(refused, bad, 0), zolve_error);
}

TEST(rendering_setting_records, without_flags_only_the_inverted_switches_are_on)
{
    // These switches are set away from what the test expects, so the result shows that a record
    // without flags resets them rather than keeping the earlier values.
    rendering_settings_record read;
    read.show_texture = true;
    read.alpha_channel = true;
    read.premultiplied_pixel = false;
    read_first([](stream_class& s) { setting_with_ints(s, {}); },
               [&](chunk_reader& reader) { read_rendering_setting(reader, read); });
    EXPECT_TRUE(read.premultiplied_pixel);
    EXPECT_TRUE(read.transparency_affects_alpha);
    EXPECT_TRUE(read.use_rendering_servers);
    EXPECT_FALSE(read.show_texture);
    EXPECT_FALSE(read.alpha_channel);
    EXPECT_FALSE(read.rendering_servers_only);
}

TEST(rendering_setting_records, a_setting_reads_back)
{
    // Every member is moved away from what a new record holds, so a member that the writer drops
    // or the reader ignores shows up as a mismatch.
    rendering_settings_record s;
    s.method = 1;
    s.surface_division_level = 4;
    s.number_of_threads = 6;
    s.over_sampling = 3;
    s.image_scale = 32;
    s.width = 640;
    s.premultiplied_pixel = false;
    s.z = true;
    s.rendering_servers_only = true;
    s.shadow_map_bias = 0.5f;
    rendering_settings_record read;
    read_first([&](stream_class& stream) { write_rendering_setting(stream, s, 0); },
               [&](chunk_reader& reader) { read_rendering_setting(reader, read); });
    EXPECT_EQ(read.method, 1);
    EXPECT_EQ(read.surface_division_level, 4);
    EXPECT_EQ(read.number_of_threads, 6);
    EXPECT_EQ(read.over_sampling, 3);
    EXPECT_EQ(read.image_scale, 32);
    EXPECT_EQ(read.width, 640);
    EXPECT_FALSE(read.premultiplied_pixel);
    EXPECT_TRUE(read.z);
    EXPECT_TRUE(read.rendering_servers_only);
    EXPECT_EQ(read.shadow_map_bias, 0.5f);
}

// The level is kept as it is (2 regular for a new setting) and stored less
// 1. A 4 stored by this program's earlier documents (very fine, kept then
// as the level plus 1) stays very fine.
TEST(rendering_setting_records, the_division_level_is_stored_less_1)
{
    memory_stream_class stream;
    write_rendering_setting(stream, rendering_settings_record(), 0);
    // A value of -100 marks that no int chunk with tag 2 was found.
    int32_t stored = -100;
    read_first_record(stream, [&](chunk_reader& reader) {
        // Unlike next_in_record, this loop walks the raw headers up to the end chunk and skips the
        // payload of every chunk other than int tag 2.
        for (reader.read_header(); reader.kind != chunk_end; reader.read_header()) {
            if (reader.kind == chunk_int && reader.tag == 2)
                stored = reader.read_int();
            else
                reader.skip();
        }
    });
    EXPECT_EQ(stored, 1);

    const struct {
        int32_t stored, level;
    } rows[] = {{-1, 0}, {0, 1}, {1, 2}, {3, 4}, {4, 4}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored);
        rendering_settings_record read;
        // The level is preset to 3, which no row expects, so each result shows that the stored
        // value replaced it; writing the value back and reading it again must give the same level,
        // so a stored 3 or 4 both settle on level 4.
        read.surface_division_level = 3;
        read_first([&](stream_class& s) { setting_with_ints(s, {{2, row.stored}}); },
                   [&](chunk_reader& reader) { read_rendering_setting(reader, read); });
        EXPECT_EQ(read.surface_division_level, row.level);
        rendering_settings_record back;
        read_first([&](stream_class& s) { write_rendering_setting(s, read, 0); },
                   [&](chunk_reader& reader) { read_rendering_setting(reader, back); });
        EXPECT_EQ(back.surface_division_level, row.level);
    }
}

TEST(rendering_setting_records, values_the_renderer_cannot_take_keep_the_current_ones)
{
    struct row {
        int16_t tag;
        int32_t value;
        int32_t rendering_settings_record::*member;
    };
    // One row per value that is out of reach. The division level of 2147483647 is stored less 1,
    // so adding 1 back on reading would overflow; that row checks that it is refused like the 5.
    const row rows[] = {
        {8, 0, &rendering_settings_record::number_of_threads},   {8, 9, &rendering_settings_record::number_of_threads},
        {12, 0, &rendering_settings_record::over_sampling},      {12, 5, &rendering_settings_record::over_sampling},
        {3, -1, &rendering_settings_record::ray_cast_level},     {4, 101, &rendering_settings_record::ray_tracing_quality},
        {15, 0, &rendering_settings_record::width},              {16, -5, &rendering_settings_record::height},
        {14, 0, &rendering_settings_record::shadow_map_size},    {17, 3, &rendering_settings_record::image_scale},
        {17, 512, &rendering_settings_record::image_scale},      {18, 3, &rendering_settings_record::shadow_kind},
        {2, 5, &rendering_settings_record::surface_division_level},
        {2, 2147483647, &rendering_settings_record::surface_division_level},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.tag);
        SCOPED_TRACE(r.value);
        rendering_settings_record read;
        // The expected value comes from a new record, so a refused value must leave the record's
        // default in place.
        const int32_t before = read.*r.member;
        read_first([&](stream_class& s) { setting_with_ints(s, {{r.tag, r.value}}); },
                   [&](chunk_reader& reader) { read_rendering_setting(reader, read); });
        EXPECT_EQ(read.*r.member, before);
    }
}

TEST(rendering_setting_records, the_list_grows_to_what_is_stored_and_a_bad_index_reads_0)
{
    figure_class source;
    source.rendering_settings.push_back(rendering_settings_record());
    source.rendering_settings.push_back(rendering_settings_record());
    // Together with the figure's own setting this makes three, and index 2 is marked by its width
    // and made current.
    source.rendering_settings[2].width = 77;
    source.current_rendering_setting = 2;
    memory_stream_class stream;
    write_rendering_settings(stream, source, 0);
    stream.seek(0);
    chunk_reader reader(&stream);
    // read_header takes in the begin header of the list so that read_rendering_settings starts at
    // its members; the reading figure starts with one setting and must grow to the three stored.
    reader.read_header();
    figure_class read;
    read_rendering_settings(reader, read);
    ASSERT_EQ(read.rendering_settings.count, 3);
    EXPECT_EQ(read.rendering_settings[2].width, 77);
    EXPECT_EQ(read.current_rendering_setting, 2);

    figure_class bad;
    read_first(
        [](stream_class& s) {
            // The list holds a current index of 5 and no settings, so the index points past the
            // end and must read as 0.
            write_begin_record(s, record_rendering_settings, 0);
            write_int_chunk(s, 1, 5, 0);
            write_end_record(s, record_rendering_settings, 0);
        },
        [&](chunk_reader& r) { read_rendering_settings(r, bad); });
    EXPECT_EQ(bad.current_rendering_setting, 0);
}

TEST(rendering_setting_records, a_list_cut_short_leaves_a_valid_current_index)
{
    memory_stream_class stream;
    // The list stops right after a setting's begin header, so reading runs out of bytes in the
    // middle of a setting.
    write_begin_record(stream, record_rendering_settings, 0);
    write_int_chunk(stream, 1, 5, 0);
    write_begin_record(stream, record_rendering_setting, 0);
    stream.seek(0);
    chunk_reader reader(&stream);
    reader.read_header();
    figure_class figure;
    // Even though reading throws eof_error, the current index must stay 0, and looking up the
    // current settings must not throw.
    EXPECT_THROW(read_rendering_settings(reader, figure), eof_error);
    EXPECT_EQ(figure.current_rendering_setting, 0);
    EXPECT_NO_THROW(figure.current_rendering_settings());
}

TEST(rendering_setting_records, the_image_size_record)
{
    rendering_settings_record s;
    s.width = 320;
    s.height = 240;
    s.image_scale = 32;
    rendering_settings_record read;
    read_first([&](stream_class& stream) { write_image_size(stream, s, 0); },
               [&](chunk_reader& reader) { read_image_size(reader, read); });
    EXPECT_EQ(read.width, 320);
    EXPECT_EQ(read.height, 240);
    EXPECT_EQ(read.image_scale, 32);

    // Each scale is refused along with the stored width of 0, so a new record's width of 300 and
    // scale of 16 survive; the scale of 32 in the first part is accepted.
    for (int32_t scale : {0, 3, 1000, -8}) {
        SCOPED_TRACE(scale);
        rendering_settings_record kept;
        read_first(
            [&](stream_class& stream) {
                write_begin_record(stream, record_image_size, 0);
                write_int_chunk(stream, 1, 0, 0);
                write_int_chunk(stream, 3, scale, 0);
                write_end_record(stream, record_image_size, 0);
            },
            [&](chunk_reader& reader) { read_image_size(reader, kept); });
        EXPECT_EQ(kept.image_scale, 16);
        EXPECT_EQ(kept.width, 300);
    }
}

TEST(rendering_setting_records, names_and_entry_lists_read_back_in_place_of_the_old_ones)
{
    figure_class source;
    fill_named_settings(source);
    // With no name, the first setting writes no name chunk, which lets the test check that the
    // reader then keeps the name it already has.
    source.rendering_setting_data_at(0).name.assign(nullptr);  // a new figure's is "Default"
    memory_stream_class stream;
    write_rendering_settings(stream, source, 0);

    figure_class read;
    // The reading figure starts with its own name and one entry of each kind at index 1; after the
    // read only the stored entries remain, so the stored lists replace the old ones instead of
    // being added to them.
    read.rendering_settings.push_back(rendering_settings_record());
    rendering_setting_data& before = read.rendering_setting_data_at(1);
    before.name = "Old";
    add_entry(before.renderers, 7);
    add_entry(before.effectors, 8);
    read.rendering_setting_data_at(0).name = "Kept";
    read_first_record(stream, [&](chunk_reader& reader) { read_rendering_settings(reader, read); });
    ASSERT_EQ(read.rendering_settings.count, 2);
    const rendering_setting_data& back = read.rendering_setting_data_at(1);
    EXPECT_STREQ(back.name.c_str(), "Fine");
    EXPECT_EQ(ids_of(back.renderers), std::vector<int32_t>{1});
    EXPECT_EQ(ids_of(back.effectors), (std::vector<int32_t>{2, 3}));
    // The second effector has id 3, so its stream must hold exactly one 4-byte int of value 30.
    ASSERT_EQ(back.effectors[1].stream->length(), 4);
    EXPECT_EQ(back.effectors[1].stream->read_int_value(), 30);
    // No name stored: the setting keeps its own.
    EXPECT_STREQ(read.rendering_setting_data_at(0).name.c_str(), "Kept");
    EXPECT_TRUE(read.rendering_setting_data_at(0).renderers.empty());
}

TEST(rendering_setting_records, the_first_stored_name_counts)
{
    memory_stream_class stream;
    write_begin_record(stream, record_rendering_setting, 0);
    // Two name chunks with the same tag; the reader takes the first and ignores the second, and
    // either one replaces the "Before" set earlier.
    write_string_chunk(stream, 1, "First", 0);
    write_string_chunk(stream, 1, "Second", 0);
    write_end_record(stream, record_rendering_setting, 0);
    rendering_settings_record setting;
    rendering_setting_data data;
    data.name = "Before";
    read_first_record(stream, [&](chunk_reader& reader) { read_rendering_setting(reader, setting, &data); });
    EXPECT_STREQ(data.name.c_str(), "First");
}

TEST(rendering_setting_records, the_text_form_leaves_the_name_out_and_keeps_the_lists)
{
    figure_class source;
    fill_named_settings(source);
    memory_stream_class text;
    // The text form is written between the stream's begin and end markers; the search on the
    // written characters checks that the setting name is missing while both entry lists are
    // present.
    write_text_stream_begin(text);
    write_rendering_settings(text, source, write_text_mode);
    write_end_of_stream(text, write_text_mode);
    write_text_stream_end(text);
    chunk_text_writer.install(nullptr);
    const char* chars = static_cast<const char*>(text.buffer);
    const std::string written(chars, chars + text.length());
    EXPECT_EQ(written.find("Fine"), std::string::npos) << written;
    EXPECT_NE(written.find("<renderers>"), std::string::npos) << written;
    EXPECT_NE(written.find("<effectors>"), std::string::npos) << written;

    text.seek(0);
    // Reading back goes through the XML stream, so the same chunk reader works on the text form;
    // its first header must be the list's begin.
    xmlstream_class xml(&text);
    figure_class read;
    read.rendering_settings.push_back(rendering_settings_record());
    read.rendering_setting_data_at(1).name = "Mine";
    chunk_reader reader(&xml);
    reader.read_header();
    ASSERT_EQ(reader.kind, chunk_begin);
    read_rendering_settings(reader, read);
    // No name is written in the text form, so the setting's own "Mine" stays, while the effectors
    // and the width of 99 are read back.
    EXPECT_STREQ(read.rendering_setting_data_at(1).name.c_str(), "Mine");
    EXPECT_EQ(ids_of(read.rendering_setting_data_at(1).effectors), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(read.rendering_settings[1].width, 99);
}

TEST(rendering_setting_records, the_current_setting_carries_its_data_at_the_top_level)
{
    figure_class source;
    fill_named_settings(source);
    // Setting 1 is made current, so writing it alone must carry the width, the name and the
    // renderers of that setting.
    source.current_rendering_setting = 1;
    memory_stream_class stream;
    write_current_rendering_setting(stream, source, 0);
    figure_class read;
    // Reading a current-setting record fills index 0 of the reading figure, with its name and
    // renderers as well as its values.
    read_first_record(stream, [&](chunk_reader& reader) { read_current_rendering_setting(reader, read); });
    EXPECT_EQ(read.rendering_settings[0].width, 99);
    EXPECT_STREQ(read.rendering_setting_data_at(0).name.c_str(), "Fine");
    EXPECT_EQ(ids_of(read.rendering_setting_data_at(0).renderers), std::vector<int32_t>{1});
}
