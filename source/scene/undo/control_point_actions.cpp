/*
 * Undo actions for edits of the points of existing shapes. Most keep shape paths rather than
 * pointers and resolve them on each undo or redo, skipping shapes that are gone, then refresh,
 * drop cached objects and redraw. Modify keeps point streams from before and after the change.
 * Delete keeps full streams plus each shape's selection flags. Append removes or re-appends
 * trailing points, and replace writes control_point_data back. Switch surface rebuilds the lines
 * from kept copies, and reverse flips the shape.
 */
#include "scene/undo/control_point_actions.h"

#include <utility>

#include "foundation/shared_pointer_template.h"
#include "platform/window_hooks.h"
#include "scene/child_range.h"
#include "scene/drop_cached_objects.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/quickrendering_caches.h"
#include "scene/refresh_after_edit.h"
#include "scene/shape_list.h"
#include "scene/undo/tree_edit_procedures.h"
#include "scene/update_shapes_after_edit.h"

namespace {

// Visits only the children that are lines, in child order; other children are skipped.
template <typename Visit> void for_each_line(const shape_class* part, Visit&& visit)
{
    for (shape_class* child : children(part))
        if (line_class* line = as_line(child))
            visit(line);
}

}  // namespace

// ---- Modify control points

action_modify_control_points_class::action_modify_control_points_class(figure_class* figure,
                                                                       const shape_list& shapes,
                                                                       memory_stream_class before, bool flag)
    : figure_(figure), before_(std::move(before)), after_(-1),
      shapes_(shape_specifier_list::from_shapes(shapes)), flag_(flag ? 1 : 0)
{
    // The after stream is written here, so the action must be made once the change is done; load
    // reads before and after the same way, so both must be written with the same save_points
    // settings.
    for (shape_class* shape : shapes)
        shape->save_points(after_, true, true);
}

void action_modify_control_points_class::load(memory_stream_class& stream)
{
    // Each load starts from the beginning of the stream, where the shapes' data lies back to back
    // in the order of shapes_.
    stream.seek(0);
    shape_list loaded;
    for (int32_t i = 0; i < shapes_.count; ++i)
        if (shape_class* shape = resolve_shape_specifier(shapes_.items[i])) {
            shape->load_points(stream, true, flag_ != 0);
            loaded.append(shape);
        }
    // Caches are dropped only after every shape has been loaded.
    for (shape_class* shape : loaded) {
        drop_cached_objects(shape);
        discard_skin_quickrendering_caches_of_joints(shape);
    }
    redraw_figure(figure_);
}

// ---- Delete active control points

action_delete_active_control_points_class::action_delete_active_control_points_class(figure_class* figure)
    : figure_(figure), points_(-1), selection_(shape_specifier_list::from_shapes(figure->selection))
{
    // One selection entry is kept per selected shape, in the same order as their point streams.
    for (shape_class* shape : figure->selection) {
        shape->save_points(points_, false, true);
        point_selections_.emplace_back();
        shape->get_point_selection(point_selections_.back());
    }
}

void action_delete_active_control_points_class::undo()
{
    restore_selection(figure_, selection_);
    refresh_after_edit(true);
    points_.seek(0);
    size_t n = 0;
    // The restored selection is walked in the construction order, so the nth shape gets the nth
    // stream entry and the nth selection flags; the bound check covers a selection longer than
    // what was saved.
    for (shape_class* shape : figure_->selection) {
        shape->load_points(points_, false, true);
        // References are resolved after each shape's points are read.
        shape->resolve_references(nullptr);
        if (n < point_selections_.size())
            shape->set_point_selection(point_selections_[n++]);
    }
    redraw_figure(figure_);
}

void action_delete_active_control_points_class::redo()
{
    restore_selection(figure_, selection_);
    refresh_after_edit(true);
    // Redo deletes whatever points are selected on each shape now, which are the flags that undo
    // restored.
    for (shape_class* shape : figure_->selection)
        shape->delete_selected_points();
    redraw_figure(figure_);
}

// ---- Append control points

action_append_control_points_class::action_append_control_points_class(line_class* line,
                                                                       const control_point_list& appended)
    : path_(shape_specifier::from_shape(line)), appended_(appended)
{}

void action_append_control_points_class::undo()
{
    line_class* line = as_line(resolve_shape_specifier(path_));
    if (line == nullptr)
        return;
    // Undo removes as many points from the end as were appended and stops early if the line runs
    // empty: 3 appended to a line now holding 2 removes 2.
    for (int32_t i = 0; i < appended_.count() && line->control_points.count() > 0; ++i)
        line->control_points.remove(line->control_points.count() - 1);
    // No figure pointer is kept here; the figure comes from the path.
    redraw_figure(path_.figure);
}

void action_append_control_points_class::redo()
{
    line_class* line = as_line(resolve_shape_specifier(path_));
    if (line == nullptr)
        return;
    for (const control_point_class& point : appended_)
        line->control_points.append(point);
    redraw_figure(path_.figure);
}

// ---- Replace control points, one control point, a surface

action_replace_control_points_class::action_replace_control_points_class(figure_class* figure,
                                                                         shape_class* shape, int32_t index,
                                                                         control_point_data_list old)
    : figure_(figure), selection_(shape_specifier_list::from_shapes(figure->selection)),
      path_(shape_specifier::from_shape(shape)), index_(index), old_(std::move(old))
{
    // A negative index keeps every point; an index past the end keeps nothing, so new_ stays empty
    // and redo then writes nothing.
    if (line_class* line = as_line(shape)) {
        if (index < 0)
            new_ = point_data_of(line->control_points);
        else if (index < line->control_points.count())
            new_.push_back(control_point_data::of(line->control_points[index]));
    } else if (const part_class* part = as_part(shape)) {
        new_ = surface_point_data(part);
    }
}

void action_replace_control_points_class::write(const control_point_data_list& data)
{
    restore_selection(figure_, selection_);
    refresh_after_edit(true);
    shape_class* shape = resolve_shape_specifier(path_);
    // next is shared across a part's lines, so the flat data is split over them in child order:
    // lines of 4 and 3 points take entries 0–3 and 4–6.
    size_t next = 0;
    if (line_class* line = as_line(shape)) {
        if (index_ < 0)
            write_point_data(data, next, line->control_points);
        else if (index_ < line->control_points.count() && !data.empty())
            data.front().write_to(line->control_points[index_]);
    } else if (shape != nullptr && shape->kind() == shape_kind_part) {
        for_each_line(shape, [&](line_class* line) { write_point_data(data, next, line->control_points); });
        drop_cached_object(shape);
    }
    redraw_figure(figure_);
}

// ---- Switch surface

action_switch_surface_class::action_switch_surface_class(figure_class* figure, part_class* part)
    : figure_(figure), path_(shape_specifier::from_shape(part)), surface_closed_(part->surface_closed)
{
    // Each line's point list is copied with its skin references stored, so undo can resolve them
    // again on the rebuilt lines.
    for_each_line(part, [&](line_class* line) {
        lines_.push_back(line->control_points);
        lines_.back().store_skin_references();
    });
}

void action_switch_surface_class::undo()
{
    part_class* part = as_part(resolve_shape_specifier(path_));
    if (part == nullptr)
        return;
    figure_->selection.assign_single(part);
    refresh_after_edit(true);
    // The count is taken before the copies are appended, so exactly the switched lines at the
    // front are removed afterwards.
    const int32_t switched_count = part->child_count();
    for (const control_point_list& points : lines_) {
        auto* line = new line_class(figure_);
        part->insert_child(line, -1);
        line->control_points.assign(points);
        line->control_points.resolve_skin_references(figure_, nullptr);
    }
    // Each pass removes the current first child; the shared pointer keeps it alive until
    // forget_subtree and unlink are done.
    for (int32_t i = 0; i < switched_count; ++i) {
        shared_pointer_template<shape_class> first(part->first_child());
        forget_subtree(figure_, first.get());
        first->unlink();
    }
    part->surface_closed = surface_closed_;
    // The switched flag is flipped from whatever it holds.
    part->switched = part->switched ? 0 : 1;
    figure_->selection.assign_single(part);
    // The part was just selected alone, so first_selected is the part.
    drop_cached_objects(figure_->first_selected());
    mark_browser_for_refresh();
}

void action_switch_surface_class::redo()
{
    part_class* part = as_part(resolve_shape_specifier(path_));
    if (part == nullptr)
        return;
    figure_->selection.assign_single(part);
    refresh_after_edit(true);
    part->transpose_surface();
    drop_cached_objects(part);
    mark_browser_for_refresh();
}

// ---- Reverse points

action_reverse_points_class::action_reverse_points_class(figure_class* figure, shape_class* shape)
    : figure_(figure), path_(shape_specifier::from_shape(shape))
{}

void action_reverse_points_class::reverse()
{
    shape_class* shape = resolve_shape_specifier(path_);
    if (shape == nullptr)
        return;
    figure_->selection.assign_single(shape);
    refresh_after_edit(true);
    // After the flip, the shapes of the selection, which is this shape alone, are updated.
    shape->flip();
    update_shapes_after_edit(figure_, figure_->selection);
}
