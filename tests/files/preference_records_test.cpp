// The language flag (54), export settings (92) and colour-list files (65).
#include <gtest/gtest.h>

#include <string>

#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/chunk_text_form.h"
#include "files/chunk_writer.h"
#include "files/preference_records.h"
#include "foundation/memory_stream_class.h"
#include "files/chunk_test_support.h"
#include "files/text_round_trip.h"

namespace {

// The settings are program-wide: each test starts from the defaults and leaves them.
struct preference_records : ::testing::Test {
    // Resetting in both SetUp and TearDown means a failed expectation cannot leave changed values
    // behind for the next test in this fixture.
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset()
    {
        // The defaults are empty export settings, language flag 1, line-end mode 1 and both
        // colour-list slots emptied. The tests below reset between writing and reading, so only
        // the stream can restore what they expect.
        export_settings = export_settings_record{};
        use_language_module = 1;
        set_text_line_end_mode(1);
        color_list_files[0] = file_reference_class();
        color_list_files[1] = file_reference_class();
    }
};

}  // namespace

TEST_F(preference_records, the_language_flag_reads_only_its_flags)
{
    memory_stream_class stream;
    write_begin_record(stream, record_language_info, 0);
    write_flags_chunk(stream, 1, 1, 0);  // another tag: skipped
    // This int chunk under tag 0 holds 1 and must not count as the flag. The expected 0 can only
    // come from the flags chunk after it, whose value 0x2 leaves the flag at 0.
    write_int_chunk(stream, 0, 1, 0);
    write_flags_chunk(stream, 0, 0x2, 0);
    write_end_record(stream, record_language_info, 0);
    read_first_record(stream, [](chunk_reader& reader) { read_language_flag(reader); });
    EXPECT_EQ(use_language_module, 0);

    memory_stream_class written;
    use_language_module = 1;
    // The flag is written while it is 1 and cleared to 0 before reading, so the expected 1 can
    // only come back from the record.
    write_language_flag(written, 0);
    use_language_module = 0;
    read_first_record(written, [](chunk_reader& reader) { read_language_flag(reader); });
    EXPECT_EQ(use_language_module, 1);
    expect_text_round_trip([](stream_class& s, int32_t o) { write_language_flag(s, o); });
}

TEST_F(preference_records, export_settings_round_trip_with_the_text_line_end)
{
    export_settings.whole_scene = 0;
    export_settings.binary = 1;
    export_settings.subdivision = 4;
    // Mode 2 differs from the reset value 1. The check on text_line_end_mode after reading
    // therefore shows that record 92 carries the line-end mode along with the export fields.
    set_text_line_end_mode(2);
    memory_stream_class stream;
    write_export_settings(stream, 0);
    reset();
    read_first_record(stream, [](chunk_reader& reader) { read_export_settings(reader); });
    EXPECT_EQ(export_settings.whole_scene, 0);
    EXPECT_EQ(export_settings.binary, 1);
    EXPECT_EQ(export_settings.subdivision, 4);
    EXPECT_EQ(text_line_end_mode(), 2);
    expect_text_round_trip([](stream_class& s, int32_t o) { write_export_settings(s, o); });
}

TEST_F(preference_records, colour_list_files_are_kept_by_index)
{
    color_list_files[1] = file_reference_class("/lists/second.clr");
    memory_stream_class stream;
    write_colour_list_files(stream, 0);
    reset();
    // Slot 0 was empty when the record was written. This path, set after the reset, survives the
    // read, so an empty slot in the written data leaves the slot's current path alone.
    color_list_files[0] = file_reference_class("/lists/kept.clr");
    read_first_record(stream, [](chunk_reader& reader) { read_colour_list_files(reader); });
    EXPECT_STREQ(color_list_files[0].path.c_str(), "/lists/kept.clr");
    EXPECT_STREQ(color_list_files[1].path.c_str(), "/lists/second.clr");
    expect_text_round_trip([](stream_class& s, int32_t o) { write_colour_list_files(s, o); });

    // A path under an index other than 0 or 1 changes nothing.
    memory_stream_class other;
    write_begin_record(other, record_color_list_files, 0);
    // Each path follows an int chunk giving its index. Index 2 is out of range and its path is
    // dropped, then index 0 takes "/lists/first.clr". Slot 1 still holds the path read earlier,
    // because nothing resets it between the two reads.
    write_int_chunk(other, 1, 2, 0);
    write_string_chunk(other, 1, "/lists/third.clr", 0);
    write_int_chunk(other, 1, 0, 0);
    write_string_chunk(other, 1, "/lists/first.clr", 0);
    write_end_record(other, record_color_list_files, 0);
    read_first_record(other, [](chunk_reader& reader) { read_colour_list_files(reader); });
    EXPECT_STREQ(color_list_files[0].path.c_str(), "/lists/first.clr");
    EXPECT_STREQ(color_list_files[1].path.c_str(), "/lists/second.clr");
}
