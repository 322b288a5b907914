/*
 * Carries out the edits on a surface's mapping layers. It has setters for any layer given by
 * figure, surface and index, shortcuts for the current layer of the active surface, the handling
 * of layer pictures, and the size outline drawn in the figure's panes. Each setter finds its layer
 * through layer_at, which reports an index error for a missing surface or layer before anything is
 * stored. It then flags the surface window only when that layer is the one the window shows.
 * install_mapping_layer_operations publishes the setters through a static hook table.
 * mapping_overlay_scope puts a mapping_drawable_class in as the figure's overlay for its lifetime
 * and then restores the one that was there before.
 */
#include "toolwindows/mapping_layers.h"

#include <cmath>

#include "compat/gl/gl.h"
#include "foundation/errors.h"
#include "foundation/matrix_builders.h"
#include "foundation/preference_values.h"
#include "foundation/list_template.h"
#include "interfaces/layer_pictures.h"
#include "interfaces/mapping_layer_hooks.h"
#include "platform/gl_glyphs.h"
#include "platform/gl_scopes.h"
#include "platform/offscreen_class.h"
#include "scene/figure_class.h"
#include "scene/mapping_class.h"
#include "scene/shape_class.h"
#include "scene/texture_class.h"
#include "scene/tool_mode_notice.h"
#include "scene/wireframe_drawing.h"
#include "script/script_interface.h"
#include "toolwindows/layer_preview.h"
#include "toolwindows/surface_window.h"

namespace {

// Where the list check of the layer operations reports.
constexpr int32_t list_line = 264;

// A null surface and a null result from layers.at both go to throw_index_error, so callers can
// work on the returned reference without a check.
mapping_class& layer_at(texture_class* surface, int32_t index)
{
    mapping_class* layer = surface ? surface->layers.at(index) : nullptr;
    if (!layer)
        throw_index_error(list_line);
    return *layer;
}

// True only for a non-null active figure, the active surface and that surface's current layer.
bool shown_in_window(figure_class* figure, texture_class* surface, int32_t index)
{
    return figure && figure == active_figure() && surface == active_surface() && index == surface->current_layer;
}

// Only marks the window for its next refresh; nothing is drawn here, and nothing happens before
// the window exists.
void flag_surface_window()
{
    if (surface_window)
        surface_window->refresh_pending = 1;
}

void flag_if_shown(figure_class* figure, texture_class* surface, int32_t index)
{
    if (shown_in_window(figure, surface, index))
        flag_surface_window();
}

bool mapping_mode_on(figure_class* figure)
{
    tool_mode_notice* tool = figure ? figure->current_click_handler.get() : nullptr;
    return tool && tool->is_mapping_mode();
}

// The shape recorded is the active figure's first selected shape, or null when there is none;
// value defaults to 0.
void record_layer(const char* operation, double value = 0.0)
{
    figure_class* figure = active_figure();
    global_script_interface().record(operation, figure ? figure->first_selected() : nullptr, nullptr, value);
}

// This is judged from the active figure's selection, not from the surface passed to
// apply_layer_pattern_defaults.
bool on_polygon_mesh()
{
    figure_class* figure = active_figure();
    shape_class* shape = figure ? figure->first_selected() : nullptr;
    return shape && shape->kind() == shape_kind_polygon_mesh;
}

// If layer_at throws, store never runs and the window is not flagged.
template <class Store> void store_layer(figure_class* figure, texture_class* surface, int32_t index, Store store)
{
    store(layer_at(surface, index));
    flag_if_shown(figure, surface, index);
}

// Example: flags 0b0101 with bit 0b0010 on gives 0b0111; with bit 0b0100 off it gives 0b0001.
void set_flag_bit(mapping_class& layer, int32_t bit, bool on)
{
    layer.flags = on ? (layer.flags | bit) : (layer.flags & ~bit);
}

struct command_pair {
    int32_t value;
    int32_t command;
};
// Each pattern kind is paired with its menu command, and the lookups scan the table linearly in
// either direction.
constexpr command_pair pattern_commands[] = {
    {pattern_kind_none, 33487},   {pattern_kind_stripe, 33488}, {pattern_kind_check, 33489},
    {pattern_kind_spotted, 33490}, {pattern_kind_marble, 33491}, {pattern_kind_woody, 33492},
    {pattern_kind_log, 33493},    {pattern_kind_wave, 33496},   {pattern_kind_ocean, 33497},
    {pattern_kind_cloud, 33498},  {pattern_kind_image, 33500},
};
// "Specular 1" has command 0 in the resources.
constexpr command_pair attribute_commands[] = {
    {attribute_kind_diffuse, 40101},      {attribute_kind_specular_1, 0},       {attribute_kind_specular_2, 33501},
    {attribute_kind_reflection, 33502},   {attribute_kind_transparency, 33503}, {attribute_kind_bump, 33504},
    {attribute_kind_trim, 33505},         {attribute_kind_environment, 33499},  {attribute_kind_glow, 33508},
    {attribute_kind_back_light, 33507},
};

// The first match wins; a value in no pair gives 0. Because Specular 1's command is 0,
// attribute_command gives 0 for it, and attribute_of_command(0) returns attribute_kind_specular_1.
template <size_t n> int32_t command_of(const command_pair (&table)[n], int32_t value)
{
    for (const command_pair& p : table)
        if (p.value == value)
            return p.command;
    return 0;
}

template <size_t n> int32_t value_of(const command_pair (&table)[n], int32_t command)
{
    for (const command_pair& p : table)
        if (p.command == command)
            return p.value;
    return 0;
}

}  // namespace

int32_t pattern_command(int32_t pattern) { return command_of(pattern_commands, pattern); }
int32_t attribute_command(int32_t attribute) { return command_of(attribute_commands, attribute); }
int32_t pattern_of_command(int32_t command) { return value_of(pattern_commands, command); }
int32_t attribute_of_command(int32_t command) { return value_of(attribute_commands, command); }

// ---- Any layer

void set_layer_texture(figure_class* figure, texture_class* surface, int32_t index, int32_t code)
{
    // One past the end is the only growth: an index from a plug-in must not
    // make millions of layers.
    if (!surface || index < 0 || index > surface->layers.count)
        throw_index_error(list_line);
    // An index equal to the count appends exactly one layer, which is then filled in.
    if (index == surface->layers.count)
        surface->layers.append_layers(1);
    mapping_class& layer = surface->layers[index];
    layer.set_kind_from_menu(code);
    // The defaults come first, so for codes 1 to 11 the white colour and turbulence 1 set next
    // replace whatever the defaults stored.
    apply_layer_pattern_defaults(surface, index);
    if (code >= 1 && code <= 11) {
        layer.mapping_color = rgb_white;
        layer.turbulence = 1.0f;
    }
    flag_if_shown(figure, surface, index);
}

void set_layer_weight(figure_class* figure, texture_class* surface, int32_t index, float value)
{
    layer_at(surface, index).weight = value;
    // Weight does not set refresh_pending. For the shown layer it asks for a new layer preview and
    // invalidates the layer box instead.
    if (shown_in_window(figure, surface, index) && surface_window) {
        request_layer_preview();
        surface_window->layer_box->invalidate(false);
    }
}

void set_layer_color(figure_class* figure, texture_class* surface, int32_t index, const rgb& color)
{
    store_layer(figure, surface, index, [&](mapping_class& layer) { layer.mapping_color = color; });
}

void set_layer_size(figure_class* figure, texture_class* surface, int32_t index, float size)
{
    mapping_class& layer = layer_at(surface, index);
    // Halving or doubling never brings such a size into 0.5 to 1.
    if (!(size > 0.0f) || !std::isfinite(size))
        throw zolve_error(414, "txt", __LINE__);
    // The check comes after layer_at, so a bad index is reported before a bad size; a NaN also
    // fails size > 0.
    layer.set_size(size);
    flag_if_shown(figure, surface, index);
}

void set_layer_turbulence(figure_class* figure, texture_class* surface, int32_t index, float value)
{
    store_layer(figure, surface, index, [&](mapping_class& layer) { layer.turbulence = value; });
}

void set_layer_softness(figure_class* figure, texture_class* surface, int32_t index, float value)
{
    // Softness and turbulence share one field, so each overwrites the other.
    set_layer_turbulence(figure, surface, index, value);
}

void set_layer_horizontal_flip(figure_class* figure, texture_class* surface, int32_t index, bool on)
{
    store_layer(figure, surface, index, [&](mapping_class& layer) { set_flag_bit(layer, mapping_horizontal_flip, on); });
}

void set_layer_vertical_flip(figure_class* figure, texture_class* surface, int32_t index, bool on)
{
    store_layer(figure, surface, index, [&](mapping_class& layer) { set_flag_bit(layer, mapping_vertical_flip, on); });
}

void set_layer_swap_axis(figure_class* figure, texture_class* surface, int32_t index, bool on)
{
    store_layer(figure, surface, index, [&](mapping_class& layer) { set_flag_bit(layer, mapping_swap_axis, on); });
}

void set_layer_flip(figure_class* figure, texture_class* surface, int32_t index, bool on)
{
    // flip is a separate 0/1 field, not one of the flag bits set by the three setters above.
    store_layer(figure, surface, index, [&](mapping_class& layer) { layer.flip = on ? 1 : 0; });
}

void set_layer_blur(figure_class* figure, texture_class* surface, int32_t index, bool on)
{
    store_layer(figure, surface, index, [&](mapping_class& layer) { layer.blur = on ? 1 : 0; });
}

void set_layer_projection(figure_class* figure, texture_class* surface, int32_t index, int32_t projection)
{
    store_layer(figure, surface, index, [&](mapping_class& layer) {
        // Projections are kept per pattern kind. An out-of-range kind throws inside the store, so
        // nothing is stored and the window is not flagged.
        if (layer.pattern_kind < 0 || layer.pattern_kind >= pattern_kind_count)
            throw zolve_error(414, "txt", __LINE__);
        layer.projections[layer.pattern_kind] = projection;
    });
}

void set_layer_repetition_x(figure_class* figure, texture_class* surface, int32_t index, int32_t count)
{
    store_layer(figure, surface, index, [&](mapping_class& layer) { layer.repetition_x = count; });
}

void set_layer_repetition_y(figure_class* figure, texture_class* surface, int32_t index, int32_t count)
{
    store_layer(figure, surface, index, [&](mapping_class& layer) { layer.repetition_y = count; });
}

void set_layer_phase(figure_class* figure, texture_class* surface, int32_t index, float value)
{
    store_layer(figure, surface, index, [&](mapping_class& layer) { layer.phase = value; });
}

void set_layer_area(figure_class* figure, texture_class* surface, int32_t index, const rectangle& area)
{
    store_layer(figure, surface, index, [&](mapping_class& layer) { layer.area = area; });
}

void install_mapping_layer_operations()
{
    // The table is built once, on the first call. Because it is static, the published pointer
    // stays valid, and later calls point to the same table again.
    static const mapping_layer_hooks operations = [] {
        mapping_layer_hooks h;
        h.set_layer_texture = set_layer_texture;
        h.set_layer_weight = set_layer_weight;
        h.set_layer_color = set_layer_color;
        h.set_layer_size = set_layer_size;
        h.set_layer_turbulence = set_layer_turbulence;
        h.set_layer_softness = set_layer_softness;
        h.set_layer_horizontal_flip = set_layer_horizontal_flip;
        h.set_layer_vertical_flip = set_layer_vertical_flip;
        h.set_layer_swap_axis = set_layer_swap_axis;
        h.set_layer_flip = set_layer_flip;
        h.set_layer_blur = set_layer_blur;
        h.set_layer_projection = set_layer_projection;
        h.set_layer_repetition_x = set_layer_repetition_x;
        h.set_layer_repetition_y = set_layer_repetition_y;
        h.set_layer_phase = set_layer_phase;
        h.set_layer_area = set_layer_area;
        return h;
    }();
    installed_mapping_layer_hooks = &operations;
}

void apply_layer_pattern_defaults(texture_class* surface, int32_t index)
{
    layer_at(surface, index).apply_pattern_defaults(on_polygon_mesh());
}

// ---- The current layer

mapping_class* current_surface_layer()
{
    texture_class* surface = active_surface();
    // Null when there is no active surface or when layers.at gives null for current_layer, for
    // example one past the end.
    return surface ? surface->layers.at(surface->current_layer) : nullptr;
}

void select_current_layer(int32_t index)
{
    texture_class* surface = active_surface();
    // With no active surface the call does nothing, including for a bad index.
    if (!surface)
        return;
    // One past the end offers a new layer; further would leave the index
    // pointing nowhere for the previews and the pattern menu.
    if (index < 0 || index > surface->layers.count)
        throw_index_error(list_line);
    surface->current_layer = index;
    flag_surface_window();
    figure_class* figure = active_figure();
    // The figure is redrawn only while its click handler is in mapping mode; otherwise only the
    // surface window is flagged.
    if (mapping_mode_on(figure))
        figure->redraw();
}

void set_current_layer_pattern(int32_t pattern)
{
    texture_class* surface = active_surface();
    if (!surface)
        return;
    if (surface->current_layer < 0 || surface->current_layer > surface->layers.count)
        throw_index_error(list_line);
    // Follows the same one-past-the-end growth as set_layer_texture, applied to the current layer.
    if (surface->current_layer == surface->layers.count)
        surface->layers.append_layers(1);
    mapping_class& layer = surface->layers[surface->current_layer];
    // The window is flagged only when set_kind reports a change, but the pattern is recorded
    // either way.
    if (layer.set_kind(pattern))
        flag_surface_window();
    record_layer("set_mapping_pattern", pattern);
}

void set_current_layer_attribute(int32_t attribute)
{
    texture_class* surface = active_surface();
    mapping_class* layer = surface ? surface->layers.at(surface->current_layer) : nullptr;
    // There is no growth here: when the current layer is one past the end, nothing is set and
    // nothing is recorded.
    if (!layer)
        return;
    layer->attribute_kind = attribute;
    flag_surface_window();
    record_layer("set_mapping_attribute", attribute);
}

void set_current_layer_repetition_x(int32_t count)
{
    texture_class* surface = active_surface();
    if (!surface)
        return;
    // A missing layer throws here, before the recording.
    set_layer_repetition_x(active_figure(), surface, surface->current_layer, count);
    record_layer("set_mapping_repeat_x", count);
}

void set_current_layer_repetition_y(int32_t count)
{
    texture_class* surface = active_surface();
    if (!surface)
        return;
    set_layer_repetition_y(active_figure(), surface, surface->current_layer, count);
    record_layer("set_mapping_repeat_y", count);
}

void set_current_layer_color(const rgb& color)
{
    texture_class* surface = active_surface();
    if (!surface)
        return;
    // Unlike the repetition shortcuts, the colour is not recorded.
    set_layer_color(active_figure(), surface, surface->current_layer, color);
}

// ---- Pictures

bool set_layer_picture(texture_class* surface, shape_class* shape, int32_t index, offscreen_class* picture)
{
    mapping_class& layer = layer_at(surface, index);
    // Only image-pattern layers take a picture; for any other layer the call returns false and
    // nothing is given.
    if (layer.pattern_kind != pattern_kind_image)
        return false;
    give_layer_picture(surface, shape, index, picture);
    figure_class* figure = shape ? shape->figure : nullptr;
    // The preview is refreshed whenever the shape's figure is active, whichever layer the window
    // shows.
    if (figure && figure == active_figure() && surface_window) {
        request_layer_preview();
        surface_window->layer_box->invalidate(false);
    }
    return true;
}

bool set_current_layer_picture(figure_class* figure, offscreen_class* picture)
{
    shape_class* shape = figure ? figure->first_selected() : nullptr;
    texture_class* surface = shape ? shape->surface.get() : nullptr;
    // Light shapes are refused even when they have a surface.
    if (!surface || shape->kind() == shape_kind_light)
        return false;
    return set_layer_picture(surface, shape, surface->current_layer, picture);
}

offscreen_class* current_layer_picture(figure_class* figure)
{
    shape_class* shape = figure ? figure->first_selected() : nullptr;
    texture_class* surface = shape ? shape->surface.get() : nullptr;
    mapping_class* layer = surface ? surface->layers.at(surface->current_layer) : nullptr;
    return layer ? layer->mapping_image.get() : nullptr;
}

void refresh_layer_box_picture()
{
    mapping_class* layer = current_surface_layer();
    // Throws when there is no current layer or it has no picture; otherwise it rebuilds the
    // thumbnail before repainting the box.
    if (!layer || !layer->mapping_image)
        throw zolve_error(414, "txt", 3342);
    layer->mapping_image->make_thumbnail();
    if (surface_window)
        surface_window->layer_box->invalidate(false);
}

// ---- The size outline

mapping_drawable_class::mapping_drawable_class(figure_class* figure, const mapping_class* layer)
    : figure(figure), layer(layer)
{
    shape_class* shape = figure ? figure->first_selected() : nullptr;
    // The matrix is fixed at construction from the shape selected then; it is the identity when
    // there is no layer.
    matrix = layer ? layer->shape_to_layer_matrix(shape) : mat4_identity;
}

void mapping_drawable_class::draw(int32_t flags)
{
    if (!figure || !layer)
        return;
    const float size = layer->mapping_scale * layer->mapping_size;
    // Layers that are not images are drawn as a wrap projection, whatever their stored projection
    // is.
    const int32_t projection = layer->pattern_kind == pattern_kind_image ? layer->projection() : mapping_projection_wrap;
    mat4 placed = matrix;
    vec3 outline[4];
    bool planar = projection >= mapping_projection_x && projection <= mapping_projection_z;
    if (planar) {
        if (!layer->mapping_image)
            return;
        // Example: an area of 0,0 to 100,50 at size 0.5 gives w = 50 and h = 25. For the X
        // projection the corners are then (0,0,0), (0,0,−25), (0,50,−25) and (0,50,0).
        float w = float(layer->area.right - layer->area.left);
        float h = float(layer->area.bottom - layer->area.top);
        // An empty or inverted area draws nothing.
        if (!(w > 0.0f) || !(h > 0.0f))
            return;
        w *= size;
        h *= size;
        if (layer->flags & mapping_swap_axis)
            std::swap(w, h);
        switch (projection) {
        case mapping_projection_x: outline[0] = {0, 0, 0}, outline[1] = {0, 0, -h}, outline[2] = {0, w, -h}, outline[3] = {0, w, 0}; break;
        case mapping_projection_y: outline[0] = {0, 0, 0}, outline[1] = {0, 0, -h}, outline[2] = {w, 0, -h}, outline[3] = {w, 0, 0}; break;
        default: outline[0] = {0, 0, 0}, outline[1] = {0, h, 0}, outline[2] = {w, h, 0}, outline[3] = {w, 0, 0}; break;
        }
    } else if (projection == mapping_projection_wrap) {
        // Example: size 0.5 gives a cube of 100 per side. It is centred on the figure's cursor,
        // which is taken into layer space through the inverse matrix before the layer matrix is
        // applied again.
        const float s = 200.0f * size;
        const vec3 centre = transform_point(figure->cursor.position, matrix.inverse());
        placed = scaling_matrix({s, s, s}) * translation_matrix(centre) * matrix;
    } else {
        return;  // cylinder and sphere pictures have no size outline
    }
    // The wrap projection draws the unit cube, scaled by placed; the planar projections draw the
    // outline as one line loop.
    auto outline_or_cube = [&] {
        if (!planar) {
            draw_unit_cube();
            return;
        }
        gl_begin(GL_LINE_LOOP);
        for (const vec3& p : outline)
            emit_vertex(p);
        gl_end();
    };
    if (measuring_mode) {
        // The points go into the measured box through the software matrix.
        for (int32_t pane = 0; pane < 4; ++pane)
            if (!pane_skipped(flags, pane, *figure) && figure->set_pane_view(pane, placed))
                outline_or_cube();
        return;
    }
    // One list for the four panes, drawn past the software batch after what
    // the batch kept; a pick cannot follow it (and has nothing to find here).
    if (drawing_sink && !drawing_sink->make_way()) {
        // When the sink cannot make way, the drawing is marked incomplete and nothing is drawn.
        drawing_sink->incomplete = true;
        return;
    }
    software_drawing_pause straight;
    const GLuint list = glGenLists(1);
    // glGenLists returns 0 when no list can be made, and the outline is then skipped.
    if (list == 0)
        return;
    {
        // The list is compiled with colour tracking off, and one colour is set before it is called
        // for each pane.
        gl_color_tracking_scope compiled(false);
        glNewList(list, GL_COMPILE);
        outline_or_cube();
        glEndList();
    }
    gl_color_scope colour;
    gl_color(preference_values.inactive_control_points);
    for (int32_t pane = 0; pane < 4; ++pane)
        if (!pane_skipped(flags, pane, *figure) && figure->set_pane_view(pane, placed))
            glCallList(list);
    // The list exists only for this draw.
    glDeleteLists(list, 1);
}

mapping_overlay_scope::mapping_overlay_scope(figure_class* figure, const mapping_class* layer)
    : figure_(figure), previous_(figure ? figure->overlay_drawable.get() : nullptr)
{
    if (!figure_)
        return;
    // The previous overlay gets an extra reference so that assign does not free it; the destructor
    // puts it back and drops that reference.
    if (previous_)
        previous_->add_reference();
    figure_->overlay_drawable.assign(new mapping_drawable_class(figure_, layer));
    figure_->redraw();
}

mapping_overlay_scope::~mapping_overlay_scope()
{
    // A scope made with no figure does nothing, either when made or when destroyed.
    if (!figure_)
        return;
    figure_->overlay_drawable.assign(previous_);
    if (previous_)
        previous_->release_reference();
    figure_->redraw();
}
