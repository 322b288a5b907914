/*
 * Tree operations shared by the document commands: finding a shape by plug-in attribute or by walk
 * index, setting template pictures, unlinking a master surface from the shapes that hold it,
 * detaching key frames, and deleting the selection. Index lookups walk from the root part with
 * walk_subtree and count visited shapes, so shape_at_index and tree_index agree. Deletion records
 * each change with the undo manager before making it, and it detaches key frames before it unlinks
 * any shape.
 */
#include "scene/document_operations.h"

#include "foundation/errors.h"
#include "foundation/memory_stream_class.h"
#include "foundation/shared_pointer_template.h"
#include "foundation/string_table.h"
#include "platform/offscreen_class.h"
#include "scene/child_range.h"
#include "scene/figure_class.h"
#include "scene/keyframe_class.h"
#include "scene/master_surface_class.h"
#include "scene/part_class.h"
#include "scene/quickrendering_object_class.h"
#include "scene/refresh_after_edit.h"
#include "scene/sentinel_class.h"
#include "scene/shape_walk.h"
#include "scene/texture_class.h"
#include "scene/traverser_class.h"
#include "scene/tree_links.h"

#include <cstring>
#include <vector>

namespace {

// Traverser that takes one surface away from every non-master shape holding it. Its enter method
// reads only surface pointers, so no transformations are applied.
class unlinker_class : public traverser_class {
public:
    unlinker_class(figure_class* figure, texture_class* surface) : traverser_class(figure), surface_(surface)
    {
        apply_transformations = 0;
    }
    int32_t enter() override
    {
        shape_class* s = current_shape;
        // Master surfaces are skipped so that the master keeps its surface. The release is
        // recorded before it happens, so undo can give the surface back.
        if (!s->is_master_surface() && s->surface.get() == surface_) {
            figure->undo_manager.record_release_surface(s);
            s->surface.release();
        }
        return go_on;
    }

private:
    texture_class* surface_;
};

// A master surface whose surface another shape still holds.
bool is_shared_master(const shape_class* shape)
{
    return shape->is_master_surface() && shape->surface && shape->surface->reference_count > 1;
}

// The shapes to delete: every selected shape not within another selected one
// (it goes with that one), each once.
std::vector<shared_pointer_template<shape_class>> deletion_heads(const shape_list& selection)
{
    std::vector<shared_pointer_template<shape_class>> heads;
    for (int32_t i = 0; i < selection.count; ++i) {
        shape_class* s = selection.items[i];
        bool inside = false;
        // A shape counts as inside when an earlier entry is the same shape (a duplicate) or when
        // it lies within a different selected shape. Example: selection [A, B, A] with B under A
        // gives heads [A]. B is within A, and the second A matches index 0.
        for (int32_t j = 0; j < selection.count && !inside; ++j)
            inside = (j < i && selection.items[j] == s) ||
                     (selection.items[j] != s && s->is_within(selection.items[j]));
        if (!inside)
            heads.emplace_back(s);
    }
    return heads;
}

}  // namespace

bool figure_class::contains_shape(const shape_class* shape) const
{
    return shape != nullptr && root_part && shape->is_within(root_part.get());
}

shape_class* figure_class::find_shape_by_attribute(int32_t key, int32_t length, const void* bytes) const
{
    shape_class* found = nullptr;
    std::vector<uint8_t> held;
    walk_subtree(root_part.get(), [&](shape_class* s) {
        // Checking found first, and answering false once it is set, keeps the first match in walk
        // order.
        if (found != nullptr)
            return false;
        for (const plugin_attribute_entry& entry : s->plugin_attributes) {
            memory_stream_class* stream = entry.stream;
            // Only entries with the key, a stream, and exactly the given length are compared.
            if (entry.id != key || stream == nullptr || stream->length() != length)
                continue;
            // The stream is read from its start into a scratch buffer. With length 0, memcmp is
            // never reached, so any empty entry with the key matches without reading bytes.
            held.resize(static_cast<size_t>(length));
            stream->seek(0);
            if (length > 0)
                stream->read(length, held.data());
            if (length == 0 || std::memcmp(held.data(), bytes, static_cast<size_t>(length)) == 0) {
                found = s;
                return false;
            }
        }
        return true;
    });
    return found;
}

shape_class* figure_class::shape_at_index(int32_t n) const
{
    if (n < 0)
        return nullptr;
    shape_class* found = nullptr;
    int32_t number = 0;
    walk_subtree(root_part.get(), [&](shape_class* s) {
        // number counts every visited shape, so n is a zero-based walk index. An n past the last
        // shape leaves the answer null.
        if (number++ == n && found == nullptr)
            found = s;
    });
    return found;
}

int32_t shape_class::tree_index() const
{
    int32_t index = -1;
    int32_t number = 0;
    // Uses the same walk and count as shape_at_index. A shape with no figure, or one absent from
    // its figure's tree, throws.
    if (figure != nullptr)
        walk_subtree(figure->root_part.get(), [&](shape_class* s) {
            if (s == this && index < 0)
                index = number;
            ++number;
        });
    if (index < 0)
        throw zolve_error(414, "scene", 57);
    return index;
}

mat4 figure_class::pane_view_matrix(int32_t pane) const
{
    return pane >= 0 && pane <= 2 ? view_matrix() : mat4_identity;
}

void figure_class::set_view_picture(int32_t command, offscreen_class* picture)
{
    // Template images: 0 top, 1 side, 2 front, 3 perspective, 4 all views.
    static constexpr int32_t all_views = 4;
    int32_t view = -1;
    // An unknown command leaves view at -1. No image changes, but the panes still repaint and the
    // template is switched on.
    switch (command) {
    case 32889: view = 1; break;
    case 32890: view = 0; break;
    case 32891: view = 2; break;
    case 32892: view = 3; break;
    case 32893: view = all_views; break;
    default: break;
    }
    // Setting the all-views image drops the four single images, and setting a single view drops
    // the all-views image. The two kinds never coexist.
    if (view == all_views) {
        template_images[all_views].assign(picture);
        for (int32_t i = 0; i < all_views; ++i)
            template_images[i].release();
    } else if (view >= 0) {
        template_images[view].assign(picture);
        template_images[all_views].release();
    }
    if (figure_window)
        figure_window->invalidate_panes(-1);
    settings.show_template = 1;
    // Passing false keeps any partial rendering and only marks the document modified.
    set_modified(false);
}

void unlink_master_surface(master_surface_class* master)
{
    // Nothing to do without a figure to walk or a surface to look for.
    if (master == nullptr || master->figure == nullptr || !master->surface)
        return;
    unlinker_class unlinker(master->figure, master->surface.get());
    unlinker.run();
}

void drop_keyframe_owner(shape_class* shape)
{
    figure_class* figure = shape->figure;
    part_class* part = as_part(shape);
    // Only a joint part is checked. Each key frame owned by it is detached, with its index
    // recorded for undo. The recursion then visits every child of any part, whether that child is
    // a joint or not.
    if (figure != nullptr && part != nullptr && part->has_joint()) {
        keyframe_list_class& keyframes = figure->keyframes;
        for (int32_t i = 0; i < keyframes.count(); ++i)
            if (keyframes.keyframes.items[i]->owner == part) {
                figure->undo_manager.record_detach_keyframe(i);
                keyframes.keyframes.items[i]->owner = nullptr;
            }
    }
    if (part != nullptr)
        for (shape_class* child : children(part))
            drop_keyframe_owner(child);
}

void figure_class::delete_selection()
{
    // A new undo step begins and the pick lists empty even when nothing is selected.
    undo_manager.start_new_step(true);
    clear_pick_lists();
    if (selection.count == 0)
        return;
    // The selection is saved for undo before any removal changes it.
    undo_manager.saved_selection = selection;
    // Each shape is held over the loop; one below another selected shape goes with it.
    std::vector<shared_pointer_template<shape_class>> heads = deletion_heads(selection);
    // Key frames lose their owners for every head and its subtree before any shape is unlinked.
    for (const auto& head : heads)
        drop_keyframe_owner(head.get());
    set_modified(false);

    shape_class* first = selection.items[0];
    // When the first selected shape is the root part, the whole tree is replaced by a fresh empty
    // root part. This is recorded as one remove-all step.
    if (first == root_part.get()) {
        shared_pointer_template<part_class> new_root(new part_class(this));
        undo_manager.record_remove_all();
        forget_shapes_within(first);
        root_part.assign(new_root.get());
        // The other entries lay below the old root part: the selection is exactly the new one.
        selection.assign_single(new_root.get());
        active_shape = new_root.get();
    } else {
        int32_t count_before = 0;
        if (part_class* masters = find_master_surface_part(this, &count_before)) {
            bool masters_selected = selection.contains(masters);
            bool shared = false;
            // shared becomes true when a selected master, or any master under a selected master
            // part, has a surface that another shape still holds. Cancelling the question returns
            // before any shape is unlinked.
            for (int32_t i = 0; i < selection.count && !shared; ++i)
                shared = is_shared_master(selection.items[i]);
            if (masters_selected)
                for (shape_class* m : children(masters))
                    shared = shared || is_shared_master(m);
            if (shared) {
                if (!ask_ok_cancel(resource_text(79)))
                    return;
                // After confirmation, every shape holding those surfaces gives them up, and each
                // release is recorded, before the masters are removed.
                for (int32_t i = 0; i < selection.count; ++i)
                    if (selection.items[i]->is_master_surface())
                        unlink_master_surface(static_cast<master_surface_class*>(selection.items[i]));
                if (masters_selected)
                    for (shape_class* m : children(masters))
                        if (m->is_master_surface())
                            unlink_master_surface(static_cast<master_surface_class*>(m));
            }
        }

        shape_class* current = nullptr;
        // Heads are removed last to first. The first head, handled last, picks the next current
        // shape: its previous sibling, else its next sibling (sentinels skipped), else its parent.
        // Its neighbours at that point are the ones left after the other removals.
        for (int32_t i = static_cast<int32_t>(heads.size()) - 1; i >= 0; --i) {
            shape_class* s = heads[static_cast<size_t>(i)].get();
            if (i == 0) {
                shape_class* previous = s->previous_sibling();
                shape_class* next = s->next_sibling();
                if (previous != nullptr && previous->kind() != shape_kind_sentinel)
                    current = previous;
                else if (next != nullptr && next->kind() != shape_kind_sentinel)
                    current = next;
                else
                    current = s->parent();
            }
            // The surface part is found before the shape is unlinked. Its quick-rendering object
            // is then deleted, so it is built again without the shape.
            shape_class* surface_part = s->is_in_surface_part() ? s->parent() : nullptr;
            // Recorded while the shape is still linked, then its subshapes are forgotten and it is
            // unlinked.
            undo_manager.record_remove(s);
            forget_shapes_within(s);
            s->unlink();
            selection.remove(s);
            if (surface_part != nullptr)
                surface_part->quickrendering_object.delete_owned_object();
        }
        selection.assign_single(current);
        active_shape = current;
    }
    if (figure_window)
        figure_window->invalidate_panes(-1);
    refresh_after_edit(true);
}
