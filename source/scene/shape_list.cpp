#include "scene/shape_list.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "scene/child_range.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/shape_walk.h"
#include "scene/skin_binding_list.h"
#include "scene/tree_links.h"
#include "scene/world_matrices.h"

shape_list shape_list::from_shape(shape_class* shape)
{
    shape_list list;
    list.append(shape);
    return list;
}

void shape_list::assign_single(shape_class* shape)
{
    reset(1);
    (*this)[0] = shape;
}

void shape_list::remove_within(const shape_class* shape)
{
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i) {
        shape_class* s = (*this)[i];
        bool within = false;
        for (const shape_class* a = s; a; a = a->parent_link)
            if (a == shape) {
                within = true;
                break;
            }
        if (!within)
            (*this)[kept++] = s;
    }
    count = kept;
}

void shape_list::sort_by_tree_order()
{
    if (count == 0)
        return;
    figure_class* figure = (*this)[0]->figure;
    if (!figure)  // shapes outside any figure have no tree order
        return;
    figure->number_shapes();
    shape_class** items = &(*this)[0];
    std::stable_sort(items, items + count, [](const shape_class* a, const shape_class* b) {
        return a->preorder_number > b->preorder_number;
    });
}

namespace {

// The world matrices of many children of the same parts: per part the frame
// its children share and, in ring order, the flat joints before each child,
// so that no child walks its siblings. Valid while no part of the tree moves.
class sibling_frames {
public:
    mat4 world_of(const shape_class* shape)
    {
        const shape_class* parent = shape->parent();
        auto found = parents_.find(parent);
        if (found == parents_.end()) {
            // The first child has no sibling before it: its chain is the shared frame.
            found = parents_.emplace(parent, parent_chain_matrix(parent->first_child(), nullptr, true, true)).first;
            mat4 flats;
            for (shape_class* child : children(parent)) {
                flats_[child] = flats;
                const part_class* part = as_part(child);
                if (part != nullptr && part->joint.type != joint_none && part->joint.flat_joint)
                    flats = part_joint_matrix(part, 1.0f) * flats;
            }
        }
        return flats_[shape] * found->second;
    }

private:
    std::unordered_map<const shape_class*, mat4> parents_;
    std::unordered_map<const shape_class*, mat4> flats_;
};

}  // namespace

void shape_list::transform(const mat4& matrix, int32_t frame) const
{
    // Moving a part moves what hangs below it and, as a flat joint, its later
    // siblings' frames: lists with parts go shape by shape.
    bool any_part = false;
    for (int32_t i = 0; i < count && !any_part; ++i)
        any_part = unchecked(i)->parent() == nullptr || as_part(unchecked(i)) != nullptr;
    if (count < 16 || frame == frame_own || any_part) {
        for (int32_t i = 0; i < count; ++i)
            transform_shape(unchecked(i), matrix, frame);
        return;
    }
    sibling_frames frames;
    for (int32_t i = 0; i < count; ++i) {
        shape_class* shape = unchecked(i);
        figure_class* figure = shape->figure;
        mat4 w = with_drag_preview(shape, frames.world_of(shape));
        if (frame == frame_view && figure != nullptr)
            w = w * figure->settings.local_transformation;
        shape->apply_transform(w * matrix * w.inverse());
        if (mat4_minor(matrix, 0, 1, 2, 0, 1, 2) < 0.0f)
            shape->flipped ^= 1;
    }
}

void shape_list::draw_wireframes(int32_t flags) const
{
    std::vector<mat4> worlds;
    shape_world_matrices(*this, worlds);
    for (int32_t i = 0; i < count; ++i)
        unchecked(i)->draw_wireframe(worlds[static_cast<size_t>(i)], flags);
}

void shape_list::collect_bound_to_joint(shape_class* shape, const part_class* joint)
{
    const part_class* skipped_surface = nullptr;
    walk_subtree(shape, [&](shape_class* s) {
        if (s == joint)
            return false;
        if (s->kind() == shape_kind_sentinel)
            return false;
        if (s->is_surface_part())
            return true;  // its lines answer for it
        shape_class* parent = s->parent();
        const bool in_surface = s->is_in_surface_part();
        if (in_surface && parent == skipped_surface)
            return true;
        const int32_t n = s->selectable_point_count();
        for (int32_t i = 0; i < n; ++i) {
            const skin_binding_list* bindings = s->point_skin_bindings(i);
            if (!bindings)
                continue;
            bool bound = false;
            for (int32_t k = 0; k < bindings->count() && !bound; ++k)
                bound = bindings->entry(k).joint() == joint;
            if (!bound)
                continue;
            if (in_surface) {
                append(parent);
                skipped_surface = as_part(parent);
                return true;
            }
            append(s);
        }
        return true;
    });
}
