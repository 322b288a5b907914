#pragma once
// The plug-in host's answers to the renderer: the registered effectors and
// rendering methods by name, and the attribute components.

void install_plugin_host_seams();
