/*
 * Writes and reads record 24, the figure's cameras. Each camera goes out as a camera record 122
 * and, under write_extended, also as a flat record 25 that carries its index. Reading fills the
 * figure's cameras in the order they appear, building cameras from flat records only until the
 * first 122 is met. Record 25 stores the bank twice, as float 4 in an older unit and directly as
 * float 8.
 */
#include "files/view_records.h"

#include "files/camera_record.h"
#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/chunk_writer.h"
#include "files/shape_record_common.h"
#include "scene/camera_class.h"
#include "scene/figure_class.h"
#include "scene/stored_camera.h"

namespace {

// The bank's older unit, and back: pi / 200 as the float that was stored.
constexpr double older_bank_unit = 0.015707963705062866538;
// The reading factor is pi * 0.005 = pi / 200, so a stored 100 reads as pi / 2.
constexpr double older_bank_to_bank = 3.14159265358979323846 * 0.005;

// Bits of flags chunk 0 in record 25.
constexpr int32_t has_correction_bit = 0x1, distant_bit = 0x2, top_mode_bit = 0x4;

// Appends cameras until the index exists; e.g. index 3 with 2 cameras appends two.
camera_class& camera_at(figure_class& figure, int32_t index)
{
    while (figure.cameras.count() <= index)
        figure.cameras.append_new();
    return *figure.cameras.camera(index);
}

}  // namespace

void write_views(stream_class& stream, const figure_class& figure, int32_t options)
{
    write_begin_record(stream, record_views, options);
    for (int32_t i = 0; i < figure.cameras.count(); ++i) {
        const camera_class& camera = *figure.cameras.camera(i);
        write_camera_record(stream, camera, options);
        if (options & write_extended)
            write_stored_camera(stream, stored_camera::from_camera(camera, &figure), i, options);
    }
    write_end_record(stream, record_views, options);
}

void write_stored_camera(stream_class& stream, const stored_camera& camera, int32_t index, int32_t options)
{
    write_begin_record(stream, record_stored_camera, options);
    write_int_chunk(stream, 1, index, options);
    write_vec3_chunk(stream, 1, camera.eye, options);
    write_vec3_chunk(stream, 2, camera.target, options);
    write_vec3_chunk(stream, 3, camera.focus_point, options);
    write_float_chunk(stream, 1, camera.zoom, options);
    write_float_chunk(stream, 2, camera.focus, options);
    write_float_chunk(stream, 3, camera.reserved, options);
    // Float 4 is the bank divided by pi / 200, so a bank of pi / 2 is written as about 100; float
    // 8 keeps the bank unchanged.
    write_float_chunk(stream, 4, static_cast<float>(camera.bank / older_bank_unit), options);
    write_float_chunk(stream, 5, camera.shift.x, options);
    write_float_chunk(stream, 6, camera.shift.y, options);
    write_float_chunk(stream, 7, camera.parallel, options);
    write_float_chunk(stream, 8, camera.bank, options);
    int32_t flags = (camera.has_correction ? has_correction_bit : 0) | (camera.distant ? distant_bit : 0) |
                    (camera.top_mode ? top_mode_bit : 0);
    write_flags_chunk(stream, 0, flags, options);
    // Plugin data goes in as an attributes record inside record 25.
    write_attributes(stream, camera.plugin_data, record_attributes, options);
    write_end_record(stream, record_stored_camera, options);
}

void read_stored_camera(chunk_reader& reader, stored_camera& camera)
{
    // Entries are freed first, so existing ones are not kept alongside those read.
    camera.plugin_data.free_entries();
    read_record_members(reader, record_stored_camera, [&] {
        switch (reader.kind) {
        case chunk_begin:
            if (reader.tag != record_attributes)
                return false;
            read_attributes(reader, camera.plugin_data, record_attributes);
            return true;
        case chunk_vec3:
            switch (reader.tag) {
            case 1: camera.eye = reader.read_vec3(); return true;
            case 2: camera.target = reader.read_vec3(); return true;
            case 3: camera.focus_point = reader.read_vec3(); return true;
            }
            return false;
        case chunk_float:
            switch (reader.tag) {
            case 1: camera.zoom = reader.read_float(); return true;
            case 2: camera.focus = reader.read_float(); return true;
            case 3: camera.reserved = reader.read_float(); return true;
            case 4: camera.bank = static_cast<float>(reader.read_float() * older_bank_to_bank); return true;
            case 5: camera.shift.x = reader.read_float(); return true;
            case 6: camera.shift.y = reader.read_float(); return true;
            case 7: camera.parallel = reader.read_float(); return true;
            case 8: camera.bank = reader.read_float(); return true;
            }
            return false;
        case chunk_flags: {
            // Only flags chunk 0 is known; each of its bits sets its own field independently.
            if (reader.tag != 0)
                return false;
            const int32_t flags = reader.read_int();
            camera.has_correction = (flags & has_correction_bit) ? 1 : 0;
            camera.distant = (flags & distant_bit) ? 1 : 0;
            camera.top_mode = (flags & top_mode_bit) ? 1 : 0;
            return true;
        }
        }
        // Chunk kinds not listed return false.
        return false;
    });
}

void read_views(chunk_reader& reader, figure_class& figure)
{
    // Counts camera records of either form; it is the index of the camera that the next record
    // fills.
    int32_t next = 0;
    bool camera_record_met = false;
    read_record_members(reader, record_views, [&] {
        if (reader.kind != chunk_begin)
            return false;
        if (reader.tag == record_camera) {
            read_camera_record(reader, camera_at(figure, next));
            camera_record_met = true;
            ++next;
            return true;
        }
        // The flat form only stands in for cameras stored before the records 122.
        if (reader.tag == record_stored_camera && !camera_record_met) {
            stored_camera stored;
            read_stored_camera(reader, stored);
            // from_stored builds a camera from the flat form with the figure, and assign puts it
            // into slot next.
            camera_at(figure, next).assign(camera_class::from_stored(stored, &figure));
            ++next;
            return true;
        }
        return false;
    });
}
