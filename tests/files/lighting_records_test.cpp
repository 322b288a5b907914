// The lighting records: distant lights with the sky light, fog, correction
// and radiosity, in binary and through the text form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/chunk_text_form.h"
#include "files/chunk_writer.h"
#include "files/lighting_records.h"
#include "files/xmlstream_class.h"
#include "foundation/memory_stream_class.h"
#include "scene/figure_class.h"
#include "files/chunk_test_support.h"

// Two stored lights with intensities 0.5 and 1.5 are read into a figure of three. Lights 0 and 1
// take the stored values, and light 2 gets intensity 0 but keeps its softness of 0.9, so the count
// stays 3.
TEST(lighting_records, stored_lights_replace_the_first_ones_and_the_rest_go_dark)
{
    figure_class source;
    source.distant_lights.clear();
    for (int32_t i = 0; i < 2; ++i) {
        distant_light_record light;
        light.intensity = 0.5f + static_cast<float>(i);
        light.softness = 0.25f;
        light.shadow_map_bias_override = 1;
        light.shadow_map_bias = 0.125f;
        source.distant_lights.append(light);
    }
    source.sky_light = sky_light_record{true, 0.75f, rgb{0.5f, 0.25f, 1.0f}};
    memory_stream_class stream;
    write_distant_lights(stream, source, 0);

    figure_class target;
    target.distant_lights.clear();
    for (int32_t i = 0; i < 3; ++i) {
        distant_light_record light;
        light.intensity = 2.0f;
        light.softness = 0.9f;
        target.distant_lights.append(light);
    }
    // read_first_record hands the lambda a reader placed on the stream's first record.
    read_first_record(stream, [&](chunk_reader& reader) { read_distant_lights(reader, target); });
    ASSERT_EQ(target.distant_lights.count, 3);
    EXPECT_FLOAT_EQ(target.distant_lights[0].intensity, 0.5f);
    EXPECT_FLOAT_EQ(target.distant_lights[1].intensity, 1.5f);
    EXPECT_EQ(target.distant_lights[1].shadow_map_bias_override, 1);
    EXPECT_FLOAT_EQ(target.distant_lights[1].shadow_map_bias, 0.125f);
    EXPECT_FLOAT_EQ(target.distant_lights[2].intensity, 0.0f);
    EXPECT_FLOAT_EQ(target.distant_lights[2].softness, 0.9f);
    // The sky light written after the lights comes back with its flag, intensity and colour.
    EXPECT_TRUE(target.sky_light.lx);
    EXPECT_FLOAT_EQ(target.sky_light.intensity, 0.75f);
    EXPECT_FLOAT_EQ(target.sky_light.color.y, 0.25f);
}

// The record carries only chunk 1, the intensity 0.5. Every field it omits takes the record's
// default, including ambient and shadow, which were set to 0.1 and 0.2 beforehand.
TEST(lighting_records, a_light_read_takes_the_records_defaults)
{
    memory_stream_class stream;
    write_begin_record(stream, record_distant_light, 0);
    write_float_chunk(stream, 1, 0.5f, 0);
    write_end_record(stream, record_distant_light, 0);
    distant_light_record light;
    light.ambient = 0.1f;
    light.shadow = 0.2f;
    read_first_record(stream, [&](chunk_reader& reader) { read_distant_light(reader, light, nullptr); });
    EXPECT_FLOAT_EQ(light.intensity, 0.5f);
    EXPECT_FLOAT_EQ(light.ambient, 0.8f);
    EXPECT_FLOAT_EQ(light.shadow, 1.0f);
    EXPECT_FLOAT_EQ(light.size, 0.5f);
    EXPECT_FLOAT_EQ(light.direction.y, 1.0f);
}

// The stored intensities run from 0 to 10. The read keeps the first ten, so the last kept light
// has intensity 9 and the eleventh is dropped.
TEST(lighting_records, eleven_stored_lights_give_ten)
{
    memory_stream_class stream;
    write_begin_record(stream, record_distant_lights, 0);
    for (int32_t i = 0; i < 11; ++i) {
        write_begin_record(stream, record_distant_light, 0);
        write_float_chunk(stream, 1, static_cast<float>(i), 0);
        write_end_record(stream, record_distant_light, 0);
    }
    write_end_record(stream, record_distant_lights, 0);
    figure_class figure;
    figure.distant_lights.clear();
    read_first_record(stream, [&](chunk_reader& reader) { read_distant_lights(reader, figure); });
    ASSERT_EQ(figure.distant_lights.count, 10);
    EXPECT_FLOAT_EQ(figure.distant_lights[9].intensity, 9.0f);
}

// Chunk tags 7 and 9 carry the fog colour and the fog amount.
TEST(lighting_records, fog_takes_any_colour_and_any_float)
{
    memory_stream_class stream;
    write_begin_record(stream, record_fog, 0);
    write_rgb_chunk(stream, 7, vec3{0.1f, 0.2f, 0.3f}, 0);
    write_float_chunk(stream, 9, 0.4f, 0);
    write_end_record(stream, record_fog, 0);
    figure_class figure;
    read_first_record(stream, [&](chunk_reader& reader) { read_fog(reader, figure); });
    EXPECT_FLOAT_EQ(figure.fog_color.z, 0.3f);
    EXPECT_FLOAT_EQ(figure.fog, 0.4f);
}

// A correction with good false writes no bytes, so the stream then holds only the second
// correction, which the read finds as its first record.
TEST(lighting_records, a_correction_out_of_use_is_not_written)
{
    color_correction off;
    off.good = false;
    memory_stream_class stream;
    write_correction(stream, off, 0);
    EXPECT_EQ(stream.length(), 0);

    color_correction on;
    on.gain = 1.5f;
    on.bias = 0.25f;
    on.highlight_color_shift_y = -0.5f;
    on.keep_saturation = true;
    write_correction(stream, on, 0);
    color_correction read;
    // good is cleared before reading, which shows that the read itself sets it.
    read.good = false;
    read_first_record(stream, [&](chunk_reader& reader) { read_correction(reader, read); });
    EXPECT_TRUE(read.good);
    EXPECT_TRUE(read.keep_saturation);
    EXPECT_FLOAT_EQ(read.gain, 1.5f);
    EXPECT_FLOAT_EQ(read.bias, 0.25f);
    EXPECT_FLOAT_EQ(read.highlight_color_shift_y, -0.5f);
}

// further_switch is written as false beside a kept further_value, and both come back as written.
// diffuse, never set before writing, reads back as 0.9.
TEST(lighting_records, the_radiosity_value_stored_twice_reads_back_unchanged)
{
    radiosity_settings settings;
    settings.value_v = 0.3f;
    settings.further_switch = false;
    settings.display_blend = true;
    settings.further_value = 7.0f;
    memory_stream_class stream;
    write_radiosity(stream, settings, 0);
    radiosity_settings read;
    read_first_record(stream, [&](chunk_reader& reader) { read_radiosity(reader, read); });
    EXPECT_FLOAT_EQ(read.value_v, 0.3f);
    EXPECT_FALSE(read.further_switch);
    EXPECT_TRUE(read.display_blend);
    EXPECT_FLOAT_EQ(read.further_value, 7.0f);
    EXPECT_FLOAT_EQ(read.diffuse, 0.9f);
}

// The same writers run once in binary and once with write_text_mode. Decoding the text through
// xmlstream_class must give exactly the binary bytes, chunk for chunk.
TEST(lighting_records, binary_and_text_forms_carry_the_same_chunks)
{
    figure_class figure;
    figure.fog = 0.5f;
    figure.correction.linked = true;
    auto write_all = [&](stream_class& s, int32_t o) {
        write_distant_lights(s, figure, o);
        write_fog(s, figure, o);
        write_correction(s, figure.correction, o);
        write_radiosity(s, figure.radiosity, o);
        write_end_of_stream(s, o);
    };
    memory_stream_class binary;
    write_all(binary, 0);
    memory_stream_class text;
    write_text_stream_begin(text);
    write_all(text, write_text_mode);
    write_text_stream_end(text);
    chunk_text_writer.install(nullptr);
    text.seek(0);
    xmlstream_class xml(&text);
    // Reading binary.length() bytes makes the comparison cover the whole binary stream, through
    // its end-of-stream chunk.
    std::vector<uint8_t> decoded(static_cast<size_t>(binary.length()));
    xml.read(binary.length(), decoded.data());
    EXPECT_EQ(decoded, bytes_of(binary));
}
