#include "render/render_context.h"

render_context::render_context(const rendering_settings_record* setting) : shadow_maps(setting) {}

render_context::~render_context() = default;
