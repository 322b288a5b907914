/*
 * Shared machinery for undoing conversions. The base writes the shape's snapshot when it is made.
 * Undo resolves the path to the converted shape, re-reads the snapshot, places it after the
 * converted shape's previous sibling, removes the converted shape and resolves references. Redo
 * selects the shape at the path and calls an installed hook that performs the conversion; the tree
 * browser is then marked for refresh and the figure redrawn. The surface action's undo also
 * selects and refreshes before putting the shape back, and makes sure a shape stays selected.
 */
#include "scene/undo/conversion_actions.h"

#include "foundation/shared_pointer_template.h"
#include "platform/window_hooks.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/refresh_after_edit.h"
#include "scene/shape_list.h"
#include "scene/undo/shape_snapshot.h"
#include "scene/undo/tree_edit_procedures.h"

conversion_action_base::conversion_action_base(figure_class* figure, shape_class* shape)
    : figure_(figure), path_(shape_specifier::from_shape(shape)), snapshot_(-1)
{
    write_shape_snapshot(snapshot_, shape);
}

shape_class* conversion_action_base::converted_shape() const
{
    // The path is resolved afresh each time, so whatever shape stands there now, of any kind, is
    // what gets replaced.
    shape_class* shape = resolve_shape_specifier(path_);
    // The root part has no place to be put back into.
    return shape != nullptr && shape->parent() != nullptr ? shape : nullptr;
}

shape_class* conversion_action_base::put_back(shape_class* converted)
{
    // Read first: a record that fails to read leaves the tree as it is.
    shared_pointer_template<shape_class> shape = read_shape_snapshot(snapshot_, figure_);
    // The previous sibling is taken before unlink so the re-read shape lands in the same slot.
    shape_class* previous = converted->previous_sibling();
    // The converted subtree is forgotten while it is still linked.
    forget_subtree(figure_, converted);
    converted->unlink();
    shape->insert_after(previous);
    // References in the re-read shape are resolved against the figure before motion references and
    // the tree are resolved.
    shape_reference_resolver(figure_, shape.get());
    figure_->keyframes.resolve_motion_references(shape.get());
    shape_tree_resolver(shape.get(), nullptr);
    return shape.get();
}

void conversion_action_base::undo()
{
    shape_class* converted = converted_shape();
    if (converted == nullptr)
        return;
    shape_class* shape = put_back(converted);
    // The put-back shape becomes the only selection.
    figure_->selection.assign_single(shape);
    refresh_after_edit(true);
    redraw_figure(figure_);
}

shape_class* conversion_action_base::select_for_redo()
{
    shape_class* shape = converted_shape();
    if (shape == nullptr)
        return nullptr;
    figure_->selection.assign_single(shape);
    refresh_after_edit(true);
    return shape;
}

action_convert_to_surface_class::action_convert_to_surface_class(figure_class* figure, shape_class* shape)
    : conversion_action_base(figure, shape)
{
}

void action_convert_to_surface_class::undo()
{
    shape_class* converted = converted_shape();
    if (converted == nullptr)
        return;
    // If the selection is empty after put_back, the re-read shape is appended so that one shape
    // stays selected.
    figure_->selection.assign_single(converted);
    refresh_after_edit(true);
    shape_class* shape = put_back(converted);
    if (figure_->selection.count == 0)
        figure_->selection.append(shape);
    refresh_after_edit(true);
    redraw_figure(figure_);
}

void action_convert_to_surface_class::redo()
{
    if (shape_class* shape = select_for_redo())
        convert_shape_to_surface_hook(shape);
    // The browser is marked and the figure redrawn even when the path resolved to nothing.
    mark_browser_for_refresh();
    redraw_figure(figure_);
}

action_convert_to_polygons_class::action_convert_to_polygons_class(figure_class* figure, shape_class* shape)
    : conversion_action_base(figure, shape)
{
}

void action_convert_to_polygons_class::redo()
{
    if (shape_class* shape = select_for_redo())
        convert_mesh_to_polygons_hook(shape);
    mark_browser_for_refresh();
    redraw_figure(figure_);
}

action_convert_to_polygonmesh_class::action_convert_to_polygonmesh_class(figure_class* figure, part_class* part,
                                                                         intptr_t lateral, int32_t longitudinal,
                                                                         uint8_t alternate)
    : conversion_action_base(figure, part), lateral_(lateral), longitudinal_(longitudinal), alternate_(alternate)
{
}

void action_convert_to_polygonmesh_class::redo()
{
    if (part_class* part = as_part(select_for_redo())) {
        // Any nonzero division count picks the surface conversion, and both at zero means a plain
        // part; lateral_ is kept as intptr_t and narrowed to int32_t for the hook.
        if (lateral_ != 0 || longitudinal_ != 0)
            convert_surface_part_hook(static_cast<int32_t>(lateral_), longitudinal_, alternate_ != 0, part);
        else
            convert_part_to_polygon_mesh_hook(part);
    }
    redraw_figure(figure_);
    mark_browser_for_refresh();
}
