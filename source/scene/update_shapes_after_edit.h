#pragma once
// After point edits changed shapes: their cached quick-rendering objects go
// (a surface part's for its lines) and the modelling window redraws.

class figure_class;
class shape_list;

void update_shapes_after_edit(figure_class* figure, const shape_list& shapes);
