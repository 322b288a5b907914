#pragma once
// The plug-in registries and what the program tells the resident plug-ins.
// No plug-in module is registered yet: the registries stay empty and the
// broadcasts reach nobody.

class figure_class;

// Once at start-up; a second call does nothing.
void register_plugins();
bool plugins_registered();
// A scene opened (start-up, new and loaded documents) or is about to close.
void notify_plugins_scene_opened(figure_class* figure);
void notify_plugins_scene_closing(figure_class* figure);
// Empties the registries, the module list and the kept plug-in values (shutdown).
void clear_plugin_registries();
