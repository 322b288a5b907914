#pragma once
// The animation settings record (43) and the hot spot (49).

#include <cstdint>

class chunk_reader;
class stream_class;
struct animation_settings_record;
struct vec3;

enum animation_record_tag : int16_t {
    record_animation_settings = 43,
    record_hot_spot = 49,
};

void write_animation_settings(stream_class& stream, const animation_settings_record& settings, int32_t options);
// Entered after the begin chunk; each member as it comes.
void read_animation_settings(chunk_reader& reader, animation_settings_record& settings);
void write_hot_spot(stream_class& stream, const vec3& hot_spot, int32_t options);
// The hot spot starts at the origin and takes a vec3 of tag 1.
void read_hot_spot(chunk_reader& reader, vec3& hot_spot);
