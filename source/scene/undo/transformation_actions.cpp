/*
 * Undo actions for three kinds of edit on shapes named by paths: a move by a matrix, a part's
 * joint offset, and a shape's sweep record. Each action keeps both sides of its change, and undo
 * and redo share one apply or finish path. Every change ends with a redraw of the figure.
 */
#include "scene/undo/transformation_actions.h"

#include <cmath>
#include <utility>

#include "platform/window_hooks.h"
#include "scene/drop_cached_objects.h"
#include "scene/figure_class.h"
#include "scene/interface_layer_hooks.h"
#include "scene/part_class.h"
#include "scene/refresh_after_edit.h"
#include "scene/shape_class.h"
#include "scene/shape_list.h"
#include "scene/skin_change_notice.h"
#include "scene/skin_rest_pose_scope.h"
#include "scene/tree_links.h"
#include "scene/undo/action_copy_class.h"
#include "scene/undo/geometry_saver_class.h"
#include "scene/undo/tree_edit_procedures.h"

namespace {

// The command number that both undo and redo pass to refresh_after_transform_hook.
constexpr int32_t translate_command = 40045;

}  // namespace

action_move_class::action_move_class(figure_class* figure, const mat4& matrix, const shape_list& saved_selection,
                                     const shape_list& shapes)
    : figure_(figure), matrix_(matrix), selection_(shape_specifier_list::from_shapes(saved_selection)),
      paths_(shape_specifier_list::from_shapes(shapes))
{
    // savers_ and kinds_ run parallel to paths_: entry i belongs to the shape at path i, and undo
    // relies on this when it maps the shapes it finds back to their savers.
    savers_.reserve(static_cast<size_t>(shapes.count));
    for (shape_class* shape : shapes)
        savers_.push_back(make_geometry_saver(shape));
    kinds_.reserve(static_cast<size_t>(shapes.count));
    for (shape_class* shape : shapes)
        kinds_.push_back(shape->kind());
}

action_move_class::~action_move_class() = default;

void action_move_class::undo()
{
    restore_selection(figure_, selection_);
    refresh_after_edit(true);
    // Each path keeps its saver: a path that leads nowhere now must not hand
    // its saver to the next shape.
    shape_list shapes;
    std::vector<int32_t> saver_of;
    const std::vector<shape_class*> found = resolve_shape_specifiers(paths_);
    for (int32_t i = 0; i < paths_.count; ++i)
        if (shape_class* shape = found[static_cast<size_t>(i)]) {
            shapes.append(shape);
            saver_of.push_back(i);
        }
    const mat4 inverse = matrix_.inverse();
    // A near-singular matrix cannot be inverted back to the old geometry. For a scale of 0 along z
    // the 3 x 3 determinant is 0, below 0.0002, so the savers are written back instead of the
    // inverse being applied.
    if (std::fabs(mat4_minor(matrix_, 0, 1, 2, 0, 1, 2)) > move_flattening_limit) {
        skin_rest_pose_scope rest = skin_rest_pose_scope::from_list(shapes, true, false);
        shapes.transform(inverse, frame_world);
    } else {
        for (int32_t i = 0; i < shapes.count; ++i) {
            const size_t k = static_cast<size_t>(saver_of[static_cast<size_t>(i)]);
            // A saver writes its own kind's fields: another shape at the path is left alone.
            if (shapes.items[i]->kind() == kinds_[k])
                savers_[k]->restore(shapes.items[i]);
        }
    }
    // finish is handed the inverse even when the savers did the work, so the plug-ins are told of
    // the inverse matrix in both branches.
    finish(shapes, inverse);
}

void action_move_class::redo()
{
    restore_selection(figure_, selection_);
    refresh_after_edit(true);
    const shape_list shapes = shape_list::from_specifiers(paths_);
    {
        skin_rest_pose_scope rest = skin_rest_pose_scope::from_list(shapes, true, false);
        // The block closes the scope before finish runs its notices.
        shapes.transform(matrix_, frame_world);
    }
    finish(shapes, matrix_);
}

void action_move_class::finish(const shape_list& shapes, const mat4& applied)
{
    refresh_after_transform_hook(figure_, translate_command, shapes);
    notify_plugins_shapes_transformed(shapes, applied);
    redraw_figure(figure_);
}

// next_ is read from the part now, because the action is made after the offset has changed.
action_offset_class::action_offset_class(figure_class* figure, part_class* part, const vec3& previous)
    : figure_(figure), part_(shape_specifier::from_shape(part)), previous_(previous), next_(part->joint.offset)
{
}

void action_offset_class::undo()
{
    apply(previous_);
}

void action_offset_class::redo()
{
    apply(next_);
}

void action_offset_class::apply(const vec3& offset)
{
    // A path that no longer resolves leaves the offset alone, but the figure is still redrawn.
    if (part_class* part = as_part(resolve_shape_specifier(part_)))
        part->joint.offset = offset;
    redraw_figure(figure_);
}

action_solid_class::action_solid_class(figure_class* figure, const shape_modification_class* previous,
                                       shape_class* shape)
    : figure_(figure), shape_(shape_specifier::from_shape(shape))
{
    if (previous != nullptr)
        copy_sweep_data(*previous, previous_);
    if (shape->sweep)
        copy_sweep_data(*shape->sweep, next_);
}

void action_solid_class::undo()
{
    apply(previous_);
}

void action_solid_class::redo()
{
    apply(next_);
}

void action_solid_class::apply(const shape_modification_class& sweep)
{
    shape_class* shape = resolve_shape_specifier(shape_);
    if (shape == nullptr)
        return;
    // A kind of 0 stands for no sweep, so the shape's own record is released rather than copied. A
    // shape that has no record is given one before the copy.
    if (sweep.kind != 0) {
        if (!shape->sweep)
            shape->sweep.assign(new shape_modification_class);
        copy_sweep_data(sweep, *shape->sweep);
    } else {
        shape->sweep.release();
    }
    // The shape's cached objects are dropped before the redraw and the skin notice, so neither
    // runs on objects built from the old sweep.
    drop_cached_objects(shape);
    redraw_figure(figure_);
    if (figure_ == active_figure())
        mark_browser_for_refresh();
    notify_skin_changed(figure_, shape);
}
