// Reading whole documents.

#include "files/document_reader.h"

#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/document_records.h"
#include "files/document_references.h"
#include "files/part_records.h"
#include "files/xmlstream_class.h"
#include "foundation/catch_ladder.h"
#include "foundation/errors.h"
#include "foundation/progress_monitor_class.h"
#include "foundation/stream_class.h"
#include "files/stream_progress_scope.h"
#include "foundation/string_table.h"
#include "scene/figure_class.h"
#include "scene/shape_edits.h"
#include "scene/part_class.h"

// read_document calls the first hook after reading, also after an error past the root part;
// load_document calls the second only when reading did not throw.
installed_hook_template<void (*)(figure_class* figure)> refresh_after_document_read;
installed_hook_template<void (*)(figure_class* figure)> lay_out_after_document_load;

namespace {

// Puts the figure's camera part back when reading the root fails: the part
// that the record named may be gone with it.
class camera_part_guard {
public:
    // Clears camera_joint so that only a camera part named by the record being read ends up set;
    // the old value is kept for a failed read.
    explicit camera_part_guard(figure_class& figure) : figure_(figure), previous_(figure.camera_joint)
    {
        figure.camera_joint = nullptr;
    }
    ~camera_part_guard()
    {
        // Restores the old camera part unless keep() was called after a successful read.
        if (!kept_)
            figure_.camera_joint = previous_;
    }
    camera_part_guard(const camera_part_guard&) = delete;
    camera_part_guard& operator=(const camera_part_guard&) = delete;
    void keep() { kept_ = true; }

private:
    figure_class& figure_;
    part_class* previous_;
    bool kept_ = false;
};

void reset_figure(figure_class& figure)
{
    // Carries the document link across set_new_defaults, so only the figure's content returns to
    // that of a new figure.
    document_modified_notice* document = figure.document;
    figure.set_new_defaults();
    figure.document = document;
}

}  // namespace

bool is_plain_root_part(const shape_class* shape)
{
    const part_class* part = as_part(shape);
    return part && part->part_type == 0 && (part->joint.type == joint_none || part->joint.type == joint_camera) &&
           !part->master_surface && !part->sweep;
}

void take_root_part(figure_class& figure, shape_class* shape)
{
    shared_pointer_template<part_class> root;
    if (is_plain_root_part(shape)) {
        root.assign(static_cast<part_class*>(shape));
    } else {
        root.assign(new part_class(&figure));
        // A shape that cannot be the root becomes the only child of a new plain part.
        root->insert_child(shape, -1);
    }
    // Clears the selection before the root changes, so it ends up holding the root alone.
    figure.selection.clear();
    // Without own base colour a shape takes its parent's; the root the default.
    refresh_inherited_base_colors(root.get());
    figure.root_part = root;
    figure.selection.append(root.get());

    // References are resolved only once the whole tree hangs from the figure's root. The order is
    // figure-level references, then shapes, then keyframe motion and owners, then linked joints.
    resolve_references(&figure, root.get());
    resolve_shape_tree(root.get(), root.get());
    figure.keyframes.resolve_motion_references(root.get());
    figure.keyframes.resolve_owners();
    resolve_linked_joints(root.get(), root.get());

    // When the stored current frame is valid, the joints' states are saved and the tree is posed
    // at that frame.
    if (figure.settings.current_frame_is_good) {
        root->store_joint_states();
        root->set_joint_states_at(figure.settings.current_frame);
    }
}

void read_root_part(chunk_reader& reader, document_reading& state)
{
    // A document has one root: replacing it would leave the key frames and
    // the camera part pointing into the released tree.
    if (state.root_read) {
        reader.skip();
        return;
    }
    figure_class& figure = state.figure;
    shared_pointer_template<shape_class> shape;
    {
        // The guard's scope closes before take_root_part, so the camera part is restored or kept
        // as soon as the read finishes.
        camera_part_guard guard(figure);
        shape = read_part_record(reader, &figure, true);
        if (shape)
            guard.keep();
    }
    if (!shape)
        return;
    take_root_part(figure, shape.get());
    state.root_read = true;
}

void read_document(chunk_reader& reader, figure_class& figure, bool no_file_head)
{
    document_reading state{figure};
    try {
        // Always reads from the stream's start, whatever its position.
        reader.stream->seek(0);
        // The text form has no file head; the binary form has one before the first chunk head.
        if (no_file_head)
            reader.read_first_header();
        else {
            reader.read_file_head();
            reader.read_header();
        }
        while (reader.kind != chunk_end_of_stream) {
            document_record_read_function read = nullptr;
            // Only begin chunks with a known tag are dispatched; every other chunk is skipped.
            if (reader.kind == chunk_begin)
                read = document_record_reader(reader.tag);
            if (read)
                read(reader, state);
            else
                reader.skip();
            reader.read_header();
        }
        // A document without root part is no document: never a silent failure.
        if (!state.root_read)
            throw zolve_error(417, "document_reader", __LINE__);
    } catch (const abort_error&) {
        // Cancelling always propagates, even after the root part was read.
        throw;
    } catch (...) {
        // Before the root part there is nothing to keep, so the error goes on to the caller.
        if (!state.root_read)
            throw;
        // What was read before the error stays; the document is not what was stored.
        report_exception_in_flight();
        figure.set_modified(false);
    }
    // unit_multiplier comes from the scene info record, and camera joints are scaled only when a
    // root exists.
    if (state.root_read)
        scale_camera_joints(&figure, state.unit_multiplier);
    refresh_after_document_read(&figure);
    if (figure.figure_window)
        figure.figure_window->redraw();
}

void load_document(figure_class& figure, stream_class& stream, bool text_form)
{
    stream.seek(0);
    progress_monitor_class monitor(resource_text(101), true, 1000);
    // After the rewind the range runs from position 0 to the stream's length.
    monitor.set_range(stream.tell(), stream.length());
    stream_progress_scope scope(stream, &monitor);
    try {
        if (text_form) {
            // The text form is parsed through an xmlstream_class wrapping the same stream, which
            // the chunk_reader then reads as chunks.
            xmlstream_class xml(&stream);
            chunk_reader reader(&xml);
            read_document(reader, figure, true);
        } else {
            chunk_reader reader(&stream);
            read_document(reader, figure, false);
        }
    } catch (...) {
        // Any failure, cancelling included, leaves a fresh figure before the error goes on.
        reset_figure(figure);
        throw;
    }
    lay_out_after_document_load(&figure);
}
