// Navigation the user does by hand, recorded as the navigation calls that
// repeat it; the Memory, view and template commands; the files saved and
// loaded by path; the rendering display and redraw suspension.

#include "foundation/errors.h"
#include "foundation/file_path_class.h"
#include "foundation/vec3.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/rendering_interface.h"
#include "interfaces/scene_interface.h"
#include "interfaces/zolve_interface.h"
#include "scene/child_position.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/sentinel_class.h"
#include "scene/shape_class.h"
#include "script/script_interface.h"
#include "script/script_interface_execution.h"

// Turns relocations and selection changes made by hand into the navigation calls that replay them,
// and forwards the Memory, view, template, file and rendering commands to the active scene or
// rendering interface. The record routines throw when the execute bit is set. They record only
// when the record bit is set, this flag (false until set) is true, and both shapes lie in the
// active figure's tree. Positions are written as sibling_index values: 1-based within the parent's
// ring, with a sentinel as 0. Paths become file_path_class objects, and a null path becomes an
// empty one.
bool script_recording_started = false;

namespace {

constexpr const char* here = "source/scriptinterface";

bool is_sentinel(const shape_class* shape)
{
    return shape->kind() == shape_kind_sentinel;
}

// The record routines are handed raw shapes: one outside the active
// figure's tree (or no shape at all) records nothing.
bool in_active_tree(const shape_class* shape)
{
    const figure_class* figure = active_figure();
    if (shape == nullptr || figure == nullptr || figure->root_part.get() == nullptr)
        return false;
    // A figure whose root part is null counts as having no tree, so nothing can be recorded in it.
    return shape->is_within(figure->root_part.get());
}

// Levels from shape up to ancestor (which contains it).
uint32_t levels_between(const shape_class* shape, const shape_class* ancestor)
{
    uint32_t levels = 0;
    // If ancestor is not above shape, the loop runs up to the root; for a real ancestor, shape's
    // grandparent gives 2 and shape itself gives 0.
    for (const shape_class* s = shape; s != nullptr && s != ancestor; s = s->parent())
        ++levels;
    return levels;
}

bool may_record()
{
    return (script_mode & script_mode_record) && script_recording_started;
}

}  // namespace

int32_t sibling_index(const shape_class* shape)
{
    // A sentinel is 0; a shape with no parent, or in a parent without a child ring, is 1; any
    // other is its child_index plus 1, so the first child is 1.
    if (is_sentinel(shape))
        return 0;
    const shape_class* parent = shape->parent();
    if (parent == nullptr || parent->child_ring_head() == nullptr)
        return 1;
    return child_index(shape) + 1;
}

// ---- Recording a relocation

void script_interface::record_shape_move(const shape_class* shape, const shape_class* target)
{
    // Throws 940 with the execute bit set, before any other check, so a relocation is recorded
    // only from a pass that does not execute.
    if (script_mode & script_mode_execute)
        throw zolve_error(940, here, __LINE__);
    if (!may_record() || !in_active_tree(shape) || !in_active_tree(target))
        return;
    script_mode_scope recording(script_mode_record);

    const shape_class* parent = shape->parent();
    const shape_class* before_target = target->previous_sibling();
    // A sentinel is never taken as already placed.
    if (!is_sentinel(shape) && (shape == target || shape == before_target))
        return;  // it already stands there
    if (target->parent() == parent) {
        const int32_t a = sibling_index(shape);
        int32_t b = sibling_index(target);
        // A sentinel target stands for the end of the ring: its place is one past its previous
        // sibling, so after a fourth child b becomes 5.
        if (b == 0)
            b = sibling_index(before_target) + 1;
        // Example: with the shape at 2 and the target at 5, b becomes 4 and move_shape_down(2) is
        // recorded; with the shape at 5 and the target at 2, b stays 2 and move_shape_up(3) is
        // recorded.
        if (a < b)
            --b;  // its place once it has left its old one
        if (a < b)
            move_shape_down(static_cast<uint32_t>(b - a));
        else
            move_shape_up(static_cast<uint32_t>(a - b));
        return;
    }
    // Out to the nearest part that holds the target, across its ring, then in.
    const shape_class* container = parent;
    // The climb starts at the shape's parent and stops at the first part that holds target
    // strictly inside it, so container is never target itself; if there is none, nothing is
    // recorded.
    while (container != nullptr && !(target != container && target->is_within(container)))
        container = container->parent();
    if (container == nullptr)
        return;
    const shape_class* step = target;
    // step is the ancestor of target, or target itself, that is a direct child of container; the
    // shape is first placed before it.
    while (step->parent() != container)
        step = step->parent();
    const shape_class* moving = shape;
    // This is 0 when the parent is already the container; then no move out is recorded and moving
    // stays the shape.
    const uint32_t out = levels_between(parent, container);
    if (out > 0) {
        move_shape_out(out);
        // The ring's current head, at index 1, is passed as the shape's place after the move out,
        // so the nested call counts moves from the front of the container's ring.
        moving = container->child_ring_head();  // it now stands first in the ring
    }
    // The nested call runs all the checks again and records the up or down moves within the
    // container's ring.
    record_shape_move(moving, step);
    // record_move_descent then records one move_shape_into per level, from below step down to
    // target.
    record_move_descent(step, target);
}

void script_interface::record_move_descent(const shape_class* top, const shape_class* shape)
{
    if (shape == nullptr || top == shape)
        return;
    // Recursing on the parent first makes the outermost level come out first: for step, its child
    // c and target inside c, the calls are for c and then for target.
    record_move_descent(top, shape->parent());
    script_mode_scope recording(script_mode_record);
    // A sentinel is written as one past its previous sibling rather than 0.
    move_shape_into(is_sentinel(shape) ? sibling_index(shape->previous_sibling()) + 1 : sibling_index(shape));
}

// ---- Recording a selection change

void script_interface::record_tree_walk(const shape_class* old_shape, const shape_class* new_shape)
{
    // Throws 414 with the execute bit set, where record_shape_move throws 940.
    if (script_mode & script_mode_execute)
        throw zolve_error(414, here, __LINE__);
    if (!may_record() || old_shape == new_shape || !in_active_tree(old_shape) || !in_active_tree(new_shape))
        return;
    script_mode_scope recording(script_mode_record);

    if (old_shape->parent() == new_shape->parent()) {
        const int32_t a = sibling_index(old_shape);
        const int32_t b = sibling_index(new_shape);
        // Example: going from the fourth to the second sibling records select_previous(2); going
        // from 2 to 4 records select_next(2).
        if (a < b)
            select_next(static_cast<uint32_t>(b - a));
        else
            select_previous(static_cast<uint32_t>(a - b));
        return;
    }
    // new_shape encloses old_shape, so only select_ancestor is recorded, with the number of levels
    // between them.
    if (old_shape->is_within(new_shape)) {
        if (const uint32_t up = levels_between(old_shape, new_shape))
            select_ancestor(up);
        return;
    }
    const shape_class* common = new_shape;
    // The climb from new_shape upward finds the nearest shape that holds old_shape; the walk goes
    // up to it with select_ancestor, then down to new_shape.
    while (common != nullptr && !old_shape->is_within(common))
        common = common->parent();
    if (common == nullptr)
        return;
    if (const uint32_t up = levels_between(old_shape, common))
        select_ancestor(up);
    record_select_descent(common, new_shape);
}

void script_interface::record_select_descent(const shape_class* top, const shape_class* shape)
{
    if (shape == nullptr || top == shape)
        return;
    record_select_descent(top, shape->parent());
    script_mode_scope recording(script_mode_record);
    // Unlike record_move_descent, a sentinel here goes out as select_child(0).
    select_child(sibling_index(shape));
}

// ---- Memory, views and templates

namespace {

template <class Load> void on_file(const char* path, Load load)
{
    execute([&](scene_interface& scene) {
        // A null path becomes an empty file path, which is handed to the load or save all the
        // same.
        const file_path_class file(path ? path : "");
        load(scene, &file);
    });
}

}  // namespace

void script_interface::store_memory(void*)
{
    execute([](scene_interface& scene) { scene.store_memory(); });
}

void script_interface::apply_memory(void*)
{
    execute([](scene_interface& scene) { scene.apply_memory(); });
}

void script_interface::append_memory(void*)
{
    execute([](scene_interface& scene) { scene.append_memory(); });
}

void script_interface::sweep_memory(void*)
{
    execute([](scene_interface& scene) { scene.sweep_memory(); });
}

void script_interface::magnify_view(const vec3* centre, void*)
{
    execute([&](scene_interface& scene) { scene.magnify_view(centre); });
}

void script_interface::shrink_view(const vec3* centre, void*)
{
    execute([&](scene_interface& scene) { scene.shrink_view(centre); });
}

void script_interface::center_view_at(const vec3* point, void*)
{
    execute([&](scene_interface& scene) { scene.center_view_at(point); });
}

void script_interface::remove_templates(void*)
{
    execute([](scene_interface& scene) { scene.remove_templates(); });
}

void script_interface::enter_local_mode(void*)
{
    execute([](scene_interface& scene) { scene.enter_local_mode(); });
}

void script_interface::leave_local_mode(void*)
{
    execute([](scene_interface& scene) { scene.leave_local_mode(); });
}

void script_interface::load_side_template(const char* path, void*)
{
    on_file(path, [](scene_interface& scene, const file_path_class* file) { scene.load_side_template(file); });
}

void script_interface::load_top_template(const char* path, void*)
{
    on_file(path, [](scene_interface& scene, const file_path_class* file) { scene.load_top_template(file); });
}

void script_interface::load_front_template(const char* path, void*)
{
    on_file(path, [](scene_interface& scene, const file_path_class* file) { scene.load_front_template(file); });
}

void script_interface::load_perspective_template(const char* path, void*)
{
    on_file(path,
            [](scene_interface& scene, const file_path_class* file) { scene.load_perspective_template(file); });
}

void script_interface::load_all_views_template(const char* path, void*)
{
    on_file(path, [](scene_interface& scene, const file_path_class* file) { scene.load_all_views_template(file); });
}

// ---- Documents and files

// A save without a path cannot be replayed: refused while recording, after
// the save itself.
void script_interface::save_scene(const char* path, void*)
{
    execute([&](scene_interface& scene) {
        // With a path the scene saves to that file; without one it runs file_save.
        if (path != nullptr) {
            const file_path_class file(path);
            scene.save_scene(&file);
        } else {
            scene.file_save();
        }
    });
    // The throw comes after execute, so the scene has already been saved when the record pass
    // refuses the pathless call.
    if ((script_mode & script_mode_record) && path == nullptr)
        throw zolve_error(414, here, __LINE__);
}

void script_interface::reserved_24(void*)
{
    execute([](scene_interface& scene) { scene.reserved_359(); });
}

void script_interface::reserved_107(const char*, void*)
{
    execute([](scene_interface& scene) { scene.reserved_295(); });
}

void script_interface::reserved_123(void*)
{
    execute([](scene_interface& scene) { scene.reserved_310(); });
}

void script_interface::save_rendered_image(const char* path, void*)
{
    on_file(path, [](scene_interface& scene, const file_path_class* file) { scene.save_rendered_image(file); });
}

void script_interface::save_current_mapping_image(const char* path, void*)
{
    on_file(path,
            [](scene_interface& scene, const file_path_class* file) { scene.save_current_mapping_image(file); });
}

// The hemisphere and layer the background window shows.
void script_interface::save_background_image(const char* path, void*)
{
    on_file(path,
            [](scene_interface& scene, const file_path_class* file) { scene.save_background_image(2, -1, file); });
}

void script_interface::save_backdrop_image(const char* path, void*)
{
    on_file(path, [](scene_interface& scene, const file_path_class* file) { scene.save_backdrop_image(file); });
}

void script_interface::load_current_mapping_image(const char* path, void*)
{
    on_file(path,
            [](scene_interface& scene, const file_path_class* file) { scene.load_current_mapping_image(file); });
}

void script_interface::load_background_image(const char* path, void*)
{
    on_file(path, [](scene_interface& scene, const file_path_class* file) {
        // The hemisphere and layer are read from the root on each call, so the image goes wherever
        // the root's background state points at that moment.
        zolve_interface& root = script_root();
        const int32_t hemisphere = root.get_background_hemisphere();
        const int32_t layer = root.get_background_layer();
        scene.load_background_image(hemisphere, layer, file);
    });
}

void script_interface::load_backdrop_image(const char* path, void*)
{
    on_file(path, [](scene_interface& scene, const file_path_class* file) { scene.load_backdrop_image(file); });
}

void script_interface::load_rendered_image(const char* path, void*)
{
    on_file(path, [](scene_interface& scene, const file_path_class* file) { scene.load_rendered_image(file); });
}

// ---- The rendering display and redraw suspension

void script_interface::set_image_size_from_image(void*)
{
    on_rendering([](rendering_interface& rendering) { rendering.set_image_size_from_image(); });
}

void script_interface::set_magnification(int32_t factor, void*)
{
    on_rendering([&](rendering_interface& rendering) { rendering.set_magnification(factor); });
}

void script_interface::set_reduction(int32_t factor, void*)
{
    on_rendering([&](rendering_interface& rendering) { rendering.set_reduction(factor); });
}

void script_interface::forwarder_132(int32_t, void*)
{
    on_rendering([](rendering_interface& rendering) { rendering.reserved_213(); });
}

void script_interface::forwarder_133(void*)
{
    on_rendering([](rendering_interface& rendering) { rendering.reserved_214(); });
}

void script_interface::forwarder_134(void*)
{
    on_rendering([](rendering_interface& rendering) { rendering.reserved_215(); });
}

void script_interface::suspend_redraw(void*)
{
    execute([](scene_interface& scene) { scene.suspend_redraw(); });
}

void script_interface::resume_redraw(void*)
{
    execute([](scene_interface& scene) { scene.resume_redraw(); });
}
