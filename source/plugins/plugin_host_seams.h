#pragma once
// The plug-in host's answers to the renderer (the registered effectors and
// rendering methods by name, and the attribute components) and to the
// wireframe drawing (the decorations of shapes carrying attribute records).

void install_plugin_host_seams();
