#include "render/shading/setup_ti_class.h"

#include "render/shading/hit_surface.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/shape_class.h"
#include "scene/shape_kind.h"
#include "scene/texture_class.h"

int32_t setup_ti_class::enter()
{
    visit();
    return go_on;
}

void setup_ti_class::visit()
{
    shape_class* shape = current_shape;
    const int32_t kind = shape->kind();
    const bool shaped = kind == shape_kind_part || (kind >= shape_kind_line && kind <= shape_kind_polygon_mesh);
    if (!shaped || !shape->surface)
        return;
    // A later sibling with a surface of its own overwrites it.
    if (part_class* parent = as_part(shape->parent()))
        parent->texture_space_matrix = from_world;
    texture_class& surface = *shape->surface;
    surface.active_terms = surface_active_terms(surface);
    if (surface.active_terms & term_back_light)
        figure->any_back_light = 1;
}

void run_setup_ti(figure_class* figure)
{
    figure->any_back_light = 0;
    // Shapes with no surface up their tree shade with the default one, which
    // no shape owns: without its mask they would lose its highlight.
    if (texture_class* fallback = default_surface())
        fallback->active_terms = surface_active_terms(*fallback);
    setup_ti_class walk(figure);
    walk.run();
}
