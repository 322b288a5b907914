/*
 * Writes and reads part records along with the joint, motion, motion point and view info records
 * nested in them, and the shapes a part holds. The writer walks the part tree depth first on an
 * explicit stack of frames: it opens a part's records before its children and closes them after.
 * The options choose among three forms: the full form, a skeleton-only form that keeps only joints
 * whose names carry '|', and a stream form that leaves out master-surface parts. The reader
 * mirrors this with a stack of read frames. It links each child part as soon as its begin chunk
 * arrives and finishes the part when its record ends.
 */
#include "files/part_records.h"

#include "foundation/preference_values.h"

#include <cmath>
#include <utility>

#include "files/camera_record.h"
#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/chunk_writer.h"
#include "files/shape_record_common.h"
#include "files/shape_records.h"
#include "foundation/errors.h"
#include "foundation/mat4.h"
#include "scene/child_range.h"
#include "scene/figure_class.h"
#include "scene/inherit_wireframe_color.h"
#include "scene/joint_class.h"
#include "scene/keyframe_list_class.h"
#include "scene/motion_class.h"
#include "scene/motion_point_class.h"
#include "scene/part_class.h"
#include "scene/sentinel_class.h"
#include "scene/unit_record.h"
#include "scene/world_matrices.h"

// finish_part calls this hook once for each part it reads, so children are handled before their
// parents.
installed_hook_template<keyframe_row_function> add_keyframe_row;

namespace {

// Part flags.
constexpr int32_t part_has_base_color = 1;
// Bits 16 and 64 are never set by write_part_head and never tested by read_part_member.
constexpr int32_t part_disclosed = 2;
constexpr int32_t part_surface_closed = 4;
constexpr int32_t part_switched = 8;
constexpr int32_t part_master_surface = 32;
constexpr int32_t part_current_camera = 128;

// Only parts that pass this test write joint records under write_skeleton_only; every other part
// is passed through so its children can still be written.
bool is_skeleton_joint(const part_class& part)
{
    return part.joint.type != joint_none && part.name.has_flag_character('|');
}

// The comparison is exact, with no tolerance, so a chain matrix that differs from identity only by
// rounding still gets a wrapper part record in open_part.
bool is_exactly_identity(const mat4& m)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (m.m[i][j] != mat4_identity.m[i][j])
                return false;
    return true;
}

// Walks upward through every parent, non-part shapes included, and answers the nearest skeleton
// joint, or null once the root is passed.
const part_class* skeleton_ancestor(const part_class& part)
{
    for (const shape_class* s = part.parent(); s; s = s->parent()) {
        const part_class* p = as_part(s);
        if (p && is_skeleton_joint(*p))
            return p;
    }
    return nullptr;
}

// Without a figure, or when the point has no keyframe, the index stored on the point is answered
// unchanged, so points read from a file write the same index back.
int32_t keyframe_index(const figure_class* figure, const motion_point_class& point)
{
    if (!point.keyframe || !figure)
        return point.stored_keyframe_index;
    return figure->keyframes.index_of(point.keyframe);
}

// What a part writes before its children, and after them.
void write_part_head(stream_class& stream, part_class& part, int32_t options)
{
    write_begin_record(stream, record_part, options);
    // Chunk 1 is written only in the extended form. For a ball or camera joint it also has the
    // joint's matrix at factor 1 folded into the transformation.
    if (options & write_extended) {
        mat4 m = part.transformation;
        if (part.joint.type == joint_ball || part.joint.type == joint_camera)
            m = m * part_joint_matrix(&part, 1.0f);
        write_mat4_chunk(stream, 1, m, options);
    }
    // Chunk 2 is always the bare transformation. read_part_member stores both tags in
    // transformation, so writing 2 after 1 leaves the bare one in place after a read.
    write_mat4_chunk(stream, 2, part.transformation, options);
    if (part.joint.type != joint_none)
        write_joint_record(stream, part.joint, options);
    if (part.joint.type == joint_camera)
        write_camera_record(stream, part.camera, options);
    write_common_shape_head(stream, part, options);
    int32_t flags = 0;
    if (part.own_base_color)
        flags |= part_has_base_color;
    if (part.disclosed)
        flags |= part_disclosed;
    if (part.surface_closed)
        flags |= part_surface_closed;
    if (part.switched)
        flags |= part_switched;
    if (part.master_surface)
        flags |= part_master_surface;
    // The current-camera bit is set only on the part that its figure names as camera_joint.
    if (part.figure && part.figure->camera_joint == &part)
        flags |= part_current_camera;
    write_flags_chunk(stream, 0, flags, options);
    write_base_color(stream, part, options);
    write_int_chunk(stream, 1, part.part_type, options);
    write_int_chunk(stream, 3, part.switch4, options);
    write_motion_record(stream, part.joint.motion, options);
    // Parts write a default-constructed rotation and index 0; read_part_member reads the rotation
    // back and throws it away.
    write_view_info(stream, part.units, quaternion(), 0, options);
}

// Runs with the part's own options, so write_view_matrix still applies to the part itself even
// though its children had it cleared. The motion key records are written only in the extended
// form.
void write_part_tail(stream_class& stream, part_class& part, int32_t options)
{
    write_shape_view_matrix(stream, part, options);
    write_motion_key_records(stream, part.joint.motion, options);
    write_skin_bindings(stream, part.skin_bindings, options);
    write_end_record(stream, record_part, options);
}

// One open part during writing. normal_tail is true only after write_part_head, and then
// close_part writes the full tail. Otherwise close_part writes records_to_close bare end chunks.
struct write_frame {
    part_class* part;
    shape_class* next;          // the next child to write, walking backwards
    int32_t child_options;
    int32_t own_options;
    int32_t records_to_close;   // 0 (no record), 1, or 2 with a skeleton wrapper
    bool normal_tail;
};

// Opens the part's records and answers its frame; false when the part writes
// nothing at all.
bool open_part(stream_class& stream, part_class& part, int32_t options, write_frame& frame)
{
    // The walk starts at the last child, which is the ring head's previous sibling, and goes
    // backwards. The write loop stops when it comes back to the head or finds null. Children get
    // the options with write_view_matrix cleared.
    frame = {&part, part.child_ring_head() ? part.child_ring_head()->previous_sibling() : nullptr,
             options & ~write_view_matrix, options, 0, false};
    // A part that is not a skeleton joint answers true with nothing to close. Its children are
    // then written straight into the enclosing record.
    if (options & write_skeleton_only) {
        if (!is_skeleton_joint(part))
            return true;  // only its children
        const part_class* ancestor = skeleton_ancestor(part);
        // If the matrix from this joint up to the nearest skeleton ancestor (or the root) is not
        // exactly identity, an extra part record holding only that matrix wraps the joint. For
        // example, a joint under a translated non-joint part writes two nested part records and
        // closes 2; with an identity chain it writes one.
        mat4 between = parent_chain_matrix(&part, ancestor, true, true);
        if (!is_exactly_identity(between)) {
            write_begin_record(stream, record_part, options);
            write_mat4_chunk(stream, 2, between, options);
            frame.records_to_close = 1;
        }
        write_begin_record(stream, record_part, options);
        write_string_chunk(stream, 0, part.name, options);
        write_mat4_chunk(stream, 2, part.transformation, options);
        write_joint_record(stream, part.joint, options);
        frame.records_to_close += 1;
        // In skeleton form the children keep write_view_matrix, unlike the full form.
        frame.child_options = options;
        return true;
    }
    // Answering false means no frame is pushed, so the master-surface part and its whole subtree
    // are left out of the stream form.
    if ((options & write_stream_form) && part.master_surface)
        return false;
    write_part_head(stream, part, options);
    frame.records_to_close = 1;
    frame.normal_tail = true;
    return true;
}

void close_part(stream_class& stream, const write_frame& frame)
{
    if (frame.normal_tail) {
        write_part_tail(stream, *frame.part, frame.own_options);
        return;
    }
    for (int32_t i = 0; i < frame.records_to_close; ++i)
        write_end_record(stream, record_part, frame.own_options);
}

// Exchanges the joint's current state with its rest state for as long as it lives.
class rest_state_exchange {
public:
    // Swapping in both the constructor and the destructor puts the joint back even if a write
    // throws. When the exchange is inactive, both swaps do nothing.
    rest_state_exchange(joint_class& joint, bool active) : joint_(joint), active_(active) { swap(); }
    ~rest_state_exchange() { swap(); }
    rest_state_exchange(const rest_state_exchange&) = delete;
    rest_state_exchange& operator=(const rest_state_exchange&) = delete;

private:
    void swap()
    {
        if (active_)
            std::swap(joint_.value, joint_.saved_value);
    }
    joint_class& joint_;
    bool active_;
};

}  // namespace

// ---- Writing

void write_part_record(stream_class& stream, part_class& root, int32_t options)
{
    std::vector<write_frame> stack;
    write_frame frame;
    if (!open_part(stream, root, options, frame))
        return;
    stack.push_back(frame);
    while (!stack.empty()) {
        write_frame& top = stack.back();
        shape_class* child = top.next;
        if (!child || child == top.part->child_ring_head()) {
            write_frame done = top;
            stack.pop_back();
            close_part(stream, done);
            continue;
        }
        top.next = child->previous_sibling();
        int32_t child_options = top.child_options;
        if (part_class* part = as_part(child)) {
            if (open_part(stream, *part, child_options, frame))
                stack.push_back(frame);
        } else {
            write_shape(stream, *child, child_options);
        }
    }
}

void write_joint_points(stream_class& stream, int16_t tag, const vec3* points, int32_t count, int32_t options)
{
    // In binary form the points are one point list chunk. In text form they are a record holding
    // the count and then one vec3 chunk per point. read_joint_record accepts either form.
    if (!(options & write_text_mode)) {
        write_point_list_chunk(stream, tag, points, count, options);
        return;
    }
    write_begin_record(stream, record_joint_points, options);
    write_int_chunk(stream, 1, count, options);
    for (int32_t i = 0; i < count; ++i)
        write_vec3_chunk(stream, 1, points[i], options);
    write_end_record(stream, record_joint_points, options);
}

void write_joint_record(stream_class& stream, joint_class& joint, int32_t options)
{
    if (joint.type == joint_none)
        return;
    // The rest state is written in place of the current one when saved_switch is set, unless
    // skeleton-only or current-state writing was asked for. The exchange undoes itself when the
    // function returns.
    rest_state_exchange exchange(joint, joint.saved_switch && !(options & (write_skeleton_only | write_current_state)));
    write_begin_record(stream, record_joint, options);
    write_int_chunk(stream, 1, joint.type, options);
    write_joint_points(stream, 1, joint.points, 2, options);
    // The scalar, rotation and offset appear only when the value holds them. read_joint_record
    // reads them from float chunk 1, quaternion chunk 1 and vec3 chunk 1.
    if (joint.value.value.count >= 1)
        write_float_chunk(stream, 1, joint.scalar(), options);
    if (joint.has_rotation())
        write_quaternion_chunk(stream, 1, joint.value.rotation, options);
    if (joint.has_offset())
        write_vec3_chunk(stream, 1, joint.value.offset, options);
    write_float_chunk(stream, 2, joint.min_value, options);
    write_float_chunk(stream, 3, joint.max_value, options);
    write_float_chunk(stream, 4, joint.default_min_value, options);
    write_float_chunk(stream, 5, joint.default_max_value, options);
    if (joint.has_value())
        write_float_chunk(stream, 6, joint.rest_value.value.values[0], options);
    write_float_chunk(stream, 7, joint.blend_factor, options);
    write_quaternion_chunk(stream, 2, joint.rest_value.rotation, options);
    // Bit 4 is inverted: it is set when display switch 0 is off. As a result, a flags value of 0
    // reads back with switch 0 on and switch 1 off.
    int32_t flags = (joint.flat_joint ? 1 : 0) | (joint.display_switches[1] ? 2 : 0) |
                    (joint.display_switches[0] ? 0 : 4);
    write_flags_chunk(stream, 0, flags, options);
    // read_joint_record uses this matrix only for a joint whose type is none and which has an
    // owner; there it is multiplied into the owner's transformation.
    write_mat4_chunk(stream, 1, joint.owner ? part_joint_matrix(joint.owner, 1.0f) : mat4(), options);
    write_end_record(stream, record_joint, options);
}

namespace {

// An index below 0 leaves out int chunk 1. Value channels are written only up to the value's
// count, as float chunks 1, 6 and 7. The time goes out as chunk 5, and only in the extended form.
// The keyframe index is always written.
void write_motion_point(stream_class& stream, const motion_point_class& point, int32_t index, float time,
                        int32_t key_index, int32_t options)
{
    write_begin_record(stream, record_motion_point, options);
    if (index >= 0)
        write_int_chunk(stream, 1, index, options);
    const value_vector& values = point.value.value;
    if (values.count >= 1)
        write_float_chunk(stream, 1, values.values[0], options);
    if (values.count >= 2)
        write_float_chunk(stream, 6, values.values[1], options);
    if (values.count >= 3)
        write_float_chunk(stream, 7, values.values[2], options);
    write_quaternion_chunk(stream, 1, point.value.rotation, options);
    write_vec3_chunk(stream, 1, point.value.offset, options);
    if (options & write_extended)
        write_float_chunk(stream, 5, time, options);
    write_float_chunk(stream, 3, point.slow_in, options);
    write_float_chunk(stream, 4, point.slow_out, options);
    write_int_chunk(stream, 2, key_index, options);
    write_flags_chunk(stream, 0, point.corner ? 1 : 0, options);
    write_end_record(stream, record_motion_point, options);
}

// Null when the motion has no joint or the joint has no owner; keyframe_index then falls back to
// the stored index.
const figure_class* motion_figure(const motion_class& motion)
{
    return motion.joint && motion.joint->owner ? motion.joint->owner->figure : nullptr;
}

}  // namespace

void write_motion_point_record(stream_class& stream, const motion_point_class& point, int32_t index, float time,
                               int32_t options)
{
    // With no figure passed, the written key index is always the one stored on the point.
    write_motion_point(stream, point, index, time, keyframe_index(nullptr, point), options);
}

void write_motion_record(stream_class& stream, const motion_class& motion, int32_t options)
{
    write_begin_record(stream, record_motion, options);
    // read_motion_record does not take int chunk 1.
    write_int_chunk(stream, 1, 21, options);
    // The tag carries from_first_key: 6 when set, 2 otherwise. The reader sets from_first_key from
    // the tag it finds.
    write_int_chunk(stream, motion.from_first_key ? 6 : 2, motion.repeat_count, options);
    write_int_chunk(stream, 7, motion.interpolation_type, options);
    // Flags: 0 without shift, 1 for shift alone, and 2 for shift from the first key.
    write_flags_chunk(stream, 0, motion.shift ? (motion.from_first_key ? 2 : 1) : 0, options);
    const figure_class* figure = motion_figure(motion);
    for (int32_t i = 0; i < motion.count(); ++i)
        write_motion_point(stream, motion.points[i], i, static_cast<float>(motion.point_time(i)),
                           keyframe_index(figure, motion.points[i]), options);
    write_end_record(stream, record_motion, options);
}

// Writes one key record per motion point, giving the keyframe index, the point index and the point
// time, and only in the extended form.
void write_motion_key_records(stream_class& stream, const motion_class& motion, int32_t options)
{
    if (!(options & write_extended))
        return;
    const figure_class* figure = motion_figure(motion);
    for (int32_t i = 0; i < motion.count(); ++i) {
        write_begin_record(stream, record_motion_key, options);
        write_int_chunk(stream, 1, keyframe_index(figure, motion.points[i]), options);
        write_int_chunk(stream, 2, i, options);
        write_float_chunk(stream, 1, static_cast<float>(motion.point_time(i)), options);
        write_end_record(stream, record_motion_key, options);
    }
}

// Only int chunk 5 carries the scale here. Chunks 3 and 4 are formats that read_view_info also
// accepts.
void write_view_info(stream_class& stream, const unit_record& units, const quaternion& rotation, int32_t index,
                     int32_t options)
{
    write_begin_record(stream, record_view_info, options);
    write_int_chunk(stream, 1, index, options);
    write_int_chunk(stream, 2, units.unit, options);
    write_vec3_chunk(stream, 1, units.precise_center, options);
    write_quaternion_chunk(stream, 1, rotation, options);
    write_int_chunk(stream, 5, units.scale1000, options);
    write_end_record(stream, record_view_info, options);
}

// ---- Reading

int32_t read_view_info(chunk_reader& reader, unit_record& units, quaternion& rotation)
{
    // Chunk 4 gives a whole-unit scale that is stored times 1000. Chunk 3 picks a divisor: 10, 100
    // or 1000 for codes 1 to 3, while any other code leaves 1. The division is done only after all
    // members are read, so chunk order does not matter. For example, chunk 4 = 5 with chunk 3 = 2
    // gives 5000 / 100 = 50.
    int32_t multiplier = 1;
    read_record_members(reader, record_view_info, [&] {
        if (reader.kind == chunk_int) {
            switch (reader.tag) {
            case 2:
                units.unit = reader.read_int();
                return true;
            case 3: {
                int32_t mult = reader.read_int();
                if (mult >= 1 && mult <= 3)
                    multiplier = mult == 1 ? 10 : mult == 2 ? 100 : 1000;
                return true;
            }
            case 4:
                // Wraps as the 32-bit product would; no undefined overflow.
                units.scale1000 = static_cast<int32_t>(static_cast<uint32_t>(reader.read_int()) * 1000u);
                return true;
            case 5:
                units.scale1000 = reader.read_int();
                return true;
            }
            return false;
        }
        if (reader.kind == chunk_vec3 && reader.tag == 1) {
            units.precise_center = reader.read_vec3();
            return true;
        }
        if (reader.kind == chunk_quaternion && reader.tag == 1) {
            rotation = reader.read_quaternion();
            return true;
        }
        return false;
    });
    units.scale1000 /= multiplier;
    // A unit outside the table or a scale outside the 1-2-5 series' range
    // would index past the unit factors or divide by zero in the views.
    if (units.unit < 0 || units.unit > 7 || units.scale1000 < 1 || units.scale1000 > 100000000) {
        // Both the unit and the scale are reset together, even when only one of them was out of
        // range.
        units.unit = preference_values.unit;
        units.scale1000 = 10000;
    }
    return multiplier;
}

std::vector<vec3> read_joint_points(chunk_reader& reader)
{
    std::vector<vec3> points;
    int64_t expected = 0;
    // An int chunk with any tag sets the expected count, and the last one wins. Each vec3 chunk
    // with any tag adds a point.
    read_record_members(reader, record_joint_points, [&] {
        if (reader.kind == chunk_int) {
            expected = reader.read_int();
            return true;
        }
        if (reader.kind == chunk_vec3) {
            points.push_back(reader.read_vec3());
            return true;
        }
        return false;
    });
    // A count that differs from the points read throws 414; for example, a count of 2 with three
    // vectors. With no count and no points the check passes and an empty list comes back.
    if (expected != static_cast<int64_t>(points.size()))
        throw zolve_error(414, chunk_read_location, __LINE__);
    return points;
}

void read_joint_record(chunk_reader& reader, joint_class& joint)
{
    // These defaults stay in place unless exactly two points are read.
    joint.points[0] = vec3(0, 0, 0);
    joint.points[1] = vec3(1, 0, 0);
    auto take_points = [&](const std::vector<vec3>& points) {
        if (points.size() == 2) {
            joint.points[0] = points[0];
            joint.points[1] = points[1];
        }
    };
    read_record_members(reader, record_joint, [&] {
        switch (reader.kind) {
        case chunk_int: {
            if (reader.tag != 1)
                return false;
            int32_t type = reader.read_int();
            // Types 7 and 8, and anything outside 0 to 13, become joint_none.
            if (!((type >= 0 && type <= 6) || (type >= 9 && type <= 13)))
                type = joint_none;
            joint.set_type(false, type);
            return true;
        }
        case chunk_point_list:
            if (reader.tag != 1)
                return false;
            take_points(reader.read_point_list());
            return true;
        case chunk_begin:
            if (reader.tag != record_joint_points)
                return false;
            take_points(read_joint_points(reader));
            return true;
        case chunk_float: {
            if (reader.tag < 1 || reader.tag > 7)
                return false;
            int16_t tag = reader.tag;
            float value = reader.read_float();
            // Tag 1 goes through set_scalar. Tags 2 to 5 map through ranges[tag - 2], so 2 is min
            // and 5 is default max, and a value that is not finite leaves the field unchanged. Tag
            // 6 is the rest value and tag 7 is the blend factor.
            float* ranges[4] = {&joint.min_value, &joint.max_value, &joint.default_min_value, &joint.default_max_value};
            if (tag == 1)
                joint.set_scalar(value);
            else if (tag <= 5) {
                if (std::isfinite(value))
                    *ranges[tag - 2] = value;
            } else if (tag == 6)
                joint.rest_value.value.values[0] = value;
            else
                joint.blend_factor = value;
            return true;
        }
        case chunk_vec3:
            if (reader.tag != 1)
                return false;
            joint.value.offset = reader.read_vec3();
            return true;
        case chunk_quaternion:
            if (reader.tag == 1)
                joint.value.rotation = reader.read_quaternion();
            else if (reader.tag == 2)
                joint.rest_value.rotation = reader.read_quaternion();
            else
                return false;
            return true;
        case chunk_flags: {
            // Flags chunks are taken whatever their tag. The bits mirror write_joint_record, with
            // bit 4 inverted for display switch 0.
            int32_t flags = reader.read_int();
            joint.flat_joint = (flags & 1) != 0;
            joint.display_switches[1] = (flags & 2) != 0;
            joint.display_switches[0] = !(flags & 4);
            return true;
        }
        case chunk_mat4:
            if (reader.tag != 1)
                return false;
            {
                mat4 stored = reader.read_mat4();
                // The test uses whatever type is set when this chunk arrives. The writer sends the
                // type first, so a stored type of 7 or 8, read as none, folds the matrix into the
                // owner.
                if (joint.type == joint_none && joint.owner)
                    joint.owner->transformation = joint.owner->transformation * stored;
            }
            return true;
        }
        return false;
    });
}

void read_motion_point_record(chunk_reader& reader, motion_point_class& point, int32_t total_frames)
{
    // Float tag 2 is a fraction of the animation: stored_time = (total_frames - 1) * value. With
    // 300 frames and 0.5 this is 149.5. Tag 5 is a direct time. Both set stored_time, so the later
    // chunk wins.
    read_record_members(reader, record_motion_point, [&] {
        switch (reader.kind) {
        case chunk_float: {
            int16_t tag = reader.tag;
            if (tag < 1 || tag > 7)
                return false;
            float value = reader.read_float();
            switch (tag) {
            case 1:
                point.value.value.values[0] = value;
                break;
            case 6:
                point.value.value.values[1] = value;
                break;
            case 7:
                point.value.value.values[2] = value;
                break;
            case 3:
                point.slow_in = value;
                break;
            case 4:
                point.slow_out = value;
                break;
            case 5:
                point.stored_time = value;
                break;
            case 2:
                point.stored_time = static_cast<float>(total_frames - 1) * value;
                break;
            }
            return true;
        }
        case chunk_quaternion:
            if (reader.tag != 1)
                return false;
            point.value.rotation = reader.read_quaternion();
            return true;
        case chunk_vec3:
            if (reader.tag != 1)
                return false;
            point.value.offset = reader.read_vec3();
            return true;
        case chunk_int:
            // Int chunk 1, the point index, is refused; only int chunk 2, the keyframe index, is
            // kept.
            if (reader.tag != 2)
                return false;
            point.stored_keyframe_index = reader.read_int();
            return true;
        case chunk_flags:
            point.corner = (reader.read_int() & 1) != 0;
            return true;
        }
        return false;
    });
}

void read_motion_record(chunk_reader& reader, motion_class& motion, int32_t total_frames)
{
    // Interpolation type 1 applies when the record has no chunk 7.
    motion.interpolation_type = 1;
    read_record_members(reader, record_motion, [&] {
        if (reader.kind == chunk_begin && reader.tag == record_motion_point) {
            motion_point_class point;
            // Each point starts from the joint's current value, or from a default joint_value when
            // there is no joint. Channels missing from the record keep those starting values.
            point.init_from_joint_value(motion.joint ? motion.joint->value : joint_value{}, nullptr, false);
            read_motion_point_record(reader, point, total_frames);
            motion.append_point(point);
            return true;
        }
        if (reader.kind == chunk_int && (reader.tag == 2 || reader.tag == 6)) {
            motion.from_first_key = reader.tag == 6;
            motion.repeat_count = reader.read_int();
            return true;
        }
        if (reader.kind == chunk_int && reader.tag == 7) {
            motion.interpolation_type = reader.read_int();
            return true;
        }
        if (reader.kind == chunk_flags) {
            int32_t flags = reader.read_int();
            if (flags & 1) {
                motion.shift = 1;
                motion.from_first_key = 0;
            }
            // Bit 2 is tested after bit 1, so when both are set, from_first_key ends as 1.
            if (flags & 2) {
                motion.shift = 1;
                motion.from_first_key = 1;
            }
            return true;
        }
        return false;
    });
    // The motion is marked dirty after every read, even one that changed nothing.
    motion.dirty = 1;
}

namespace {

// holder keeps the part alive while it is on the stack. camera_read records whether this part has
// read a camera record yet.
struct read_frame {
    shared_pointer_template<shape_class> holder;
    part_class* part;
    bool camera_read = false;
};

int32_t total_frames_of(const figure_class* figure)
{
    // 300 frames are used when there is no figure.
    return figure ? figure->animation_settings.total_frames : 300;
}

// One member of the part on top of the stack (child parts excepted).
bool read_part_member(chunk_reader& reader, read_frame& frame, figure_class* figure, bool read_master_surfaces)
{
    part_class& part = *frame.part;
    switch (reader.kind) {
    case chunk_begin:
        switch (reader.tag) {
        case record_light:
        case record_line:
        case record_sphere:
        case record_disk:
        case record_polygon_mesh:
        case record_master_surface:
            // A null answer from read_shape links nothing, but the member still counts as handled.
            if (shared_pointer_template<shape_class> child = read_shape(reader, figure, read_master_surfaces))
                part.insert_child(child.get(), 0);
            return true;
        case record_joint:
            read_joint_record(reader, part.joint);
            // Camera defaults are applied only if no camera record came earlier for this part. The
            // writer sends the joint before the camera, so a camera record read later overwrites
            // them.
            if (part.joint.type == joint_camera && !frame.camera_read)
                part.camera.set_defaults();
            return true;
        case record_motion:
            read_motion_record(reader, part.joint.motion, total_frames_of(figure));
            return true;
        case record_view_info: {
            quaternion rotation;
            read_view_info(reader, part.units, rotation);
            return true;
        }
        case record_camera:
            read_camera_record(reader, part.camera);
            frame.camera_read = true;
            return true;
        case record_skin_bindings:
            read_skin_bindings(reader, part.skin_bindings);
            return true;
        }
        return read_shared_shape_member(reader, part);
    case chunk_int:
        switch (reader.tag) {
        case 1:
            part.part_type = reader.read_int();
            return true;
        case 2:
            // Every int chunk 2 adds an entry, and duplicates are kept.
            part.skip_joint.push_back(reader.read_int());
            return true;
        case 3:
            part.switch4 = reader.read_int();
            return true;
        }
        return read_shared_shape_member(reader, part);
    case chunk_flags:
        if (reader.tag != 0)
            return false;
        {
            int32_t flags = reader.read_int();
            part.own_base_color = (flags & part_has_base_color) != 0;
            part.disclosed = (flags & part_disclosed) != 0;
            part.surface_closed = (flags & part_surface_closed) != 0;
            part.switched = (flags & part_switched) != 0;
            part.master_surface = (flags & part_master_surface) != 0;
            // The figure's current camera becomes the last part read with this bit.
            if ((flags & part_current_camera) && figure)
                figure->camera_joint = &part;
        }
        return true;
    case chunk_mat4:
        // Tags 1 and 2 both set the transformation, and the last one read wins.
        if (reader.tag == 1 || reader.tag == 2) {
            part.transformation = reader.read_mat4();
            return true;
        }
        return read_shared_shape_member(reader, part);
    }
    return read_shared_shape_member(reader, part);
}

void finish_part(read_frame& frame)
{
    part_class& part = *frame.part;
    // A part without a joint drops any motion points it read.
    if (part.joint.type == joint_none)
        part.joint.motion.points.clear();
    add_keyframe_row(&part);
}

}  // namespace

shared_pointer_template<shape_class> read_part_record(chunk_reader& reader, figure_class* figure,
                                                      bool read_master_surfaces)
{
    // Child parts are linked when they open, while they have no children:
    // linking a finished subtree would walk it once per level.
    std::vector<read_frame> stack;
    // The root part exists before any chunk is read, and it is the frame every member goes to
    // until a child part opens.
    shared_pointer_template<shape_class> root(new part_class(figure));
    stack.push_back({root, static_cast<part_class*>(root.get())});
    for (;;) {
        // When the current part record ends, its frame is finished. Only when the stack then
        // empties is the root answered, after inherit_wireframe_color has walked the whole tree
        // once.
        if (reader.next_in_record(record_part)) {
            read_frame done = std::move(stack.back());
            stack.pop_back();
            finish_part(done);
            if (stack.empty()) {
                inherit_wireframe_color(done.part);
                return root;
            }
            // A master-surface part is kept only where master surfaces are read.
            if (!read_master_surfaces && done.part->master_surface)
                done.part->unlink();
            continue;
        }
        if (reader.kind == chunk_begin && reader.tag == record_part) {
            // The frame's holder keeps the child alive after it is linked into its parent.
            shared_pointer_template<shape_class> child(new part_class(figure));
            stack.back().part->insert_child(child.get(), 0);
            stack.push_back({child, static_cast<part_class*>(child.get())});
            continue;
        }
        // Members that no reader takes are skipped, so unknown chunks do not stop the read.
        if (!read_part_member(reader, stack.back(), figure, read_master_surfaces))
            reader.skip();
    }
}
