#pragma once
// Moves a shape of the modelling window's tree to just before another place.

class figure_class;
class shape_class;

// Moves the shape before the target (a child of a part, or a part's sentinel
// to move to the end), keeping its world placement, and records the move.
// False when refused: no shape or the target itself (silently), or with a
// beep across trees, into the shape's own subtree, or against the
// master-surface and surface-part rules. While the figure renders it reports
// so and throws quiet_error.
bool relocate_shape(figure_class* figure, shape_class* shape, shape_class* target);
