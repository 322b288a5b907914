/*
 * Sets up a frame's shadow maps from the setting; destruction frees the element store.
 */
#include "render/render_context.h"

#include "render/pass/ray_trace_frame.h"
#include "render/raytrace/raytracing_element_store.h"

render_context::render_context(const rendering_settings_record* setting) : shadow_maps(setting) {}

render_context::~render_context()
{
    delete elements;
}
