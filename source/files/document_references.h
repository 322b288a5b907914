#pragma once
// After a document's shapes are read (or shapes are pasted): the references
// that the shape records store as numbers and paths become pointers.

#include <cstdint>

#include "scene/traverser_class.h"

class figure_class;
class shape_class;

// Gives each shape with a master-surface number the surface of that master
// surface (shared) and clears the number. A number that names no master
// surface is cleared and changes nothing.
class resolver_class : public traverser_class {
public:
    explicit resolver_class(figure_class* figure) : traverser_class(figure) { apply_transformations = 0; }
    int32_t enter() override;
};

// The resolver over the shape's subtree (the root part when shape is null).
void resolve_references(figure_class* figure, shape_class* shape);
// Each shape's own stored joints against root, the children before the shape.
void resolve_shape_tree(shape_class* shape, shape_class* root);
// The linked joint of the shape and of every shape below it, from its stored path.
void resolve_linked_joints(shape_class* shape, shape_class* root);
// Camera joints under the root part: offset and distance divided by the
// multiplier (nothing for 1); the point stays.
void scale_camera_joints(figure_class* figure, int32_t multiplier);
