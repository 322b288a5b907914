/*
 * Writes and reads three small preference records. Each record is a begin chunk, numbered member
 * chunks and an end chunk, taken to and from the program-wide values declared in the header. Each
 * reader gives read_record_members a callback that takes the current chunk by kind and tag and
 * answers false for any chunk it does not know.
 */
#include "files/preference_records.h"

#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/chunk_text_form.h"
#include "files/chunk_writer.h"
#include "files/shape_record_common.h"
#include "foundation/string_class.h"

namespace {

constexpr int32_t language_module_bit = 0x1;
// whole_scene_bit and language_module_bit are both 0x1 but sit in the flags chunks of different
// records (92 and 54), so they never meet in one value.
constexpr int32_t whole_scene_bit = 0x1;
constexpr int32_t binary_bit = 0x2;

}  // namespace

void write_language_flag(stream_class& stream, int32_t options)
{
    write_begin_record(stream, record_language_info, options);
    write_flags_chunk(stream, 0, use_language_module ? language_module_bit : 0, options);
    write_end_record(stream, record_language_info, options);
}

void write_export_settings(stream_class& stream, int32_t options)
{
    write_begin_record(stream, record_export_settings, options);
    write_flags_chunk(stream, 0,
                      (export_settings.whole_scene ? whole_scene_bit : 0) | (export_settings.binary ? binary_bit : 0),
                      options);
    // Tag 1 holds the text writer's line-end mode rather than a field of export_settings; the
    // reader hands it back through set_text_line_end_mode.
    write_int_chunk(stream, 1, text_line_end_mode(), options);
    write_int_chunk(stream, 2, export_settings.subdivision, options);
    write_end_record(stream, record_export_settings, options);
}

void write_colour_list_files(stream_class& stream, int32_t options)
{
    write_begin_record(stream, record_color_list_files, options);
    for (int32_t i = 0; i < 2; ++i) {
        // A list with an empty path writes nothing, and reading assigns a slot only when a path
        // string arrives, so that slot keeps whatever it held.
        if (color_list_files[i].path.empty())
            continue;
        write_int_chunk(stream, 1, i, options);
        write_string_chunk(stream, 1, color_list_files[i].path.c_str(), options);
    }
    write_end_record(stream, record_color_list_files, options);
}

void read_language_flag(chunk_reader& reader)
{
    read_record_members(reader, record_language_info, [&] {
        if (reader.kind != chunk_flags || reader.tag != 0)
            return false;
        use_language_module = (reader.read_int() & language_module_bit) ? 1 : 0;
        return true;
    });
}

void read_export_settings(chunk_reader& reader)
{
    read_record_members(reader, record_export_settings, [&] {
        if (reader.kind == chunk_flags && reader.tag == 0) {
            const int32_t flags = reader.read_int();
            export_settings.whole_scene = (flags & whole_scene_bit) ? 1 : 0;
            export_settings.binary = (flags & binary_bit) ? 1 : 0;
            return true;
        }
        if (reader.kind != chunk_int)
            return false;
        if (reader.tag == 1)
            set_text_line_end_mode(reader.read_int());
        else if (reader.tag == 2)
            export_settings.subdivision = reader.read_int();
        else
            return false;
        return true;
    });
}

void read_colour_list_files(chunk_reader& reader)
{
    // The index persists across members, so each path takes the index of the last int chunk before
    // it, or 0 if none came. For example, int 1 followed by a path fills slot 1.
    int32_t index = 0;
    read_record_members(reader, record_color_list_files, [&] {
        if (reader.kind == chunk_int && reader.tag == 1) {
            index = reader.read_int();
            return true;
        }
        // An index outside 0..1, say 2 from a damaged stream, makes the callback refuse the path
        // instead of indexing the two-slot array with it.
        if (reader.kind != chunk_string || reader.tag != 1 || index < 0 || index > 1)
            return false;
        string_class path;
        reader.read_string(path);
        color_list_files[index] = file_reference_class(path.c_str());
        return true;
    });
}
