// Pictures in documents: coding a rendered-looking 1024 x 768 image (smooth
// rows with runs) into a picture record and reading it back; the image
// buffer's block fill of the renderer's sample sizes.
#include <benchmark/benchmark.h>

#include <memory>

#include "files/chunk_reader.h"
#include "files/picture_record.h"
#include "foundation/memory_stream_class.h"
#include "foundation/ray_sample.h"
#include "platform/offscreen_class.h"

namespace {

// The first channel steps once every 8 columns (x = 0..1023 gives 0..127) and the second once
// every 6 rows (y = 0..767 gives 0..127). The third is 0 or 128, taken from bit 7 of x ^ y. So
// each row is a slow ramp made of runs of equal pixels.
std::unique_ptr<offscreen_class> sample_image()
{
    auto image = std::make_unique<offscreen_class>(1024, 768);
    for (int32_t y = 0; y < 768; ++y)
        for (int32_t x = 0; x < 1024; ++x)
            image->set_pixel(x, y, make_pixel(uint8_t(x / 8), uint8_t(y / 6), uint8_t((x ^ y) & 0x80), 255));
    return image;
}

void write_picture(benchmark::State& state)
{
    auto image = sample_image();
    for (auto _ : state) {
        // The stream is made inside the loop, so each write starts on an empty stream and its
        // growth is timed along with the coding.
        memory_stream_class stream;
        write_picture_record(stream, *image, 1, 0);
        benchmark::DoNotOptimize(stream.length());
    }
}
BENCHMARK(write_picture)->Unit(benchmark::kMillisecond);

void read_picture(benchmark::State& state)
{
    auto image = sample_image();
    memory_stream_class stream;
    // The record is written once, before the loop, so only the reading is timed.
    write_picture_record(stream, *image, 1, 0);
    for (auto _ : state) {
        // Rewinding is needed each pass; otherwise the next reader would start where the previous
        // read stopped, at the end of the record.
        stream.seek(0);
        chunk_reader reader(&stream);
        reader.read_first_header();
        // Taking ownership frees each decoded image before the next iteration.
        std::unique_ptr<offscreen_class> back(read_picture_record(reader, true));
        benchmark::DoNotOptimize(back.get());
    }
}
BENCHMARK(read_picture)->Unit(benchmark::kMillisecond);

void write_samples(benchmark::State& state)
{
    offscreen_class image(1024, 768);
    image.allocate_depth_buffer();
    // Blocks are laid only where a whole side x side square fits, so the right and bottom edges
    // can stay unwritten. For side 27 that is 37 x 28 blocks covering 999 x 756 pixels; for side 9
    // it is 113 x 85 blocks covering 1017 x 765.
    const int32_t side = int32_t(state.range(0));
    ray_sample sample;
    sample.red = 0.5f;
    sample.alpha = 1.0f;
    for (auto _ : state)
        for (int32_t y = 0; y + side <= 768; y += side)
            for (int32_t x = 0; x + side <= 1024; x += side)
                image.write_samples(x, y, side, side, sample, 0);
}
BENCHMARK(write_samples)->Arg(1)->Arg(3)->Arg(9)->Arg(27)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
