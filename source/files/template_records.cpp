/*
 * Writes and reads record 29, the per-view template pictures of a figure. A fixed table pairs each
 * view record tag with its slot in figure_class::template_images and sets the writing order.
 * Writing emits one view record, wrapping one picture record, for each non-null slot. Reading maps
 * each begin chunk's tag back through the same table and hands the view record to
 * read_template_picture.
 */
#include "files/template_records.h"

#include <memory>

#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/chunk_writer.h"
#include "files/picture_record.h"
#include "files/shape_record_common.h"
#include "platform/offscreen_class.h"
#include "scene/figure_class.h"

namespace {

// Tag given to the picture record inside each view record.
constexpr int16_t pict_tag = 0;

// In writing order; figure_class keeps 0 top, 1 side, 2 front, 3 perspective, 4 all.
struct view_record {
    int16_t tag;
    int32_t index;
};
// Slots 0 to 4 each appear once, so the table works both ways; e.g. tag 84 (side) gives index 1
// and slot 1 is written under tag 84.
constexpr view_record view_records[] = {
    {record_template_top, 0},  {record_template_front, 2}, {record_template_side, 1},
    {record_template_perspective, 3}, {record_template_all, 4},
};

}  // namespace

int32_t template_index_of(int16_t tag)
{
    for (const view_record& view : view_records)
        if (view.tag == tag)
            return view.index;
    return -1;
}

void write_templates(stream_class& stream, const figure_class& figure, int32_t options)
{
    write_begin_record(stream, record_templates, options);
    for (const view_record& view : view_records) {
        const offscreen_class* picture = figure.template_images[view.index].get();
        if (!picture)
            continue;
        write_begin_record(stream, view.tag, options);
        write_picture_record(stream, *picture, pict_tag, options);
        write_end_record(stream, view.tag, options);
    }
    write_end_record(stream, record_templates, options);
}

void read_templates(chunk_reader& reader, figure_class& figure)
{
    read_record_members(reader, record_templates, [&] {
        // Non-begin chunks and tags outside the table give -1, and the member function returns
        // false for them.
        const int32_t index = reader.kind == chunk_begin ? template_index_of(reader.tag) : -1;
        if (index < 0)
            return false;
        // A view record holding no picture yields null here, so that view's slot is cleared.
        figure.template_images[index].assign(read_template_picture(reader, reader.tag));
        return true;
    });
}

offscreen_class* read_template_picture(chunk_reader& reader, int16_t tag)
{
    std::unique_ptr<offscreen_class> picture;
    read_record_members(reader, tag, [&] {
        if (reader.kind != chunk_begin || (reader.tag != record_picture && reader.tag != record_old_picture))
            return false;
        // Both the current and the old picture tag are read; each picture met replaces and frees
        // the one before, so only the last survives.
        picture.reset(read_picture_record(reader, false));
        return true;
    });
    // Ownership of the image passes to the caller.
    return picture.release();
}
