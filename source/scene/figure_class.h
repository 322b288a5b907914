#pragma once
// The whole scene state of one document: the shape tree with its root part
// and selection, key frames, cameras, distant lights, background, rendering
// settings, rendered images with their locks, the tile list, the 3-D cursor,
// the pane layout, the undo history, the current tool and the windows.
// All open figures stand in open_figure_list; its first entry is active.

#include <atomic>
#include <cstdint>
#include <vector>

#include "foundation/bounding_box.h"
#include "foundation/list_template.h"
#include "foundation/lock_class.h"
#include "foundation/mat4.h"
#include "foundation/owner_pointer_template.h"
#include "foundation/point.h"
#include "foundation/rectangle.h"
#include "foundation/rgb.h"
#include "foundation/shared_flag.h"
#include "foundation/shared_pointer_template.h"
#include "foundation/small_array_template.h"
#include "scene/animation_settings_record.h"
#include "scene/background_hemisphere.h"
#include "scene/camera_list_class.h"
#include "scene/color_correction.h"
#include "scene/control_point_class.h"
#include "scene/control_point_list.h"
#include "scene/creation_session_record.h"
#include "scene/cursor_class.h"
#include "scene/distant_light_record.h"
#include "scene/drawable_class.h"
#include "scene/plugin_attribute_entry.h"
#include "scene/radiosity_settings.h"
#include "scene/resume_state_record.h"
#include "scene/sky_light_record.h"
#include "scene/document_modified_notice.h"
#include "scene/figure_settings_record.h"
#include "scene/figure_pane_rects.h"
#include "scene/keyframe_list_class.h"
#include "scene/pane_projection_cache.h"
#include "scene/pane_repaint_notice.h"
#include "scene/pane_view_ranges.h"
#include "scene/pick_entry.h"
#include "scene/pick_state.h"
#include "scene/preview_scene_notice.h"
#include "scene/rendered_image_notice.h"
#include "scene/rendering_setting_data.h"
#include "scene/rendering_settings_record.h"
#include "scene/repeat_class.h"
#include "scene/rubber_band_entry.h"
#include "scene/shape_list.h"
#include "scene/tool_mode_notice.h"
#include "scene/undo/undo_manager_class.h"

class master_surface_class;
class shape_specifier_list;
class offscreen_class;
class part_class;
class plugin_exporter_class;
class renderer_class;
class shape_class;

// The colour a new figure's fog starts with.
inline constexpr rgb default_fog_color{1.0f, 1.0f, 1.0f};

class figure_class {
public:
    static constexpr int32_t distant_light_count = 10;
    static constexpr int32_t template_image_count = 5;  // top, side, front, perspective, all

    // Constructs every member, then applies the new-figure defaults (the
    // figure becomes entry 0 of open_figure_list).
    figure_class();
    figure_class(const figure_class&) = delete;
    figure_class& operator=(const figure_class&) = delete;
    ~figure_class();

    // The process-wide count of live figures.
    static int32_t live_count();
    // Whether the figure is open and is the one made with that generation
    // (an interface kept past its figure finds it gone, even when a new
    // figure took the same address).
    static bool is_open(const figure_class* figure, uint32_t generation);
    // Numbers every figure made in the process.
    const uint32_t generation;

    void set_new_defaults();
    void clear();
    // Used when a document is loaded and when its contents are deleted; the
    // active, last picked and local shapes, the camera joint, the pick lists
    // and the shape stack forget the tree.
    void reset();
    // Makes the image window when there is none.
    void open_image_window();
    // Tells a running rendering to stop.
    void abort_rendering();
    // The pane (0 side, 1 top, 2 front, 3 perspective) under a pixel of the
    // figure window; the divider's own column and row belong to the panes
    // right of and below it. Every press and tracker asks here.
    int32_t pane_at(int32_t x, int32_t y) const;
    // Marks the document modified; with drop_partial_image the partial
    // rendering is discarded first.
    void set_modified(bool drop_partial_image);
    void clear_modified();
    bool is_modified() const;
    void discard_partial_rendering();
    // Links a newly made shape into the tree after place (or by its name's
    // placement mark, or after the first selected shape).
    void add_shape(shape_class* shape, shape_class* place);
    // Empties the pick lists and the shape stack.
    void clear_pick_lists();
    // Writes every shape's pre-order number, the root part 0.
    void number_shapes();
    // Scene queries and document operations.
    bool contains_shape(const shape_class* shape) const;
    // By pre-order number (the root part 0); null beyond the last.
    shape_class* shape_at_index(int32_t n) const;
    // The first shape in pre-order with a plug-in attribute of the key whose
    // stream holds exactly these bytes; null when none.
    shape_class* find_shape_by_attribute(int32_t key, int32_t length, const void* bytes) const;
    // The master surface with number n; 414 at MASTERSU when there is none.
    master_surface_class* master_surface_at(int32_t n);
    // The view template image of a command (32889 side, 32890 top, 32891
    // front, 32892 perspective, 32893 all views).
    void set_view_picture(int32_t command, offscreen_class* picture);
    void delete_selection();
    // The modelling frame for panes 0 to 2, else the identity.
    mat4 pane_view_matrix(int32_t pane) const;
    // The pane's projection (flat: depth 0), from the cache or computed.
    mat4 pane_projection(int32_t pane, bool flat);
    // The pane's rectangle in OpenGL window coordinates (y up from the
    // bottom of the drawing area).
    rectangle pane_viewport(int32_t pane) const;
    // The current control point := a copy of the point (its unresolved joint
    // paths move), not selected.
    void set_edit_state(control_point_class& point);
    void set_edit_state_at(const vec3& position);
    // Back to the mode without editable points.
    void reset_edit_mode();
    void set_selection_list(const shape_list& list, bool record);

    // Takes the tool, deleted by delete_retired_tools.
    void retire_tool(tool_mode_notice* tool);
    void delete_retired_tools();
    // Whether the current tool holds an operation in progress.
    bool current_tool_query() const;
    // True while a rendering of the figure runs.
    bool is_rendering() const { return running_renderer.load(std::memory_order_acquire) != nullptr; }
    // The modelling frame: a copy of the local transformation.
    mat4 view_matrix() const { return settings.local_transformation; }
    // Display factors of the figure's unit.
    double units_per_millimetre() const;
    double millimetres_per_unit() const;
    rendering_settings_record& current_rendering_settings()
    {
        return rendering_settings[current_rendering_setting];
    }
    const rendering_settings_record& current_rendering_settings() const
    {
        return rendering_settings[current_rendering_setting];
    }
    shape_class* first_selected() const { return selection.count > 0 ? selection.unchecked(0) : nullptr; }
    // The surface of the first selected shape (null for a light, none
    // selected or none held); 414 for a sentinel or an insert.
    texture_class* current_surface() const;

    // ---- Panes and view transforms (figure_panes.cpp)
    static constexpr int32_t grid_step_pixels = 10;
    // The modelling window's client rectangle; empty without a window.
    rectangle client_rect() const;
    // The divider's pixel point from its relative point, and back.
    void layout_panes();
    void store_relative_divider();
    // 0 side, 1 top, 2 front, 3 perspective fill the window; 4 shared.
    int32_t view_layout() const;
    void set_view_layout(int32_t kind);
    void apply_view_layout(int32_t kind);
    void set_dividers(int32_t kind, int32_t x, int32_t y);
    // The drawing rectangle of pane 0-3, 4 the whole drawing area, else the client.
    rectangle pane_rect(int32_t pane) const;
    // Pane rectangles, world windows and scales from the client size, the
    // divider and the view record; then the camera matrices.
    void update_pane_transforms();
    // Recomputes the transforms and repaints every pane.
    void redraw();
    float world_per_pixel() const;
    int32_t scale_leading_digit() const;
    vec3 snap_view_centre() const;
    // The world point under a pane pixel; true when Shift's 45-degree
    // constraint applied (reference_out then holds its reference).
    bool screen_to_world(int32_t pane, int32_t x, int32_t y, vec3& out, vec3* out_mid = nullptr,
                         bool constrain = false, vec3* reference_out = nullptr);
    // Pixel rounding (five pixels with Snap) of the pane's plane coordinates.
    vec3 snap_point(int32_t pane, const vec3& p, const vec3* reference) const;
    // What a press does with these modifier bits: 0 edit, 1 edit with Shift,
    // 2 scroll, 3 rotate, 4 move, 5 copy, 6 shrink, 7 magnify.
    int32_t pane_drag_mode(uint32_t modifiers) const;

    // The text of control-bar field 0-4 (x, y, z, length, scale) in the
    // text's own length.
    void cursor_field_text(int32_t index, char* text) const;
    // A pane's OpenGL viewport (window coordinates) and the projection the
    // wireframes use there (pixel values address pixel centres); false for
    // an empty pane.
    bool pane_gl_setup(int32_t pane, rectangle& viewport, mat4& projection);

    // ---- View commands and options (view_changes.cpp). Each setter flags
    // the control bar when the figure is the active one.
    // One step down (magnify) or up (shrink) the 1, 2, 5 series; false when
    // no step is possible. Other leading digits stay, answering true.
    bool magnify_scale();
    bool shrink_scale();
    // A given centre is stored first; false when the scale cannot step.
    bool magnify(const vec3* centre);
    bool shrink(const vec3* centre);
    void center_view(const vec3* centre);
    // After a scale or centre change: snap, repaint, modified, flags.
    void update_view();
    void set_unit(int32_t unit);
    void change_unit(int32_t unit);
    // The view orientation (the local transformation) from the view record's
    // rotation, in local mode within the local part's frame.
    mat4 view_orientation() const;
    int32_t unit() const { return settings.units[0].unit; }
    void set_relative(bool on);
    bool is_relative() const { return cursor.relative != 0; }
    void set_snap(bool on);
    bool is_snap() const { return settings.snap != 0; }
    void set_grid(bool on);
    bool is_grid() const { return settings.grid != 0; }
    void set_show_template(bool on);
    bool is_show_template() const { return settings.show_template != 0; }
    void set_large_cursor(bool on);
    bool is_large_cursor() const { return cursor.large_cursor != 0; }
    void set_multi_handle(bool on);
    bool is_multi_handle() const { return multi_handle != 0; }
    void toggle_large_point();
    void delete_templates();
    // Figure > Local: the frame of the first selected shape's part (nothing
    // with an empty selection); Figure > Global back to the saved view.
    void enter_local();
    void leave_local();
    // Before a shape leaves the tree: the plain pointers into its subtree
    // (active and last picked shape, camera joint, local part, the creation
    // session's insertion point) would dangle once the tree lets it go. A
    // local frame within it is left, unrecorded, while its part still lives;
    // the insertion point steps back before the shape.
    void forget_shapes_within(const shape_class* shape);
    // Special > Fit To Window: the centre and scale that show the whole
    // scene; with aim_camera the current camera looks at it. False, changing
    // nothing, on an empty scene.
    bool fit_to_window(bool aim_camera);
    uint8_t multi_handle = 0;

    // ---- Wireframes (figure_wireframes.cpp)
    // The figure pass over the panes of the mask; takes the scene lock.
    void draw_wireframes(int32_t pane_mask);
    // Viewport and projection (variant 1 flat, 0 with depth) of a pane;
    // false, changing nothing, for an empty pane.
    bool set_pane_projection(int32_t pane, int32_t variant);
    // The pane's projection and matrix x its view matrix as the model-view.
    bool set_pane_view(int32_t pane, const mat4& matrix);
    // The extent of the scene as the wireframes show it, in view coordinates.
    void measure_scene_extent();
    uint8_t large_handles = 0;  // handles drawn 5 pixels wide

    // ---- Picking (figure_picking.cpp): each takes the scene lock and draws
    // in OpenGL selection mode on the figure window; none leaves a trace in
    // the pick state. Mouse points are client pixels.
    pick_state_record pick_state;
    // The pick window (size x size) around a client pixel.
    void set_pick_window(int32_t x, int32_t y, float size);
    // Any handle of the selection within 5 x 5 pixels.
    bool hit_selection(int32_t pane, int32_t x, int32_t y);
    bool hit_mapping_gizmo(int32_t pane, int32_t x, int32_t y);
    // The first handle hit in the smallest window (1, 3, 5 ... up to
    // largest_size) that hits: active handles before inactive ones.
    shape_specifier pick_handle(int32_t pane, int32_t x, int32_t y, int32_t largest_size);
    shape_specifier pick_gizmo_handle(int32_t pane, int32_t x, int32_t y, int32_t largest_size);
    // Every point of the selection in the pick window the caller set; 414
    // when the pick pass is off.
    shape_specifier_list pick_points(int32_t pane_mask);
    bounding_box scene_extent;

    // Members, in the record's order.
    keyframe_list_class keyframes;
    animation_settings_record animation_settings;
    uint8_t ready = 0;  // a rendering does not start while it is 0
    repeat_class repeat;
    control_point_list line_tool_points;
    // The control-point memory: a line's points in world coordinates with its
    // closed flag, stored by Memory and used by Apply, Append and Sweep.
    control_point_list control_point_memory;
    // Shapes recently made active, no references; Memory resets it to the
    // stored line, and emptying the pick lists empties it.
    shape_list shape_stack;
    // The next entry of the selection or memory enumeration of the scene
    // interface; the two share it.
    int32_t enumeration_index = 0;
    shared_pointer_template<shape_class> line_being_made;  // the line maker's line, one reference
    // Written by the renderer thread, read by the interface thread.
    std::atomic<renderer_class*> running_renderer{nullptr};
    uint8_t drag_preview = 0;
    mat4 drag_preview_matrix;
    camera_list_class cameras;
    part_class* camera_joint = nullptr;  // when set, the perspective pane looks through it
    shape_class* active_shape = nullptr;
    list_template<pick_entry> pick_list;
    shape_class* last_picked_shape = nullptr;
    int32_t redraw_hold_count = 0;  // while above 0 the figure window does not paint
    cursor_class cursor;
    undo_manager_class undo_manager;
    owner_pointer_template<tool_mode_notice> current_click_handler;
    // Drawn after the scene's wireframes in each pane; none mostly.
    shared_pointer_template<drawable_class> overlay_drawable;
    // Tools replaced while a press, command or idle call of the tools may
    // still run in them: deleted when that call returns (owned).
    list_template<tool_mode_notice*> retired_tools;
    int32_t tool_call_depth = 0;
    shared_pointer_template<offscreen_class> template_images[template_image_count];
    shared_pointer_template<shared_object_class> extra_shared_object;
    document_modified_notice* document = nullptr;
    owner_pointer_template<preview_scene_notice> quickrendering_scene;
    owner_pointer_template<pane_repaint_notice> figure_window;
    owner_pointer_template<rendered_image_notice> image_window;
    point image_window_position{0, 0};
    point image_window_size{-1, -1};
    rectangle dirty_rectangles[2] = {empty_rectangle, empty_rectangle};
    uint8_t keep_tiles = 0;  // while set the partial rendering is kept
    uint8_t bytes_after_keep_tiles[2] = {1, 0};
    uint32_t creation_tick = 0;
    pane_view_ranges panes;
    list_template<vec3> placed_points;  // points placed by the current operation
    int32_t working_plane = 1;                                // 0 "YZ", 1 "XZ", 2 "XY", 3 "View"
    shared_pointer_template<offscreen_class> rendered_image;  // guarded by image_lock
    // The exporter bridge running over the figure, null while none does.
    plugin_exporter_class* current_exporter = nullptr;
    shared_pointer_template<offscreen_class> kept_image;      // guarded by kept_image_lock
    lock_class image_lock{true};
    lock_class kept_image_lock{true};
    list_template<int32_t> tiles;  // tile states of a running or stopped rendering
    resume_state_record resume;    // the pass the tiles belong to
    lock_class tile_lock{true};
    // Read by the rendering's worker threads between tiles and cells; on a
    // cache line of their own, away from the locks taken at every tile.
    alignas(64) shared_flag rendering_active;  // tiles may still be handed out
    shared_flag stop_flag;                     // the rendering is to stop
    shared_flag rendering_flag;                // a rendering of the figure is under way
    shared_flag rendering_started;             // some rendering has started since the figure was made
    uint32_t frame_counter = 0;                // frames begun by renderings
    uint8_t allow_abort = 0;                   // the abort key may set stop_flag (during render_area)
    alignas(64) lock_class scene_lock{true};   // guards the shape tree and the tile list
    list_template<rubber_band_entry> rubber_band_list;
    figure_settings_record settings;
    control_point_class current_control_point;
    shared_pointer_template<part_class> root_part;
    shape_list selection;  // first entry: the shape the single-selection tools act on
    uint8_t byte_after_selection = 1;
    list_template<distant_light_record> distant_lights;
    // Each light's plug-in attribute entries, by the light's position.
    list_template<plugin_attribute_entry> distant_light_attributes[distant_light_count];
    sky_light_record sky_light;
    uint8_t distant_light_window_byte = 0;
    float distant_light_window_value = 0.0f;
    rgb distant_light_window_color{1.0f, 1.0f, 1.0f};
    rgb fog_color = default_fog_color;  // "color"
    float fog = 0.0f;                   // "fog"
    mat4 camera_view_matrix;            // from the current camera
    mat4 fitted_projection;
    figure_pane_rects pane_rects;  // written by the figure window
    // Stamps of the joint parts' blended skin matrices: the interface thread's
    // advances with every invalidation of the pane matrices (every repaint
    // request), the rendering threads' when a rendering takes a new pose.
    uint32_t pane_matrix_generation = 1;
    pane_projection_cache pane_projections;
    uint32_t render_stamp = 1;
    void invalidate_pane_matrices()
    {
        pane_projections.clear();
        pane_matrix_generation = pane_matrix_generation + 1 == 0 ? 1 : pane_matrix_generation + 1;
    }
    void advance_render_stamp() { render_stamp = render_stamp + 1 == 0 ? 1 : render_stamp + 1; }
    small_array_template<rendering_settings_record, 1> rendering_settings;
    int32_t current_rendering_setting = 0;
    // The name and entry lists of setting i, made empty when first asked for;
    // null from a const figure when not made yet.
    rendering_setting_data& rendering_setting_data_at(int32_t index);
    const rendering_setting_data* rendering_setting_data_at(int32_t index) const;
    std::vector<rendering_setting_data> rendering_setting_data_list;
    color_correction correction;
    color_correction applied_correction;
    uint8_t backdrop_on = 0;
    shared_pointer_template<offscreen_class> backdrop_picture;
    background_hemisphere backgrounds[2];  // 0 upper, 1 lower
    radiosity_settings radiosity;
    // Added to the phases of the procedural patterns: the first to clouds,
    // the second to waves and oceans.
    float animation_values[2] = {0.0f, 0.0f};
    // Some rendered surface lights from behind (the renderer's set-up walk).
    uint8_t any_back_light = 0;
    // The scene interfaces' creation session, shared by all of them.
    creation_session_record creation_session;

private:
    void release_tree();
    // The undo history and everything else that holds shapes, then the tree.
    void release_shapes();
    void empty_rubber_band_list();
    void rebuild_distant_lights();
    void free_distant_light_attributes();
    void reset_rendering_settings();
    void release_template_images();
};

// The open figures; entry 0 is the active figure. Created empty at start-up,
// its block freed at exit.
inline list_template<figure_class*> open_figure_list;
// Held while the list changes and while a renderer thread looks a figure up
// in it, so that closing a document cannot pull an entry from under it.
inline lock_class open_figure_list_lock{true};

// The open figure whose distant-light list holds the record (compared by
// address); 414 for a record of no open figure. Any thread.
figure_class* figure_of_distant_light(const distant_light_record* light);

// The active figure, null when none is open.
inline figure_class* active_figure()
{
    return open_figure_list.count > 0 ? open_figure_list.unchecked(0) : nullptr;
}
