// The star field painted into a 1280 x 720 frame: 20,000 stars tried through
// a camera looking down -z, small stars supersampled (target <= 40 ms).
#include <benchmark/benchmark.h>

#include "foundation/mat4.h"
#include "foundation/shared_pointer_template.h"
#include "interfaces/image_interface.h"
#include "platform/offscreen_class.h"
#include "plugins/builtin/star_effector.h"
#include "support/bench_yardstick.h"

namespace {

void stars_20000_into_1280_by_720(benchmark::State& state)
{
    const float width = 1280, height = 720, focal = 1000;
    shared_pointer_template<offscreen_class> frame(new offscreen_class(int32_t(width), int32_t(height)));
    auto* image = new image_interface(frame.get());
    image->AddRef();
    // Directions (x, y, z) to homogeneous pixels: w = -z, depth = w.
    const mat4 m(focal, 0, 0, 0, 0, -focal, 0, 0, -width / 2, -height / 2, -1, -1, 0, 0, 0, 1);
    const star_effector::star_settings settings;
    for (auto _ : state)
        star_effector::effector_component::paint_stars(*image, m, width, height, settings, 20000, nullptr);
    image->Release();
}
BENCHMARK(stars_20000_into_1280_by_720)->Unit(benchmark::kMillisecond);

BENCHMARK(yardstick_million_transforms)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
