/*
 * Writes and reads the key-frame list records. A list is written as its named lists, each group
 * with a name and its indices, followed by every key frame. Each key frame carries a time, a
 * selection bit and, when it has one, the joint path of its owner part. There are two write forms,
 * and they differ only in what the owner path is relative to. Readers hand a lambda to
 * read_record_members, which returns true for each member chunk it takes. A key frame's owner is
 * kept as a stored path and is not resolved here.
 */
#include "files/keyframe_records.h"

#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/chunk_writer.h"
#include "files/shape_record_common.h"
#include "foundation/shared_pointer_template.h"
#include "scene/figure_class.h"
#include "scene/keyframe_class.h"
#include "scene/keyframe_list_class.h"
#include "scene/joint_path.h"
#include "scene/part_class.h"
#include "scene/shape_list.h"

void write_keyframe_list(stream_class& stream, const figure_class& figure, int32_t options)
{
    const keyframe_list_class& list = figure.keyframes;
    write_begin_record(stream, record_keyframe_list, options);
    // The named lists come before the key frames in the document form. The shape-stream form below
    // writes no named lists.
    write_named_lists(stream, list, options);
    for (int32_t i = 0; i < list.count(); ++i)
        write_keyframe(stream, *list.keyframes[i], figure, options);
    write_end_record(stream, record_keyframe_list, options);
}

namespace {

// A null owner writes no joint-path record. The reader then leaves the key frame's stored_owner
// untouched.
void write_keyframe_with_path(stream_class& stream, const keyframe_class& keyframe, const std::vector<int32_t>* owner,
                              int32_t options)
{
    write_begin_record(stream, record_keyframe, options);
    write_double_chunk(stream, 1, keyframe.time, options);
    // Only bit 0 is used, and read_keyframe keeps only that bit.
    write_flags_chunk(stream, 0, keyframe.selected ? 1 : 0, options);
    if (owner)
        write_joint_path(stream, *owner, options);
    write_end_record(stream, record_keyframe, options);
}

}  // namespace

void write_keyframe(stream_class& stream, const keyframe_class& keyframe, const figure_class& figure,
                    int32_t options)
{
    shape_path owner = shape_path::between(figure.root_part.get(), keyframe.owner);
    // The path's steps are passed only when shape_path::between marks the path as set. Otherwise
    // the key frame is written without an owner.
    write_keyframe_with_path(stream, keyframe, owner.set ? &owner.steps : nullptr, options);
}

void write_keyframe_list_for_shapes(stream_class& stream, const figure_class& figure, const shape_list& shapes,
                                    int32_t options)
{
    const keyframe_list_class& list = figure.keyframes;
    write_begin_record(stream, record_keyframe_list, options);
    for (int32_t i = 0; i < list.count(); ++i) {
        const keyframe_class& keyframe = *list.keyframes[i];
        // The owner is found relative to the streamed shapes. An empty path (count 0) means none
        // of them holds it, so no path is written.
        joint_path path = joint_path::from_roots(keyframe.owner, shapes);
        // The path is copied into a vector because write_keyframe_with_path takes its steps in
        // that form.
        std::vector<int32_t> steps(path.begin(), path.end());
        write_keyframe_with_path(stream, keyframe, path.count > 0 ? &steps : nullptr, options);
    }
    write_end_record(stream, record_keyframe_list, options);
}

void write_named_lists(stream_class& stream, const keyframe_list_class& list, int32_t options)
{
    write_begin_record(stream, record_named_lists, options);
    for (const motion_group& group : list.motion_groups)
        write_named_list(stream, group, options);
    write_end_record(stream, record_named_lists, options);
}

void write_named_list(stream_class& stream, const motion_group& group, int32_t options)
{
    write_begin_record(stream, record_named_list, options);
    write_string_chunk(stream, 1, group.name, options);
    // Each index goes in its own int chunk with tag 1. The reader appends them in file order,
    // which keeps the sequence.
    for (int32_t value : group.indices)
        write_int_chunk(stream, 1, value, options);
    write_end_record(stream, record_named_list, options);
}

void read_keyframe_list(chunk_reader& reader, keyframe_list_class& list)
{
    read_record_members(reader, record_keyframe_list, [&] {
        // Only nested records are members here, so any other chunk is refused.
        if (reader.kind != chunk_begin)
            return false;
        if (reader.tag == record_keyframe) {
            shared_pointer_template<keyframe_class> keyframe(new keyframe_class());
            read_keyframe(reader, *keyframe);
            // Key frames are appended in the order their records appear.
            list.append(keyframe.get());
            return true;
        }
        if (reader.tag == record_named_lists) {
            // Each named-lists record appends its groups after those already present, so a second
            // record adds to the first rather than replacing it.
            read_named_lists(reader, list);
            return true;
        }
        return false;
    });
}

void read_keyframe(chunk_reader& reader, keyframe_class& keyframe)
{
    read_record_members(reader, record_keyframe, [&] {
        if (reader.kind == chunk_double && reader.tag == 1) {
            keyframe.time = reader.read_double();
            return true;
        }
        if (reader.kind == chunk_flags && reader.tag == 0) {
            keyframe.selected = (reader.read_int() & 1) ? 1 : 0;
            return true;
        }
        if (reader.kind == chunk_begin && reader.tag == record_joint_path) {
            // The path is cleared first, so a second joint-path record replaces the first instead
            // of extending it. The set flag marks that a path was read.
            keyframe.stored_owner.clear();
            read_joint_path(reader, keyframe.stored_owner.steps);
            keyframe.stored_owner.set = true;
            return true;
        }
        return false;
    });
}

void read_named_lists(chunk_reader& reader, keyframe_list_class& list)
{
    read_record_members(reader, record_named_lists, [&] {
        if (reader.kind != chunk_begin || reader.tag != record_named_list)
            return false;
        // The group is appended before it is read so it can be filled in place. Every record 127
        // therefore adds a group, even an empty one.
        list.motion_groups.emplace_back();
        read_named_list(reader, list.motion_groups.back());
        return true;
    });
}

void read_named_list(chunk_reader& reader, motion_group& group)
{
    read_record_members(reader, record_named_list, [&] {
        if (reader.kind == chunk_int && reader.tag == 1) {
            // Index chunks may come before or after the name. Either way they are appended in
            // order.
            group.indices.push_back(reader.read_int());
            return true;
        }
        // The name is taken once.
        if (reader.kind == chunk_string && reader.tag == 1 && group.name.empty()) {
            reader.read_string(group.name);
            return true;
        }
        return false;
    });
}
