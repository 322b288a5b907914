// Writing whole documents.

#include "files/document_writer.h"

#include <optional>

#include "files/chunk_kind.h"
#include "files/chunk_text_form.h"
#include "files/chunk_writer.h"
#include "files/document_records.h"
#include "files/shape_record_common.h"
#include "foundation/errors.h"
#include "foundation/progress_monitor_class.h"
#include "foundation/safe_save_class.h"
#include "foundation/stream_class.h"
#include "files/stream_progress_scope.h"
#include "foundation/string_table.h"
#include "scene/child_range.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/shape_list.h"
#include "scene/traverser_class.h"

void count_shapes(int32_t& counter, const shape_class* shape)
{
    // A null shape adds nothing.
    if (shape)
        counter += subtree_size(shape);
}

void write_file_head(stream_class& stream, int32_t options)
{
    if (!(options & write_text_mode))
        write_file_head(stream);
}

void write_shapes(stream_class& stream, const shape_list& shapes, int32_t options)
{
    if (shapes.count == 0)
        return;
    // Key frames are renumbered once, before any shape is written, and only through the figure of
    // the first shape.
    if (figure_class* figure = shapes[0]->figure)
        figure->keyframes.renumber();
    bool wrap = (options & write_wrapped) != 0;
    // Options 0x2 with a single part of part type 0 write that part bare. With 0x4 also set, or
    // with two shapes in the list, the part record wraps them.
    if (wrap && !(options & write_skeleton_only) && shapes.count == 1) {
        const part_class* part = as_part(shapes[0]);
        if (part && part->part_type == 0)
            wrap = false;
    }
    if (wrap)
        write_begin_record(stream, record_part, options);
    for (shape_class* shape : shapes)
        shape->write(stream, options);
    if (wrap)
        write_end_record(stream, record_part, options);
}

void write_document(stream_class& stream, figure_class& figure, int32_t options)
{
    std::optional<progress_monitor_class> monitor;
    if (!(options & write_no_progress)) {
        // The root part and every shape below it.
        int32_t shapes = 0;
        // Only the root's children are counted here; the 1 added to the range stands for the root
        // part itself. Two children with one child each give 4 shapes and a range of 0 to 5.
        for (shape_class* child : children(figure.root_part.get()))
            count_shapes(shapes, child);
        monitor.emplace(resource_text(108), true, 1000);
        monitor->set_range(0, 1 + shapes);
    }
    // Without a dialog of its own, the stream's current monitor is kept.
    stream_progress_scope scope(stream, monitor ? &*monitor : stream.progress_monitor);

    const bool text = (options & write_text_mode) != 0;
    if (text)
        write_text_stream_begin(stream);
    write_file_head(stream, options);
    int32_t count = 0;
    const document_record_writer* writers = document_record_writers(count);
    for (int32_t i = 0; i < count; ++i) {
        const document_record_writer& writer = writers[i];
        // A writer with needs 0 runs unless one of its left_out bits is set; one with needs 0x1000
        // runs only in text form.
        if ((options & writer.needs) == writer.needs && !(options & writer.left_out))
            writer.write(stream, figure, options);
    }
    shape_list shapes;
    // Without a root part the list stays empty and write_shapes writes nothing, so the records are
    // followed directly by the end of the stream.
    if (figure.root_part)
        shapes.append(figure.root_part.get());
    write_shapes(stream, shapes, options);
    write_end_of_stream(stream, options);
    if (text)
        write_text_stream_end(stream);
}

void save_document(figure_class& figure, stream_class* stream, int32_t options)
{
    if (!stream)
        throw zolve_error(414, chunk_write_location, __LINE__);
    // Truncating first keeps the bytes of an older, longer document from remaining after the new
    // end.
    stream->set_length(0);
    // The writing starts at the new end, not where the stream stood.
    stream->seek(0);
    write_document(*stream, figure, options);
    stream->flush();
}

void save_document_file(figure_class& figure, const char* path, int32_t options)
{
    safe_save_class save(path);
    write_document(save.stream(), figure, options);
    // commit is reached only when write_document returned without throwing.
    save.commit();
}
