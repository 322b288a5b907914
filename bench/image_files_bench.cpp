// Image files of 4000 x 3000 pixels written and read in memory, per format;
// the rate counts the image's 32-bit pixels (48 MB a pass).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "files/images/bmp_exporter_class.h"
#include "files/images/pict_file.h"
#include "files/images/targa_exporter_class.h"
#include "files/images/targa_options.h"
#include "files/images/targa_reader.h"
#include "foundation/memory_stream_class.h"
#include "platform/offscreen_class.h"

namespace {

// 4000 x 3000 pixels at 4 bytes each give the 48,000,000 bytes a pass that the rates below count.
constexpr int32_t width = 4000, height = 3000;

// Flat areas and gradients, as rendered images have.
const offscreen_class& picture()
{
    // Built on the first call and never freed, so every benchmark shares one image.
    static offscreen_class* image = [] {
        auto* made = new offscreen_class(width, height, 32);
        for (int32_t y = 0; y < height; ++y) {
            uint32_t* row = reinterpret_cast<uint32_t*>(made->row_address(y));
            // Left half: x / 16 (at most 124) goes in bits 16 to 23 and y / 12 (at most 249) in
            // bits 0 to 7, so each stays within one byte. Right half: one flat colour. Alpha is
            // 0xFF everywhere.
            for (int32_t x = 0; x < width; ++x)
                row[x] = 0xFF000000u | (x < width / 2 ? uint32_t(x / 16) << 16 | uint32_t(y / 12) : 0x336699u);
        }
        return made;
    }();
    return *image;
}

enum class format { bmp, targa_plain, targa_packed, pict };

void write(format f, memory_stream_class& stream)
{
    // The exporters take a non-const image, so the constness of the shared picture is cast away.
    offscreen_class& image = const_cast<offscreen_class&>(picture());
    switch (f) {
    case format::bmp:
        bmp_exporter_class(image, stream).write();
        break;
    case format::targa_plain:
    case format::targa_packed:
        // Targa choices travel through global options, which are set for this write and reset to
        // their defaults afterwards so no later write inherits them.
        current_targa_options() = {2, f == format::targa_packed};
        targa_exporter_class(image, stream).write();
        current_targa_options() = {};
        break;
    case format::pict:
        write_pict_header(image, stream);
        break;
    }
}

offscreen_class* read(format f, memory_stream_class& stream)
{
    // Rewinds first, because bm_read reads the same stream on every iteration.
    stream.seek(0);
    switch (f) {
    case format::bmp:
        return offscreen_class::construct_from_stream(stream);
    case format::pict:
        return read_pict(stream, stream.length());
    // Both targa variants are read back by read_targa. The caller owns the returned image.
    default:
        return read_targa(stream);
    }
}

void bm_write(benchmark::State& state, format f)
{
    // Builds the shared picture before timing starts, so the first timed iteration does not pay
    // for it.
    picture();
    for (auto _ : state) {
        // A fresh stream each iteration, so every write starts from empty.
        memory_stream_class stream;
        write(f, stream);
        benchmark::DoNotOptimize(stream.length());
    }
    // The rate counts source pixels at 4 bytes each, whatever size the file comes out.
    state.SetBytesProcessed(int64_t(state.iterations()) * width * height * 4);
}

void bm_read(benchmark::State& state, format f)
{
    memory_stream_class stream;
    // Written once and untimed. Each timed iteration reads it back, and unique_ptr frees the image
    // inside the loop, so that free is timed too.
    write(f, stream);
    for (auto _ : state) {
        std::unique_ptr<offscreen_class> image(read(f, stream));
        benchmark::DoNotOptimize(image.get());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * width * height * 4);
}

}  // namespace

BENCHMARK_CAPTURE(bm_write, bmp, format::bmp)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bm_read, bmp, format::bmp)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bm_write, targa_32_plain, format::targa_plain)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bm_read, targa_32_plain, format::targa_plain)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bm_write, targa_32_packed, format::targa_packed)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bm_read, targa_32_packed, format::targa_packed)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bm_write, pict, format::pict)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bm_read, pict, format::pict)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
