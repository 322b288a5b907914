#pragma once
// Motion files: the motion window's motion object (a sequence of keys, each
// with its joint entries) as record 128, without file head or end chunk.

#include <cstdint>
#include <vector>

class chunk_reader;
class motion_point_class;
class stream_class;
struct motion_snapshot;
struct snapshot_record;

using motion_object = std::vector<motion_snapshot>;

enum motion_file_record_tag : int16_t {
    record_motion_object = 128,
    record_motion_object_key = 129,
    record_joint_entry = 130,
};

void write_motion(stream_class& stream, const motion_object& motion, int32_t options);
void write_motion_key(stream_class& stream, const motion_snapshot& key, int32_t options);
void write_joint_entry(stream_class& stream, const snapshot_record& entry, int32_t options);
void write_motion_point(stream_class& stream, const motion_point_class& point, int32_t options);

// Readers start after the begin chunk of their record.
void read_motion(chunk_reader& reader, motion_object& motion);
void read_motion_key(chunk_reader& reader, motion_snapshot& key);
void read_joint_entry(chunk_reader& reader, snapshot_record& entry);
void read_motion_point(chunk_reader& reader, motion_point_class& point);

// The file's content: nothing for a motion without keys.
void write_motion_file(stream_class& stream, const motion_object& motion, int32_t options);
// A file whose first record is a motion replaces the motion object (answers
// true); another first record changes nothing. An empty file passes
// eof_error on, the motion unchanged.
bool read_motion_file(stream_class& stream, motion_object& motion);
