#pragma once
// The renderer's effector plug-ins: a registered effector component
// opened for one rendering, handed the rendering's shared context and its
// settings.

#include <cstdint>

class rendering_context_interface;
class rendering_effector_plugin;
class renderer_class;

// The effector registered with the id, opened: its resident component, or
// else one its module makes for the rendering; null when none is registered
// with the id or it has no module. A module that makes no effector is 414.
rendering_effector_plugin* open_registered_effector(int32_t id);

// The one context of a running rendering that every plug-in joining it is
// handed: made by the first to ask, released by the last to let it go.
rendering_context_interface* acquire_rendering_context(renderer_class& run);
void release_rendering_context(rendering_context_interface* context);
