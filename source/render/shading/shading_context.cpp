/*
 * Takes the renderer's figure, setting and lights; the footprint and camera distance keep their
 * defaults.
 */
#include "render/shading/shading_context.h"

#include "render/renderer_class.h"

shading_context make_shading_context(const renderer_class& renderer)
{
    shading_context context;
    context.figure = renderer.figure;
    context.setting = &renderer.setting;
    context.lights = &renderer.lights;
    return context;
}
