#pragma once
// Lets the model's undo actions read back the shapes they keep as records.

void install_shape_snapshot_reader();
