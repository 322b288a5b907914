#pragma once
// Object Info: the numeric dialog of each shape kind and sweep. Each launch
// operation fills its dialog from the shape in the figure's unit and degrees
// and, on OK, records the shape for undo, writes the values back, drops the
// cached renderings, redraws and reports the values to the script recorder.
// True on OK.

class disk_class;
class line_class;
class part_class;
class polygon_mesh_class;
class sphere_class;

bool edit_part_transformation(part_class* part);
bool edit_line_object(line_class* line);
bool edit_extruded_line_object(line_class* line);
bool edit_revolved_line_object(line_class* line);
bool edit_sphere(sphere_class* sphere);
bool edit_disk(disk_class* disk);
bool edit_extruded_disk(disk_class* disk);
bool edit_revolved_disk(disk_class* disk);
bool edit_polygon_mesh(polygon_mesh_class* mesh);
// Its OK: recorded, stored, the cached quick rendering marked stale (smoothing
// or threshold changed) or deleted (rounding changed), reported.
void apply_polygon_mesh_info(polygon_mesh_class* mesh, bool smooth, float threshold, bool show_edges, float round);

// Installs the dialogs as Object Info's (at start-up).
void install_object_info_dialogs();
