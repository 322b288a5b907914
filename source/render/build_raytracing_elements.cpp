/*
 * Rebuilds the element store, then runs the converter over the root part inside a shadow-map
 * recording when that is enabled.
 */
#include "render/build_raytracing_elements.h"

#include "render/apply_frame_render_flags.h"
#include "render/raytrace/raytracing_element_store.h"
#include "render/raytracing_setshape_class.h"
#include "render/renderer_class.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"

void build_raytracing_elements(renderer_class& renderer)
{
    render_context& context = renderer.context;
    context.polygon_mesh_slot = nullptr;
    delete context.elements;
    context.elements = nullptr;
    context.elements = new raytracing_element_store(renderer.thread_count());
    shadow_map_set& recorder = context.shadow_maps;
    if (recorder.is_enabled())
        recorder.begin_recording();
    {
        // The block destroys the converter before the recording ends and the maps are built from
        // it.
        raytracing_setshape_class converter(renderer);
        // Its construction refreshed the flags for everything.
        apply_frame_render_flags(*renderer.figure, renderer.render_all);
        converter.start_shape = renderer.figure->root_part.get();
        // With no root part nothing is converted, but the empty store is still prepared for the
        // threads.
        if (converter.start_shape)
            converter.convert();
    }
    if (recorder.is_enabled()) {
        recorder.end_recording();
        recorder.build_maps(renderer);
    }
    context.elements->prepare_threads();
}
