#include "plugins/plugin_registry.h"

namespace {
bool registered = false;
}  // namespace

void register_plugins()
{
    registered = true;
}

bool plugins_registered()
{
    return registered;
}

void notify_plugins_scene_opened(figure_class*) {}

void notify_plugins_scene_closing(figure_class*) {}

void clear_plugin_registries()
{
    registered = false;
}
