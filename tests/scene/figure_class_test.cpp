/*
 * Checks figure_class through its visible state: the defaults of a new figure, the open-figure
 * list that makes the newest figure active, what reset, clear and teardown release or restore,
 * which pane a pixel falls in, how set_modified reaches the document and the partial rendering,
 * the image window, unit factors, the click handler and the creation tick. Each test makes its own
 * figure on the stack or in a unique_ptr. Several counts depend on a figure joining
 * open_figure_list when it is built and leaving it when it goes, so a figure left alive by one
 * test would shift the counts in the next. The tests that swap the tick source or point the shared
 * quick-render draw state at a figure put those back before they end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "compat/tick_count.h"
#include "foundation/errors.h"
#include "foundation/string_table.h"
#include "platform/offscreen_class.h"
#include "render/image_toolbar_window_class.h"
#include "render/image_window_class.h"
#include "scene/camera_class.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/quickrendering_draw_state.h"
#include "scene/quickrendering_object_class.h"
#include "scene/sentinel_class.h"
#include "scene/sphere_class.h"
#include "scene/undo/undo_action_class.h"
#include "scene/pick_entry.h"
#include "support/modified_document.h"
#include "support/part_tree.h"
#include "support/figure_windows.h"
#include "tools/normal_click_handler_class.h"
#include "views/quickrendering_scene_class.h"

namespace {

TEST(figure_class, a_new_figure_has_its_defaults)
{
    figure_class figure;
    // ASSERT rather than EXPECT, so the dereferences below never run on an empty root pointer.
    ASSERT_TRUE(figure.root_part);
    part_class* root = figure.root_part.get();
    sentinel_class* head = root->child_ring_head();
    ASSERT_NE(head, nullptr);
    // A sentinel whose next sibling is itself marks an empty child ring, so the root starts with
    // no children.
    EXPECT_EQ(head->next_sibling(), head);
    // The selection starts as exactly one entry, the root part itself.
    ASSERT_EQ(figure.selection.count, 1);
    EXPECT_EQ(figure.selection[0], root);
    EXPECT_EQ(figure.cameras.count(), 1);
    EXPECT_EQ(figure.animation_settings.total_frames, 300);
    EXPECT_EQ(figure.animation_settings.frame_rate, 30);
    EXPECT_EQ(figure.animation_settings.start_frame, -1);
    EXPECT_EQ(figure.animation_settings.end_frame, -1);
    EXPECT_EQ(figure.ready, 1);
    EXPECT_EQ(figure.keyframes.count(), 0);
    EXPECT_EQ(figure.keyframes.current_motion_group, -1);
    EXPECT_EQ(figure.settings.units[0].scale1000, 10000);
    EXPECT_EQ(figure.settings.units[1].scale1000, 1000);
    // 0x3fff on both axes is the divider the pane table below treats as the four-pane layout.
    EXPECT_EQ(figure.settings.divider.x, 0x3fff);
    EXPECT_EQ(figure.settings.divider.y, 0x3fff);
    EXPECT_FLOAT_EQ(figure.settings.default_sphere_radius, 200.0f);
    EXPECT_EQ(figure.working_plane, 1);
    EXPECT_EQ(figure.rendering_settings.count, 1);
    EXPECT_EQ(figure.current_rendering_setting, 0);
    EXPECT_EQ(figure.image_window_size.x, -1);
    EXPECT_EQ(figure.current_control_point.handle_kind, 3);
    EXPECT_TRUE(figure.quickrendering_scene);
    EXPECT_FALSE(figure.image_window);
    EXPECT_EQ(figure.undo_manager.step_count(), 0);
    EXPECT_EQ(figure.undo_manager.figure, &figure);
    ASSERT_TRUE(figure.current_click_handler);
    // The dynamic_cast checks the concrete type of the default handler, not just that one exists.
    EXPECT_NE(dynamic_cast<normal_click_handler_class*>(figure.current_click_handler.get()), nullptr);
    EXPECT_EQ(figure.current_click_handler->figure, &figure);
    // A count of 1 holds only if no figure from an earlier test is still alive; the figure joins
    // the list and becomes active on construction.
    EXPECT_EQ(open_figure_list.count, 1);
    EXPECT_EQ(active_figure(), &figure);
}

TEST(figure_class, a_new_figure_has_the_rest_of_its_defaults)
{
    figure_class figure;
    EXPECT_EQ(figure.fog_color, default_fog_color);
    EXPECT_EQ(figure.fog, 0.0f);
    EXPECT_EQ(figure.distant_light_window_byte, 0);
    EXPECT_EQ(figure.distant_light_window_value, 0.0f);
    EXPECT_EQ(figure.distant_light_window_color, rgb(1.0f, 1.0f, 1.0f));
    // Every layer of every background hemisphere gets the same defaults, so the loops check all of
    // them, not a sample.
    for (const background_hemisphere& background : figure.backgrounds) {
        EXPECT_EQ(background.color, default_background_color);
        for (const background_layer& layer : background.layers) {
            EXPECT_EQ(layer.texture, 0);
            EXPECT_FALSE(layer.image);
            // The area starts as {0, 0, -1, -1}, not as empty_rectangle.
            EXPECT_EQ(layer.area, (rectangle{0, 0, -1, -1}));
            EXPECT_EQ(layer.mapping, 1.0f);
            EXPECT_EQ(layer.size_Z, 1.0f);
        }
    }
    EXPECT_EQ(figure.keep_tiles, 0);
    EXPECT_EQ(figure.bytes_after_keep_tiles[0], 1);
    EXPECT_EQ(figure.bytes_after_keep_tiles[1], 0);
    EXPECT_EQ(figure.byte_after_selection, 1);
    EXPECT_EQ(figure.backdrop_on, 0);
    EXPECT_FALSE(figure.backdrop_picture);
    EXPECT_EQ(figure.active_shape, nullptr);
    EXPECT_EQ(figure.camera_joint, nullptr);
    // running_renderer is atomic, so it is read through load().
    EXPECT_EQ(figure.running_renderer.load(), nullptr);
    EXPECT_EQ(figure.document, nullptr);
    EXPECT_EQ(figure.redraw_hold_count, 0);
    EXPECT_EQ(figure.image_window_position, (point{0, 0}));
    EXPECT_EQ(figure.drag_preview, 0);

    const animation_settings_record& a = figure.animation_settings;
    EXPECT_EQ(a.sequence, 0);
    EXPECT_EQ(a.step_frames, 1.0f);
    EXPECT_EQ(a.object_movie, 0);
    EXPECT_EQ(a.rows, 5u);
    EXPECT_EQ(a.auto_scaling, 1);
    EXPECT_EQ(a.reserved, 1);

    const figure_settings_record& s = figure.settings;
    EXPECT_EQ(s.figure, &figure);
    EXPECT_EQ(s.local_part, nullptr);
    EXPECT_EQ(s.scale_divisor, 1);
    EXPECT_EQ(s.snap, 1);
    EXPECT_EQ(s.ruler, 1);
    EXPECT_EQ(s.show_template, 1);
    // Checked through float_is_undefined rather than by comparing against a value.
    EXPECT_TRUE(float_is_undefined(s.float_after_divider));
    EXPECT_EQ(s.frame_scale, 1);
    EXPECT_EQ(s.current_frame, 0.0f);
    EXPECT_EQ(s.current_frame_is_good, 0);
    EXPECT_EQ(s.byte_after_frame, 1);
    EXPECT_EQ(s.auto_keying, 0);
    EXPECT_EQ(s.elapsed_time, 0);
    EXPECT_EQ(s.default_disk_radius, 200.0f);
    EXPECT_EQ(s.default_light_radius, 200.0f);
    EXPECT_EQ(s.default_bevel_radius, 200.0f);
    EXPECT_EQ(s.marker_size, 1.0f);

    // The root part copies the figure's unit record.
    EXPECT_EQ(figure.root_part->units.scale1000, s.units[0].scale1000);
    EXPECT_EQ(figure.root_part->units.unit, s.units[0].unit);
}

// The damaged areas start empty in the sense unions ignore: the first damage
// is the whole damaged area, not its union with the corner (0, 0).
TEST(figure_class, damaged_areas_start_as_the_empty_rectangle)
{
    // Round 0 checks a new figure; round 1 checks that set_new_defaults restores the empty
    // rectangles after round 0 has dirtied every one of them.
    figure_class figure;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "new figure" : "defaults again");
        for (rectangle& area : figure.dirty_rectangles) {
            EXPECT_EQ(area, empty_rectangle);
            // Uniting with the empty rectangle yields exactly the added area, {10, 10, 20, 20},
            // with no stretch to the origin.
            area.unite({10, 10, 20, 20});
            EXPECT_EQ(area, (rectangle{10, 10, 20, 20}));
        }
        figure.set_new_defaults();
    }
}

// Only the first of the ten distant lights has a nonzero intensity and reports itself on.
TEST(figure_class, ten_distant_lights_of_which_only_the_first_shines)
{
    figure_class figure;
    ASSERT_EQ(figure.distant_lights.count, 10);
    const distant_light_record& main_light = figure.distant_lights[0];
    // The main light points along (1, 1, 0.3) normalised: length sqrt(2.09) is about 1.4457,
    // giving x and y about 0.6917 and z about 0.2075.
    float length = std::sqrt(1.0f + 1.0f + 0.09f);
    EXPECT_NEAR(main_light.direction.x, 1.0f / length, 1e-6f);
    EXPECT_NEAR(main_light.direction.y, 1.0f / length, 1e-6f);
    EXPECT_NEAR(main_light.direction.z, 0.3f / length, 1e-6f);
    EXPECT_FLOAT_EQ(main_light.intensity, 1.0f);
    EXPECT_TRUE(main_light.is_on());
    // Lights 1 to 9 share intensity 0 and direction (0, 0, 1); the index is streamed so a failure
    // names the light.
    for (int32_t i = 1; i < 10; ++i) {
        EXPECT_FLOAT_EQ(figure.distant_lights[i].intensity, 0.0f) << i;
        EXPECT_FALSE(figure.distant_lights[i].is_on()) << i;
        EXPECT_EQ(figure.distant_lights[i].direction, vec3(0, 0, 1)) << i;
    }
}

// The newest figure sits at index 0 of open_figure_list and is the active one; when it goes, the
// older figure becomes active again, and with none left active_figure returns null.
TEST(figure_class, the_newest_figure_is_active_until_it_goes)
{
    auto first = std::make_unique<figure_class>();
    {
        figure_class second;
        ASSERT_EQ(open_figure_list.count, 2);
        EXPECT_EQ(open_figure_list[0], &second);
        EXPECT_EQ(open_figure_list[1], first.get());
        // live_count counts figure objects, independent of the list.
        EXPECT_EQ(figure_class::live_count(), 2);
    }
    ASSERT_EQ(open_figure_list.count, 1);
    EXPECT_EQ(active_figure(), first.get());
    first.reset();
    EXPECT_EQ(open_figure_list.count, 0);
    EXPECT_EQ(active_figure(), nullptr);
    EXPECT_EQ(figure_class::live_count(), 0);
}

// Before the call the list is [second, first], newest first; set_new_defaults moves first to the
// front instead of adding it again, giving [first, second] with a count of 2.
TEST(figure_class, applying_the_defaults_again_lists_the_figure_once)
{
    figure_class first;
    figure_class second;
    first.set_new_defaults();
    ASSERT_EQ(open_figure_list.count, 2);
    EXPECT_EQ(open_figure_list[0], &first);
    EXPECT_EQ(open_figure_list[1], &second);
}

// New and Open replace the tree: a pointer left into the old one would be
// read after the tree is freed (the next pick, a clear).
TEST(figure_class, reset_forgets_every_pointer_into_the_tree)
{
    // The sphere under a joint gives six pointers into the tree; reset must clear every one of
    // them along with the shape stack and pick list.
    figure_class figure;
    part_tree_builder tree{&figure};
    part_class* joint = tree.add_part(figure.root_part.get(), "joint");
    sphere_class* sphere = tree.add_sphere(joint);
    figure.last_picked_shape = sphere;
    figure.active_shape = sphere;
    figure.camera_joint = joint;
    figure.settings.local_part = joint;
    figure.shape_stack.append(sphere);
    figure.pick_list.append(pick_entry{sphere, {}});
    figure.reset();
    EXPECT_EQ(figure.last_picked_shape, nullptr);
    EXPECT_EQ(figure.active_shape, nullptr);
    EXPECT_EQ(figure.camera_joint, nullptr);
    EXPECT_EQ(figure.settings.local_part, nullptr);
    EXPECT_EQ(figure.shape_stack.count, 0);
    EXPECT_EQ(figure.pick_list.count, 0);
}

// A new figure creates shapes of its own, and its destruction must bring the shape count back to
// where it was.
TEST(figure_class, teardown_releases_the_whole_tree)
{
    int32_t shapes_before = shape_class::live_count();
    {
        figure_class figure;
        EXPECT_GT(shape_class::live_count(), shapes_before);
    }
    EXPECT_EQ(shape_class::live_count(), shapes_before);
}

// An undo action that keeps a removed shape for its redo; it notes whether
// the figure was still whole when it let go of the shape.
class holding_action : public undo_action_class {
public:
    // The figure_was_whole flag belongs to the test, so it outlives the action and can be read
    // after teardown.
    holding_action(shape_class* shape, bool* figure_was_whole)
        : held(shape), figure_was_whole(figure_was_whole)
    {}
    // Runs when the figure's undo history is destroyed; it checks that the figure still has its
    // root part, a one-entry selection and its place in open_figure_list at that moment.
    ~holding_action() override
    {
        figure_class* figure = held->figure;
        *figure_was_whole =
            figure->root_part && figure->selection.count == 1 && open_figure_list.index_of(figure) >= 0;
        // The shape's reference is dropped only after the figure has been checked.
        held.release();
    }
    void redo() override {}
    void undo() override {}

    // Holds a reference to the removed shape, keeping it alive outside the tree until the action
    // is destroyed.
    shared_pointer_template<shape_class> held;
    bool* figure_was_whole;
};

// Notes the skin bindings of its shape when the shape goes.
class binding_probe : public quickrendering_object_class {
public:
    binding_probe(const sphere_class* shape, int32_t* count) : shape(shape), count(count) {}
    // Records how many skin bindings the shape still has when its quick-render object is
    // destroyed.
    ~binding_probe() override { *count = shape->skin_bindings.count(); }
    const sphere_class* shape;
    int32_t* count;
};

// The members go in reverse order, so an undo history left to its member
// destructor would drop its shapes after the root part, the selection and
// the scene lock: a joint part kept by an action would walk no tree.
TEST(figure_class, teardown_releases_the_undo_history_while_the_figure_is_whole)
{
    // Builds a joint that sits in no tree but is held by an undo step and the saved selection,
    // plus a sphere in the tree bound to that joint and linked to it, so teardown must untangle
    // both before the figure falls apart.
    const int32_t shapes_before = shape_class::live_count();
    auto figure = std::make_unique<figure_class>();
    auto* removed_joint = new part_class(figure.get());
    removed_joint->joint.type = 1;
    removed_joint->insert_child(new sphere_class(figure.get()), -1);
    auto* bound = new sphere_class(figure.get());
    figure->root_part->insert_child(bound, -1);
    bound->skin_bindings.append(removed_joint, 1.0f);
    bound->link_target = removed_joint;
    // Starts at -1 so a probe destructor that never ran fails the check instead of reading as
    // zero.
    int32_t bindings_when_gone = -1;
    bound->quickrendering_object.owned_pointer_reset(new binding_probe(bound, &bindings_when_gone));

    bool figure_was_whole = false;
    figure->undo_manager.steps.append(undo_step_class(figure.get()));
    figure->undo_manager.steps.last().append(new holding_action(removed_joint, &figure_was_whole));
    // Sets the history position past the one appended step.
    figure->undo_manager.position = 1;
    figure->undo_manager.saved_selection.append(removed_joint);

    figure.reset();

    // The history was released while the figure was still whole, the bound sphere had lost its
    // binding to the joint before its quick-render object went, and no shape leaked.
    EXPECT_TRUE(figure_was_whole);
    EXPECT_EQ(bindings_when_gone, 0);
    EXPECT_EQ(shape_class::live_count(), shapes_before);
}

TEST(figure_class, teardown_lets_go_of_the_quick_renderer)
{
    auto figure = std::make_unique<figure_class>();
    // Teardown clears the shared draw state's figure when it points at the figure being destroyed.
    quickrendering_draw_state().figure = figure.get();
    figure.reset();
    EXPECT_EQ(quickrendering_draw_state().figure, nullptr);
    // Clears the shared stop flag so later tests do not start with a value left by this teardown.
    quickrendering_draw_state().stop = 0;
}

// ---- Pane lookup

struct pane_case {
    // Relative divider, as kept in figure.settings.divider.
    int32_t divider_x, divider_y;  // relative divider point
    // Pixel asked about, compared against the pixel divider {100, 80}.
    int32_t x, y;                  // pixel
    // Expected pane number from pane_at.
    int32_t pane;
};

class figure_pane_at : public testing::TestWithParam<pane_case> {};

TEST_P(figure_pane_at, follows_the_layout)
{
    const pane_case& c = GetParam();
    figure_class figure;
    figure.settings.divider = {c.divider_x, c.divider_y};
    // pane_at reads both the relative divider in settings and the pixel divider in panes; the test
    // sets them separately.
    figure.panes.divider = {100, 80};
    EXPECT_EQ(figure.pane_at(c.x, c.y), c.pane);
}

// With four panes, a pixel left of x 100 and above y 80 is pane 1, below is 2, right is 3, and
// right and below is 0; the divider pixel (100, 80) falls in pane 0, so the divider row and column
// belong to the right and lower panes.
INSTANTIATE_TEST_SUITE_P(layouts, figure_pane_at,
                         testing::Values(pane_case{0, 0, 500, 500, 0},   // the side view fills the window
                                         pane_case{0, 0x7fff, 5, 5, 3},  // perspective alone
                                         pane_case{0x7fff, 0, 5, 5, 2},  // front alone
                                         pane_case{0x7fff, 0x7fff, 5, 5, 1},      // top alone
                                         pane_case{0x3fff, 0x3fff, 10, 10, 1},    // four panes: top left
                                         pane_case{0x3fff, 0x3fff, 10, 80, 2},    // bottom left
                                         pane_case{0x3fff, 0x3fff, 100, 10, 3},   // top right
                                         pane_case{0x3fff, 0x3fff, 100, 80, 0},   // the divider point itself
                                         pane_case{0x3fff, 0x3fff, 300, 300, 0},  // bottom right
                                         pane_case{0, 0x3fff, 10, 10,
                                                   1}));  // one axis at the edge: four panes

// ---- Modified state

TEST(figure_class, set_modified_without_a_document_changes_nothing)
{
    figure_class figure;
    // With no document, set_modified(false) leaves is_modified false and clear_modified has
    // nothing to clear.
    figure.set_modified(false);
    EXPECT_FALSE(figure.is_modified());
    figure.clear_modified();
    EXPECT_FALSE(figure.is_modified());
}

TEST(figure_class, set_modified_marks_the_document)
{
    figure_class figure;
    modified_document document;
    figure.document = &document;
    figure.set_modified(false);
    EXPECT_TRUE(document.IsModified());
    EXPECT_TRUE(figure.is_modified());
    figure.clear_modified();
    EXPECT_FALSE(document.IsModified());
    // The document is destroyed before the figure, so the pointer is cleared first to keep
    // teardown from reaching it.
    figure.document = nullptr;
}

TEST(figure_class, set_modified_with_drop_discards_the_partial_rendering)
{
    figure_class figure;
    figure.open_image_window();
    // Zeroed first so the later 1 can only come from set_modified.
    image_window_of(figure)->toolbar->refresh_pending = 0;
    figure.tiles.append(0);
    figure.tiles.append(2);
    // true discards the tile list of the partial rendering and asks the image window's toolbar to
    // refresh.
    figure.set_modified(true);
    EXPECT_EQ(figure.tiles.count, 0);
    EXPECT_EQ(image_window_of(figure)->toolbar->refresh_pending, 1);
}

TEST(figure_class, kept_tiles_survive_the_discard)
{
    figure_class figure;
    figure.tiles.append(1);
    // With keep_tiles set, discard_partial_rendering keeps the tiles; with it cleared,
    // set_modified(false) leaves them too.
    figure.keep_tiles = 1;
    figure.discard_partial_rendering();
    EXPECT_EQ(figure.tiles.count, 1);
    figure.keep_tiles = 0;
    figure.set_modified(false);
    EXPECT_EQ(figure.tiles.count, 1);
}

TEST(figure_class, check_not_rendering_asks_the_figure)
{
    figure_class figure;
    // No renderer running means no throw; any non-null running_renderer makes check_not_rendering
    // throw quiet_error.
    EXPECT_NO_THROW(check_not_rendering(&figure));
    figure.running_renderer = reinterpret_cast<renderer_class*>(&figure);
    EXPECT_THROW(check_not_rendering(&figure), quiet_error);
    // Cleared so teardown sees no running renderer.
    figure.running_renderer = nullptr;
}

// ---- Image window

TEST(figure_class, the_image_window_is_made_once)
{
    load_string_table();
    figure_class figure;
    figure.open_image_window();
    image_window_class* window = image_window_of(figure);
    ASSERT_NE(window, nullptr);
    // The second call must not make a new window; the owning pointer keeps the first one.
    figure.open_image_window();
    EXPECT_EQ(figure.image_window.get(), window);
}

TEST(figure_class, the_image_window_takes_the_saved_place)
{
    figure_class figure;
    figure.image_window_position = {40, 50};
    figure.image_window_size = {320, 240};
    figure.open_image_window();
    // The saved position and size become the window's client place.
    EXPECT_EQ(image_window_of(figure)->client_place().position, (point{40, 50}));
    EXPECT_EQ(image_window_of(figure)->client_place().size, (point{320, 240}));
}

// ---- Reset and clear

TEST(figure_class, reset_trims_the_cameras_and_releases_the_images)
{
    // Moves many fields away from their defaults so reset has to restore each one: extra camera,
    // view history, four images, a textured background layer, settings, an extra rendering
    // setting.
    figure_class figure;
    figure.cameras.append_new();
    figure.cameras.current = 1;
    figure.cameras.camera(0)->view_history.start(*figure.cameras.camera(0));
    figure.rendered_image = new offscreen_class(10, 10);
    figure.kept_image = new offscreen_class(10, 10);
    figure.template_images[2] = new offscreen_class(4, 4);
    figure.backdrop_on = 1;
    figure.backdrop_picture = new offscreen_class(2, 2);
    figure.backgrounds[1].layers[3].texture = 7;
    figure.backgrounds[1].layers[3].image = new offscreen_class(1, 1);
    figure.settings.snap = 0;
    figure.settings.divider = {0, 0};
    figure.rendering_settings.push_back(rendering_settings_record());
    figure.current_rendering_setting = 1;
    // Kept only for comparing addresses; reset replaces the scene.
    quickrendering_scene_class* old_scene = quickrendering_scene_of(figure);

    figure.reset();

    EXPECT_EQ(figure.cameras.count(), 1);
    EXPECT_EQ(figure.cameras.current, 0);
    EXPECT_FALSE(figure.cameras.camera(0)->view_history.started());
    EXPECT_FALSE(figure.rendered_image);
    EXPECT_FALSE(figure.kept_image);
    EXPECT_FALSE(figure.template_images[2]);
    EXPECT_EQ(figure.backdrop_on, 0);
    EXPECT_FALSE(figure.backdrop_picture);
    EXPECT_EQ(figure.backgrounds[1].layers[3].texture, 0);
    EXPECT_FALSE(figure.backgrounds[1].layers[3].image);
    EXPECT_EQ(figure.settings.snap, 1);
    EXPECT_EQ(figure.settings.divider, (point{0x3fff, 0x3fff}));
    EXPECT_EQ(figure.rendering_settings.count, 1);
    EXPECT_EQ(figure.current_rendering_setting, 0);
    // reset builds a new quick-render scene whose back pointer is this figure.
    EXPECT_NE(figure.quickrendering_scene.get(), old_scene);
    EXPECT_EQ(quickrendering_scene_of(figure)->figure, &figure);
}

TEST(figure_class, clear_resets_the_time_fields)
{
    figure_class figure;
    figure.settings.current_frame = 12.0f;
    figure.settings.current_frame_is_good = 1;
    figure.settings.elapsed_time = 500;
    figure.settings.frame_scale = 4;
    figure.settings.marker_size = 3.0f;
    figure.redraw_hold_count = 2;
    figure.tiles.append(0);
    // clear restores the frame, time, scale and marker fields, drops the redraw hold count and
    // empties the tiles.
    figure.clear();
    EXPECT_FLOAT_EQ(figure.settings.current_frame, 0.0f);
    EXPECT_EQ(figure.settings.current_frame_is_good, 0);
    EXPECT_EQ(figure.settings.elapsed_time, 0);
    EXPECT_EQ(figure.settings.frame_scale, 1);
    EXPECT_FLOAT_EQ(figure.settings.marker_size, 1.0f);
    EXPECT_EQ(figure.redraw_hold_count, 0);
    EXPECT_EQ(figure.tiles.count, 0);
}

TEST(figure_class, clear_pick_lists_frees_the_rubber_band_buffers)
{
    figure_class figure;
    rubber_band_entry entry;
    // The buffer comes from block_alloc, and clear_pick_lists is expected to free it when it
    // empties the list.
    entry.buffer = block_alloc(16);
    figure.rubber_band_list.append(entry);
    figure.pick_list.append(pick_entry{figure.root_part.get(), {}});
    figure.clear_pick_lists();
    EXPECT_EQ(figure.rubber_band_list.count, 0);
    EXPECT_EQ(figure.pick_list.count, 0);
}

// ---- Units

TEST(figure_class, unit_factors_follow_unit_record_0)
{
    figure_class figure;
    // Unit 1 gives 10 mm per unit; the two factors are reciprocals, 10 and 0.1.
    figure.settings.units[0].unit = 1;
    EXPECT_DOUBLE_EQ(figure.millimetres_per_unit(), 10.0);
    EXPECT_DOUBLE_EQ(figure.units_per_millimetre(), 0.1);
}

}  // namespace

namespace {

TEST(figure_class, the_selection_tool_has_no_pending_operation)
{
    figure_class figure;
    // The default selection handler reports no pending operation, and neither does a figure with
    // no handler at all.
    EXPECT_FALSE(figure.current_tool_query());
    figure.current_click_handler.owned_pointer_reset();
    EXPECT_FALSE(figure.current_tool_query());
}

TEST(figure_class, a_new_selection_tool_replaces_the_old_one)
{
    figure_class figure;
    // Constructing the handler installs it as the figure's current handler; the figure's owning
    // pointer takes it, so the test never deletes it.
    auto* tool = new normal_click_handler_class(&figure);
    EXPECT_EQ(figure.current_click_handler.get(), tool);
}

}  // namespace

namespace {

// A constant tick source, so the creation tick can be checked exactly.
DWORD fixed_tick()
{
    return 12345;
}

TEST(figure_class, the_creation_tick_is_taken_with_the_defaults)
{
    tick_source previous = install_tick_source(&fixed_tick);
    figure_class figure;
    // Restored right after construction, so only this figure sees the fixed tick.
    install_tick_source(previous);
    EXPECT_EQ(figure.creation_tick, 12345u);
}

}  // namespace
