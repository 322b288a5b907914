/*
 * Writes a camera as one record of tagged chunks and reads it back into a camera reset to its
 * defaults. Position, offset, rotation, distance, zoom and bank are reached through pointers and
 * are written and read by dereference. The plug-in data travels as a nested attributes record. The
 * reader keeps a local stereo value, float tag 3, that is never stored in the camera but is added
 * to shift.x once every member has been read.
 */
#include "files/camera_record.h"

#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/chunk_writer.h"
#include "files/shape_record_common.h"
#include "scene/camera_class.h"

void write_camera_record(stream_class& stream, const camera_class& camera, int32_t options)
{
    write_begin_record(stream, record_camera, options);
    // An int of tag 1 is always written as 0, but the reader declines int tags outside 2 to 4, so
    // this chunk is never read.
    write_int_chunk(stream, 1, 0, options);
    write_vec3_chunk(stream, 1, *camera.position, options);
    write_vec3_chunk(stream, 2, *camera.offset, options);
    write_quaternion_chunk(stream, 1, *camera.rotation, options);
    write_float_chunk(stream, 8, *camera.distance, options);
    write_int_chunk(stream, 2, camera.camera_mode, options);
    write_int_chunk(stream, 3, camera.master_mode, options);
    write_int_chunk(stream, 4, camera.anchor_mode, options);
    write_float_chunk(stream, 1, *camera.zoom, options);
    write_float_chunk(stream, 4, *camera.bank, options);
    write_vec3_chunk(stream, 3, camera.focus_point, options);
    write_float_chunk(stream, 2, camera.focus, options);
    // The reader looks for these 2D points among chunk_vec3 chunks under the same tags.
    write_point2_chunk(stream, 4, camera.shift, options);
    write_point2_chunk(stream, 7, camera.film_shift, options);
    write_point2_chunk(stream, 5, camera.film_tilt, options);
    write_point2_chunk(stream, 6, camera.lens_tilt, options);
    write_float_chunk(stream, 9, camera.scale_factor, options);
    write_float_chunk(stream, 5, camera.parallel, options);
    write_float_chunk(stream, 10, camera.correction_value, options);
    // Bits: 1 distant, 2 volume, 4 sight, 8 path. For example, distant with path gives 9.
    int32_t flags = (camera.distant ? 1 : 0) | (camera.show_volume ? 2 : 0) | (camera.show_sight ? 4 : 0) |
                    (camera.show_path ? 8 : 0);
    write_flags_chunk(stream, 0, flags, options);
    write_attributes(stream, camera.plugin_data, record_attributes, options);
    write_end_record(stream, record_camera, options);
}

void read_camera_record(chunk_reader& reader, camera_class& camera)
{
    camera.set_defaults();
    // The record brings the camera's whole plug-in data: reading it into a
    // camera that had some would otherwise keep every entry twice.
    camera.plugin_data.free_entries();
    float stereo = 0.0f;
    read_record_members(reader, record_camera, [&] {
        switch (reader.kind) {
        case chunk_begin:
            if (reader.tag != record_attributes)
                return false;
            read_attributes(reader, camera.plugin_data, record_attributes);
            return true;
        case chunk_int: {
            if (reader.tag < 2 || reader.tag > 4)
                return false;
            int32_t value = reader.read_int();
            // Values outside the accepted range are read but dropped. camera_mode keeps its
            // default unless the value is 0 to 2, and anchor_mode unless it is 0 or 1; master_mode
            // takes any value.
            if (reader.tag == 2 && value >= 0 && value <= 2)
                camera.camera_mode = value;
            else if (reader.tag == 3)
                camera.master_mode = value;
            else if (reader.tag == 4 && (value == 0 || value == 1))
                camera.anchor_mode = value;
            return true;
        }
        case chunk_float: {
            // The table is indexed by tag. Null slots 0, 6 and 7 decline the chunk, and tag 3 goes
            // to the local stereo; for example, a float of tag 9 sets scale_factor.
            float* targets[11] = {nullptr,
                                  camera.zoom,
                                  &camera.focus,
                                  &stereo,
                                  camera.bank,
                                  &camera.parallel,
                                  nullptr,
                                  nullptr,
                                  camera.distance,
                                  &camera.scale_factor,
                                  &camera.correction_value};
            // The range check comes before the index, so the 11-slot table is never read out of
            // bounds.
            if (reader.tag < 1 || reader.tag > 10 || !targets[reader.tag])
                return false;
            *targets[reader.tag] = reader.read_float();
            return true;
        }
        case chunk_vec3:
            switch (reader.tag) {
            // A member of chunk_vec3 kind with any other tag falls through to the return false
            // below.
            case 1: *camera.position = reader.read_vec3(); return true;
            case 2: *camera.offset = reader.read_vec3(); return true;
            case 3: camera.focus_point = reader.read_vec3(); return true;
            case 4: camera.shift = reader.read_point2(); return true;
            case 5: camera.film_tilt = reader.read_point2(); return true;
            case 6: camera.lens_tilt = reader.read_point2(); return true;
            case 7: camera.film_shift = reader.read_point2(); return true;
            }
            return false;
        case chunk_quaternion:
            if (reader.tag != 1)
                return false;
            *camera.rotation = reader.read_quaternion();
            return true;
        case chunk_flags:
            if (reader.tag != 0)
                return false;
            {
                int32_t flags = reader.read_int();
                // Only bits 1, 2, 4 and 8 are looked at; any other set bits are ignored.
                camera.distant = (flags & 1) != 0;
                camera.show_volume = (flags & 2) != 0;
                camera.show_sight = (flags & 4) != 0;
                camera.show_path = (flags & 8) != 0;
            }
            return true;
        }
        return false;
    });
    // Applied last, so the order of the shift and stereo chunks doesn't matter. For example,
    // shift.x 0.5 and stereo 0.1 give 0.6. The writer emits no tag-3 float, so its own records
    // leave shift unchanged.
    camera.shift.x += stereo;
}
