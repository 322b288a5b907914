#pragma once
// Installs the converters behind the model's mesh and polygon mesh requests.

void install_mesh_converters();
