/*
 * Carries out the model side of shape edits that come through the interface layer: renaming,
 * taking a shape out of its tree, duplicating it under a matrix, and computing a position for
 * plug-ins. remove_shape_from_tree first moves the figure's selection, then clears the figure's
 * picks and other pointers into the subtree, and only then unlinks, so nothing still names the
 * shape once it is out. duplicate_shape clones the subtree, links the copy right after the
 * original, transforms it and then tells the browser and the plug-ins. shape_position averages
 * per-kind points; for a part it gathers world points over the whole subtree and maps their mean
 * back into the part's frame.
 */
#include "scene/shape_edits.h"

#include <cstring>

#include "foundation/errors.h"
#include "foundation/lock_guard.h"
#include "foundation/mat4.h"
#include "foundation/shared_pointer_template.h"
#include "scene/browser_refresh_notice.h"
#include "scene/child_range.h"
#include "scene/figure_class.h"
#include "scene/interface_layer_hooks.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/quickrendering_object_class.h"
#include "scene/sentinel_class.h"
#include "scene/shape_list.h"
#include "scene/tree_links.h"
#include "scene/world_matrices.h"

namespace {

constexpr const char* here = "shapeinterface";

bool is_shape(const shape_class* shape)
{
    // Sentinel entries in a sibling ring are not shapes, so they never become the successor of a
    // removed selection.
    return shape && shape->kind() != shape_kind_sentinel;
}

// Adds the world points that place a part: lines' anchors, spheres' and disks' centres.
void add_placing_points(shape_class* shape, vec3& sum, int32_t& count)
{
    // An explicit stack rather than recursion; the visiting order does not matter because only a
    // sum and a count come out.
    list_template<shape_class*> pending;
    pending.append(shape);
    while (pending.count > 0) {
        shape_class* s = pending.unchecked(pending.count - 1);
        pending.remove_last();
        switch (s->kind()) {
        case shape_kind_line: {
            // Each line uses its own world matrix, so anchors of lines at different depths add up
            // in one common frame.
            mat4 world = shape_world_matrix(s, true);
            for (const control_point_class& point : static_cast<line_class*>(s)->control_points) {
                sum = sum + transform_point(point.anchor_point, world);
                ++count;
            }
            break;
        }
        case shape_kind_sphere:
        case shape_kind_disk:
            sum = sum + transform_point(s->center(), shape_world_matrix(s, true));
            ++count;
            break;
        default: break;
        }
        for (shape_class* child : children(s))
            pending.append(child);
    }
}

}  // namespace

void flag_browser_for_refresh(const figure_class* figure)
{
    // A null figure, or any figure other than the active one, leaves the browser alone.
    if (figure && figure == active_figure())
        mark_browser_for_refresh();
}

bool shape_is_linked(const shape_class* shape)
{
    // A shape without a parent link, such as the root, counts as linked.
    if (!shape->parent_link)
        return true;
    const shape_class* previous = shape->previous_sibling();
    // A shape counts as being in its ring only while its previous sibling still points forward to
    // it; a shape that was taken out keeps its own links, but its old neighbours no longer lead
    // back to it.
    return previous && previous->next_sibling() == shape;
}

void browser_rename_shape(shape_class* shape, const char* text)
{
    shape->rename(text);
    shape->update_boolean_code();
}

void remove_shape_from_tree(shape_class* shape)
{
    figure_class* figure = shape->figure;
    // Read before unlinking, while the shape still has its parent.
    part_class* surface_parent = shape->is_in_surface_part() ? as_part(shape->parent()) : nullptr;
    // Holds a reference until the function returns, so the shape stays alive for the redraw below
    // even if unlinking drops the tree's reference.
    shared_pointer_template<shape_class> keep(shape);
    // Selected shapes below the removed one go out of the tree with it: they
    // leave the selection as the shape itself does, so none is left listed
    // (and dangling once the subtree dies).
    shape_list outside = figure ? figure->selection : shape_list();
    outside.remove_within(shape);
    // The selection changes only when at least one selected shape was inside the removed subtree.
    if (figure && outside.count < figure->selection.count) {
        // Nothing selected would remain, so a neighbour takes the selection: the next sibling,
        // else the previous one, else the parent. A lone first child therefore hands the selection
        // to its parent.
        if (outside.count == 0) {
            shape_class* next = is_shape(shape->next_sibling()) ? shape->next_sibling() : nullptr;
            shape_class* previous = is_shape(shape->previous_sibling()) ? shape->previous_sibling() : nullptr;
            shape_class* successor = next ? next : previous ? previous : shape->parent();
            // Only a shape with no sibling shapes and no parent gets here; it raises 414 before
            // anything has been unlinked.
            if (!successor)
                throw zolve_error(414, here, 3586);
            figure->selection.assign_single(successor);
        } else {
            // Some selected shapes lie outside the subtree; they alone stay selected.
            figure->selection = outside;
        }
    }
    // The picks and the figure's other plain pointers name shapes that may go.
    if (figure) {
        // Done before unlinking, while the subtree can still be told apart from the rest of the
        // figure.
        figure->clear_pick_lists();
        figure->forget_shapes_within(shape);
    }
    shape->unlink();
    if (surface_parent)
        surface_parent->quickrendering_object.delete_owned_object();
    flag_browser_for_refresh(figure);
    // Safe to reach through the shape after unlinking because keep still holds it.
    shape->redraw_figure_window();
}

shape_class* duplicate_shape(shape_class* shape, const mat4& matrix)
{
    // The root (no parent link) and a shape already out of its ring are refused before any copy is
    // made.
    if (!shape->parent_link || !shape_is_linked(shape))
        throw zolve_error(414, here, __LINE__);
    shape_class* copy = clone_shape_tree(shape);
    // A failed clone raises 414, with the tree still unchanged.
    if (!copy)
        throw zolve_error(414, here, __LINE__);
    // The copy stays alive through linking, transforming and the plug-in notice.
    shared_pointer_template<shape_class> keep(copy);
    // Links the copy between the original and the original's next sibling, so it becomes the very
    // next sibling.
    link_between(shape, copy, shape->next_sibling());
    transform_shape(copy, matrix, frame_own);
    copy->invalidate_display_cache();
    flag_browser_for_refresh(shape->figure);
    notify_plugins_shapes_duplicated(shape_list::from_shape(copy), matrix);
    return copy;
}

vec3 shape_position(shape_class* shape)
{
    vec3 sum{0, 0, 0};
    int32_t count = 0;
    switch (shape->kind()) {
    // Example: a sphere centred at world (2,0,0) and a line anchor at world (4,0,0) give the mean
    // (3,0,0), which the inverse of the part's world matrix then carries into the part's frame.
    case shape_kind_part:
        add_placing_points(shape, sum, count);
        // A part with no lines, spheres or disks anywhere below it gives the origin.
        if (count == 0)
            return sum;
        return transform_point(sum * (1.0f / count), shape_world_matrix(shape, true).inverse());
    case shape_kind_line:
        for (const control_point_class& point : static_cast<line_class*>(shape)->control_points) {
            // Unlike the part case, anchors are summed in the line's own coordinates, with no
            // world matrix applied.
            sum = sum + point.anchor_point;
            ++count;
        }
        break;
    case shape_kind_polygon_mesh: {
        const auto& vertices = static_cast<polygon_mesh_class*>(shape)->mesh.vertices;
        for (int32_t i = 0; i < vertices.count; ++i)
            sum = sum + vertices[i].position;
        // An empty mesh leaves count at 0, so the final return gives the origin.
        count = vertices.count;
        break;
    }
    case shape_kind_sphere:
    case shape_kind_disk: return shape->center();
    default: break;
    }
    // Kinds not listed above keep count at 0 and get the origin.
    return count > 0 ? sum * (1.0f / count) : sum;
}
