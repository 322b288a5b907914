/*
 * Defines the exporter base's fallback bodies, one line each, with no state and no calls between
 * them. Void operations do nothing, and the int32_t begin, end, enter and add operations answer 0.
 * Every accepts_ query and the other bool capability queries answer false, except needs_file,
 * which answers true.
 */
#include "interfaces/exporter_interface.h"

// What a component does not override: the defaults a plug-in that leaves an
// operation out relies on.

int32_t exporter_interface::get_pass_count(void*) { return 1; }
// Answers 0 for the file type, while the pass count above defaults to 1, so a plug-in that
// overrides neither gets one pass.
int32_t exporter_interface::get_file_type(void*) { return 0; }
// Both text queries answer null, not an empty string, so code that reads an extension or
// description must handle null.
const char* exporter_interface::get_file_extension(void*) { return nullptr; }
const char* exporter_interface::get_file_description(void*) { return nullptr; }
void exporter_interface::export_scene(plugin_exporter_interface*, void*) {}
int32_t exporter_interface::begin_export(void*) { return 0; }
int32_t exporter_interface::end_export(void*) { return 0; }
int32_t exporter_interface::enter_shape(void*) { return 0; }
void exporter_interface::leave_shape(void*) {}
void exporter_interface::begin_shape(void*) {}
void exporter_interface::end_shape(void*) {}
void exporter_interface::set_transformation(const mat4&, void*) {}
void exporter_interface::reset_transformation(void*) {}
void exporter_interface::add_line(points_interface*, void*) {}
void exporter_interface::add_polygons(int32_t, points_interface**, void*) {}
void exporter_interface::add_meshes(meshes_interface*, void*) {}
int32_t exporter_interface::add_sphere(const mat4&, void*) { return 0; }
void exporter_interface::add_patch_mesh(mesh_interface*, void*) {}
void exporter_interface::begin_polygon_mesh(void*) {}
void exporter_interface::begin_vertices(int32_t, void*) {}
void exporter_interface::add_vertex(int32_t, const float*, void*) {}
int32_t exporter_interface::end_vertices(void*) { return 0; }
int32_t exporter_interface::begin_faces(int32_t, void*) { return 0; }
int32_t exporter_interface::add_face(int32_t, const int32_t*, int32_t, const float*, void*) { return 0; }
void exporter_interface::end_faces(void*) {}
void exporter_interface::end_polygon_mesh(void*) {}
bool exporter_interface::accepts_lines(void*) { return false; }
bool exporter_interface::accepts_polygons(void*) { return false; }
bool exporter_interface::accepts_spheres(void*) { return false; }
bool exporter_interface::accepts_patches(void*) { return false; }
bool exporter_interface::accepts_polygon_meshes(void*) { return false; }
bool exporter_interface::wants_triangles(void*) { return false; }
bool exporter_interface::accepts_disks(void*) { return false; }
void exporter_interface::add_disk(const mat4&, float, float, bool, void*) {}
// A fixed code returned unchanged; no other body here reads or builds it.
int32_t exporter_interface::get_file_creator(void*) { return 2021161048; }
bool exporter_interface::disables_line_ends(void*) { return false; }
bool exporter_interface::can_write_binary(void*) { return false; }
bool exporter_interface::can_write_text(void*) { return false; }
// The only bool default here that answers true: a plug-in that writes no file has to override it
// to say so.
bool exporter_interface::needs_file(void*) { return true; }
bool exporter_interface::uses_temporary_file(void*) { return false; }
void exporter_interface::finish_export(void*) {}
bool exporter_interface::skips_export_dialog(void*) { return false; }
// Answers -1, the only negative default among these queries; get_pass_count, by contrast, answers
// 1.
int32_t exporter_interface::get_max_face_vertices(void*) { return -1; }
bool exporter_interface::wants_surface_evaluation(void*) { return false; }
// Takes add_face's arguments plus extra, which this default ignores, and answers 0 as add_face
// does.
int32_t exporter_interface::add_face_ex(int32_t, const int32_t*, int32_t, const float*, int32_t, void*) { return 0; }
bool exporter_interface::patch_grid_option(void*) { return false; }
bool exporter_interface::prepare_export(void*) { return false; }
