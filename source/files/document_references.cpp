// Reference resolution after reading shapes.

#include "files/document_references.h"

#include <vector>

#include "foundation/errors.h"
#include "scene/figure_class.h"
#include "scene/joint_path.h"
#include "scene/master_surface_class.h"
#include "scene/part_class.h"
#include "scene/shape_walk.h"
#include "scene/texture_class.h"

// A negative number marks a shape with no master surface. The number is cleared before the lookup,
// so a number that throws zolve_error is cleared too and the shape keeps its own surface. The
// answer is go_on in every case, so the walk carries on below the shape.
int32_t resolver_class::enter()
{
    shape_class* shape = current_shape;
    const int32_t number = shape->master_surface_number;
    if (number < 0)
        return go_on;
    shape->master_surface_number = -1;
    master_surface_class* master = nullptr;
    try {
        master = figure->master_surface_at(number);
    } catch (const zolve_error&) {
        // A damaged document's number names no master surface: the shape keeps its own.
    }
    if (master && master->surface)
        shape->surface.assign(master->surface.get());
    return go_on;
}

void resolve_references(figure_class* figure, shape_class* shape)
{
    // A null shape means the root part; with neither a shape nor a figure nothing is resolved.
    if (!shape && figure)
        shape = figure->root_part.get();
    if (!shape)
        return;
    resolver_class resolver(figure);
    resolver.start_shape = shape;
    resolver.run();
}

void resolve_shape_tree(shape_class* shape, shape_class* root)
{
    // Reverse pre-order puts every shape after its children, without recursion.
    std::vector<shape_class*> order;
    // For a part P with children A and B, pre-order gives P, A, B, and the reversed walk resolves
    // B, A, then P.
    walk_subtree(shape, [&order](shape_class* s) { order.push_back(s); });
    for (auto s = order.rbegin(); s != order.rend(); ++s)
        (*s)->resolve_references(root);
}

void resolve_linked_joints(shape_class* shape, shape_class* root)
{
    walk_subtree(shape, [root](shape_class* s) {
        if (s->stored_link_path.empty())
            return;
        joint_path path;
        for (int32_t step : s->stored_link_path)
            path.append(step);
        s->link_target = path.resolve(s->figure, root);
        // The path is emptied once used, so a later call leaves this link alone.
        s->stored_link_path.clear();
    });
}

void scale_camera_joints(figure_class* figure, int32_t multiplier)
{
    // Zero is skipped because it would divide by zero. Multiplier 4 gives a factor of 0.25, so a
    // distance of 8 becomes 2.
    if (multiplier == 1 || multiplier == 0 || !figure)
        return;
    const float factor = 1.0f / float(multiplier);
    walk_subtree(figure->root_part.get(), [factor](shape_class* s) {
        part_class* part = as_part(s);
        if (!part || part->joint.type != joint_camera)
            return;
        *part->camera.offset = *part->camera.offset * factor;
        *part->camera.distance *= factor;
    });
}
