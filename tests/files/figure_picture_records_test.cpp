// The figure's rendered image (27) and template pictures (29 with 82-86).
#include <gtest/gtest.h>

#include <vector>

#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/chunk_writer.h"
#include "files/images/pict_file.h"
#include "files/picture_record.h"
#include "files/read_preview_image.h"
#include "files/rendered_image_record.h"
#include "files/template_records.h"
#include "foundation/memory_stream_class.h"
#include "platform/offscreen_class.h"
#include "scene/figure_class.h"
#include "files/chunk_test_support.h"
#include "files/record_walk.h"
#include "files/text_round_trip.h"

namespace {

// Returns a new offscreen of the given size, which the tests pass straight to an image slot's
// assign.
offscreen_class* picture_of(int32_t width, int32_t height)
{
    return new offscreen_class(width, height);
}

// Writes one picture record for a blank image of this size; several calls in a row give one record
// several pictures.
void write_picture(memory_stream_class& stream, int32_t width, int32_t height, int32_t options = 0)
{
    offscreen_class image(width, height);
    write_picture_record(stream, image, 0, options);
}

// A rendered-image record in the older form: one picture chunk.
void write_older_rendered_image(memory_stream_class& stream, int32_t width, int32_t height)
{
    // A preview record that holds a single PICT chunk instead of picture records; the two
    // older-form tests below read this layout.
    offscreen_class image(width, height);
    write_begin_record(stream, record_document_preview, 0);
    write_pict_chunk(stream, image, 0, 0);
    write_end_record(stream, record_document_preview, 0);
}

}  // namespace

TEST(rendered_image_record, the_first_of_two_pictures_becomes_the_rendered_image)
{
    memory_stream_class stream;
    // Two pictures in one record, 6x4 then 9x9: only the first one is taken.
    write_begin_record(stream, record_document_preview, 0);
    write_picture(stream, 6, 4);
    write_picture(stream, 9, 9);
    write_end_record(stream, record_document_preview, 0);
    figure_class figure;
    read_first_record(stream, [&](chunk_reader& reader) { read_rendered_image(reader, figure); });
    ASSERT_TRUE(figure.rendered_image);
    EXPECT_EQ(figure.rendered_image->width, 6);
    EXPECT_EQ(figure.rendered_image->height, 4);

    // A figure that already has an image keeps it.
    read_first_record(stream, [&](chunk_reader& reader) { read_rendered_image(reader, figure); });
    EXPECT_EQ(figure.rendered_image->width, 6);
}

// A finished rendering leaves only the kept image: that picture is the one
// the document keeps; a rendering under way writes its own image.
TEST(rendered_image_record, the_picture_on_show_is_written)
{
    struct case_row {
        const char* name;
        int32_t rendered_width;  // 0: none
        int32_t kept_width;      // 0: none
        int32_t written_width;   // 0: no record
    };
    // Trace of "both": a rendered image 5 wide and a kept image 7 wide give a record whose picture
    // is 5 wide, so the rendered image wins over the kept one; "none" writes no bytes at all.
    for (const case_row& row : {case_row{"kept only", 0, 7, 7}, case_row{"both", 5, 7, 5},
                                case_row{"rendered only", 5, 0, 5}, case_row{"none", 0, 0, 0}}) {
        SCOPED_TRACE(row.name);
        figure_class figure;
        if (row.rendered_width)
            figure.rendered_image.assign(picture_of(row.rendered_width, 3));
        if (row.kept_width)
            figure.kept_image.assign(picture_of(row.kept_width, 3));
        memory_stream_class stream;
        write_rendered_image(stream, figure, 0);
        // With no image there is no record to read back, only an empty stream to check.
        if (!row.written_width) {
            EXPECT_EQ(stream.length(), 0);
            continue;
        }
        figure_class read;
        read_first_record(stream, [&](chunk_reader& reader) { read_rendered_image(reader, read); });
        ASSERT_TRUE(read.rendered_image);
        EXPECT_EQ(read.rendered_image->width, row.written_width);
        // Every image built here uses picture_of(width, 3), so each one read back must be 3 high
        // whichever slot it came from.
        EXPECT_EQ(read.rendered_image->height, 3);
    }
}

TEST(rendered_image_record, the_older_pict_form_is_read_too)
{
    memory_stream_class stream;
    write_older_rendered_image(stream, 5, 3);
    figure_class figure;
    read_first_record(stream, [&](chunk_reader& reader) { read_rendered_image(reader, figure); });
    ASSERT_TRUE(figure.rendered_image);
    EXPECT_EQ(figure.rendered_image->width, 5);
    EXPECT_EQ(figure.rendered_image->height, 3);
}

TEST(rendered_image_record, an_older_picture_too_wide_is_refused_before_it_is_made)
{
    memory_stream_class stream;
    // At 4002 wide the read must fail with code 943, reported from the offscreen source, and the
    // figure must be left with no image.
    write_older_rendered_image(stream, 4002, 1);
    figure_class figure;
    expect_file_error(943, "source/offscreen",
                      [&] { read_first_record(stream, [&](chunk_reader& r) { read_rendered_image(r, figure); }); });
    EXPECT_FALSE(figure.rendered_image);
}

TEST(rendered_image_record, written_only_with_an_image_and_read_back_as_the_preview)
{
    figure_class figure;
    memory_stream_class none;
    // An empty figure must add nothing to the stream, not even an empty record.
    write_rendered_image(none, figure, 0);
    EXPECT_EQ(none.length(), 0);

    figure.rendered_image.assign(picture_of(7, 5));
    figure.rendered_image->set_color(2, 1, rgb{1.0f, 0.5f, 0.0f});
    memory_stream_class stream;
    // A complete file (head, record, end of stream) is needed because read_preview_image starts at
    // offset 0 and must find the record inside the file.
    write_file_head(stream);
    write_rendered_image(stream, figure, 0);
    write_end_of_stream(stream, 0);
    stream.seek(0);
    offscreen_class* preview = read_preview_image(stream);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->width, 7);
    // The red value 1.0 set at (2, 1) must survive the write and read unchanged.
    EXPECT_EQ(preview->get_color(2, 1).x, 1.0f);
    // read_preview_image hands back an image the caller must delete.
    delete preview;
    // The same record must also survive the text form of the stream.
    expect_text_round_trip([&](stream_class& s, int32_t o) { write_rendered_image(s, figure, o); });
}

TEST(template_records, each_view_picture_goes_to_its_own_record_and_back)
{
    figure_class figure;
    figure.template_images[0].assign(picture_of(4, 4));  // top
    figure.template_images[1].assign(picture_of(5, 5));  // side
    figure.template_images[4].assign(picture_of(6, 6));  // all views
    memory_stream_class stream;
    write_templates(stream, figure, 0);
    std::vector<int16_t> records;
    // Begin chunks at depth 1 are the view records inside the templates record, so their tags show
    // which slots were written and in what order.
    walk_heads(bytes_of(stream), [&](int16_t kind, int16_t tag, int depth, size_t, int32_t) {
        if (kind == chunk_begin && depth == 1)
            records.push_back(tag);
    });
    EXPECT_EQ(records, (std::vector<int16_t>{record_template_top, record_template_side, record_template_all}));

    figure_class read;
    // Slot 2 has no record in the stream, so this 3-wide picture must still be there after the
    // read.
    read.template_images[2].assign(picture_of(3, 3));  // front: no record, kept
    read_first_record(stream, [&](chunk_reader& reader) { read_templates(reader, read); });
    // -1 marks a slot that must stay empty: slot 3 had no picture on either side.
    const int32_t widths[5] = {4, 5, 3, -1, 6};
    for (int32_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        if (widths[i] < 0) {
            EXPECT_FALSE(read.template_images[i]);
            continue;
        }
        ASSERT_TRUE(read.template_images[i]);
        EXPECT_EQ(read.template_images[i]->width, widths[i]);
    }
    expect_text_round_trip([&](stream_class& s, int32_t o) { write_templates(s, figure, o); });
}

TEST(template_records, a_view_record_without_picture_clears_it_and_the_last_picture_wins)
{
    memory_stream_class stream;
    write_begin_record(stream, record_templates, 0);
    // An empty side record must clear the 4x4 picture set in slot 1 below.
    write_begin_record(stream, record_template_side, 0);
    write_end_record(stream, record_template_side, 0);
    write_begin_record(stream, record_template_front, 0);
    write_picture(stream, 2, 2);
    // Within a view record the last picture (8 wide) wins, the opposite of the rendered-image
    // record, which keeps the first.
    write_picture(stream, 8, 3);
    write_end_record(stream, record_template_front, 0);
    write_end_record(stream, record_templates, 0);
    figure_class figure;
    figure.template_images[1].assign(picture_of(4, 4));
    read_first_record(stream, [&](chunk_reader& reader) { read_templates(reader, figure); });
    EXPECT_FALSE(figure.template_images[1]);
    ASSERT_TRUE(figure.template_images[2]);
    EXPECT_EQ(figure.template_images[2]->width, 8);
}
