#pragma once
// Whole point lists in a stream, for the saved point records of lines and
// meshes (undo inside one process). Interim bodies until the document records
// of control points and meshes exist; readers check their counts and leave
// the target unchanged on a failure (zolve_error 417).

class control_point_list;
class polygon_mesh_data;
class stream_class;

void write_control_points(stream_class& stream, const control_point_list& points);
void read_control_points(stream_class& stream, control_point_list& points);
// The vertex positions and weights; reading needs the same vertex count.
void write_mesh_lists(stream_class& stream, const polygon_mesh_data& mesh);
void read_mesh_lists(stream_class& stream, polygon_mesh_data& mesh);
