#pragma once
// Moves a shape of the modelling window's tree to just before another place.

class figure_class;
class shape_class;

// False (after a beep) when the move is not allowed: across roots, into the
// shape's own subtree, or against the master-surface and curved-surface rules.
bool relocate_shape(figure_class* figure, shape_class* shape, shape_class* place);
