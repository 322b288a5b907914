#pragma once
// The shapes that interfaces hold, listed by figure. A shape taken out of the
// tree is no longer reached by the walk that makes the tree's shapes forget
// a closing figure: through this list it forgets the figure all the same,
// instead of keeping a pointer to the freed one.

class figure_class;
class shape_class;

// One counted reference, listed with the shape's figure (when it has one).
void hold_shape_for_interface(shape_class* shape);
// Drops one such reference (the shape may go with it).
void release_shape_for_interface(shape_class* shape);
// For the closing figure: every shape held for an interface, with its
// subtree, forgets the figure; the figure's list goes.
void forget_interface_held_shapes(const figure_class* figure);
// The shape, its subtree and their ring heads forget their figure.
void forget_figure_in_subtree(shape_class* shape);
