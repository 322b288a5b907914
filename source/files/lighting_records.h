#pragma once
// The figure's lighting records: the distant lights with the sky light (16,
// each light a 17), the fog (48), a colour correction (67) and the radiosity
// settings (76). Writers write one whole record; readers start after its
// begin chunk and read to its end.

#include <cstdint>

#include "foundation/list_template.h"

class chunk_reader;
class figure_class;
class stream_class;
struct color_correction;
struct distant_light_record;
struct plugin_attribute_entry;
struct radiosity_settings;

enum lighting_record_tag : int16_t {
    record_distant_lights = 16,
    record_distant_light = 17,
    record_fog = 48,
    record_correction = 67,
    record_radiosity = 76,
};

// At most this many lights are read from one record 16.
inline constexpr int32_t stored_distant_light_limit = 10;

void write_distant_lights(stream_class& stream, const figure_class& figure, int32_t options);
void write_distant_light(stream_class& stream, const distant_light_record& light, int32_t index,
                         const list_template<plugin_attribute_entry>* attributes, int32_t options);
void write_fog(stream_class& stream, const figure_class& figure, int32_t options);
// Nothing for a correction that is not in use.
void write_correction(stream_class& stream, const color_correction& correction, int32_t options);
void write_radiosity(stream_class& stream, const radiosity_settings& settings, int32_t options);

void read_distant_lights(chunk_reader& reader, figure_class& figure);
// A light with the record's own defaults, then what the record holds.
void read_distant_light(chunk_reader& reader, distant_light_record& light,
                        list_template<plugin_attribute_entry>* attributes);
void read_fog(chunk_reader& reader, figure_class& figure);
void read_correction(chunk_reader& reader, color_correction& correction);
void read_radiosity(chunk_reader& reader, radiosity_settings& settings);
