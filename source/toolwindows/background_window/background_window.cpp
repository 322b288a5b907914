/*
 * Runs the Background tool window, whose controls edit one layer of one hemisphere of the active
 * figure's background; the hemisphere and layer come from settings_windows. Each control's refresh
 * reads the figure and reports whether it changed what it shows. Its change handler writes to the
 * figure, records a script operation and, for colours and sliders, redraws the preview. The
 * preview is a background_preview_size square drawn by sampling background_color along a grid of
 * unit directions, built once in build_controls from a fixed camera. The file also provides
 * functions that select the hemisphere and layer, set textures and pictures with index checks, and
 * shortcut entry points that act only once background_window exists.
 */
#include "toolwindows/background_window/background_window.h"

#include <cmath>
#include <cstdio>

#include "files/setting_file_commands.h"
#include "foundation/errors.h"
#include "foundation/mat4.h"
#include "foundation/string_table.h"
#include "foundation/vec4.h"
#include "platform/keys.h"
#include "platform/ktmenu_class.h"
#include "platform/offscreen_class.h"
#include "platform/tool_window_table.h"
#include "render/shading/background_color.h"
#include "scene/backdrop_picture.h"
#include "scene/background_hemisphere.h"
#include "scene/camera_class.h"
#include "scene/figure_class.h"
#include "script/script_interface.h"
#include "toolwindows/settings_window_state.h"
#include "toolwindows/tool_window_creators.h"
#include "toolwindows/tool_window_mouse_down.h"

namespace {

constexpr const char* here = "background";

// Control ids per kind; the refresh and change handlers throw error 414 for an id outside their
// own set.
enum push_id : int32_t { save_id = 12, load_id = 13 };
enum bool_id : int32_t { horizontal_flip_id = 5, vertical_flip_id = 6, swap_axis_id = 7 };
enum slider_id : int32_t { mapping_id = 8, density_id = 9, size_x_id = 10, size_z_id = 11 };
enum color_id : int32_t { hemisphere_color_id = 1, layer_color_id = 2 };
enum popup_id : int32_t { hemisphere_id = 3, texture_id = 4 };

// Texture kind k corresponds to menu command first_texture_command + k, which the texture pop-up's
// refresh selects.
constexpr int32_t first_texture_command = 40093;
constexpr int32_t layer_commands[background_hemisphere::layer_count] = {40091, 40141, 40142, 40143, 40144};

figure_class* open_figure()
{
    return active_figure();
}

void flag_window()
{
    // Only marks the window for a later refresh; nothing is redrawn here.
    if (background_window)
        background_window->refresh_pending = 1;
}

bool enable(control_class* control, bool on)
{
    return control->set_enabled(on ? 1 : 0);
}

// The shown layer of the active figure, or null without a figure.
background_layer* shown_layer()
{
    figure_class* figure = open_figure();
    if (!figure)
        return nullptr;
    // No bounds check here: this relies on the stored hemisphere 0..1 and layer 0..4 that the
    // select_background_*_now functions enforce.
    return &figure->backgrounds[current_background_hemisphere()].layers[current_background_layer()];
}

void record(const char* operation, double value = 0.0)
{
    global_script_interface().record(operation, nullptr, nullptr, value);
}

void record_color(const char* operation, const rgb& colour)
{
    global_script_interface().record_point(operation, nullptr, &colour, 0.0);
}

// Hemisphere 0..1 and layer 0..4 after the "current" codes were resolved; a
// plug-in's index would otherwise reach past the figure's records.
void check_indices(int32_t hemisphere, int32_t layer)
{
    if (hemisphere < 0 || hemisphere > 1 || layer < 0 || layer >= background_hemisphere::layer_count)
        throw zolve_error(414, here, __LINE__);
}

// A hemisphere of 2 and a layer of -1 mean the current ones. For example, (2, -1) while hemisphere
// 1 and layer 3 are shown becomes (1, 3) before check_indices.
void resolve_current(int32_t& hemisphere, int32_t& layer)
{
    if (hemisphere == 2)
        hemisphere = current_background_hemisphere();
    if (layer == -1)
        layer = current_background_layer();
    check_indices(hemisphere, layer);
}

// Restores the image boxes' painting on every exit path.
struct painting_suspended_scope {
    // Member initializers run before the constructor body, so the previous flag is saved before it
    // is set to 1, and nested scopes restore in order.
    uint8_t saved = image_box_painting_suspended;
    painting_suspended_scope() { image_box_painting_suspended = 1; }
    ~painting_suspended_scope() { image_box_painting_suspended = saved; }
};

}  // namespace

// ---- The preview

void build_background_direction_grid(vec3* grid)
{
    // A fixed camera above and beside the origin, looking at it; only the inverse of its
    // projection is used afterwards.
    camera_class camera;
    *camera.position = vec3(1000.0f, 1600.0f, 1000.0f);
    *camera.offset = vec3(0.0f, 0.0f, 0.0f);
    camera.look_at(vec3(0.0f, 0.0f, 0.0f), false);
    const mat4 m = camera.projection_matrix().inverse();
    // O is the image of the homogeneous origin (0, 0, 0, 1) under the inverse projection.
    const vec4 o = transform_homogeneous(vec4(0.0f, 0.0f, 0.0f, 1.0f), m);
    constexpr int32_t n = background_preview_size;
    for (int32_t i = 0; i < n; ++i) {
        // v runs from 1 at row 0 to -1 at the last row, and u from -1 at column 0 to 1 at the
        // last, so the grid spans the whole clip square; with n = 3, row 1 gives v = 0.
        const float v = 1.0f - 2.0f * static_cast<float>(i) / (n - 1);
        for (int32_t j = 0; j < n; ++j) {
            const float u = 2.0f * static_cast<float>(j) / (n - 1) - 1.0f;
            const vec4 p = transform_homogeneous(vec4(u, v, 1.5f, 1.0f), m);
            // O - P, not P - O: with our projection the point at depth 1.5
            // lies ahead of the eye, which looks down at the origin, so P - O
            // runs down the view rays, below the horizon. The renderer shows
            // the upper hemisphere where a direction points up (the top of a
            // level picture): O - P points up, so the upper hemisphere's
            // preview shows the upper hemisphere, and the lower one (y
            // negated) the lower.
            vec3 d(o.x - p.x, o.y - p.y, o.z - p.z);
            const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
            const float inverse = 1.0f / length;
            // A zero or non-finite length leaves d unnormalised rather than dividing by it;
            // inverse is computed first but used only when both values are finite.
            if (length != 0.0f && std::isfinite(length) && std::isfinite(inverse))
                d = vec3(d.x * inverse, d.y * inverse, d.z * inverse);
            // Stored row-major, row i and column j at i * n + j.
            grid[i * n + j] = d;
        }
    }
}

void draw_background_preview(const vec3* grid, const figure_class& figure, int32_t hemisphere, int32_t layer,
                             offscreen_class& picture)
{
    constexpr int32_t n = background_preview_size;
    const bool lower = hemisphere == 1;
    for (int32_t k = 0; k < n; ++k) {
        // The lower hemisphere is drawn with its rows reversed and y negated, so its preview
        // mirrors the upper one's layout.
        const int32_t row = lower ? n - 1 - k : k;
        for (int32_t j = 0; j < n; ++j) {
            vec3 d = grid[k * n + j];
            if (lower)
                d.y = -d.y;
            picture.set_color(j, row, background_color(d, figure, 0.0f, layer));
        }
    }
}

void background_window_class::draw_preview()
{
    figure_class* figure = open_figure();
    // Skipped when the box holds a layer's own picture (clickable) instead of the preview bitmap,
    // or holds nothing. The dynamic_cast below skips a picture of any other class.
    if (!figure || !picture_box || !picture_box->picture || picture_box->clickable)
        return;
    auto* picture = dynamic_cast<offscreen_class*>(picture_box->picture);
    if (!picture)
        return;
    draw_background_preview(background_direction_grid, *figure, current_background_hemisphere(),
                            current_background_layer(), *picture);
    picture_box->invalidate(false);
}

namespace {

void redraw_preview()
{
    if (background_window)
        background_window->draw_preview();
}

}  // namespace

// ---- Colour boxes

bool background_color_box_class::refresh()
{
    figure_class* figure = open_figure();
    // Without a figure, the box keeps its current colour and is only disabled.
    rgb shown = color();
    if (figure) {
        const background_hemisphere& half = figure->backgrounds[current_background_hemisphere()];
        if (id == hemisphere_color_id)
            shown = half.color;
        else if (id == layer_color_id)
            shown = half.layers[current_background_layer()].color;
        else
            throw zolve_error(414, here, __LINE__);
    }
    bool changed = enable(this, figure != nullptr);
    if (!(shown == color())) {
        set_color(shown);
        changed = true;
    }
    return changed;
}

void background_color_box_class::color_changed(const rgb& colour, uint32_t)
{
    script_mode_scope recording(script_mode_record);
    figure_class* figure = open_figure();
    if (!figure)
        return;
    if (id != hemisphere_color_id && id != layer_color_id)
        throw zolve_error(414, here, __LINE__);
    // The figure is marked before the colour is stored and recorded.
    figure->set_modified(false);
    set_color(colour);
    invalidate(false);
    background_hemisphere& half = figure->backgrounds[current_background_hemisphere()];
    if (id == hemisphere_color_id) {
        half.color = colour;
        record_color("set_background_hemisphere_color", colour);
    } else {
        half.layers[current_background_layer()].color = colour;
        record_color("set_background_layer_color", colour);
    }
    // Both colours feed background_color, so the preview is redrawn after either one changes.
    redraw_preview();
}

// ---- Push buttons

bool background_push_button_class::refresh()
{
    return enable(this, open_figure() != nullptr);
}

void background_push_button_class::clicked(uint32_t modifiers)
{
    script_mode_scope recording(script_mode_record);
    if (!open_figure())
        return;
    switch (id) {
    case load_id:
        load_background_file();
        // After a load, the window is flagged so that every control refreshes from the figure.
        flag_window();
        return;
    case save_id: {
        // Combines the modifiers held now with the click's: z or ctrl adds 0x1000, x adds 0x2000,
        // and the result goes to save_background_file.
        const uint32_t held = modifier_bits() | modifiers;
        int32_t flags = 0;
        if (held & (modifier_z | modifier_ctrl))
            flags |= 0x1000;
        if (held & modifier_x)
            flags |= 0x2000;
        save_background_file(flags);
        return;
    }
    default:
        // An unknown id only beeps.
        beep_error();
        return;
    }
}

// ---- Toggle buttons

namespace {

// Each flip button owns one bit of the layer's flags: horizontal 1, vertical 2, swap 4. For
// example, flags 5 shows horizontal and swap on.
int32_t flag_bit(int32_t id)
{
    switch (id) {
    case horizontal_flip_id: return 1;
    case vertical_flip_id: return 2;
    case swap_axis_id: return 4;
    default: throw zolve_error(414, here, __LINE__);
    }
}

}  // namespace

bool background_bool_button_class::refresh()
{
    background_layer* layer = shown_layer();
    const int32_t bit = flag_bit(id);
    // Enabled only when the layer uses the picture texture, yet the value follows the layer's bit
    // even while disabled.
    bool changed = enable(this, layer && layer->texture == background_picture_texture);
    const uint8_t shown = layer && (layer->flags & bit) ? 1 : 0;
    if (layer && shown != value) {
        set_value(shown);
        changed = true;
    }
    return changed;
}

void background_bool_button_class::value_changed(uint32_t)
{
    script_mode_scope recording(script_mode_record);
    background_layer* layer = shown_layer();
    if (!layer)
        return;
    const int32_t bit = flag_bit(id);
    // Sets or clears only this button's bit, leaving the other two bits as they were.
    layer->flags = value ? layer->flags | bit : layer->flags & ~bit;
    record(id == horizontal_flip_id ? "set_background_layer_horizontal_flip"
           : id == vertical_flip_id ? "set_background_layer_vertical_flip"
                                    : "set_background_layer_swap_axis",
           value);
}

// ---- Sliders

namespace {

// Maps each slider id to the float member it edits, so refresh and store share one table; other
// ids throw.
float background_layer::*slider_field(int32_t id)
{
    switch (id) {
    case mapping_id: return &background_layer::mapping;
    case density_id: return &background_layer::density;
    case size_x_id: return &background_layer::size_x;
    case size_z_id: return &background_layer::size_Z;
    default: throw zolve_error(414, here, __LINE__);
    }
}

// The default covers size_z_id; store calls this only after slider_field has already accepted the
// id.
const char* slider_operation(int32_t id)
{
    switch (id) {
    case mapping_id: return "set_background_layer_mapping";
    case density_id: return "set_background_layer_density";
    case size_x_id: return "set_background_layer_size_x";
    default: return "set_background_layer_size_z";
    }
}

}  // namespace

background_slider_class::background_slider_class(window_class* window, int32_t id, int32_t x, int32_t y,
                                                 int32_t length, const char* label)
    : slider_class(window, id, x, y, length, false, label, false)
{}

bool background_slider_class::refresh()
{
    background_layer* layer = shown_layer();
    float background_layer::*field = slider_field(id);
    bool changed = enable(this, layer != nullptr);
    // The slider is updated only when the layer's value differs, so an unchanged layer reports no
    // change.
    if (layer && layer->*field != value()) {
        set_value(layer->*field);
        changed = true;
    }
    return changed;
}

void background_slider_class::value_changing(float)
{
    // Dragging stores the value without recording, and the final change stores and records it, so
    // one drag yields one script step.
    store(false);
}

void background_slider_class::value_changed(float, bool)
{
    store(true);
}

// The slider's own value: whatever the hooks were handed.
void background_slider_class::store(bool recorded)
{
    script_mode_scope recording(script_mode_record);
    background_layer* layer = shown_layer();
    if (!layer)
        return;
    float& field = layer->*slider_field(id);
    // The slider's value is narrowed to the layer's float field before it is recorded.
    field = static_cast<float>(value());
    if (recorded)
        record(slider_operation(id), field);
    redraw_preview();
}

// ---- Pop-ups

bool background_popup_menu_class::refresh()
{
    figure_class* figure = open_figure();
    bool changed = enable(this, figure != nullptr);
    if (id == hemisphere_id) {
        // The hemisphere pop-up only mirrors the current hemisphere.
        if (value != current_background_hemisphere()) {
            set_value(current_background_hemisphere());
            changed = true;
        }
        return changed;
    }
    if (id != texture_id)
        throw zolve_error(414, here, __LINE__);
    if (value != current_background_layer()) {
        set_value(current_background_layer());
        changed = true;
    }
    if (!figure)
        return changed;
    const background_hemisphere& half = figure->backgrounds[current_background_hemisphere()];
    const int32_t kind = half.layers[current_background_layer()].texture;
    // The previous selected command is kept so that a change of texture counts as a change, along
    // with a change of the check mask.
    const int32_t before = value_menu_value;
    // Kinds outside 0..background_picture_texture leave the previous selection in place.
    if (kind >= 0 && kind <= background_picture_texture)
        select_command(1, first_texture_command + kind);
    int32_t mask = 0;
    // Bit n is set for each layer whose texture is not 0; for example, layers 0 and 2 textured
    // give a mask of 5.
    for (int32_t n = 0; n < background_hemisphere::layer_count; ++n)
        if (half.layers[n].texture != 0)
            mask |= 1 << n;
    if (mask != check_mask || value_menu_value != before) {
        check_mask = mask;
        changed = true;
    }
    return changed;
}

const char* background_popup_menu_class::display_text()
{
    if (id != texture_id)
        return nullptr;
    // A static buffer, valid until the next call. It shows the layer index plus one, so layer 0
    // reads "1".
    static char number[16];
    std::snprintf(number, sizeof number, "%d", value + 1);
    return number;
}

// ---- Picture box

bool background_image_box_class::refresh()
{
    background_layer* layer = shown_layer();
    // With no figure, the box is disabled, empty and refuses files.
    if (!layer) {
        clickable = 0;
        set_accepts_files(false);
        hold_picture(nullptr);
        return enable(this, false);
    }
    bool changed = false;
    // For a picture texture, the box holds the layer's image, and area_source and area_parameter
    // point at the layer's area and colour for the area setting dialog hook. This path always
    // reports a change.
    if (layer->texture == background_picture_texture) {
        hold_picture(layer->image.get());
        area_source = &layer->area;
        area_parameter = &layer->color;
        set_accepts_files(true);
        clickable = 1;
        changed = enable(this, true);
        invalidate(false);
        return true;
    }
    area_source = nullptr;
    area_parameter = nullptr;
    set_accepts_files(false);
    clickable = 0;
    // Texture 0 has nothing to show: the box is emptied and disabled.
    if (layer->texture == 0) {
        hold_picture(nullptr);
        changed = enable(this, false);
        invalidate(false);
        return changed;
    }
    changed = enable(this, true);
    // Any other texture gets a fresh 32-bit preview bitmap of background_preview_size squared,
    // drawn at once; clickable stays 0, so draw_preview accepts it.
    hold_picture(new offscreen_class(background_preview_size, background_preview_size, 32));
    if (background_window)
        background_window->draw_preview();
    return true;
}

uint8_t background_image_box_class::take_image(ktoffscreen_class* offered)
{
    figure_class* figure = open_figure();
    if (!figure)
        return 1;
    // The undo step records the replacement before the picture is stored. The method returns 1 on
    // every path, also without a figure, so the base image box never handles the offer.
    const shared_pointer_template<offscreen_class> given = kept_picture(dynamic_cast<offscreen_class*>(offered));
    const int32_t hemisphere = current_background_hemisphere();
    const int32_t layer = current_background_layer();
    figure->undo_manager.start_new_step(true);
    figure->undo_manager.record_replace_background_picture(hemisphere, layer, given.get());
    // keep is false, so storing the picture also marks the figure.
    if (set_background_picture(given.get(), figure, hemisphere, layer, false)) {
        background_layer& stored = figure->backgrounds[hemisphere].layers[layer];
        hold_picture(stored.image.get());
        area_source = &stored.area;
        area_parameter = &stored.color;
        invalidate(false);
    }
    return 1;
}

void background_image_box_class::file_loaded(const char* file_name)
{
    script_mode_scope recording(script_mode_record);
    global_script_interface().record("load_background_picture", nullptr, nullptr, 0.0, file_name);
}

void background_image_box_class::file_saved(const char* file_name)
{
    script_mode_scope recording(script_mode_record);
    global_script_interface().record("save_background_picture", nullptr, nullptr, 0.0, file_name);
}

void background_image_box_class::area_changed()
{
    // Editing the area changes only the layer's area, so the figure is marked without anything
    // else refreshing.
    if (figure_class* figure = open_figure())
        figure->set_modified(false);
}

void background_image_box_class::pressed(uint32_t)
{
    make_active();
}

// ---- The window

background_window_class::background_window_class() : window_class(window_tool | window_hidden_with_tools, nullptr)
{
}

background_window_class::~background_window_class()
{
    // Guarded so that deleting an older window does not clear the pointer to a newer one.
    if (background_window == this)
        background_window = nullptr;
}

bool background_window_class::close()
{
    return hide_tool_window(this, picture_box, "show_background_window");
}

bool background_window_class::mouse_down(int32_t button, int32_t x, int32_t y, uint32_t modifiers, uint32_t tick,
                                         bool double_click)
{
    return tool_window_mouse_down(this, button, x, y, modifiers, tick, double_click);
}

void background_window_class::build_controls()
{
    constexpr int32_t same = place_same;
    constexpr int32_t below = place_after;
    // The direction grid is filled before any control exists; draw_preview reads it whenever a
    // non-picture texture is shown.
    build_background_direction_grid(background_direction_grid);

    hemisphere_color_box = new background_color_box_class(this, hemisphere_color_id, 70, 19, 50, 15);
    layer_color_box = new background_color_box_class(this, layer_color_id, 138, 53, 24, 15);
    load_button = new background_push_button_class(this, load_id, 119, 125, 36, 0, resource_text(205));
    save_button = new background_push_button_class(this, save_id, same, below | 1, same, 0, resource_text(206));
    horizontal_flip_button = new background_bool_button_class(this, horizontal_flip_id, 85, 125, 30, 15, nullptr);
    // The flip buttons carry pictures loaded by resource number instead of text.
    horizontal_flip_button->set_picture(new ktoffscreen_class(217));
    vertical_flip_button = new background_bool_button_class(this, vertical_flip_id, same, below, same, same, nullptr);
    vertical_flip_button->set_picture(new ktoffscreen_class(219));
    swap_axis_button = new background_bool_button_class(this, swap_axis_id, same, below, same, same, nullptr);
    swap_axis_button->set_picture(new ktoffscreen_class(218));
    mapping_slider = new background_slider_class(this, mapping_id, 77, 55, 50, resource_text(226));
    density_slider = new background_slider_class(this, density_id, same, below | 4, 50, resource_text(227));
    size_x_slider = new background_slider_class(this, size_x_id, same, below | 4, 50, resource_text(228));
    size_z_slider = new background_slider_class(this, size_z_id, same, below | 4, 50, resource_text(229));
    // Only the two size sliders are limited to 0..5 with allow_small_values off; mapping and
    // density keep the slider defaults.
    for (background_slider_class* slider : {size_x_slider, size_z_slider}) {
        slider->set_range(0.0f, 5.0f);
        slider->allow_small_values = 0;
    }
    auto* hemispheres = new ktmenu_class;
    hemispheres->load(1007);
    auto* layers = new ktmenu_class;
    layers->load(1009);
    auto* textures = new ktmenu_class;
    textures->load(1010);
    hemisphere_menu =
        new background_popup_menu_class(this, hemisphere_id, 70, 2, resource_text(356), 53, 0, hemispheres, nullptr);
    // The texture pop-up gets two menus: layers for choosing the layer, and textures for the
    // texture commands its refresh selects.
    texture_menu =
        new background_popup_menu_class(this, texture_id, 58, 35, resource_text(357), 25, 75, layers, textures);
    picture_box = new background_image_box_class(this, 0, 5, 122, background_preview_size, background_preview_size);
    // Starts disabled and not clickable until the first refresh finds a layer.
    picture_box->set_enabled(0);
    picture_box->clickable = 0;
    picture_box->register_drop_target();
}

void create_background_window()
{
    // The old entry is deleted and its slot cleared before the new window exists. Unlike the
    // backdrop window, the client size is set after the controls are built.
    delete tool_window_table[background_entry];
    tool_window_table[background_entry] = nullptr;
    auto* window = new background_window_class;
    background_window = window;
    tool_window_table[background_entry] = window;
    window->set_title(resource_text(96));
    window->build_controls();
    window->set_client_size(164, 200, 0);
    place_tool_window(window);
}

// ---- Operations

int32_t current_background_hemisphere()
{
    return settings_windows.background_hemisphere;
}

int32_t current_background_layer()
{
    return settings_windows.background_layer;
}

void select_background_hemisphere_now(int32_t hemisphere)
{
    // Every later edit indexes the figure's two hemispheres with it.
    if (hemisphere < 0 || hemisphere > 1)
        throw zolve_error(414, here, __LINE__);
    // Stored only after the range check, so the stored hemisphere is always 0 or 1.
    settings_windows.background_hemisphere = hemisphere;
    if (background_window) {
        background_window->hemisphere_menu->set_value(hemisphere);
        background_window->hemisphere_menu->redraw();
    }
    flag_window();
    script_mode_scope recording(script_mode_record);
    record("set_current_background_hemisphere", hemisphere);
}

void select_background_layer_now(int32_t layer)
{
    // Unlike the hemisphere, an out-of-range layer is ignored silently, with nothing stored or
    // recorded.
    if (layer < 0 || layer >= background_hemisphere::layer_count)
        return;
    settings_windows.background_layer = layer;
    if (background_window)
        background_window->texture_menu->set_value(layer);
    flag_window();
    script_mode_scope recording(script_mode_record);
    // Recorded one-based: layer 0 records 1, matching the pop-up's display text.
    record("set_current_background_layer", layer + 1);
}

void choose_background_layer_texture(int32_t kind)
{
    figure_class* figure = open_figure();
    if (!figure)
        return;
    set_background_layer_texture(figure, current_background_hemisphere(), current_background_layer(), kind);
    script_mode_scope recording(script_mode_record);
    record("set_background_layer_texture", kind);
}

void set_background_layer_texture(figure_class* figure, int32_t hemisphere, int32_t layer, int32_t kind)
{
    // Takes concrete indices only: the current codes 2 and -1 are not resolved here and would
    // throw.
    check_indices(hemisphere, layer);
    figure->backgrounds[hemisphere].layers[layer].set_texture(kind);
    background_layer_stored(figure, hemisphere, layer);
}

offscreen_class* background_picture(figure_class* figure, int32_t hemisphere, int32_t layer)
{
    // Accepts the current codes; e.g. (2, -1) reads the shown hemisphere and layer.
    resolve_current(hemisphere, layer);
    return figure->backgrounds[hemisphere].layers[layer].image.get();
}

bool set_background_picture(offscreen_class* picture, figure_class* figure, int32_t hemisphere, int32_t layer,
                            bool keep)
{
    // A null figure means the active one; with none open, the call returns false.
    if (!figure)
        figure = open_figure();
    if (!figure)
        return false;
    resolve_current(hemisphere, layer);
    background_layer& target = figure->backgrounds[hemisphere].layers[layer];
    // Only a layer that uses the picture texture accepts a picture.
    if (target.texture != background_picture_texture)
        return false;
    // Image box painting stays off while the picture is swapped and is restored on every return
    // path.
    painting_suspended_scope quiet;
    if (!keep)
        figure->set_modified(false);
    target.image.assign(picture);
    // A picture resets the area to its full size; for example, 640 x 480 gives rectangle{0, 0,
    // 640, 480}. A null picture leaves the old area.
    if (picture)
        target.area = rectangle{0, 0, picture->width, picture->height};
    flag_window();
    return true;
}

void background_layer_stored(figure_class* figure, int32_t hemisphere, int32_t layer)
{
    // The window is flagged only when the stored layer is the one it shows, in the active figure.
    if (figure == active_figure() && hemisphere == current_background_hemisphere() &&
        layer == current_background_layer())
        flag_tool_window(background_entry);
}

// ---- Shortcut entry points

void focus_background_hemisphere_color()
{
    if (background_window)
        background_window->hemisphere_color_box->choose();
}

void focus_background_layer_color()
{
    if (background_window)
        background_window->layer_color_box->choose();
}

namespace {

// Each helper takes a pointer to a window member, so each shortcut is a single call; it does
// nothing while the window does not exist.
void edit(background_slider_class* background_window_class::*member)
{
    if (background_window)
        (background_window->*member)->activate_or_edit();
}

void toggle(background_bool_button_class* background_window_class::*member)
{
    if (background_window)
        (background_window->*member)->toggle();
}

void press(background_push_button_class* background_window_class::*member)
{
    if (background_window)
        (background_window->*member)->press();
}

}  // namespace

void focus_background_mapping()
{
    edit(&background_window_class::mapping_slider);
}
void focus_background_density()
{
    edit(&background_window_class::density_slider);
}
void focus_background_size_x()
{
    edit(&background_window_class::size_x_slider);
}
void focus_background_size_z()
{
    edit(&background_window_class::size_z_slider);
}
void focus_background_image_box()
{
    if (background_window)
        background_window->picture_box->activate_if_enabled();
}
void toggle_background_horizontal_flip()
{
    toggle(&background_window_class::horizontal_flip_button);
}
void toggle_background_vertical_flip()
{
    toggle(&background_window_class::vertical_flip_button);
}
void toggle_background_swap_axis()
{
    toggle(&background_window_class::swap_axis_button);
}
void press_background_save()
{
    press(&background_window_class::save_button);
}
void press_background_load()
{
    press(&background_window_class::load_button);
}
