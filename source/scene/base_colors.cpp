#include <cstring>

#include "scene/child_range.h"
#include "scene/figure_class.h"
#include "scene/inherit_wireframe_color.h"
#include "scene/part_class.h"
#include "scene/shape_edits.h"
#include "scene/texture_class.h"

namespace {

void store_color(shape_class* shape, const rgb& color, uint32_t word)
{
    shape->own_base_color = 1;
    shape->base_color = color;
    shape->base_color_word = word;
}

}  // namespace

float base_color_value(const shape_class* shape)
{
    float value;
    std::memcpy(&value, &shape->base_color_word, sizeof value);
    return value;
}

void set_shape_base_color(shape_class* shape, const rgb& color, float value)
{
    uint32_t word;
    std::memcpy(&word, &value, sizeof word);
    store_color(shape, color, word);
    for (shape_class* child : children(shape))
        inherit_wireframe_color(child);
    propagate_base_color(shape);
    shape->redraw_figure_window();
}

void set_shape_has_base_color(shape_class* shape, bool value)
{
    shape->own_base_color = value ? 1 : 0;
    if (!value)
        inherit_wireframe_color(shape);
    propagate_base_color(shape);
}

void propagate_base_color(shape_class* shape)
{
    texture_class* surface = shape->surface.get();
    figure_class* figure = shape->figure;
    if (!surface || surface->reference_count <= 1 || !figure || !figure->root_part.get())
        return;
    list_template<shape_class*> pending;
    pending.append(figure->root_part.get());
    while (pending.count > 0) {
        shape_class* s = pending.unchecked(pending.count - 1);
        pending.remove_last();
        if (s != shape && s->surface.get() == surface) {
            s->own_base_color = shape->own_base_color;
            s->base_color = shape->base_color;
            s->base_color_word = shape->base_color_word;
            for (shape_class* child : children(s))
                inherit_wireframe_color(child);
        }
        for (shape_class* child : children(s))
            pending.append(child);
    }
}

void make_own_surface(shape_class* shape)
{
    if (shape->surface.get())
        return;
    shape->surface.assign(new texture_class);
    if (shape->figure)
        shape->surface->scale_layers_to_unit(shape->figure->units_per_millimetre());
}
