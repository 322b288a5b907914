#pragma once
// What the conversion of the shape tree into ray-tracing elements fills for
// one frame: the elements with the table of converted control-point grids,
// the polygon mesh being converted, and the shadow-map set.

#include <memory>

#include "render/shadow_map_set.h"

class polygonmesh_element_class;
class raytracing_element_store;
struct ray_trace_frame;

struct render_context {
    explicit render_context(const rendering_settings_record* setting);
    render_context(const render_context&) = delete;
    render_context& operator=(const render_context&) = delete;
    ~render_context();

    // The frame's element list and per-mesh table; the element conversion
    // makes it and frees it with the context.
    raytracing_element_store* elements = nullptr;
    polygonmesh_element_class* polygon_mesh_slot = nullptr;  // within elements
    shadow_map_set shadow_maps;
    // What the ray-tracing pass keeps for the workers of its frame.
    std::unique_ptr<ray_trace_frame> frame;
};
