#pragma once
// One bench scene in a figure, rendered as the test support's starter does
// it (the frame steps on the calling thread, then the setting's pass), with
// the pass alone timed: conversion, grid and tiles, from the scene in memory
// to the image in memory.

#include <memory>
#include <string>

#include "bench/support/bench_scenes.h"
#include "render/pass/ray_trace_frame.h"

class figure_class;
class renderer_class;

class bench_rendering {
public:
    bench_rendering(const bench_scene& scene, const bench_render_options& options);
    ~bench_rendering();
    bench_rendering(const bench_rendering&) = delete;
    bench_rendering& operator=(const bench_rendering&) = delete;

    // A new frame (image, matrices, lights) without rendering it: what the
    // POV-Ray camera is taken from.
    renderer_class& prepare();
    // Prepares and renders a frame; seconds of the pass alone, and the CPU
    // seconds all the process's threads spent meanwhile (what a loaded
    // machine leaves comparable).
    ray_counts render(double& seconds, double* cpu_seconds = nullptr);
    // Seconds of the pass's set-up alone (lights, elements, grid): what the
    // pass spends before its tiles; CPU seconds likewise.
    double setup_seconds(double* cpu_seconds = nullptr);

    // The last image as a binary PPM (black where nothing was hit).
    bool write_ppm(const std::string& path) const;

    figure_class& figure() { return *figure_; }
    // The last frame's renderer (prepare first).
    renderer_class& renderer() { return *renderer_; }

private:
    std::unique_ptr<figure_class> figure_;
    std::unique_ptr<renderer_class> renderer_;
};
