#pragma once
// Tools > Modify > Convert: the active shape becomes a shape of another kind
// (lines, spheres and disks surfaces, polygon meshes polygons, surface parts
// and plain parts of polygons polygon meshes). The new shape takes the old
// one's place, surface and name; the undo actions replay these routines.
// With a state buffer a routine only answers whether it applies.

#include <cstdint>

struct command_state_buffer;
class figure_class;
class part_class;
class shape_class;
class shape_list;

// The selection tool's Convert on the figure: divisions, when given, are
// the host's (lateral, longitudinal) for a surface part.
void convert_selected_shape(figure_class* figure, command_state_buffer* state, bool alternate,
                            int32_t* divisions);

void convert_shape_to_surface(command_state_buffer* state, shape_class* shape);
void convert_mesh_to_polygons(command_state_buffer* state, shape_class* shape);
// Nothing unless both divisions are above 0; alternate: pseudo polygons.
void convert_surface_part(int32_t lateral, int32_t longitudinal, bool alternate, part_class* part);
void convert_part_to_polygon_mesh(command_state_buffer* state, part_class* part);

// Links the new shape right after the old one, gives it the old one's own
// wireframe colour, and lets it replace the old one.
void finish_conversion(shape_class* old_shape, shape_class* new_shape, bool rename);
// The new shape takes the old one's place as the current shape and in the
// selection, its surface and (rename) its name; the old one leaves the tree.
void replace_converted_shape(shape_class* old_shape, shape_class* new_shape, bool rename);

// The quick renderer forgets the listed shapes' objects; their window redraws.
void notify_shapes_changed(const shape_list& shapes);

// Installs the conversions that the undo actions' redo replays (at start-up).
void install_shape_conversions();
