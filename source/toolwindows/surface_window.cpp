/*
 * Runs the surface tool window: controls that show and edit the selected shape's surface, its base
 * colour, and the current mapping layer of that surface. Each control's refresh reads the active
 * figure, shape, surface and layer, sets its enabled state and shown value, and returns true when
 * either changed. Its edit handler writes the value, records the script operation under a
 * record-mode scope, and may flag the window. A control's id chooses what it edits, with
 * value_rows and color_rows mapping slider and colour box ids to surface fields and setters.
 * build_controls creates every control, and the shortcut functions at the end reach them through
 * member pointers, doing nothing while no window exists.
 */
#include "toolwindows/surface_window.h"

#include <cstdio>
#include <cstring>

#include "files/setting_file_commands.h"
#include "foundation/errors.h"
#include "foundation/string_class.h"
#include "foundation/string_table.h"
#include "platform/ask_name.h"
#include "platform/keys.h"
#include "platform/offscreen_class.h"
#include "platform/program_state.h"
#include "platform/tool_window_table.h"
#include "scene/change_notice.h"
#include "scene/child_range.h"
#include "scene/figure_class.h"
#include "scene/inherit_wireframe_color.h"
#include "scene/mapping_class.h"
#include "scene/master_surface_class.h"
#include "scene/master_surfaces.h"
#include "scene/part_class.h"
#include "scene/refresh_after_edit.h"
#include "scene/shape_edits.h"
#include "scene/shape_walk.h"
#include "scene/surface_values.h"
#include "scene/surface_window_notice.h"
#include "scene/texture_class.h"
#include "scene/tool_mode_notice.h"
#include "scene/tree_links.h"
#include "script/script_interface.h"
#include "tools/more_shading_dialog_class.h"
#include "toolwindows/layer_preview.h"
#include "toolwindows/mapping_layers.h"
#include "toolwindows/tool_window_commands.h"

namespace {

// Control ids, unique within a class.
enum push_id : int32_t { new_id = 4, more_id = 5, load_id = 6, use_id = 7, reg_id = 8, save_id = 9,
                         size_memory_id = 11, size_recall_id = 12, size_down_id = 13, size_up_id = 14,
                         placement_memory_id = 17, placement_recall_id = 18, placement_reset_id = 19 };
// The switches' ids; each refresh and value_changed dispatches on these, so an id must match its
// case there.
enum bool_id : int32_t { base_color_id = 0, horizontal_flip_id = 1, vertical_flip_id = 2, swap_axis_id = 3,
                         flip_id = 4, smooth_id = 5, flip_face_id = 10, modify_id = 16 };

const rgb white{1.0f, 1.0f, 1.0f};

// The slider of each value: the surface field it shows and the operation
// that records it. Id 0 is the diffuse value, 13 to 15 the layer's.
struct value_row {
    // Null for row 0, because the diffuse value lives on the shape rather than on the surface.
    float texture_class::*field;
    void (*set)(float);
    // The name recorded in the script when the value is stored.
    const char* recorded;
};
// Indexed directly by slider id 0 to 12, so the order must follow those ids. Ids 13 to 15 are
// handled apart in refresh and store and never index this table.
const value_row value_rows[13] = {
    {nullptr, nullptr, "set_diffuse"},
    {&texture_class::highlight, set_surface_highlight, "set_highlight"},
    {&texture_class::highlight_size, set_surface_highlight_size, "set_highlight_size"},
    {&texture_class::highlight_2, set_surface_highlight_2, "set_highlight_2"},
    {&texture_class::highlight_size_2, set_surface_highlight_size_2, "set_highlight_size_2"},
    {&texture_class::reflection, set_surface_reflection, "set_reflection"},
    {&texture_class::roughness, set_surface_roughness, "set_roughness"},
    {&texture_class::transparency, set_surface_transparency, "set_transparency"},
    {&texture_class::refraction, set_surface_refraction, "set_refraction"},
    {&texture_class::metallic, set_surface_metallic, "set_metallic"},
    {&texture_class::glow, set_surface_glow, "set_glow"},
    {&texture_class::soft_glow, set_surface_soft_glow, "set_soft_glow"},
    {&texture_class::back_light, set_surface_back_light, "set_back_light"},
};

// The colour boxes 1 to 7: the field and its setter. Box 0 is the base colour, 8 the layer's.
struct color_row {
    rgb texture_class::*field;
    void (*set)(const rgb&);
    const char* recorded;
};
// Indexed by colour box id; box 0 is read from the shape and box 8 from the layer, so only rows 1
// to 7 use the field and setter.
const color_row color_rows[8] = {
    {nullptr, nullptr, "set_base_color"},
    {&texture_class::specular_color, set_surface_specular_color, "set_specular_color"},
    {&texture_class::specular_color_2, set_surface_specular_color_2, "set_specular_color_2"},
    {&texture_class::reflection_color, set_surface_reflection_color, "set_reflection_color"},
    {&texture_class::transparency_color, set_surface_transparency_color, "set_transparency_color"},
    {&texture_class::metallic_color, set_surface_metallic_color, "set_metallic_color"},
    {&texture_class::glow_color, set_surface_glow_color, "set_glow_color"},
    {&texture_class::back_light_color, set_surface_back_light_color, "set_back_light_color"},
};

figure_class* open_figure()
{
    return active_figure();
}

void flag_window()
{
    // Only sets refresh_pending, so the window catches up on a later refresh; does nothing without
    // a window.
    if (surface_window)
        surface_window->refresh_pending = 1;
}

void record(const char* operation, double value = 0.0)
{
    // Every operation is recorded against the current active shape, with value 0 unless given.
    global_script_interface().record(operation, surface_active_shape(), nullptr, value);
}

// The current layer of the surface when its index is inside the list.
mapping_class* current_layer(texture_class* surface)
{
    // Null for a null surface or an index outside the list, which includes an index equal to the
    // layer count.
    if (!surface || surface->current_layer < 0 || surface->current_layer >= surface->layers.count)
        return nullptr;
    return &surface->layers[surface->current_layer];
}

// Stores a new enabled state; true when it changed.
bool enable(control_class* control, bool on)
{
    // Returns whether the enabled state changed.
    return control->set_enabled(on ? 1 : 0);
}

// The current layer of the active shape's surface while a figure is open.
mapping_class* shown_layer()
{
    // Null unless a figure is open, a shape is active, and its surface has a layer at the current
    // index.
    shape_class* shape = open_figure() ? surface_active_shape() : nullptr;
    return shape ? current_layer(active_surface()) : nullptr;
}

bool is_solid_pattern(int32_t pattern)
{
    // Two ranges of pattern kinds, so it depends on the order of those constants.
    return (pattern >= pattern_kind_stripe && pattern <= pattern_kind_log) ||
           (pattern >= pattern_kind_wave && pattern <= pattern_kind_cloud);
}

// Solid patterns always show a size. Pictures show one except under the wrap projection, and the
// slider (slider true) is also hidden under sphere. So under sphere the size label stays enabled
// while the slider does not.
bool shows_size(const mapping_class& layer, bool slider)
{
    if (is_solid_pattern(layer.pattern_kind))
        return true;
    const int32_t projection = layer.projection();
    return layer.pattern_kind == pattern_kind_image && projection != mapping_projection_wrap &&
           (!slider || projection != mapping_projection_sphere);
}

tool_mode_notice* current_tool()
{
    figure_class* figure = open_figure();
    // The figure's current click handler, or null without a figure.
    return figure ? figure->current_click_handler.get() : nullptr;
}

bool mapping_mode_on()
{
    tool_mode_notice* tool = current_tool();
    return tool && tool->is_mapping_mode();
}

void redraw_modelling_window()
{
    if (figure_class* figure = open_figure())
        figure->redraw();
}

void record_size(const mapping_class& layer)
{
    // Records the product, so the value reflects both parts. Example: size 0.5 at scale 2 records
    // 1.0.
    record("set_mapping_size", layer.mapping_scale * layer.mapping_size);
}

}  // namespace

shape_class* surface_active_shape()
{
    figure_class* figure = open_figure();
    // The first selected shape of the active figure; every control works on this shape.
    return figure ? figure->first_selected() : nullptr;
}

int32_t surface_window_layer_choice()
{
    // The layer pop-up's value, or 0 when the window or its pop-up does not exist.
    return surface_window && surface_window->layer_menu ? surface_window->layer_menu->value : 0;
}

// ---- Push buttons

bool surface_push_button_class::refresh()
{
    figure_class* figure = open_figure();
    shape_class* shape = surface_active_shape();
    bool on = false;
    const char* new_label = label;
    // Without a figure and shape every button is disabled, and the new button gets its no-surface
    // label.
    if (figure && shape) {
        const bool has_surface = shape->surface.get() != nullptr;
        const bool light = shape->kind() == shape_kind_light;
        const bool holder = is_master_surface_part(shape);
        const bool master = shape->is_master_surface();
        switch (id) {
        case new_id:
            // The new button works on any shape with a surface, and adds one only to shapes that
            // are not lights, master-surface holders or master surfaces. Its label is one of three
            // resource texts, chosen by whether the shape has a surface and whether it is a master
            // surface.
            on = has_surface || (!light && !holder && !master);
            new_label = !has_surface ? resource_text(280) : master ? resource_text(299) : resource_text(300);
            break;
        case more_id:
        case save_id:
            on = has_surface;
            break;
        case use_id:
            if (!has_surface) {
                // Offered only to a shape without a surface, when the figure has a master-surface
                // part with at least one child and the shape is not that part itself.
                part_class* part = find_master_surface_part(figure, nullptr);
                on = part && part->first_child() && shape != part;
            }
            break;
        case reg_id:
            // Registering needs a surface on a shape that is neither master nor holder and has no
            // master-surface index yet.
            on = has_surface && !master && !holder && shape->master_surface_index() < 0;
            break;
        case load_id:
            on = has_surface || (!light && !holder);
            break;
        case placement_reset_id:
            // Reset also needs mapping mode to be on.
            on = current_layer(shape->surface.get()) != nullptr && mapping_mode_on();
            break;
        default:
            // The size and placement buttons need a current layer.
            on = current_layer(shape->surface.get()) != nullptr;
            break;
        }
    } else if (id == new_id) {
        new_label = resource_text(280);
    }
    bool changed = enable(this, on);
    // Pointers are compared first, then strings; a new label also counts as a change.
    if (new_label != label && (!label || !new_label || std::strcmp(label, new_label) != 0)) {
        set_label(new_label);
        changed = true;
    }
    return changed;
}

void surface_push_button_class::clicked(uint32_t modifiers)
{
    // Any operation recorded while the scope is alive is recorded in script mode.
    script_mode_scope recording(script_mode_record);
    switch (id) {
    case new_id:
        surface_new_or_delete();
        return;
    case more_id:
        if (texture_class* surface = active_surface())
            run_more_shading_dialog(surface_active_shape(), surface);
        return;
    // Clicks are ignored here, because the button opens its menu.
    case use_id:  // the menu opens instead
        return;
    case reg_id: {
        shape_class* shape = surface_active_shape();
        texture_class* surface = active_surface();
        if (!shape || !surface)
            return;
        make_master_surface(surface, shape->own_base_color != 0, shape->base_color, shape->base_color_word, false,
                            nullptr);
        refresh_after_edit(true);
        return;
    }
    case load_id:
        load_surface_into_active_shape();
        return;
    case save_id:
        if (open_figure()) {
            // Keys held now and the click's modifiers both count. Z or Ctrl sets one option bit
            // and X another; save_active_surface adds one more.
            const uint32_t held = modifier_bits() | modifiers;
            int32_t options = 0;
            if (held & (modifier_z | modifier_ctrl))
                options |= 0x1000;
            if (held & modifier_x)
                options |= 0x2000;
            save_active_surface(options);
        }
        return;
    case size_memory_id:
    case size_recall_id:
    case size_down_id:
    case size_up_id:
    case placement_memory_id:
    case placement_recall_id:
    case placement_reset_id: {
        // A press without a current layer has nothing to act on.
        mapping_class* layer = shown_layer();
        // Every size and placement button needs a current layer.
        if (!layer)
            return;
        switch (id) {
        // Remembers size and scale together, so a recall restores both.
        case size_memory_id: size_memory = {layer->mapping_size, layer->mapping_scale}; return;
        case size_recall_id:
            layer->mapping_size = size_memory.mapping_size;
            layer->mapping_scale = size_memory.mapping_scale;
            if (surface_window) {
                // The slider is updated directly, so it shows the recalled size without waiting
                // for a refresh. Environment layers also need their preview redone.
                surface_window->size_slider->set_value(layer->mapping_size);
                surface_window->size_slider->invalidate(false);
            }
            if (layer->attribute_kind == attribute_kind_environment)
                request_layer_preview();
            record_size(*layer);
            return;
        case size_down_id:
        // The halving or doubling happens during the press in pointer_returned; the click only
        // records the result.
        case size_up_id: record_size(*layer); return;
        case placement_memory_id: placement_memory = layer->matrix; return;
        default:
            // Recall uses the remembered matrix and reset uses identity. The modelling window is
            // redrawn only while mapping mode is on.
            layer->matrix = id == placement_recall_id ? placement_memory : mat4_identity;
            if (mapping_mode_on())
                redraw_modelling_window();
            return;
        }
    }
    default:
        // An id with no case here throws.
        throw zolve_error(414, "txt", 2035);
    }
}

void surface_push_button_class::menu_opening()
{
    // One item per child of the figure's master-surface part, numbered from
    // master_surface_first_command. With no such part the menu stays empty.
    ktmenu_class* items = menu();
    if (!items)
        return;
    items->truncate(0);
    figure_class* figure = open_figure();
    part_class* part = figure ? find_master_surface_part(figure, nullptr) : nullptr;
    if (!part)
        return;
    items->begin_append();
    int32_t position = 0;
    for (shape_class* child : children(part))
        items->append_item(master_surface_first_command + position++, shape_display_name(child), false, 0);
}

void surface_push_button_class::menu_closed()
{
    // The items are dropped on close and rebuilt on each opening.
    if (ktmenu_class* items = menu())
        items->truncate(0);
}

void surface_push_button_class::pressed()
{
    // Clearing this makes the pointer callbacks do nothing for every button but size down and up.
    held_surface_ = nullptr;
    if (id != size_down_id && id != size_up_id)
        return;
    texture_class* surface = open_figure() ? active_surface() : nullptr;
    mapping_class* layer = current_layer(surface);
    if (!layer)
        return;
    // Remembers the surface, the layer index and the scale at the press. The overlay scope lives
    // until release.
    held_surface_ = surface;
    held_layer_ = surface->current_layer;
    held_scale_ = layer->mapping_scale;
    scaled_ = false;
    overlay_ = std::make_unique<mapping_overlay_scope>(open_figure(), layer);
}

void surface_push_button_class::pointer_returned()
{
    // Does nothing if the active surface has changed since the press.
    if (!held_surface_ || held_surface_ != active_surface())
        return;
    // at() gives null when the remembered index no longer exists.
    if (mapping_class* layer = held_surface_->layers.at(held_layer_)) {
        // From the scale at the press: out and in again scales once.
        layer->mapping_scale = held_scale_ * (id == size_down_id ? 0.5f : 2.0f);
        scaled_ = true;
        redraw_modelling_window();
    }
}

void surface_push_button_class::pointer_went_out()
{
    if (!held_surface_ || held_surface_ != active_surface())
        return;
    if (mapping_class* layer = held_surface_->layers.at(held_layer_)) {
        // Leaving the button restores the scale from the press.
        layer->mapping_scale = held_scale_;
        scaled_ = false;
        redraw_modelling_window();
    }
}

void surface_push_button_class::released()
{
    // Ends the press: the overlay goes and the window is flagged. The scale set by
    // pointer_returned stays as it is.
    if (!held_surface_)
        return;
    held_surface_ = nullptr;
    overlay_.reset();
    flag_window();
}

// ---- Switches

bool surface_bool_button_class::refresh()
{
    figure_class* figure = open_figure();
    shape_class* shape = surface_active_shape();
    uint8_t shown = 0;
    bool on = false;
    // Without a figure and shape every switch is disabled and shown off.
    if (figure && shape) {
        switch (id) {
        case base_color_id:
            // The base colour, flip face and modify switches are enabled whenever there is a
            // shape.
            on = true;
            shown = shape->own_base_color;
            break;
        case flip_face_id:
            on = true;
            shown = shape->flipped;
            break;
        case modify_id:
            on = true;
            shown = mapping_mode_on() ? 1 : 0;
            break;
        default:
            // Without a current layer the layer switches are disabled and off.
            if (mapping_class* layer = current_layer(shape->surface.get())) {
                const int32_t pattern = layer->pattern_kind;
                switch (id) {
                case horizontal_flip_id: shown = (layer->flags & mapping_horizontal_flip) != 0; break;
                case vertical_flip_id: shown = (layer->flags & mapping_vertical_flip) != 0; break;
                case swap_axis_id: shown = (layer->flags & mapping_swap_axis) != 0; break;
                case smooth_id: shown = layer->blur != 0; break;
                // Every id not named above shows the layer's flip value here.
                default: shown = layer->flip != 0; break;
                }
                // Only picture layers enable these switches, except flip, which solid patterns
                // also enable.
                on = id == flip_id ? is_solid_pattern(pattern) || pattern == pattern_kind_image
                                   : pattern == pattern_kind_image;
                // A disabled flip switch is shown off whatever the stored flip value.
                if (id == flip_id && !on)
                    shown = 0;
            }
            break;
        }
    }
    bool changed = enable(this, on);
    if (shown != value) {
        set_value(shown);
        changed = true;
    }
    return changed;
}

void surface_bool_button_class::value_changed(uint32_t modifiers)
{
    script_mode_scope recording(script_mode_record);
    shape_class* shape = surface_active_shape();
    if (!shape)
        return;
    // Z or Ctrl, held now or in the click, is passed as the third argument of set_has_base_color.
    const uint32_t held = modifier_bits() | modifiers;
    switch (id) {
    case base_color_id:
        set_has_base_color(shape, value != 0, (held & (modifier_z | modifier_ctrl)) != 0);
        record("set_has_base_color", value);
        return;
    case flip_face_id:
        set_flip_face(shape, value != 0);
        record("set_flip_face", value);
        return;
    case modify_id:
        if (tool_mode_notice* tool = current_tool())
            tool->set_mapping_mode(value != 0);
        flag_window();
        return;
    case horizontal_flip_id:
    case vertical_flip_id:
    case swap_axis_id:
    case flip_id:
    case smooth_id: {
        mapping_class* layer = current_layer(active_surface());
        if (!layer)
            return;
        const bool on = value != 0;
        // Sets the bit when the switch is on and clears it when off.
        auto set_bit = [&](int32_t bit) { layer->flags = on ? (layer->flags | bit) : (layer->flags & ~bit); };
        switch (id) {
        case horizontal_flip_id: set_bit(mapping_horizontal_flip); record("set_mapping_horizontal_flip", on); break;
        case vertical_flip_id: set_bit(mapping_vertical_flip); record("set_mapping_vertical_flip", on); break;
        case swap_axis_id: set_bit(mapping_swap_axis); record("set_mapping_swap_axis", on); break;
        case flip_id:
            layer->flip = on ? 1 : 0;
            // Only flip asks for a new layer preview.
            request_layer_preview();
            record("set_mapping_flip", on);
            break;
        default: layer->blur = on ? 1 : 0; record("set_mapping_blur", on); break;
        }
        return;
    }
    default:
        // An id with no case here throws.
        throw zolve_error(414, "txt", 2223);
    }
}

bool surface_radio_button_class::refresh()
{
    mapping_class* layer = shown_layer();
    const int32_t pattern = layer ? layer->pattern_kind : pattern_kind_none;
    // Enabled for picture layers and solid patterns.
    const bool on = layer && (is_solid_pattern(pattern) || pattern == pattern_kind_image);
    bool changed = enable(this, on);
    // X, Y, Z; then Wrap; all six for pictures.
    int32_t choices = item_count();
    if (on && pattern != pattern_kind_image)
        choices = pattern == pattern_kind_stripe || pattern == pattern_kind_marble || pattern == pattern_kind_woody ? 3 : 4;
    if (choices != enabled_items) {
        enabled_items = choices;
        changed = true;
    }
    // The selected button follows the layer's projection while enabled.
    if (on && layer->projection() != selected) {
        set_selected(layer->projection());
        changed = true;
    }
    return changed;
}

void surface_radio_button_class::value_changed(uint32_t)
{
    script_mode_scope recording(script_mode_record);
    mapping_class* layer = current_layer(open_figure() ? active_surface() : nullptr);
    if (!layer)
        return;
    // Stored per pattern kind, so each pattern of the layer keeps its own projection.
    layer->projections[layer->pattern_kind] = selected;
    flag_window();
    // The modelling window is redrawn only while mapping mode is on.
    if (mapping_mode_on())
        redraw_modelling_window();
    record("set_mapping_projection", selected);
}

// ---- Sliders

surface_volume_class::surface_volume_class(window_class* window, int32_t id, int32_t x, int32_t y, int32_t length,
                                           const char* label)
    : slider_class(window, id, x, y, length, false, label, false)
{}

bool surface_volume_class::refresh()
{
    shape_class* shape = open_figure() ? surface_active_shape() : nullptr;
    texture_class* surface = shape ? active_surface() : nullptr;
    bool on = false;
    // Starts from the slider's own value, so with no matching case nothing is reported changed.
    double shown = value();
    if (shape && id == 0) {
        // The diffuse slider is enabled only while the shape has its own base colour.
        on = shape->own_base_color != 0;
        shown = base_color_value(shape);
    } else if (surface && id > 0 && id < 13) {
        on = true;
        shown = surface->*value_rows[id].field;
    } else if (mapping_class* layer = surface && id >= 13 ? current_layer(surface) : nullptr) {
        const int32_t pattern = layer->pattern_kind;
        switch (id) {
        case 13:
            on = true;
            shown = layer->weight;
            break;
        case 14:
            // The size slider uses the slider rule of shows_size, which hides it under sphere.
            on = shows_size(*layer, true);
            shown = layer->mapping_size;
            break;
        default: {
            // Turbulence is enabled for spotted except on bump layers, and for marble, woody, log,
            // wave and ocean.
            on = (pattern == pattern_kind_spotted && layer->attribute_kind != attribute_kind_bump) ||
                 pattern == pattern_kind_marble || pattern == pattern_kind_woody || pattern == pattern_kind_log ||
                 pattern == pattern_kind_wave || pattern == pattern_kind_ocean;
            shown = layer->turbulence;
            // The label switches between two resource texts, one for spotted and one for the rest.
            // Labels are compared as pointers, and the slider is repainted on a switch.
            const char* name = resource_text(pattern == pattern_kind_spotted ? 259 : 298);
            if (on && label != name) {
                set_label(name);
                invalidate(false);
            }
            break;
        }
        }
    }
    bool changed = enable(this, on);
    // Written back only when different; the value is narrowed to float for set_value.
    if (shown != value()) {
        set_value(static_cast<float>(shown));
        changed = true;
    }
    return changed;
}

void surface_volume_class::change_begins(float)
{
    // The size slider shows the mapping overlay for as long as the drag lasts.
    if (id == 14)
        if (mapping_class* layer = shown_layer())
            overlay_ = std::make_unique<mapping_overlay_scope>(open_figure(), layer);
}

void surface_volume_class::value_changing(float value)
{
    // During a size drag the layer size changes live without a script record.
    if (id == 14) {
        // The size while dragging: shown in the modelling window, recorded at the end.
        if (mapping_class* layer = shown_layer()) {
            layer->mapping_size = value;
            redraw_modelling_window();
        }
        return;
    }
    // Every other slider stores, and so records, on each drag step.
    store(value);
}

void surface_volume_class::value_changed(float value, bool changed)
{
    if (id == 14) {
        // The overlay ends before anything else, even when no layer is left.
        overlay_.reset();
        script_mode_scope recording(script_mode_record);
        mapping_class* layer = shown_layer();
        if (!layer)
            return;
        // The size is written only when the value changed, but it is always redrawn and recorded.
        if (changed) {
            layer->mapping_size = value;
            if (layer->attribute_kind == attribute_kind_environment)
                request_layer_preview();
        }
        redraw_modelling_window();
        record_size(*layer);
        return;
    }
    // The final value of the other sliders is stored once more.
    store(value);
}

void surface_volume_class::store(float value)
{
    script_mode_scope recording(script_mode_record);
    shape_class* shape = surface_active_shape();
    if (!shape)
        return;
    if (id == 0) {
        // The diffuse value is stored through set_shape_base_color, with the shape's current base
        // colour kept.
        set_shape_base_color(shape, shape->base_color, value, false, false);
        record("set_diffuse", value);
        return;
    }
    texture_class* surface = active_surface();
    if (!surface)
        return;
    // Ids 13 and 15 need a current layer. Id 14 does nothing here, because value_changing and
    // value_changed handle it before store.
    if (id >= 13) {
        mapping_class* layer = current_layer(surface);
        if (!layer)
            return;
        if (id == 13) {
            set_layer_weight(open_figure(), surface, surface->current_layer, value);
            record("set_mapping_weight", value);
        } else if (id == 15) {
            layer->turbulence = value;
            request_layer_preview();
            record("set_mapping_turbulence", value);
        }
        return;
    }
    // Ids 1 to 12 go through the table's setter and recorded name.
    value_rows[id].set(value);
    record(value_rows[id].recorded, value);
}

// ---- Pop-ups, colour boxes, texts, image boxes

bool surface_popup_menu_class::refresh()
{
    shape_class* shape = open_figure() ? surface_active_shape() : nullptr;
    texture_class* surface = shape ? active_surface() : nullptr;
    mapping_class* layer = current_layer(surface);
    bool on = false;
    int32_t shown = value;
    switch (id) {
    // The layer pop-up shows the current layer index. It also selects the pattern command in its
    // second menu and repaints when that choice changes.
    case 0: {
        on = surface != nullptr;
        if (!surface)
            break;
        shown = surface->current_layer;
        const int32_t before = value_menu_value;
        select_command(1, pattern_command(layer ? layer->pattern_kind : pattern_kind_none));
        if (value_menu_value != before)
            invalidate(false);
        break;
    }
    case 1:
        on = layer && layer->pattern_kind != pattern_kind_none;
        // The attribute pop-up is enabled only for a layer with a pattern.
        if (layer)
            shown = layer->attribute_kind;
        break;
    default:
        on = layer && layer->pattern_kind == pattern_kind_image;
        if (layer)
            shown = (id == 2 ? layer->repetition_x : layer->repetition_y) - 1;
        break;
    }
    bool changed = enable(this, on);
    if (shown != value) {
        set_value(shown);
        changed = true;
    }
    return changed;
}

const char* surface_popup_menu_class::display_text()
{
    // Only the layer pop-up supplies its own text.
    if (id != 0)
        return nullptr;
    // The layer number, 1-based, also for the position of a new layer.
    static char number[16];
    // One static buffer serves every call and holds the text until the next call.
    std::snprintf(number, sizeof number, "%d", value + 1);
    return number;
}

bool surface_color_box_class::refresh()
{
    shape_class* shape = open_figure() ? surface_active_shape() : nullptr;
    texture_class* surface = shape ? active_surface() : nullptr;
    bool on = false;
    rgb shown = color();
    // Box 0 follows the shape's base colour. Boxes 1 to 7 come from the table, and 8 is the layer
    // colour, disabled on bump and trim layers.
    if (shape && id == 0) {
        on = true;
        shown = shape->base_color;
    } else if (surface && id > 0 && id < 8) {
        on = true;
        shown = surface->*color_rows[id].field;
    } else if (surface && id == 8) {
        if (mapping_class* layer = current_layer(surface)) {
            on = layer->attribute_kind != attribute_kind_bump && layer->attribute_kind != attribute_kind_trim;
            shown = layer->mapping_color;
        }
    }
    bool changed = enable(this, on);
    if (!(shown == color())) {
        set_color(shown);
        changed = true;
    }
    return changed;
}

void surface_color_box_class::color_changed(const rgb& colour, uint32_t modifiers)
{
    script_mode_scope recording(script_mode_record);
    figure_class* figure = open_figure();
    shape_class* shape = surface_active_shape();
    if (!figure || !shape)
        return;
    // The id is checked before it indexes color_rows, so an id outside 0 to 8 throws.
    if (id < 0 || id > 8)
        throw zolve_error(414, "txt", 1877);
    figure->set_modified(false);
    // The box shows the new colour at once, before the setters run.
    set_color(colour);
    invalidate(false);
    if (id == 0) {
        // Holding Z or Ctrl, now or in the click, passes force to set_shape_base_color.
        const bool force = ((modifier_bits() | modifiers) & (modifier_z | modifier_ctrl)) != 0;
        set_shape_base_color(shape, colour, 1.0f, force, true);
        global_script_interface().record("set_base_color", shape, nullptr, 0.0);
        return;
    }
    if (id == 8) {
        set_current_layer_color(colour);
        global_script_interface().record("set_mapping_color", shape, nullptr, 0.0);
        return;
    }
    color_rows[id].set(colour);
    global_script_interface().record(color_rows[id].recorded, shape, nullptr, 0.0);
}

bool surface_static_text_class::refresh()
{
    shape_class* shape = open_figure() ? surface_active_shape() : nullptr;
    const bool has_surface = shape && shape->surface.get();
    // Text 0 is the size label, enabled by the label rule of shows_size, which keeps it enabled
    // under sphere.
    if (id == 0) {
        mapping_class* layer = shape ? current_layer(active_surface()) : nullptr;
        return enable(this, layer && shows_size(*layer, false));
    }
    bool changed = enable(this, has_surface);
    // Texts other than 1 only follow whether the shape has a surface.
    if (id != 1)
        return changed;
    const char* shown = "";
    if (has_surface) {
        shape_class* named = shape->find_master_surface();
        // Text 1 shows the master surface's name when the shape has one, else the shape's own
        // name.
        shown = shape_display_name(named ? named : shape);
    }
    const char* now = text() ? text() : "";
    if (std::strcmp(now, shown ? shown : "") != 0) {
        set_text(shown);
        changed = true;
    }
    return changed;
}

bool surface_image_box_class::refresh()
{
    mapping_class* layer = shown_layer();
    bool changed = enable(this, layer != nullptr);
    // Picture mode: drops, pastes and the area setting reach the layer.
    const bool picture_mode = layer && layer->pattern_kind == pattern_kind_image;
    set_accepts_files(picture_mode);
    clickable = picture_mode ? 1 : 0;
    // The area pointers point into the current layer, so they are set again on every refresh.
    area_parameter = picture_mode ? &layer->mapping_color : nullptr;
    area_source = picture_mode ? &layer->area : nullptr;
    // A preview is requested on every refresh.
    request_layer_preview();
    return changed;
}

uint8_t surface_image_box_class::take_image(ktoffscreen_class* picture)
{
    figure_class* figure = open_figure();
    if (!figure || !shown_layer())
        return 0;
    // Only offscreen_class pictures are accepted. A null picture passes this check and goes on to
    // set_current_layer_picture.
    auto* offscreen = dynamic_cast<offscreen_class*>(picture);
    if (picture && !offscreen)
        return 0;
    // Returns 1 when the layer took the picture.
    return set_current_layer_picture(figure, offscreen) ? 1 : 0;
}

void surface_image_box_class::file_loaded(const char* file_name)
{
    script_mode_scope recording(script_mode_record);
    // The file name is recorded with the operation.
    global_script_interface().record("load_mapping_picture", surface_active_shape(), nullptr, 0.0, file_name);
}

void surface_image_box_class::file_saved(const char* file_name)
{
    script_mode_scope recording(script_mode_record);
    global_script_interface().record("save_mapping_picture", surface_active_shape(), nullptr, 0.0, file_name);
}

void surface_image_box_class::area_changed()
{
    // Any change of the picture area marks the figure through set_modified(false).
    if (figure_class* figure = open_figure())
        figure->set_modified(false);
}

// A click makes the box the one the image-box menu's commands act on.
void surface_image_box_class::pressed(uint32_t)
{
    make_active();
}

bool preview0_image_box_class::refresh()
{
    shape_class* shape = open_figure() ? surface_active_shape() : nullptr;
    texture_class* surface = shape ? active_surface() : nullptr;
    // Without a surface the box is disabled and keeps its last picture.
    if (!surface)
        return set_enabled(0);
    const preview_parameters now = preview_parameters::of(*shape, *surface);
    // The sphere is drawn again only when the preview parameters differ from the last drawn set.
    // renderings counts the renders, and true is returned only after a render.
    if (now == shown)
        return set_enabled(1);
    shown = now;
    if (auto* sphere = dynamic_cast<offscreen_class*>(picture))
        render_preview_sphere(shown, *sphere, behind);
    ++renderings;
    set_enabled(1);
    return true;
}

void mapping_index_menu_class::update_states()
{
    truncate(0);
    texture_class* surface = open_figure() ? active_surface() : nullptr;
    if (!surface)
        return;
    begin_append();
    // Builds one item per layer plus one past the end for a new layer, whose text is only its
    // number. Example: with two layers, items "1 …" and "2 …" carry pattern and attribute names,
    // and item "3" stands alone.
    for (int32_t i = 0; i <= surface->layers.count; ++i) {
        char text[300];
        int n = std::snprintf(text, sizeof text, "%d", i + 1);
        const mapping_class* layer = surface->layers.at(i);
        if (layer && layer->pattern_kind != pattern_kind_none && pattern_menu && attribute_menu) {
            char pattern[256] = "";
            char attribute[256] = "";
            pattern_menu->item_text(pattern_menu->find_command(pattern_command(layer->pattern_kind)), pattern);
            attribute_menu->item_text(attribute_menu->find_command(attribute_command(layer->attribute_kind)),
                                      attribute);
            // Appends after the number, within the space left in the buffer.
            std::snprintf(text + n, sizeof text - size_t(n), " %s %s", pattern, attribute);
        }
        // Item i is command layer_first_command + i.
        append_item(layer_first_command + i, text, false, 0);
    }
}

// ---- The window

texture_window_class::texture_window_class() : window_class(window_tool | window_hidden_with_tools, nullptr) {}

texture_window_class::~texture_window_class()
{
    // Joined before the layer box goes: the thread hands its pictures to it.
    delete preview_thread;
    preview_thread = nullptr;
    // Clears the global pointer only if it still points here.
    if (surface_window == this)
        surface_window = nullptr;
}

bool texture_window_class::close()
{
    // During shutdown close returns true without hiding.
    if (program_state.shutting_down)
        return true;
    hide();
    // A hidden layer box stops being the active image box.
    if (layer_box && image_box_class::active() == layer_box)
        image_box_class::clear_active(true);
    script_mode_scope recording(script_mode_record);
    global_script_interface().record("show_surface_window", nullptr, nullptr, 0.0);
    // Outside shutdown the window is only hidden, and close returns false.
    return false;
}

void texture_window_class::refresh()
{
    figure_class* figure = open_figure();
    shape_class* shape = figure ? figure->first_selected() : nullptr;
    const char* title = resource_text(154);
    // The title is one of three resource texts, chosen by whether the shape is a master surface or
    // uses one.
    if (shape && shape->is_master_surface())
        title = resource_text(22);
    else if (shape && shape->find_master_surface())
        title = resource_text(23);
    set_title(title);
    // A light is treated as having no surface.
    texture_class* surface = shape && shape->kind() != shape_kind_light ? shape->surface.get() : nullptr;
    mapping_class* layer = current_layer(surface);
    // The window grows to full height only when the layer has a pattern; otherwise it uses the
    // compact height.
    const int32_t height =
        layer && layer->pattern_kind != pattern_kind_none ? surface_window_full_height : surface_window_compact_height;
    set_client_size(surface_window_width, height, 0);
    window_class::refresh();
    invalidate_all();
}

void texture_window_class::build_controls()
{
    constexpr int32_t same = place_same;
    // right and below are both place_after; the coordinate a value is given to decides the axis,
    // and the small numbers or'ed in go with it.
    constexpr int32_t right = place_after;
    constexpr int32_t below = place_after;
    // The menus are loaded first, because the index menu and the pop-ups below take them.
    pattern_menu_ = new ktmenu_class;
    pattern_menu_->load(1011);
    attribute_menu_ = new ktmenu_class;
    attribute_menu_->load(10004);
    index_menu_ = new mapping_index_menu_class;
    index_menu_->load(1012);
    index_menu_->pattern_menu = pattern_menu_;
    index_menu_->attribute_menu = attribute_menu_;

    name_text = new surface_static_text_class(this, 1, 85, 0, 300, 14, "");
    name_text->font_kind = 3;
    new_button = new surface_push_button_class(this, new_id, 85, 12, 40, 0, resource_text(280));
    more_button = new surface_push_button_class(this, more_id, right | 1, same, same, 0, resource_text(281));
    use_button = new surface_push_button_class(this, use_id, 85, below | 1, 40, 0, resource_text(282));
    reg_button = new surface_push_button_class(this, reg_id, right | 1, same, same, 0, resource_text(283));
    load_button = new surface_push_button_class(this, load_id, 85, below | 1, same, 0, resource_text(205));
    save_button = new surface_push_button_class(this, save_id, right | 1, same, same, 0, resource_text(206));
    flip_face_switch = new surface_bool_button_class(this, flip_face_id, 85, 57, 69, 0, resource_text(286));
    weight_slider = new surface_volume_class(this, 13, 97, 290, 50, resource_text(226));
    mapping_color_box = new surface_color_box_class(this, 8, right | 1, 289, 24, 14);
    size_label = new surface_static_text_class(this, 0, 1, 305, 30, 14, resource_text(271));
    size_memory_button = new surface_push_button_class(this, size_memory_id, right, same, 12, 12, "M");
    size_recall_button = new surface_push_button_class(this, size_recall_id, right, same, 12, 12, "R");
    size_down_button = new surface_push_button_class(this, size_down_id, right, same, 12, 12, "-");
    size_slider = new surface_volume_class(this, 14, right | 31, same, 50, nullptr);
    size_up_button = new surface_push_button_class(this, size_up_id, right | 1, same, 12, 12, "+");
    turbulence_slider = new surface_volume_class(this, 15, 97, below | 3, 50, resource_text(298));
    // Fitted to the other turbulence text too, because refresh swaps between the two.
    turbulence_slider->fit_label(resource_text(259));
    auto* use_menu = new ktmenu_class;
    use_menu->load(151);
    use_button->set_menu(use_menu);

    base_color_switch = new surface_bool_button_class(this, base_color_id, 2, 77, 64, 0, resource_text(284));
    diffuse_slider = new surface_volume_class(this, 0, 97, 77, 50, nullptr);
    // Diffuse runs from 0 to 2 and refraction from 1 to 3; the other sliders keep the slider's
    // default range.
    diffuse_slider->set_range(0.0f, 2.0f);
    highlight_slider = new surface_volume_class(this, 1, same, below | 3, 50, resource_text(272));
    highlight_size_slider = new surface_volume_class(this, 2, same, below | 3, 50, resource_text(271));
    highlight_2_slider = new surface_volume_class(this, 3, same, below | 3, 50, resource_text(273));
    highlight_size_2_slider = new surface_volume_class(this, 4, same, below | 3, 50, resource_text(271));
    reflection_slider = new surface_volume_class(this, 5, same, below | 3, 50, resource_text(290));
    roughness_slider = new surface_volume_class(this, 6, same, below | 3, 50, resource_text(291));
    transparency_slider = new surface_volume_class(this, 7, same, below | 3, 50, resource_text(292));
    refraction_slider = new surface_volume_class(this, 8, same, below | 3, 50, resource_text(293));
    refraction_slider->set_range(1.0f, 3.0f);
    metallic_slider = new surface_volume_class(this, 9, same, below | 3, 50, resource_text(294));
    glow_slider = new surface_volume_class(this, 10, same, below | 3, 50, resource_text(295));
    soft_glow_slider = new surface_volume_class(this, 11, same, below | 3, 50, resource_text(296));
    back_light_slider = new surface_volume_class(this, 12, same, below | 3, 50, resource_text(297));
    base_color_box = new surface_color_box_class(this, 0, 157, 76, 24, 14);
    specular_color_box = new surface_color_box_class(this, 1, same, 91, 24, 14);
    specular_color_2_box = new surface_color_box_class(this, 2, same, 121, 24, 14);
    reflection_color_box = new surface_color_box_class(this, 3, same, 151, 24, 14);
    transparency_color_box = new surface_color_box_class(this, 4, same, 181, 24, 14);
    metallic_color_box = new surface_color_box_class(this, 5, same, 211, 24, 14);
    glow_color_box = new surface_color_box_class(this, 6, same, 226, 24, 14);
    back_light_color_box = new surface_color_box_class(this, 7, same, 256, 24, 14);

    // The second menu given here is the pattern menu that select_command(1, …) sets in refresh.
    layer_menu = new surface_popup_menu_class(this, 0, 2, 271, "", 23, 72, index_menu_, pattern_menu_);
    attribute_menu = new surface_popup_menu_class(this, 1, right | 2, same, "", 82, 0, attribute_menu_, nullptr);

    horizontal_flip_switch = new surface_bool_button_class(this, horizontal_flip_id, 78, 335, 50, 15, nullptr);
    horizontal_flip_switch->set_picture(new ktoffscreen_class(217));
    vertical_flip_switch = new surface_bool_button_class(this, vertical_flip_id, same, below, same, same, nullptr);
    vertical_flip_switch->set_picture(new ktoffscreen_class(219));
    swap_axis_switch = new surface_bool_button_class(this, swap_axis_id, same, below, same, same, nullptr);
    swap_axis_switch->set_picture(new ktoffscreen_class(218));
    flip_switch = new surface_bool_button_class(this, flip_id, same, below, same, 0, resource_text(285));
    smooth_switch = new surface_bool_button_class(this, smooth_id, same, below, same, 0, resource_text(279));
    projection_buttons = new surface_radio_button_class(this, 15, 129, 335, 54, 0, resource_text(287));
    new surface_push_button_class(this, placement_memory_id, 81, below | 2, 14, 0, "M");
    new surface_push_button_class(this, placement_recall_id, right, same, 14, 0, "R");
    new surface_push_button_class(this, placement_reset_id, right, same, 29, 0, resource_text(289));
    modify_switch = new surface_bool_button_class(this, modify_id, right, same, 45, 0, resource_text(288));
    auto* repetitions_x = new ktmenu_class;
    repetitions_x->load(132);
    auto* repetitions_y = new ktmenu_class;
    repetitions_y->load(10000);
    repetition_x_menu =
        new surface_popup_menu_class(this, 2, 48, 411, resource_text(358), 29, 0, repetitions_x, nullptr);
    repetition_y_menu =
        new surface_popup_menu_class(this, 3, same, below, resource_text(359), 29, 0, repetitions_y, nullptr);
    preview_box = new preview0_image_box_class(this, 0, 3, 1, 74, 74);
    // Stays disabled until a refresh finds a surface.
    preview_box->set_enabled(0);
    preview_box->set_accepts_files(false);
    layer_box = new surface_image_box_class(this, 1, 2, 335, 74, 74);
    // The layer box is the one drop target; picture mode decides whether files are taken.
    layer_box->register_drop_target();
}

void texture_window_class::start_preview_thread()
{
    // Only one preview thread is started; it is also published as layer_preview_thread.
    if (preview_thread)
        return;
    preview_thread = new preview_thread_class(this, layer_box);
    layer_preview_thread = preview_thread;
    preview_thread->start();
}

// ---- Commands

void give_active_shape_new_surface()
{
    shape_class* shape = surface_active_shape();
    // Master surfaces never get a new surface here.
    if (!shape || shape->is_master_surface())
        return;
    shape->new_surface();
    flag_window();
}

void surface_new_or_delete()
{
    figure_class* figure = open_figure();
    shape_class* shape = surface_active_shape();
    if (!figure || !shape)
        return;
    // The new button on a master surface makes a named copy. It asks for a name, duplicates the
    // shape, selects the copy and records its creation for undo. Cancelling the name does nothing.
    if (shape->is_master_surface()) {
        string_class name(shape->name.empty() ? resource_text(40) : shape->name.c_str());
        if (!ask_name(name))
            return;
        // The selection is saved before it changes to the copy.
        figure->undo_manager.saved_selection = figure->selection;
        shape_class* copy = duplicate_shape(shape, mat4_identity);
        figure->selection.assign_single(copy);
        refresh_after_edit(true);
        copy->rename(name.c_str());
        figure->undo_manager.start_new_step(true);
        figure->undo_manager.record_create_shape(copy, true);
        return;
    }
    if (shape->surface.get()) {
        // Deleting a surface first calls check_not_rendering, then records the deletion for undo
        // before the surface is released.
        check_not_rendering(figure);
        figure->undo_manager.start_new_step(true);
        figure->undo_manager.record_delete_texture(shape);
        shape->surface.release();
        global_script_interface().record("set_has_surface", shape, nullptr, 0.0);
    } else {
        // Otherwise a new surface is added, and the change is recorded with value 1.
        give_active_shape_new_surface();
        global_script_interface().record("set_has_surface", shape, nullptr, 1.0);
    }
    refresh_after_edit(true);
}

void load_surface_into_active_shape()
{
    figure_class* figure = open_figure();
    shape_class* shape = surface_active_shape();
    if (!figure || !shape)
        return;
    rgb color;
    bool own = false;
    // Returns nothing if no surface was loaded.
    texture_class* loaded = load_surface_file(color, own);
    if (!loaded)
        return;
    // keep and old_surface hold both surfaces while the figure is walked.
    shared_pointer_template<texture_class> keep(loaded);
    if (texture_class* old = shape->surface.get()) {
        shared_pointer_template<texture_class> old_surface(old);
        // Every shape in the figure that shared the old surface gets the loaded one, not just the
        // active shape.
        walk_subtree(static_cast<shape_class*>(figure->root_part.get()), [&](shape_class* s) {
            if (s->surface.get() == old)
                s->surface.assign(loaded);
        });
    } else {
        shape->surface.assign(loaded);
    }
    // The file's base colour, if it has one, sets the wireframe colour. Otherwise the shape
    // inherits it, and then the base colour is passed on.
    shape->own_base_color = own ? 1 : 0;
    if (own)
        set_wireframe_color(shape, color, default_base_color_word, false, true);
    else
        inherit_wireframe_color(shape);
    propagate_base_color(shape);
    flag_window();
}

void save_active_surface(int32_t options)
{
    if (!active_surface())
        return;
    // Does nothing without an active surface; one option bit is always added.
    save_surface_file(options | 0x4000);
}

void install_surface_window_hooks()
{
    // Puts the base colour into the controls directly with set_color and set_value, so their
    // change handlers do not run. The diffuse slider and the switch change only when asked.
    show_surface_base_color.install([](const rgb& color, float value, bool show_value, bool switch_on) {
        texture_window_class* window = surface_window;
        if (!window)
            return;
        window->base_color_box->set_color(color);
        window->base_color_box->invalidate(false);
        if (show_value) {
            window->diffuse_slider->set_value(value);
            window->diffuse_slider->invalidate(false);
        }
        if (switch_on) {
            window->base_color_switch->set_value(1);
            window->base_color_switch->invalidate(false);
        }
    });
    set_surface_plugin_interface.install(select_current_layer);
    install_mapping_layer_operations();
    set_mapping_repeat_x.install(set_current_layer_repetition_x);
    set_mapping_repeat_y.install(set_current_layer_repetition_y);
    pattern_kind_of_command.install(pattern_of_command);
    set_mapping_pattern.install(set_current_layer_pattern);
    layer_kind_of_command.install(attribute_of_command);
    set_mapping_layer_kind.install(set_current_layer_attribute);
    // Only the modify switch is repainted, and only for the active figure.
    refresh_surface_window_control.install([](figure_class* figure) {
        if (surface_window && figure == active_figure())
            surface_window->modify_switch->invalidate(true);
    });
}

// ---- Shortcut entry points

namespace {

template <class Control> Control* control(Control* texture_window_class::*member)
{
    // Null while there is no window.
    return surface_window ? surface_window->*member : nullptr;
}

void press(surface_push_button_class* texture_window_class::*member)
{
    if (auto* button = control(member))
        button->press();
}

void toggle(surface_bool_button_class* texture_window_class::*member)
{
    if (auto* button = control(member))
        button->toggle();
}

void edit(surface_volume_class* texture_window_class::*member)
{
    // Only an enabled slider is activated.
    if (auto* slider = control(member); slider && slider->is_enabled())
        slider->activate_or_edit();
}

void choose(surface_color_box_class* texture_window_class::*member)
{
    if (auto* box = control(member))
        box->choose();
}

}  // namespace

// Each shortcut works the same as a press, toggle, edit or colour choice on its control.
void surface_shortcut_new() { press(&texture_window_class::new_button); }
void surface_shortcut_more() { press(&texture_window_class::more_button); }
void surface_shortcut_reg() { press(&texture_window_class::reg_button); }
void surface_shortcut_load() { press(&texture_window_class::load_button); }
void surface_shortcut_save() { press(&texture_window_class::save_button); }
void surface_shortcut_flip_face() { toggle(&texture_window_class::flip_face_switch); }
void surface_shortcut_base_color_switch() { toggle(&texture_window_class::base_color_switch); }
void surface_shortcut_diffuse() { edit(&texture_window_class::diffuse_slider); }
void surface_shortcut_base_color() { choose(&texture_window_class::base_color_box); }
void surface_shortcut_highlight() { edit(&texture_window_class::highlight_slider); }
void surface_shortcut_specular_color() { choose(&texture_window_class::specular_color_box); }
void surface_shortcut_highlight_size() { edit(&texture_window_class::highlight_size_slider); }
void surface_shortcut_highlight_2() { edit(&texture_window_class::highlight_2_slider); }
void surface_shortcut_specular_color_2() { choose(&texture_window_class::specular_color_2_box); }
void surface_shortcut_highlight_size_2() { edit(&texture_window_class::highlight_size_2_slider); }
void surface_shortcut_reflection() { edit(&texture_window_class::reflection_slider); }
void surface_shortcut_reflection_color() { choose(&texture_window_class::reflection_color_box); }
void surface_shortcut_roughness() { edit(&texture_window_class::roughness_slider); }
void surface_shortcut_transparency() { edit(&texture_window_class::transparency_slider); }
void surface_shortcut_transparency_color() { choose(&texture_window_class::transparency_color_box); }
void surface_shortcut_refraction() { edit(&texture_window_class::refraction_slider); }
void surface_shortcut_metallic() { edit(&texture_window_class::metallic_slider); }
void surface_shortcut_metallic_color() { choose(&texture_window_class::metallic_color_box); }
void surface_shortcut_glow() { edit(&texture_window_class::glow_slider); }
void surface_shortcut_glow_color() { choose(&texture_window_class::glow_color_box); }
void surface_shortcut_soft_glow() { edit(&texture_window_class::soft_glow_slider); }
void surface_shortcut_back_light() { edit(&texture_window_class::back_light_slider); }
void surface_shortcut_back_light_color() { choose(&texture_window_class::back_light_color_box); }
void surface_shortcut_weight() { edit(&texture_window_class::weight_slider); }
void surface_shortcut_mapping_color() { choose(&texture_window_class::mapping_color_box); }
void surface_shortcut_size_memory() { press(&texture_window_class::size_memory_button); }
void surface_shortcut_size_recall() { press(&texture_window_class::size_recall_button); }
void surface_shortcut_size_down() { press(&texture_window_class::size_down_button); }
void surface_shortcut_size_up() { press(&texture_window_class::size_up_button); }
void surface_shortcut_size() { edit(&texture_window_class::size_slider); }
void surface_shortcut_turbulence() { edit(&texture_window_class::turbulence_slider); }
void surface_shortcut_layer_box()
{
    // The layer box is activated only if it is enabled.
    if (surface_window)
        surface_window->layer_box->activate_if_enabled();
}
void surface_shortcut_horizontal_flip() { toggle(&texture_window_class::horizontal_flip_switch); }
void surface_shortcut_vertical_flip() { toggle(&texture_window_class::vertical_flip_switch); }
void surface_shortcut_swap_axis() { toggle(&texture_window_class::swap_axis_switch); }
void surface_shortcut_flip() { toggle(&texture_window_class::flip_switch); }
void surface_shortcut_smooth() { toggle(&texture_window_class::smooth_switch); }
void surface_shortcut_projection(int32_t index)
{
    // Selects the projection button at index, as a click would.
    if (surface_window)
        surface_window->projection_buttons->select(index);
}
