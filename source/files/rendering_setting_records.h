#pragma once
// The rendering settings: one setting (19), the figure's list with its
// current index (125), and the older image-size record (42).

#include <cstdint>

class chunk_reader;
class figure_class;
class stream_class;
struct rendering_setting_data;
struct rendering_settings_record;

enum rendering_setting_record_tag : int16_t {
    record_rendering_setting = 19,
    record_image_size = 42,
    record_effectors = 104,
    record_renderers = 105,
    record_rendering_settings = 125,
};

// A method outside 0 to 2 is 414. The setting's name and entry lists come
// from its data when given one; the text form leaves the name out.
void write_rendering_setting(stream_class& stream, const rendering_settings_record& setting, int32_t options,
                             const rendering_setting_data* data = nullptr);
// The current setting with its data: the top-level record 19 of older documents.
void write_current_rendering_setting(stream_class& stream, const figure_class& figure, int32_t options);
void write_rendering_settings(stream_class& stream, const figure_class& figure, int32_t options);
void write_image_size(stream_class& stream, const rendering_settings_record& setting, int32_t options);

// Readers start after the begin chunk. A stored value outside what the
// renderer can take leaves the setting's value as it was.
// With data, its entry lists are emptied first and replaced by those
// stored; a stored name replaces the name, which stays when none is stored.
void read_rendering_setting(chunk_reader& reader, rendering_settings_record& setting,
                            rendering_setting_data* data = nullptr);
void read_current_rendering_setting(chunk_reader& reader, figure_class& figure);
void read_rendering_settings(chunk_reader& reader, figure_class& figure);
void read_image_size(chunk_reader& reader, rendering_settings_record& setting);
