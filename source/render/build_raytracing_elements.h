#pragma once
// The ray-tracing elements of a frame: a new element store in the renderer's
// context, filled by a walk of the figure's shape tree.

class renderer_class;

// Replaces the context's store (the previous frame's goes); the shadow-map
// set records the geometry when it is in use. Leaves the store prepared for
// the renderer's threads.
void build_raytracing_elements(renderer_class& renderer);
