#pragma once
// Shape edits that plug-ins and scripts ask for through the interface layer,
// each with the model's part of it; the browser, skin window and plug-in
// parts go through interface_layer_hooks.

#include <cstdint>

#include "foundation/rgb.h"
#include "scene/scene_forward.h"

struct mat4;

// True while the shape stands in its parent's ring (or has no parent): a shape
// taken out keeps a parent pointer that may outlive its part.
bool shape_is_linked(const shape_class* shape);
// The scene browser re-reads the tree when the figure is the active one.
void flag_browser_for_refresh(const figure_class* figure);
// Renames the shape as the scene browser does (the marks of the name act).
void browser_rename_shape(shape_class* shape, const char* text);
// Takes the shape out of the tree: the selection moves to its next sibling
// shape, else its previous one, else its parent when it was the only
// selected shape; a shape without any raises 414.
void remove_shape_from_tree(shape_class* shape);
// A copy of the shape and its subtree linked after it and transformed by the
// matrix. The root (no ring) and the master-surface part (no copy) raise
// 414 and change nothing.
shape_class* duplicate_shape(shape_class* shape, const mat4& matrix);
// The shape's position for plug-ins: a part the mean of its lines' anchors
// and its spheres' and disks' centres in its own frame, a line its anchors'
// mean, a mesh its vertices' mean, a sphere or a disk its centre.
vec3 shape_position(shape_class* shape);

// The base colour of the shape, for a part passed down its subtree: shapes
// without their own colour take it; force also takes the own colours of the
// descendants away (and, with flag, passes them on to the shapes sharing the
// surfaces of the shapes it took them from).
void apply_base_color(shape_class* shape, const rgb& color, uint32_t color_word, bool force, bool flag);
// The shape's own colour switch on and the colour applied; the surface
// window shows it when the shape is the active one.
void give_shape_own_base_color(shape_class* shape, const rgb& color, float value, bool force);
// The same, then the shapes sharing its surface follow and its window redraws.
void set_shape_base_color(shape_class* shape, const rgb& color, float value, bool force = false,
                          bool update_slider = true);
// The own-base-colour switch; cleared, the shape takes its parent's colour
// (white, diffuse 1, without a parent).
void set_has_base_color(shape_class* shape, bool value, bool force = false);
// The "Flip Face" switch.
void set_flip_face(shape_class* shape, bool value);
// The shapes sharing the shape's surface take its switch and colour.
void propagate_base_color(shape_class* shape);
// Every shape of the subtree without its own colour takes its parent's
// again, also below shapes that have one (after a document is read).
void refresh_inherited_base_colors(shape_class* shape);
// The value stored with the base colour.
float base_color_value(const shape_class* shape);
