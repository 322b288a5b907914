// Shape streams: writing a selection, reading it back, importing shape files.

#include "files/shape_stream.h"

#include "files/animation_settings_records.h"
#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/chunk_text_form.h"
#include "files/chunk_writer.h"
#include "files/document_references.h"
#include "files/document_writer.h"
#include "files/keyframe_records.h"
#include "files/shape_record_common.h"
#include "files/shape_records.h"
#include "files/stream_progress_scope.h"
#include "files/xmlstream_class.h"
#include "foundation/errors.h"
#include "foundation/matrix_builders.h"
#include "foundation/progress_monitor_class.h"
#include "foundation/stream_class.h"
#include "foundation/string_table.h"
#include "scene/figure_class.h"
#include "scene/keyframe_list_class.h"
#include "scene/pane_repaint_notice.h"
#include "scene/part_class.h"
#include "scene/shape_list.h"
#include "scene/shape_walk.h"
#include "scene/tool_mode_notice.h"
#include "scene/tree_links.h"
#include "scene/world_matrices.h"

namespace {

// The list holds raw pointers only. The shared pointers in `shapes` keep ownership, so the list is
// valid only while they live.
shape_list as_shape_list(const read_shape_list& shapes)
{
    shape_list list;
    for (const auto& shape : shapes)
        list.append(shape.get());
    return list;
}

// The hot spot taken through the shape's view matrix.
vec3 hot_spot_in_view(const shape_class* shape, const vec3& hot_spot)
{
    const mat4 v = shape_view_matrix(shape);
    const auto& m = v.m;
    // The point is treated as a row vector with w = 1 and multiplied by the matrix, with w taken
    // from column 3. For an identity matrix w is 1 and p equals the hot spot.
    const float w = hot_spot.x * m[0][3] + hot_spot.y * m[1][3] + hot_spot.z * m[2][3] + m[3][3];
    vec3 p{hot_spot.x * m[0][0] + hot_spot.y * m[1][0] + hot_spot.z * m[2][0] + m[3][0],
           hot_spot.x * m[0][1] + hot_spot.y * m[1][1] + hot_spot.z * m[2][1] + m[3][1],
           hot_spot.x * m[0][2] + hot_spot.y * m[1][2] + hot_spot.z * m[2][2] + m[3][2]};
    // The divide is skipped when w is 1, where it would change nothing, and when w is 0, where it
    // cannot be done; a w of 0 leaves p undivided.
    if (w != 1.0f && w != 0.0f)
        p.divide(w);
    return p;
}

}  // namespace

void write_shape_stream(stream_class& stream, figure_class& figure, const shape_list& shapes, int32_t options)
{
    options |= write_stream_form | write_stream_marker;
    // The stream is emptied and rewound, so anything it held before is lost.
    stream.set_length(0);
    stream.seek(0);
    if (stream.progress_monitor) {
        int32_t count = 0;
        for (shape_class* shape : shapes)
            count_shapes(count, shape);
        // The range is the total that count_shapes accumulates over every listed shape.
        stream.progress_monitor->set_range(0, count);
    }
    const bool text = (options & write_text_mode) != 0;
    // Text mode opens with the text begin and never writes the binary file head. Binary mode
    // writes the head unless write_no_file_head is set.
    if (text)
        write_text_stream_begin(stream);
    else if (!(options & write_no_file_head))
        write_file_head(stream);
    // Skeleton streams carry no hot spot, so has_shape_file_head answers false for them.
    if (!(options & write_skeleton_only))
        write_hot_spot(stream, figure.cursor.position, options);
    write_keyframe_list_for_shapes(stream, figure, shapes, options);
    write_shapes(stream, shapes, options);
    write_end_of_stream(stream, options);
    if (text)
        write_text_stream_end(stream);
}

void write_skeleton_stream(figure_class& figure, stream_class& stream)
{
    // Under skeleton-only, lights, spheres, disks and master surfaces write nothing, and no hot
    // spot is written.
    write_shape_stream(stream, figure, figure.selection, write_stream_form | write_wrapped | write_skeleton_only);
}

void read_shape_stream(stream_class& stream, keyframe_list_class& keyframes, read_shape_list& shapes,
                       bool read_master_surfaces, vec3* hot_spot, bool has_file_head)
{
    stream.seek(0);
    chunk_reader reader(&stream);
    // Shapes are collected locally and handed to the caller only after references are resolved.
    read_shape_list read;
    try {
        if (has_file_head)
            reader.read_file_head();
        for (;;) {
            reader.read_header();
            if (reader.kind == chunk_end_of_stream)
                break;
            if (reader.kind == chunk_begin && is_shape_record_tag(reader.tag)) {
                // A null result, such as an unread master surface, is dropped.
                if (auto shape = read_shape(reader, keyframes.figure, read_master_surfaces))
                    read.push_back(std::move(shape));
            } else if (reader.kind == chunk_begin && reader.tag == record_hot_spot) {
                vec3 point;
                read_hot_spot(reader, point);
                // With a null hot_spot, the point is still read so the stream stays in step, and
                // then it is discarded.
                if (hot_spot)
                    *hot_spot = point;
            } else if (reader.kind == chunk_begin && reader.tag == record_keyframe_list) {
                read_keyframe_list(reader, keyframes);
            } else {
                reader.skip();
            }
        }
    } catch (const eof_error&) {
        // A stream without its end chunk ends where its data do.
    }
    // Anything else leaves here; `read` releases what was read.

    const shape_list list = as_shape_list(read);
    // Motion references, keyframe joints and pruning are all resolved against the shapes read here
    // only.
    keyframes.resolve_motion_references(list);
    keyframes.resolve_keyframe_joints_of_list(list);
    keyframes.prune_unreferenced(list);
    // Paths inside a streamed shape name places inside that shape.
    for (shape_class* shape : list) {
        // Each shape is passed as its own root, so stored paths resolve inside that shape's tree.
        resolve_shape_tree(shape, shape);
        resolve_linked_joints(shape, shape);
    }
    // Shapes are appended after any entries the caller's list already holds.
    for (auto& shape : read)
        shapes.push_back(std::move(shape));
}

// Answers true only when a file head is followed at once by a hot-spot begin chunk. A read failure
// counts as no head, and the stream is rewound in every case.
bool has_shape_file_head(stream_class& stream)
{
    bool head = false;
    try {
        stream.seek(0);
        chunk_reader reader(&stream);
        reader.read_file_head();
        reader.read_header();
        head = reader.kind == chunk_begin && reader.tag == record_hot_spot;
    } catch (const zolve_error&) {
    } catch (const eof_error&) {
    }
    stream.seek(0);
    return head;
}

void import_shape_file(figure_class* figure, stream_class& stream, bool ignore_hot_spot, bool text_form)
{
    finish_tool(figure);
    // Keyframes are read into a separate list and merged into the figure's list only after the
    // read succeeds.
    keyframe_list_class keyframes(figure);
    read_shape_list read;
    vec3 hot_spot{0.0f, 0.0f, 0.0f};
    {
        progress_monitor_class monitor(resource_text(101), true, 1000);
        monitor.set_range(0, stream.length());
        stream_progress_scope scope(stream, &monitor);
        if (text_form) {
            xmlstream_class xml(&stream);
            // Imports never read master surfaces. Text-form streams have no file head.
            read_shape_stream(xml, keyframes, read, false, ignore_hot_spot ? nullptr : &hot_spot, false);
        } else {
            read_shape_stream(stream, keyframes, read, false, ignore_hot_spot ? nullptr : &hot_spot, true);
        }
        figure->keyframes.append_all(keyframes);
        const shape_list list = as_shape_list(read);
        for (shape_class* shape : list) {
            // Every part in each imported subtree updates its motion interpolation before the list
            // is posed at the current frame.
            walk_subtree(shape, [](shape_class* s) {
                if (part_class* part = as_part(s))
                    part->joint.motion.update_interpolation();
            });
        }
        if (figure->settings.current_frame_is_good)
            part_class::pose_list_at(list, figure->settings.current_frame);
    }

    shape_list imported;
    shape_class* place = nullptr;
    for (const auto& shape : read) {
        // Each shape is added after the one before it, so stream order is kept. The first shape
        // goes in with a null place.
        figure->add_shape(shape.get(), place);
        place = shape.get();
        imported.append(shape.get());
        // Shapes whose name has the '_' flag character keep their stored position.
        if (shape->name.has_flag_character('_'))
            continue;
        const vec3 from = hot_spot_in_view(shape.get(), hot_spot);
        // Moves the shape so the transformed hot spot lands on the cursor. For example, a hot spot
        // mapped to (1,0,0) with the cursor at (3,2,0) gives a translation of (2,2,0). With
        // ignore_hot_spot, the zero point is used instead.
        transform_shape(shape.get(), translation_matrix(figure->cursor.position - from), frame_view);
    }
    set_selection(figure, imported, false);
    // The undo history is cleared after the import.
    figure->undo_manager.clear();
    if (figure->figure_window)
        figure->figure_window->invalidate_panes(-1);
}
