/*
 * Builds, resets and tears down a figure: its tree under the root part, its lights, rendering
 * settings, undo history and tools, and its place in the global list of open figures. The
 * constructor runs set_new_defaults, which clears the figure, lists it first among open figures
 * and makes a fresh root part. The destructor waits for any rendering and quick drawing of the
 * figure to end, detaches shapes that interfaces may hold, and then releases everything. Units,
 * pane hit tests, modified state, partial renderings, picking and shape insertion live here too.
 */
#include "scene/figure_class.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "compat/tick_count.h"
#include "foundation/errors.h"
#include "foundation/ktthread_class.h"
#include "foundation/lock_guard.h"
#include "foundation/string_table.h"
#include "platform/offscreen_class.h"
#include "scene/camera_class.h"
#include "scene/creation_session_discard.h"
#include "scene/cursor_hide_scope.h"
#include "scene/inherit_wireframe_color.h"
#include "scene/insert_shape.h"
#include "scene/interface_held_shapes.h"
#include "scene/part_class.h"
#include "foundation/preference_values.h"
#include "scene/quickrendering_draw_state.h"
#include "scene/refresh_after_edit.h"
#include "scene/sentinel_class.h"
#include "scene/shape_walk.h"
#include "scene/unit_factors.h"

namespace {

// live_figures counts figures constructed and not yet destroyed. figure_generations gives each new
// figure a distinct number that is_open compares.
std::atomic<int32_t> live_figures{0};
std::atomic<uint32_t> figure_generations{0};

bool figure_is_rendering(figure_class* figure)
{
    // Installed as the rendering query; a null figure counts as not rendering.
    return figure && figure->is_rendering();
}

void remove_from_open_list(figure_class* figure)
{
    lock_guard hold(&open_figure_list_lock, "figure_class", __LINE__);
    open_figure_list.remove(figure);
}

}  // namespace

// ---- Construction and teardown

figure_class::figure_class()
    : generation(++figure_generations), keyframes(this), repeat(this), cameras(this), cursor(this), undo_manager(this)
{
    set_figure_rendering_query(&figure_is_rendering);
    settings.figure = this;
    rendering_settings.push_back(rendering_settings_record());
    // The count is raised before set_new_defaults, so a failure there lowers it again and frees
    // any shapes before rethrowing. A constructor that throws gets no destructor call.
    ++live_figures;
    try {
        set_new_defaults();
    } catch (...) {
        --live_figures;
        release_shapes();
        throw;
    }
}

figure_class::~figure_class()
{
    // A rendering of this figure stops and ends before the members go.
    // (Set again while waiting: a renderer clears the flag when its body begins.)
    while (is_rendering()) {
        // Polls every 5 ms with no time limit.
        stop_flag.set();
        sleep_ms(5);
    }

    --live_figures;
    if (tool_mode_notice* handler = current_click_handler.release()) {
        handler->figure = nullptr;
        delete handler;
    }
    delete_retired_tools();
    empty_rubber_band_list();
    pick_list.clear();

    // A drawing of this figure under way finishes before the members go.
    quickrendering_draw_state_record& draw_state = quickrendering_draw_state();
    // Setting stop, then taking and at once dropping the draw lock, waits out a drawing that holds
    // the lock.
    draw_state.stop = 1;
    {
        lock_guard pass(&draw_state.lock, "figure_class", __LINE__);
    }
    // The shared draw state forgets this figure, so no later drawing starts from it.
    if (draw_state.figure == this)
        draw_state.figure = nullptr;

    // A plug-in's interface may hold a shape of the tree past the figure: no
    // shape of it may point at the figure that goes.
    forget_figure_in_subtree(root_part.get());
    forget_interface_held_shapes(this);
    release_shapes();
    free_distant_light_attributes();
    // The figure leaves the open list last, so figure_of_distant_light and is_open still find it
    // until here.
    remove_from_open_list(this);
}

void figure_class::retire_tool(tool_mode_notice* tool)
{
    if (!tool)
        return;
    try {
        // If the append throws, the tool is deleted here, so the figure takes ownership either
        // way.
        retired_tools.append(tool);
    } catch (...) {
        delete tool;
        throw;
    }
}

void figure_class::delete_retired_tools()
{
    // Tools go last to first, each with its figure pointer cleared, and then the buffer is freed.
    while (retired_tools.count > 0) {
        tool_mode_notice* tool = retired_tools.last();
        retired_tools.remove_last();
        tool->figure = nullptr;
        delete tool;
    }
    retired_tools.free_buffer();
}

int32_t figure_class::live_count()
{
    return live_figures.load();
}

figure_class* figure_of_distant_light(const distant_light_record* light)
{
    lock_guard hold(&open_figure_list_lock, "glights", 1387);
    for (figure_class* open : open_figure_list) {
        const list_template<distant_light_record>& lights = open->distant_lights;
        // Matches by address range within each open figure's light array. An address in no open
        // figure throws.
        if (lights.count > 0 && light >= &lights.unchecked(0) && light < &lights.unchecked(0) + lights.count)
            return open;
    }
    throw zolve_error(414, "glights", 1387);
}

bool figure_class::is_open(const figure_class* figure, uint32_t generation)
{
    for (figure_class* open : open_figure_list)
        if (open == figure)
            return open->generation == generation;
    return false;
}

void figure_class::release_tree()
{
    selection.clear();
    root_part.release();
}

void figure_class::release_shapes()
{
    // Shapes held outside the tree go first, while the figure is whole: the
    // members go in reverse order, so the undo history would otherwise drop
    // its shapes after the scene lock, the root part and the selection.
    undo_manager.clear();
    undo_manager.saved_selection.clear();
    extra_shared_object.release();
    line_being_made.release();
    discard_under_construction(creation_session);
    release_tree();
}

// ---- New-figure defaults, clear and reset

void figure_class::set_new_defaults()
{
    // ready stays 0 until the whole setup below has succeeded.
    ready = 0;
    clear();
    animation_settings = animation_settings_record();
    redraw_hold_count = 0;
    document = nullptr;
    settings.units[0].unit = preference_values.unit;
    image_window.owned_pointer_reset();
    image_window_position = {0, 0};
    image_window_size = {-1, -1};
    dirty_rectangles[0] = empty_rectangle;
    dirty_rectangles[1] = empty_rectangle;
    settings.default_disk_radius = 200.0f;
    settings.default_sphere_radius = 200.0f;
    settings.default_light_radius = 200.0f;
    settings.default_bevel_radius = 200.0f;
    settings.units[0].scale1000 = 10000;
    running_renderer.store(nullptr, std::memory_order_release);
    root_part.release();
    // A session's insertion point lies in the tree that goes.
    discard_under_construction(creation_session);
    creation_session = creation_session_record();

    // Entering again (a new document on the same figure) must not list it twice.
    remove_from_open_list(this);
    {
        lock_guard hold(&open_figure_list_lock, "figure_class", __LINE__);
        // Inserted at the front; the catch below relies on this to take it back out.
        open_figure_list.insert_at(0, this);
    }
    try {
        panes.view_offset_on = 0;
        for (int32_t& word : panes.view_offset)
            word = 0;
        release_tree();
        fog_color = default_fog_color;
        fog = 0.0f;
        rebuild_distant_lights();
        sky_light = sky_light_record();
        radiosity = radiosity_settings();
        for (background_hemisphere& background : backgrounds) {
            background.color = default_background_color;
            background.reset_layers();
        }
        keep_tiles = 0;
        bytes_after_keep_tiles[0] = 1;
        bytes_after_keep_tiles[1] = 0;
        creation_tick = GetTickCount();
        current_control_point.handle_kind = handle_kind_no_points;

        // The fresh root part becomes the only selected shape.
        root_part.assign(new part_class(this));
        selection.clear();
        selection.append(root_part.get());
        camera_joint = nullptr;

        cameras.reset();
        // Camera sizes are scaled by the millimetres per unit of the figure's current unit.
        cameras.scale_all(static_cast<float>(millimetres_per_unit()));
        reset();
        empty_rubber_band_list();
        default_tool_maker(this);
        ready = 1;
    } catch (...) {
        // On failure, the entry added above is removed only if it is still first. ready stays 0
        // and the exception goes on.
        lock_guard hold(&open_figure_list_lock, "figure_class", __LINE__);
        if (open_figure_list.count > 0 && open_figure_list.unchecked(0) == this)
            open_figure_list.remove_at(0);
        throw;
    }
}

void figure_class::clear()
{
    // Resets frame timing and marker size, and drops template images, tiles, key frames and the
    // backdrop. The tree itself is left alone.
    settings.current_frame = 0.0f;
    settings.current_frame_is_good = 0;
    settings.elapsed_time = 0;
    settings.frame_scale = 1;
    settings.marker_size = 1.0f;
    settings.local_transformation = mat4_identity;
    release_template_images();
    {
        // Tiles change only under tile_lock, here as in discard_partial_rendering.
        lock_guard guard(&tile_lock, "figure_class", __LINE__);
        tiles.clear();
    }
    redraw_hold_count = 0;
    active_shape = nullptr;
    keyframes.clear();
    backdrop_picture.release();
    backdrop_on = 0;
    quickrendering_draw_state().figure = nullptr;
}

void figure_class::reset()
{
    // The contents are being replaced: nothing may keep pointing into the
    // old tree once it goes (a later pick or clear would read freed shapes).
    active_shape = nullptr;
    last_picked_shape = nullptr;
    camera_joint = nullptr;
    clear_pick_lists();
    cameras.keep_first();
    {
        // Each image is released under its own lock.
        lock_guard guard(&image_lock, "FIGURES", 131);
        rendered_image.release();
    }
    {
        lock_guard guard(&kept_image_lock, "FIGURES", 134);
        kept_image.release();
    }
    release_template_images();
    undo_manager.clear();
    quickrendering_scene.owned_pointer_reset(preview_scene_maker(this));
    for (background_hemisphere& background : backgrounds)
        background.reset_layers();
    backdrop_on = 0;
    backdrop_picture.release();

    settings.local_part = nullptr;
    settings.local_transformation = mat4_identity;
    settings.spos = vec3(0.0f, 0.0f, 0.0f);
    settings.center = vec3(0.0f, 0.0f, 0.0f);
    settings.snap = 1;
    settings.ruler = 1;
    settings.grid = preference_values.grid;
    settings.show_template = 1;
    settings.divider = {divider_middle, divider_middle};
    settings.units[0].unit = preference_values.unit;
    settings.units[0].scale1000 = 10000;
    settings.units[0].precise_center = vec3(0.0f, 0.0f, 0.0f);
    settings.frame_scale = 1;
    settings.current_frame = 0.0f;
    settings.current_frame_is_good = 0;

    reset_rendering_settings();
    keyframes.clear();
}

void figure_class::release_template_images()
{
    for (shared_pointer_template<offscreen_class>& image : template_images)
        image.release();
}

void figure_class::empty_rubber_band_list()
{
    for (rubber_band_entry& entry : rubber_band_list)
        entry.free_buffer();
    rubber_band_list.clear();
}

void figure_class::free_distant_light_attributes()
{
    for (list_template<plugin_attribute_entry>& entries : distant_light_attributes) {
        for (int32_t i = entries.count - 1; i >= 0; --i)
            entries[i].free();
        entries.clear();
    }
}

// Rebuilds exactly distant_light_count default lights, freeing their plug-in attributes first.
// Light 0 becomes the main light, with direction (1, 1, 0.3) normalized and full intensity.
void figure_class::rebuild_distant_lights()
{
    free_distant_light_attributes();
    distant_lights.clear();
    for (int32_t i = 0; i < distant_light_count; ++i)
        distant_lights.append(distant_light_record());
    distant_light_record& main_light = distant_lights.unchecked(0);
    main_light.direction = vec3(1.0f, 1.0f, 0.3f).normalized();
    main_light.intensity = 1.0f;
    // A fifth of it lights every surface, as the quick rendering's ambient
    // does: without, the side of a shape turned from the light renders black.
    main_light.ambient = 0.2f;
}

void figure_class::reset_rendering_settings()
{
    rendering_settings.clear();
    rendering_settings.push_back(rendering_settings_record());
    // No preference gives a thread count: one ray tracer per processor.
    rendering_settings[0].number_of_threads = std::clamp(int32_t(std::thread::hardware_concurrency()), 1, 8);
    current_rendering_setting = 0;
    rendering_setting_data_list.clear();
    rendering_setting_data_at(0).name = resource_text(18);  // "Default"
}

rendering_setting_data& figure_class::rendering_setting_data_at(int32_t index)
{
    // The index must name an existing rendering setting. The data list grows on demand to reach
    // it, so it may be shorter than rendering_settings.
    rendering_settings.check_index(index);
    if (rendering_setting_data_list.size() <= size_t(index))
        rendering_setting_data_list.resize(size_t(index) + 1);
    return rendering_setting_data_list[size_t(index)];
}

const rendering_setting_data* figure_class::rendering_setting_data_at(int32_t index) const
{
    // The const form never grows the list; an index past its end gives null.
    if (index < 0 || size_t(index) >= rendering_setting_data_list.size())
        return nullptr;
    return &rendering_setting_data_list[size_t(index)];
}

// ---- Units

double figure_class::units_per_millimetre() const
{
    return ::units_per_millimetre(settings.units[0].unit);
}

double figure_class::millimetres_per_unit() const
{
    return ::millimetres_per_unit(settings.units[0].unit);
}

// ---- Windows and panes

void figure_class::abort_rendering()
{
    if (is_rendering())
        stop_flag.set();
}

void figure_class::open_image_window()
{
    // Opening again while a window exists does nothing.
    if (image_window)
        return;
    image_window.owned_pointer_reset(image_window_opener(this));
}

int32_t figure_class::pane_at(int32_t x, int32_t y) const
{
    const int32_t rx = settings.divider.x;
    const int32_t ry = settings.divider.y;
    int32_t layout = 4;
    // When the settings divider sits at 0 or divider_range on both axes, one pane fills the
    // window. Example: (0, 0) gives pane 0, and (divider_range, 0) gives pane 2. Any other
    // position splits the window into four panes at the pixel divider in panes.
    if (rx == 0 && ry == 0)
        layout = 0;
    else if (rx == 0 && ry == divider_range)
        layout = 3;
    else if (rx == divider_range && ry == 0)
        layout = 2;
    else if (rx == divider_range && ry == divider_range)
        layout = 1;

    switch (layout) {
    case 0:
    case 1:
    case 2:
    case 3: return layout;
    case 4: {
        const int32_t dx = panes.divider.x;
        const int32_t dy = panes.divider.y;
        // Example: with the divider at (400, 300), the point (100, 500) falls in pane 2 and the
        // point (500, 100) in pane 3.
        if (x < dx)
            return y < dy ? 1 : 2;
        return y < dy ? 3 : 0;
    }
    default: throw zolve_error(414, "FIGURES", 666);
    }
}

// ---- Modified state

void figure_class::set_modified(bool drop_partial_image)
{
    if (drop_partial_image)
        discard_partial_rendering();
    if (document)
        document->SetModifiedFlag(true);
}

void figure_class::clear_modified()
{
    if (document)
        document->SetModifiedFlag(false);
}

bool figure_class::is_modified() const
{
    return document && document->IsModified();
}

void figure_class::discard_partial_rendering()
{
    // While keep_tiles is set, edits keep the partial rendering. Otherwise the tiles clear under
    // the lock, and the image window hears of it only when some tiles existed.
    if (keep_tiles)
        return;
    {
        lock_guard guard(&tile_lock, "figure_class", __LINE__);
        if (tiles.count == 0)
            return;
        tiles.clear();
    }
    if (image_window)
        image_window->partial_rendering_dropped();
}

// ---- Tools

bool figure_class::current_tool_query() const
{
    return current_click_handler && current_click_handler->has_pending_operation();
}

// ---- Picking

void figure_class::clear_pick_lists()
{
    empty_rubber_band_list();
    pick_list.clear();
    shape_stack.clear();
}

// ---- Tree order

void figure_class::number_shapes()
{
    int32_t number = 0;
    // Numbers every shape from 0 in walk order, the same count that shape_at_index and tree_index
    // use.
    walk_subtree(root_part.get(), [&number](shape_class* s) { s->preorder_number = number++; });
}

// ---- New shapes

void figure_class::add_shape(shape_class* shape, shape_class* place)
{
    cursor_hide_scope hide(this);

    // A name with the '_' flag character places the shape at the first shape of equal name. It
    // goes inside that shape when the shape accepts it as a child, otherwise at that shape's
    // previous sibling.
    if (shape->name.has_flag_character('_')) {
        shape_class* found = nullptr;
        walk_subtree(root_part.get(), [&](shape_class* candidate) {
            if (!found && candidate->name.equals(shape->name.text))
                found = candidate;
        });
        if (found) {
            if (found->accepts_child(shape))
                place = found->child_ring_head();
            else
                place = found->previous_sibling();
        }
    }
    // Without such a match the first selected shape is the place, and with nothing selected the
    // root part is.
    if (!place)
        place = first_selected();
    // An empty selection would leave no place at all: the root part takes the shape.
    if (!place)
        place = root_part.get();
    // The root part itself is never the place; its child ring head is used instead.
    if (place == root_part.get())
        place = root_part->child_ring_head();
    // A place whose parent refuses the shape moves up one level, once.
    if (place->parent() && !place->parent()->accepts_child(shape))
        place = place->parent();

    insert_shape(shape, place, 2);
    inherit_wireframe_color(shape);

    set_modified(false);
    if (figure_window)
        figure_window->redraw();
    refresh_after_edit(false);
}
