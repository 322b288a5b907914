#include "scene/polygon_mesh_class.h"

polygon_mesh_class::polygon_mesh_class(figure_class* figure) : shape_class(figure) {}

polygon_mesh_class::polygon_mesh_class(figure_class* figure, const polygon_mesh_data& data)
    : shape_class(figure), mesh(data)
{}

polygon_mesh_class::polygon_mesh_class(const polygon_mesh_class& source)
    : shape_class(source), mesh(source.mesh), smooth_edges(source.smooth_edges)
{}

polygon_mesh_class::~polygon_mesh_class() {}

shape_class* polygon_mesh_class::clone() const
{
    return new polygon_mesh_class(*this);
}

int32_t polygon_mesh_class::unimplemented_line(bool second_range) const
{
    return second_range ? 986 : 985;
}
