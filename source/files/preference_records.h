#pragma once
// Small records of the preference stream: the language flag (54), the export
// settings (92) and the files of the colour window's two colour lists (65),
// with the program-wide settings they hold.

#include <cstdint>

#include "foundation/file_reference_class.h"

class chunk_reader;
class stream_class;

enum preference_record_tag : int16_t {
    record_language_info = 54,
    record_color_list_files = 65,
    record_export_settings = 92,
};

// The Export dialog's remembered choices; the text files' line end is the
// text writer's mode (text_line_end_mode).
struct export_settings_record {
    uint8_t whole_scene = 1;  // "&Output:" is not the first choice
    uint8_t binary = 0;       // "&Binary / Text:" is the first choice
    int32_t subdivision = 2;  // "&Surface Subdivision:", "Regular"
};

inline export_settings_record export_settings;
// When clear, start-up goes back to the program's own resources after
// loading the language module.
inline uint8_t use_language_module = 1;
// The colour-list window's two lists (index 0 and 1); an empty path: no file.
inline file_reference_class color_list_files[2];

void write_language_flag(stream_class& stream, int32_t options);
void write_export_settings(stream_class& stream, int32_t options);
// The index and path of each list that has a file.
void write_colour_list_files(stream_class& stream, int32_t options);

// Each entered after the begin chunk of its record.
void read_language_flag(chunk_reader& reader);
void read_export_settings(chunk_reader& reader);
void read_colour_list_files(chunk_reader& reader);
