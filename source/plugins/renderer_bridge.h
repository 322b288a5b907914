#pragma once
// Rendering-method plug-ins: a registered renderer component opened for one
// rendering, which renders its frames in place of the built-in methods, and
// the camera window's preview through the one the figure's setting names.

#include <cstdint>

class figure_class;
class rendering_renderer_plugin;
enum class renderer_plugin_option : int32_t;

// The rendering method registered with the id, opened: its resident
// component, or else one its module makes for the rendering; null when none
// is registered with the id or it has no module. A module that makes no
// renderer is 414.
rendering_renderer_plugin* open_registered_renderer(int32_t id);

// The Rendering Options dialog's question to the registered renderer with
// the id: whether the option applies. True when it cannot be asked (none
// registered, no component) or its answer is an error.
bool registered_renderer_option_applies(int32_t id, renderer_plugin_option option);

// After a camera step: every registered rendering method that has the id of
// the figure's current setting and previews renders the current camera into
// the figure's kept image, which the image window then shows. Nothing runs
// without such a method or a kept image. Answers how many rendered.
int32_t preview_camera_with_renderers(figure_class* figure);
