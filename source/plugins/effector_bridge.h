#pragma once
// The renderer's effector plug-ins: a registered resident effector component
// opened for one rendering, handed the rendering's context and its settings.

#include <cstdint>

class rendering_effector_plugin;

// The effector registered with the id, opened; null when none is registered
// or its component is not loaded.
rendering_effector_plugin* open_registered_effector(int32_t id);
