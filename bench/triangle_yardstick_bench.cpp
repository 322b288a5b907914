// A yardstick for rays against triangles: S2's camera rays at 640 x 480 cast
// through Embree (closest hit, one ray at a time, one thread) over the same
// triangles, and through our grid; ours is reported as a fraction of
// Embree's rays a second. Built only where libembree-dev is installed; Embree
// is never linked into the program.

#include <benchmark/benchmark.h>

#include <embree3/rtcore.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "bench/support/bench_scenes.h"
#include "bench/support/bench_triangle_rays.h"
#include "bench/support/cast_rays_in_turn.h"

namespace {

// Holds one Embree device and one scene with a single triangle geometry copied from the mesh.
struct embree_scene {
    RTCDevice device = nullptr;
    RTCScene scene = nullptr;

    explicit embree_scene(const bench_mesh& mesh)
    {
        // "threads=1" keeps Embree on one thread, as the comparison needs.
        device = rtcNewDevice("threads=1");
        scene = rtcNewScene(device);
        RTCGeometry geometry = rtcNewGeometry(device, RTC_GEOMETRY_TYPE_TRIANGLE);
        // The vertex buffer holds three floats per vertex, one entry per mesh vertex.
        auto* vertices = static_cast<float*>(rtcSetNewGeometryBuffer(
            geometry, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3, 3 * sizeof(float), mesh.vertices.size()));
        for (size_t i = 0; i < mesh.vertices.size(); ++i) {
            vertices[3 * i] = mesh.vertices[i].x;
            vertices[3 * i + 1] = mesh.vertices[i].y;
            vertices[3 * i + 2] = mesh.vertices[i].z;
        }
        auto* corners = static_cast<unsigned*>(rtcSetNewGeometryBuffer(
            geometry, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3, 3 * sizeof(unsigned), mesh.corners.size() / 3));
        std::copy(mesh.corners.begin(), mesh.corners.end(), corners);
        rtcCommitGeometry(geometry);
        rtcAttachGeometry(scene, geometry);
        // The scene keeps its own reference to the attached geometry, so the local one is released
        // at once.
        rtcReleaseGeometry(geometry);
        rtcCommitScene(scene);
    }
    ~embree_scene()
    {
        // The scene is released before the device that created it.
        rtcReleaseScene(scene);
        rtcReleaseDevice(device);
    }

    // Returns the distance to the closest hit, or -1 on a miss; geomID starts invalid so a miss
    // stays detectable.
    float nearest(const bench_ray& ray, RTCIntersectContext& context) const
    {
        RTCRayHit hit{};
        hit.ray.org_x = ray.origin.x;
        hit.ray.org_y = ray.origin.y;
        hit.ray.org_z = ray.origin.z;
        hit.ray.dir_x = ray.direction.x;
        hit.ray.dir_y = ray.direction.y;
        hit.ray.dir_z = ray.direction.z;
        hit.ray.tnear = 0.0f;
        hit.ray.tfar = std::numeric_limits<float>::infinity();
        hit.ray.mask = ~0u;
        hit.hit.geomID = RTC_INVALID_GEOMETRY_ID;
        // On a hit Embree lowers tfar to the hit distance and sets geomID.
        rtcIntersect1(scene, &context, &hit);
        return hit.hit.geomID == RTC_INVALID_GEOMETRY_ID ? -1.0f : hit.ray.tfar;
    }
};

const bench_scene& scene_2()
{
    // The scene is built on first use and shared by all three benchmarks.
    static const bench_scene scene = make_bench_scene(2);
    return scene;
}

bench_triangle_rays& our_rays()
{
    static bench_triangle_rays* rays = new bench_triangle_rays(scene_2(), 640, 480);
    return *rays;
}

void embree_rays(benchmark::State& state)
{
    // The Embree build happens before the casting starts, outside the timed rays, and covers only
    // meshes[0].
    const embree_scene embree(scene_2().meshes[0]);
    RTCIntersectContext context;
    rtcInitIntersectContext(&context);
    cast_rays_in_turn(state, our_rays().rays(), [&](const bench_ray& ray) { return embree.nearest(ray, context); });
}

void our_triangle_rays(benchmark::State& state)
{
    bench_triangle_rays& rays = our_rays();
    cast_rays_in_turn(state, rays.rays(), [&](const bench_ray& ray) { return rays.nearest(ray); });
}

// Both over one full pass of the rays, timed here: ours as a fraction of
// Embree's rate.
void ours_as_fraction_of_embree(benchmark::State& state)
{
    const embree_scene embree(scene_2().meshes[0]);
    bench_triangle_rays& rays = our_rays();
    const std::vector<bench_ray>& list = rays.rays();
    RTCIntersectContext context;
    rtcInitIntersectContext(&context);
    double embree_seconds = 0.0, our_seconds = 0.0;
    int64_t disagree = 0;
    // Each iteration times an Embree pass and then our pass over the same list, adding up seconds
    // over the five iterations.
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        float sum = 0.0f;
        for (const bench_ray& ray : list)
            sum += embree.nearest(ray, context);
        embree_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        start = std::chrono::steady_clock::now();
        double ours = 0.0;
        for (const bench_ray& ray : list)
            ours += rays.nearest(ray);
        our_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(ours);
    }
    // Hits agree (to a thousandth of the distance) on nearly every ray.
    for (size_t k = 0; k < list.size(); k += 97) {
        const double a = embree.nearest(list[k], context), b = rays.nearest(list[k]);
        if ((a < 0) != (b < 0) || std::abs(a - b) > 1e-3 * std::max(1.0, std::abs(a)))
            ++disagree;
    }
    // Embree's time over ours equals our rate over Embree's: 2 s against 4 s gives 0.5; the 1e-12
    // floor avoids dividing by zero.
    state.counters["fraction"] = embree_seconds / std::max(our_seconds, 1e-12);
    state.counters["rays"] = double(list.size());
    state.counters["disagreeing of sampled"] = double(disagree);
}

}  // namespace

BENCHMARK(embree_rays);
BENCHMARK(our_triangle_rays);
// Five fixed iterations, each one full pass of both.
BENCHMARK(ours_as_fraction_of_embree)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
