#pragma once
// Setting and reading a figure's selection in tests, as plain vectors.

#include <vector>

#include "scene/figure_class.h"

inline void select_shapes(figure_class& figure, const std::vector<shape_class*>& shapes)
{
    figure.selection.count = 0;
    for (shape_class* s : shapes)
        figure.selection.append(s);
}

inline std::vector<shape_class*> selected_shapes(figure_class& figure)
{
    return {figure.selection.begin(), figure.selection.end()};
}
