#pragma once
// One ray-traced frame: prepares the pass's state in the renderer context
// (thresholds, lights, elements, scene box, ray offset, grid, the lights'
// visibility from the eye) and hands the image to the ray-tracer workers.

#include "render/pass/ray_trace_frame.h"

class csg_state_list;
class ray_tracer_class;
class renderer_class;
struct camera_rays;

// Renders the renderer's region (the frame steps have made the image, the
// matrices and the boolean states) and answers the rays traced, by kind.
// With setup_only the workers are not started and the state stays in the
// context for the caller; else it is released on every exit. abort_error
// when stopped, no_error when the rendering is over.
ray_counts ray_trace_pass(renderer_class& renderer, const csg_state_list& states, const camera_rays& camera,
                          bool setup_only);

// The frame's camera rays from the renderer's frame steps.
camera_rays camera_rays_of(const renderer_class& renderer);
// The pass over the renderer's frame: its boolean states and camera.
ray_counts ray_trace_pass(renderer_class& renderer, bool setup_only);

// The frame's state back to nothing: the grid, the elements and the
// visibility arrays.
void release_ray_trace_state(renderer_class& renderer);

// What a worker in camera mode does: every light seen from the eye.
void evaluate_lights_at_eye(ray_tracer_class& tracer);
