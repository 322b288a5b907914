#include "render/render_context.h"

#include "geometry/meshes_class.h"

render_context::render_context(const rendering_settings_record* setting) : shadow_maps(setting) {}

render_context::~render_context() = default;
