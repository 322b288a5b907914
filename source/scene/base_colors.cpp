/*
 * Sets, clears and spreads shapes' base colours, which also serve as their wireframe colours. A
 * colour runs down a subtree until it reaches a shape with its own colour, unless forced. Shapes
 * sharing one surface texture copy the changed shape's own-colour state. Each change invalidates
 * the figure's panes, and it flags the surface window when the shape is the first selected of the
 * active figure.
 */
#include <cmath>
#include <cstring>

#include "foundation/list_template.h"
#include "scene/child_range.h"
#include "scene/figure_class.h"
#include "scene/inherit_wireframe_color.h"
#include "scene/master_surfaces.h"
#include "scene/part_class.h"
#include "scene/shape_edits.h"
#include "scene/shape_walk.h"
#include "scene/surface_window_notice.h"
#include "scene/texture_class.h"
#include "scene/change_notice.h"

namespace {

// Copies the float's bit pattern so the value can travel in base_color_word; base_color_value
// reverses it.
uint32_t value_word(float value)
{
    uint32_t word;
    std::memcpy(&word, &value, sizeof word);
    return word;
}

// The surface window shows this shape: it is the first selected of the active figure.
bool is_active_shape(const shape_class* shape)
{
    figure_class* figure = active_figure();
    return figure && shape->figure == figure && figure->first_selected() == shape;
}

void flag_window_for(const shape_class* shape)
{
    if (is_active_shape(shape))
        notify_surface_window_changed(shape->figure);
}

}  // namespace

float base_color_value(const shape_class* shape)
{
    float value;
    std::memcpy(&value, &shape->base_color_word, sizeof value);
    return value;
}

void apply_base_color(shape_class* shape, const rgb& color, uint32_t color_word, bool force, bool flag)
{
    // One walk in place of the recursion: trees read from files may nest
    // without bound. A forced shape whose own colour was taken away passes
    // it on to the shapes sharing its surface; the top call's direct
    // children only when flag is set, deeper ones always.
    list_template<shape_class*> forced;
    walk_subtree(shape, [&](shape_class* s) {
        // A descendant with its own colour stops an unforced change there; a forced change clears
        // its own flag instead.
        if (s != shape && s->own_base_color) {
            if (!force)
                return false;
            s->own_base_color = 0;
            if (flag || s->parent() != shape)
                forced.append(s);
        }
        s->base_color = color;
        s->base_color_word = color_word;
        return true;
    });
    // Shapes sharing a surface are reached only after every shape of the subtree has been
    // coloured.
    for (shape_class* s : forced)
        propagate_base_color(s);
}

void set_wireframe_color(shape_class* shape, const rgb& color, uint32_t color_word, bool force, bool flag)
{
    if (shape->figure != nullptr && shape->figure->figure_window)
        shape->figure->figure_window->invalidate_panes(-1);
    flag_window_for(shape);
    apply_base_color(shape, color, color_word, force, flag);
}

void give_shape_own_base_color(shape_class* shape, const rgb& color, float value, bool force)
{
    shape->own_base_color = 1;
    set_wireframe_color(shape, color, value_word(value), force, true);
    if (is_active_shape(shape))
        show_surface_base_color(color, value, true, true);
}

void set_shape_base_color(shape_class* shape, const rgb& color, float value, bool force, bool update_slider)
{
    give_shape_own_base_color(shape, color, value, force);
    propagate_base_color(shape);
    shape->redraw_figure_window();
    if (is_active_shape(shape))
        show_surface_base_color(color, value, update_slider, false);
}

// Clearing the own colour first repaints the subtree with the parent's colour. A shape without a
// parent gets white with the default word.
void set_has_base_color(shape_class* shape, bool value, bool force)
{
    if (!value) {
        shape_class* parent = shape->parent();
        if (parent)
            set_wireframe_color(shape, parent->base_color, parent->base_color_word, force, true);
        else
            set_wireframe_color(shape, rgb(1.0f, 1.0f, 1.0f), default_base_color_word, force, true);
    }
    shape->own_base_color = value ? 1 : 0;
    propagate_base_color(shape);
    flag_window_for(shape);
}

void set_flip_face(shape_class* shape, bool value)
{
    shape->flipped = value ? 1 : 0;
    flag_window_for(shape);
    shape->redraw_figure_window();
    // The active figure's window, when the shape is in another one.
    figure_class* active = active_figure();
    if (active && active != shape->figure && active->figure_window)
        active->figure_window->redraw();
}

// Nothing happens unless the surface has at least two references. Then the whole figure is walked
// from its root part, and every other shape holding this surface takes over this shape's
// own-colour state.
void propagate_base_color(shape_class* shape)
{
    texture_class* surface = shape->surface.get();
    figure_class* figure = shape->figure;
    if (!surface || surface->reference_count < 2 || !figure || !figure->root_part.get())
        return;
    list_template<shape_class*> sharing;
    walk_subtree(static_cast<shape_class*>(figure->root_part.get()), [&](shape_class* s) {
        if (s != shape && s->surface.get() == surface)
            sharing.append(s);
    });
    for (shape_class* s : sharing) {
        s->own_base_color = shape->own_base_color;
        // Passing force as false leaves apply_base_color with nothing to propagate, so the sharing
        // shapes never call back into this function.
        if (s->own_base_color)
            set_wireframe_color(s, shape->base_color, shape->base_color_word, false, false);
        else
            inherit_wireframe_color(s);
    }
}

void refresh_inherited_base_colors(shape_class* shape)
{
    walk_subtree(shape, [](shape_class* s) { take_inherited_base_color(s); });
}

// The new surface's layers are scaled to the figure's units per millimetre; a shape without a
// figure keeps them unscaled.
texture_class* shape_class::new_surface()
{
    surface.assign(new texture_class);
    if (figure)
        surface->scale_layers_to_unit(figure->units_per_millimetre());
    return surface.get();
}
