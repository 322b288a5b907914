#pragma once
// Rays against the triangles of scene 2 alone, without shading: the camera
// rays of its frame, each walked through our grid to its nearest hit. The
// Embree yardstick casts the very same rays.

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/support/bench_scenes.h"
#include "foundation/vec3.h"

class bench_rendering;
class ray_tracer_class;
class ray_tracing_thread;
class csg_state_list;

struct bench_ray {
    vec3 origin;
    vec3 direction;  // unit length
};

class bench_triangle_rays {
public:
    // The scene converted and its grid built (the pass set up only), with
    // a tracer of thread 0 on the calling thread.
    bench_triangle_rays(const bench_scene& scene, int32_t width, int32_t height);
    ~bench_triangle_rays();

    // The camera ray of every pixel, row by row.
    const std::vector<bench_ray>& rays() const { return rays_; }
    // The nearest hit's distance along the ray; negative for none.
    double nearest(const bench_ray& ray);
    int64_t triangle_count() const;

private:
    std::unique_ptr<bench_rendering> rendering_;
    std::unique_ptr<csg_state_list> states_;
    std::unique_ptr<ray_tracer_class> tracer_;
    std::unique_ptr<ray_tracing_thread> thread_;
    std::vector<bench_ray> rays_;
};
