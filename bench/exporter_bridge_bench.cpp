// The exporter bridge: a 100,000-face polygon mesh forwarded face by face to
// an exporter component that does nothing, and the per-shape progress step.

#include <benchmark/benchmark.h>

#include "support/bench_yardstick.h"
#include "foundation/memory_stream_class.h"
#include "foundation/progress_monitor_class.h"
#include "interfaces/exporter_interface.h"
#include "interfaces/plugin_exporter_interface.h"
#include "plugins/plugin_exporter_class.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"

namespace {

// Accepts polygon meshes and only calls run on the view it is handed, so the timing holds the
// bridge's own walk and forwarding and no output work.
class idle_exporter : public exporter_interface {
public:
    plugin_interface* destroy(int32_t) override { return this; }
    void throw_plugin_build_number(void*) override { throw static_cast<int32_t>(32428); }
    void export_scene(plugin_exporter_interface* exporter, void*) override { exporter->run(); }
    bool accepts_polygon_meshes(void*) override { return true; }
};

// A strip of 100,000 triangles.
polygon_mesh_class* strip_mesh(figure_class* figure, int faces)
{
    polygon_mesh_data data;
    // Builds faces / 2 + 1 columns of two vertices each, at y = 0 and y = 1; for 100,000 faces
    // that is 50,001 columns and 100,002 vertices.
    for (int i = 0; i < faces / 2 + 1; ++i) {
        data.vertices.append(mesh_vertex(vec3(static_cast<float>(i), 0, 0), 1.0f));
        data.vertices.append(mesh_vertex(vec3(static_cast<float>(i), 1, 0), 1.0f));
    }
    for (int i = 0; i < faces; ++i) {
        polygon_mesh_face face;
        // Faces come in pairs over the square that starts at the even index base: i = 4 and i = 5
        // both give base 4, making triangles 4, 6, 5 and 5, 6, 7.
        const int base = (i / 2) * 2;
        const int corners[2][3] = {{base, base + 2, base + 1}, {base + 1, base + 2, base + 3}};
        for (int c : corners[i % 2])
            face.vertex_number.push_back(c);
        data.add_face(face);
    }
    return new polygon_mesh_class(figure, data);
}

void forward_100000_face_mesh(benchmark::State& state)
{
    figure_class figure;
    figure.root_part->insert_child(strip_mesh(&figure, 100000), -1);
    idle_exporter exporter;
    for (auto _ : state) {
        // A new bridge each iteration, with no file, since the idle exporter writes nothing.
        plugin_exporter_class bridge(&figure, nullptr, &exporter);
        auto* view = new plugin_exporter_interface(&figure, &bridge.view);
        view->AddRef();
        bridge.run(view);
        view->Release();
    }
}

void per_shape_progress_step(benchmark::State& state)
{
    figure_class figure;
    memory_stream_class stream;
    progress_monitor_class monitor("export", false, 60);
    // The monitor is given a range of 0 to 1,073,741,824 and hung on the stream before the
    // exporter is built over that stream.
    monitor.set_range(0, 1 << 30);
    stream.progress_monitor = &monitor;
    exporter_class exporter(&figure, &stream);
    for (auto _ : state)
        exporter.step_progress();
}

}  // namespace

// The yardstick row is registered first so the other rows can be read against it.
BENCHMARK(yardstick_million_transforms)->Unit(benchmark::kMillisecond);
BENCHMARK(forward_100000_face_mesh)->Unit(benchmark::kMillisecond);
BENCHMARK(per_shape_progress_step)->Unit(benchmark::kNanosecond);
BENCHMARK_MAIN();
