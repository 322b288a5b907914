// Motion files: keys of joint entries, each entry a joint kind, a path and a
// motion point.

#include "files/motion_files.h"

#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/chunk_writer.h"
#include "files/part_records.h"
#include "files/shape_record_common.h"
#include "scene/motion_snapshot.h"

// The begin and end chunks are written even for a motion with no keys; write_motion_file is what
// leaves an empty motion out.
void write_motion(stream_class& stream, const motion_object& motion, int32_t options)
{
    write_begin_record(stream, record_motion_object, options);
    for (const motion_snapshot& key : motion)
        write_motion_key(stream, key, options);
    write_end_record(stream, record_motion_object, options);
}

void write_motion_key(stream_class& stream, const motion_snapshot& key, int32_t options)
{
    write_begin_record(stream, record_motion_object_key, options);
    // The path is written only when it is set, so a key read without one keeps the owner_path it
    // had before.
    if (key.owner_path.set)
        write_joint_path(stream, key.owner_path.steps, options);
    write_float_chunk(stream, 1, static_cast<float>(key.time), options);
    for (const snapshot_record& entry : key.records)
        write_joint_entry(stream, entry, options);
    write_end_record(stream, record_motion_object_key, options);
}

void write_joint_entry(stream_class& stream, const snapshot_record& entry, int32_t options)
{
    write_begin_record(stream, record_joint_entry, options);
    // The kind comes before the point because read_joint_entry calls init_for_joint_type on the
    // point when the kind arrives. A point record read before the kind would be reset by that
    // call.
    write_int_chunk(stream, 1, entry.joint_kind, options);
    if (entry.joint_path.set)
        write_joint_path(stream, entry.joint_path.steps, options);
    write_motion_point(stream, entry.point, options);
    write_end_record(stream, record_joint_entry, options);
}

void write_motion_point(stream_class& stream, const motion_point_class& point, int32_t options)
{
    // No index, and no time: the key gives it.
    write_motion_point_record(stream, point, -1, 0.0f, options & ~write_extended);
}

void read_motion(chunk_reader& reader, motion_object& motion)
{
    read_record_members(reader, record_motion_object, [&] {
        // A snapshot is added only for a key's begin chunk. Any other member answers false and is
        // left to read_record_members.
        if (reader.kind != chunk_begin || reader.tag != record_motion_object_key)
            return false;
        motion.emplace_back();
        read_motion_key(reader, motion.back());
        return true;
    });
}

void read_motion_key(chunk_reader& reader, motion_snapshot& key)
{
    read_record_members(reader, record_motion_object_key, [&] {
        // A repeated path clears the earlier one first, so the last path read wins, and only then
        // is it marked set.
        if (reader.kind == chunk_begin && reader.tag == record_joint_path) {
            key.owner_path.clear();
            read_joint_path(reader, key.owner_path.steps);
            key.owner_path.set = true;
            return true;
        }
        // The time comes as a float chunk and is stored in the key's time field.
        if (reader.kind == chunk_float && reader.tag == 1) {
            key.time = reader.read_float();
            return true;
        }
        if (reader.kind == chunk_begin && reader.tag == record_joint_entry) {
            key.records.emplace_back();
            read_joint_entry(reader, key.records.back());
            return true;
        }
        return false;
    });
}

void read_joint_entry(chunk_reader& reader, snapshot_record& entry)
{
    read_record_members(reader, record_joint_entry, [&] {
        if (reader.kind == chunk_int && reader.tag == 1) {
            entry.joint_kind = reader.read_int();
            entry.point.init_for_joint_type(entry.joint_kind);
            return true;
        }
        if (reader.kind == chunk_begin && reader.tag == record_joint_path) {
            entry.joint_path.clear();
            read_joint_path(reader, entry.joint_path.steps);
            entry.joint_path.set = true;
            return true;
        }
        if (reader.kind == chunk_begin && reader.tag == record_motion_point) {
            read_motion_point(reader, entry.point);
            return true;
        }
        return false;
    });
}

void read_motion_point(chunk_reader& reader, motion_point_class& point)
{
    // Total frames is 0 here, so a float tag 2 would give stored_time = -value. write_motion_point
    // never writes float tag 2.
    read_motion_point_record(reader, point, 0);
}

void write_motion_file(stream_class& stream, const motion_object& motion, int32_t options)
{
    // A motion without keys writes nothing, so reading such a file finds no motion record.
    if (!motion.empty())
        write_motion(stream, motion, options);
}

bool read_motion_file(stream_class& stream, motion_object& motion)
{
    // The motion is read into a local object and moved in only after read_motion returns. A throw
    // during the read, or a first record that is not a motion, leaves the caller's motion
    // unchanged.
    chunk_reader reader(&stream);
    reader.read_first_header();
    if (reader.kind != chunk_begin || reader.tag != record_motion_object)
        return false;
    motion_object read;
    read_motion(reader, read);
    motion = std::move(read);
    return true;
}
