#include "files/rendered_image_record.h"

#include <new>

#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/chunk_writer.h"
#include "files/images/pict_file.h"
#include "files/picture_record.h"
#include "files/shape_record_common.h"
#include "foundation/errors.h"
#include "foundation/lock_guard.h"
#include "platform/offscreen_class.h"
#include "scene/figure_class.h"

namespace {

constexpr int16_t pict_tag = 0;
constexpr int32_t out_of_memory = 415;

// The older form, with the picture record's size check: a picture too large
// to decode keeps no image.
offscreen_class* read_older_picture(chunk_reader& reader)
{
    try {
        return read_pict(*reader.stream, reader.size, true);
    } catch (const zolve_error& error) {
        if (error.code != out_of_memory)
            throw;
    } catch (const std::bad_alloc&) {
    }
    return nullptr;
}

}  // namespace

void write_rendered_image(stream_class& stream, figure_class& figure, int32_t options)
{
    lock_guard guard(&figure.image_lock, "fileio_w", __LINE__);
    // A finished rendering drops its image and leaves only the kept one, the
    // picture on show: that is the document's picture then, or no document
    // would ever keep one.
    lock_guard kept_guard(&figure.kept_image_lock, "fileio_w", __LINE__);
    offscreen_class* picture = figure.rendered_image ? figure.rendered_image.get() : figure.kept_image.get();
    if (!picture)
        return;
    write_begin_record(stream, record_document_preview, options);
    write_picture_record(stream, *picture, pict_tag, options);
    write_end_record(stream, record_document_preview, options);
}

void read_rendered_image(chunk_reader& reader, figure_class& figure)
{
    lock_guard guard(&figure.image_lock, "Fileio_r", __LINE__);
    read_record_members(reader, record_document_preview, [&] {
        if (figure.rendered_image)
            return false;
        if (reader.kind == chunk_begin && (reader.tag == record_picture || reader.tag == record_old_picture)) {
            figure.rendered_image.assign(read_picture_record(reader, true));
            return true;
        }
        if (reader.kind == chunk_picture && reader.tag == pict_tag) {
            figure.rendered_image.assign(read_older_picture(reader));
            return true;
        }
        return false;
    });
}
