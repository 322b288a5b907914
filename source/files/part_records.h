#pragma once
// Part records with their joints, motion, camera, local view settings and
// children; the skeleton mode of pose files. Reading and writing walk the
// tree with a stack of their own: parts may nest without bound.

#include <cstdint>
#include <vector>

#include "foundation/installed_hook_template.h"
#include "foundation/quaternion.h"
#include "foundation/shared_pointer_template.h"
#include "foundation/vec3.h"

class chunk_reader;
class figure_class;
class joint_class;
class motion_class;
class motion_point_class;
class part_class;
class shape_class;
class stream_class;
struct unit_record;

void write_part_record(stream_class& stream, part_class& part, int32_t options);
shared_pointer_template<shape_class> read_part_record(chunk_reader& reader, figure_class* figure,
                                                      bool read_master_surfaces);

void write_joint_record(stream_class& stream, joint_class& joint, int32_t options);
void write_joint_points(stream_class& stream, int16_t tag, const vec3* points, int32_t count, int32_t options);
void write_motion_record(stream_class& stream, const motion_class& motion, int32_t options);
// Record 10; a negative index writes none (motion files).
void write_motion_point_record(stream_class& stream, const motion_point_class& point, int32_t index, float time,
                               int32_t options);
void write_motion_key_records(stream_class& stream, const motion_class& motion, int32_t options);
void read_joint_record(chunk_reader& reader, joint_class& joint);
// Record 108: the points, or 414 when their number is not the count read.
std::vector<vec3> read_joint_points(chunk_reader& reader);
void read_motion_record(chunk_reader& reader, motion_class& motion, int32_t total_frames);
void read_motion_point_record(chunk_reader& reader, motion_point_class& point, int32_t total_frames);

// Record 46, a view record; a part keeps the unit record of its own view.
void write_view_info(stream_class& stream, const unit_record& units, const quaternion& rotation, int32_t index,
                     int32_t options);
// Answers the unit multiplier (1, 10, 100 or 1000) the record gave.
int32_t read_view_info(chunk_reader& reader, unit_record& units, quaternion& rotation);

// The motion window's row for a part read with motion; the tool windows install it.
using keyframe_row_function = void (*)(part_class* part);
extern installed_hook_template<keyframe_row_function> add_keyframe_row;
