#pragma once
// What the tree-edit undo actions share: insertion at a recorded path, the
// selection kept as paths, and taking a shape out of the tree safely.

class figure_class;
class shape_class;
class shape_specifier;
class shape_specifier_list;

// Links the unlinked shape so that it takes the place the path names: the
// path's last position among the children of the part its other positions
// lead to, one past the last child appending it. False, with nothing
// changed, when the path leads to no such place or the part refuses the shape.
bool insert_shape_at_path(const shape_specifier& path, shape_class* shape);

// The figure's selection becomes the shapes the paths still lead to.
void restore_selection(figure_class* figure, const shape_specifier_list& paths);

// Before a shape leaves the tree: the figure's plain pointers into its
// subtree (those forget_shapes_within clears, the selection, the pick lists)
// would dangle once the tree lets the shape go.
void forget_subtree(figure_class* figure, const shape_class* shape);

// The figure window repaints whole.
void redraw_figure(figure_class* figure);
