#pragma once
// The operations that change the links of the shape tree: linking into and out
// of rings, moves that keep a shape where it is in the world, subtree copies,
// new enclosing parts, transformations and the figure's selection.

#include <cstdint>

#include "foundation/mat4.h"
#include "scene/insert_shape.h"
#include "scene/scene_forward.h"

// Frames of transform_shape.
enum transform_frame : int32_t {
    frame_own = 0,
    frame_view = 1,
    frame_world = 2,
};

// True when the shape is the part or one of its ancestors: linking the shape
// below the part would cut the shape's ring off the tree.
bool would_enclose(const shape_class* shape, const shape_class* part);

// Links the shape between two neighbours of one ring (previous, next);
// a null shape links nothing. Linking a shape below itself raises 414.
void link_between(shape_class* previous, shape_class* shape, shape_class* next);

// A new unlinked copy of the shape and its subtree (a copied part is a ring
// of one), or null for the master-surface part. Each copied part's source
// gets the copy as its clone mark.
shape_class* clone_shape_tree(shape_class* shape);

// The master-surface part among the root part's children, or null; the
// count receives the number of root children before it.
part_class* find_master_surface_part(figure_class* figure, int32_t* count_before);

// Moves the shape right before the target, keeping its world position.
void move_shape_before(shape_class* shape, shape_class* target);
// A new part placed after the shape, or enclosing it.
part_class* make_part_at(shape_class* shape, int32_t part_type, bool enclose);
bool is_master_surface_part(const shape_class* shape);
bool is_empty_part(const shape_class* shape);
// Appends, in pre-order from the shape, every shape of the subtree that is in the list.
void collect_in_tree_order(shape_class* shape, const shape_list& list, shape_list& out);
void transform_shape(shape_class* shape, const mat4& matrix, int32_t frame);
void set_selection(figure_class* figure, const shape_list& new_list, bool record);
// A new unlinked master surface holding the surface (a new default one when null).
shape_class* new_master_surface(figure_class* figure, texture_class* surface, const char* name);

// The relocation commands; a null shape means the first selected one.
void move_shape_after(figure_class* figure, shape_class* shape, shape_class* target);
void move_shape_down(figure_class* figure, shape_class* shape);
void move_shape_up(figure_class* figure, shape_class* shape);
void move_shape_out(figure_class* figure, shape_class* shape);
void move_shape_into_next(figure_class* figure, shape_class* shape);
