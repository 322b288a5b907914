// Reading one large chunk stream (a 500k-vertex, 1M-face mesh and 10k shapes)
// in binary through chunk_reader beside a memcpy of its bytes, and in the text
// form through xmlstream_class beside expat alone with empty handlers on the
// same text. The binary read should reach 0.3 of memcpy's rate, the text read
// 0.5 of expat's; the bytes-per-second columns show both.

#include <benchmark/benchmark.h>
#include <expat.h>

#include <cstring>
#include <string>
#include <vector>

#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/chunk_text_form.h"
#include "files/chunk_writer.h"
#include "files/xmlstream_class.h"
#include "foundation/errors.h"
#include "foundation/mat4.h"
#include "foundation/memory_stream_class.h"
#include "foundation/vec2.h"
#include "foundation/vec3.h"

namespace {

// The vertex and face counts fix the stream's size. The 500k vertices are shared by 1M faces, and
// 10k shape records follow the mesh.
constexpr int32_t mesh_vertices = 500000;
constexpr int32_t mesh_faces = 1000000;
constexpr int32_t shapes = 10000;

// Writes the same scene in the binary form when o is 0 and in the text form when o is
// write_text_mode. An outer record holds a vertex list and a face list. The shape records follow,
// and an end-of-stream chunk closes it all.
void write_scene(stream_class& s, int32_t o)
{
    write_begin_record(s, 58, o);
    write_begin_record(s, 113, o);
    for (int32_t i = 0; i < mesh_vertices; ++i) {
        write_begin_record(s, 116, o);
        // Varied positions: vertex i has x = 0.001 i and z = -0.5 (i mod 7).
        write_vec3_chunk(s, 1, vec3{0.001f * static_cast<float>(i), 1.25f, -0.5f * static_cast<float>(i % 7)}, o);
        write_flags_chunk(s, 0, i & 1, o);
        write_end_record(s, 116, o);
    }
    write_end_record(s, 113, o);
    write_begin_record(s, 115, o);
    for (int32_t i = 0; i < mesh_faces; ++i) {
        write_begin_record(s, 118, o);
        for (int32_t k = 0; k < 3; ++k)
            write_int_chunk(s, 1, (i / 2 + k) % mesh_vertices, o);
        write_end_record(s, 118, o);
    }
    write_end_record(s, 115, o);
    write_end_record(s, 58, o);
    mat4 m{};
    for (int32_t i = 0; i < 16; ++i)
        m.m[i / 4][i % 4] = i % 5 == 0 ? 1.0f : 0.0f;
    for (int32_t i = 0; i < shapes; ++i) {
        write_begin_record(s, 13, o);
        write_mat4_chunk(s, 1, m, o);
        write_flags_chunk(s, 0, 0, o);
        write_end_record(s, 13, o);
    }
    write_end_of_stream(s, o);
}

// Both forms of the scene are made once, side by side. The text form is installed before the text
// write. The text is framed by the stream's begin and end, then copied out of the memory stream by
// its length.
struct scene_streams {
    memory_stream_class binary;
    std::string text;
    scene_streams()
    {
        install_chunk_text_form();
        write_scene(binary, 0);
        memory_stream_class xml;
        write_text_stream_begin(xml);
        write_scene(xml, write_text_mode);
        write_text_stream_end(xml);
        text.assign(static_cast<const char*>(xml.buffer), static_cast<size_t>(xml.length()));
    }
};

const scene_streams& scene()
{
    // Built on the first call, which each benchmark makes before its timed loop, so writing the
    // streams is never timed.
    static const scene_streams built;
    return built;
}

// Every value read by its kind, as the record readers do.
int64_t read_all(chunk_reader& reader)
{
    // Reads chunks until the end-of-stream chunk, in a flat loop, since record begins and ends are
    // chunks of their own. Each value is added to the sum so no read can be optimised away. A
    // vector adds its x and a matrix its first element, both truncated. Any other kind is skipped.
    int64_t sum = 0;
    for (;;) {
        reader.read_header();
        switch (reader.kind) {
        case chunk_end_of_stream: return sum;
        case chunk_begin:
        case chunk_end: sum += reader.tag; break;
        case chunk_int:
        case chunk_flags: sum += reader.read_int(); break;
        case chunk_vec3: sum += static_cast<int64_t>(reader.read_vec3().x); break;
        case chunk_mat4: sum += static_cast<int64_t>(reader.read_mat4().m[0][0]); break;
        default: reader.skip(); break;
        }
    }
}

void binary_memcpy(benchmark::State& state)
{
    const memory_stream_class& binary = scene().binary;
    // The destination is allocated once, outside the loop, so only the copy is timed.
    std::vector<char> copy(static_cast<size_t>(binary.stream_length));
    for (auto _ : state) {
        std::memcpy(copy.data(), binary.buffer, copy.size());
        // Together these two calls keep the copy from being dropped as unused.
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    // Bytes per iteration give the rate that the chunk reader's row is set against.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(copy.size()));
}
BENCHMARK(binary_memcpy)->Unit(benchmark::kMillisecond);

void binary_chunk_reader(benchmark::State& state)
{
    memory_stream_class binary(scene().binary.buffer, scene().binary.stream_length);
    for (auto _ : state) {
        // Reading moves the stream's position, so each pass rewinds it and makes a new reader.
        binary.seek(0);
        chunk_reader reader(&binary);
        benchmark::DoNotOptimize(read_all(reader));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(binary.stream_length));
}
BENCHMARK(binary_chunk_reader)->Unit(benchmark::kMillisecond);

void XMLCALL no_start(void*, const XML_Char*, const XML_Char**) {}
void XMLCALL no_end(void*, const XML_Char*) {}
void XMLCALL no_text(void*, const XML_Char*, int) {}

void text_expat_alone(benchmark::State& state)
{
    const std::string& text = scene().text;
    for (auto _ : state) {
        // The parser is created and freed inside the loop, so its set-up is timed too. The empty
        // handlers leave only the parse itself.
        XML_Parser parser = XML_ParserCreate(nullptr);
        XML_SetElementHandler(parser, no_start, no_end);
        XML_SetCharacterDataHandler(parser, no_text);
        // XML_TRUE passes the whole text as the final piece in a single call.
        benchmark::DoNotOptimize(XML_Parse(parser, text.data(), static_cast<int>(text.size()), XML_TRUE));
        XML_ParserFree(parser);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(text_expat_alone)->Unit(benchmark::kMillisecond);

void text_xmlstream(benchmark::State& state)
{
    const std::string& text = scene().text;
    memory_stream_class source;
    // The text is written into the source stream once. Each pass rewinds it and reads it through a
    // new xmlstream_class and chunk_reader.
    source.write(static_cast<int32_t>(text.size()), text.data());
    for (auto _ : state) {
        source.seek(0);
        xmlstream_class xml(&source);
        chunk_reader reader(&xml);
        try {
            benchmark::DoNotOptimize(read_all(reader));
        } catch (const zolve_error& error) {
            // A read error ends the benchmark with the error's location, before any byte count is
            // set.
            state.SkipWithError(error.location);
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(text_xmlstream)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
