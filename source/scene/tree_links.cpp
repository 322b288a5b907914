/*
 * Edits the shape tree, where each part's children form a ring of reference-counted links around
 * the part's ring head. link_between splices a shape into a ring, and every insertion in the file
 * goes through it or through insert_shape and relocate_shape. Cloning copies a part's subtree
 * level by level and leaves clone_mark on each source part pointing to its copy. Moves take a
 * reference and pause a flat joint while the shape is unlinked, then correct its transformation so
 * it keeps its world place. The user commands pick the first selected shape, open an undo step and
 * refuse with error 414.
 */
#include "scene/skin_rest_pose_scope.h"
#include "scene/tree_links.h"

#include <optional>
#include <vector>

#include "foundation/errors.h"
#include "platform/tool_window_table.h"
#include "scene/browser_refresh_notice.h"
#include "scene/child_range.h"
#include "scene/edit_recording_notice.h"
#include "scene/figure_class.h"
#include "scene/inherit_wireframe_color.h"
#include "scene/joint_class.h"
#include "scene/master_surface_class.h"
#include "scene/part_class.h"
#include "scene/reapply_part_transform_to_children.h"
#include "scene/refresh_after_edit.h"
#include "scene/relocate_shape.h"
#include "scene/sentinel_class.h"
#include "scene/shape_list.h"
#include "scene/shape_walk.h"
#include "scene/texture_class.h"
#include "scene/world_matrices.h"

namespace {

// Holds one reference across an unlink, so the shape survives it.
class shape_hold {
public:
    // A null shape is accepted and ignored.
    explicit shape_hold(shape_class* shape) : shape_(shape)
    {
        if (shape_)
            shape_->add_reference();
    }
    ~shape_hold()
    {
        if (shape_)
            shape_->release_reference();
    }
    shape_hold(const shape_hold&) = delete;
    shape_hold& operator=(const shape_hold&) = delete;

private:
    shape_class* shape_;
};

// Clears a part's flat-joint switch for a move and sets it again on every way out.
class flat_joint_pause {
public:
    // Only a part with a joint whose flat switch is on is paused; for any other shape the
    // destructor does nothing.
    explicit flat_joint_pause(shape_class* shape)
    {
        part_class* part = as_part(shape);
        if (part != nullptr && part->joint.type != joint_none && part->joint.flat_joint) {
            part_ = part;
            part_->joint.flat_joint = 0;
            // The children are given the part's transform again at once, so they are updated both
            // for the switch cleared here and for the switch set back later.
            reapply_part_transform_to_children(part_);
        }
    }
    ~flat_joint_pause()
    {
        if (part_) {
            part_->joint.flat_joint = 1;
            // A destructor must not throw, least of all while an exception is already leaving the
            // scope.
            try {
                reapply_part_transform_to_children(part_);
            } catch (...) {
                // Leaving a scope: the switch is back; a failure here has nowhere to go.
            }
        }
    }
    flat_joint_pause(const flat_joint_pause&) = delete;
    flat_joint_pause& operator=(const flat_joint_pause&) = delete;

private:
    part_class* part_ = nullptr;
};

[[noreturn]] void refuse_ring_cut(int line)
{
    throw zolve_error(414, "tree_links", line);
}

bool same_list(const shape_list& a, const shape_list& b)
{
    // Order counts: the same shapes in another order make a different list.
    if (a.count != b.count)
        return false;
    for (int32_t i = 0; i < a.count; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

}  // namespace

void link_between(shape_class* previous, shape_class* shape, shape_class* next)
{
    // A null shape is ignored; the neighbours are not checked.
    if (!shape)
        return;
    // Linking a shape below itself would cut its ring off the tree.
    if (would_enclose(shape, next->parent_link))
        throw zolve_error(414, "tree_links", __LINE__);
    // The new neighbour's reference comes first, so that a copy whose ring
    // of one holds its only references never reaches a count of zero.
    next->previous_link.assign(shape);
    shape->next_link.assign(next);
    previous->next_link.assign(shape);
    shape->previous_link.assign(previous);
    // The shape joins the ring of next's parent.
    shape->parent_link = next->parent_link;
    shape->count_in_ring();
    inherit_wireframe_color(shape);
}

void part_class::insert_child(shape_class* shape, int32_t index)
{
    shape_class* head = ring_head.get();
    shape_class* previous = head;
    // -1 appends after the last child. Otherwise previous steps index times from the head, so 0
    // makes the shape the first child and 2 places it after the second. The index is not bounded
    // by the child count.
    if (index == -1)
        previous = head->previous_link.get();
    else
        for (int32_t i = 0; i < index; ++i)
            previous = previous->next_link.get();
    link_between(previous, shape, previous->next_link.get());
}

namespace {

part_class* clone_as_ring_of_one(const part_class* source)
{
    // The copy's links are pointed at itself, so it is a ring of one that holds its own
    // references.
    part_class* copy = as_part(source->clone());
    copy->next_link.assign(copy);
    copy->previous_link.assign(copy);
    return copy;
}

}  // namespace

// Walks the source with an explicit stack: a chain of nested parts read from
// a file would otherwise recurse once per level and overflow the stack.
shape_class* clone_shape_tree(shape_class* shape)
{
    part_class* source = as_part(shape);
    // A shape that is not a part is cloned whole.
    if (!source)
        return shape->clone();
    // A master-surface part has no copy; master-surface parts deeper down are skipped in the same
    // way.
    if (source->master_surface)
        return nullptr;

    part_class* top = clone_as_ring_of_one(source);
    // keep holds the copy while it is built. Its release at the end leaves the copy held only by
    // its own links, unheld like a new shape.
    shared_pointer_template<shape_class> keep(top);
    try {
        struct level {
            part_class* source;
            part_class* copy;
            shape_class* cursor;
        };
        std::vector<level> stack;
        // Each level keeps a source part, its copy, and the next source child to copy.
        stack.push_back({source, top, source->first_child()});
        while (!stack.empty()) {
            level& current = stack.back();
            // The part's children are done, and only now does its clone_mark point to its copy.
            // Shapes that are not parts get no mark here.
            if (current.cursor == current.source->child_ring_head()) {
                current.source->clone_mark = current.copy;
                stack.pop_back();
                continue;
            }
            shape_class* child = current.cursor;
            current.cursor = child->next_sibling();
            part_class* copy_parent = current.copy;
            part_class* child_part = as_part(child);
            if (!child_part) {
                // Appending keeps the children in the source's order.
                copy_parent->insert_child(child->clone(), -1);
                continue;
            }
            if (child_part->master_surface)
                continue;
            part_class* copy = clone_as_ring_of_one(child_part);
            copy_parent->insert_child(copy, -1);
            // The parent level's cursor has already moved on, so the walk resumes there once this
            // part is done.
            stack.push_back({child_part, copy, child_part->first_child()});
        }
    } catch (...) {
        // Clearing the self-links leaves keep as the copy's only holder, so the copy goes when
        // keep is destroyed on the way out.
        top->next_link.release();
        top->previous_link.release();
        throw;
    }
    keep.release();
    return top;
}

part_class* find_master_surface_part(figure_class* figure, int32_t* count_before)
{
    // When there is no master-surface part, *count_before ends as the number of the root's
    // children.
    if (count_before)
        *count_before = 0;
    if (!figure)
        return nullptr;
    part_class* root = figure->root_part.get();
    if (!root)
        return nullptr;
    int32_t count = 0;
    for (shape_class* s : children(root)) {
        part_class* part = as_part(s);
        if (part && part->master_surface) {
            if (count_before)
                *count_before = count;
            return part;
        }
        ++count;
    }
    if (count_before)
        *count_before = count;
    return nullptr;
}

// True when part is the shape itself or lies somewhere below it.
bool would_enclose(const shape_class* shape, const shape_class* part)
{
    if (shape == nullptr || part == nullptr)
        return false;
    if (shape == part)
        return true;
    // Without children the shape is nobody's ancestor; this keeps linking
    // into deep trees from walking up every level.
    const shape_class* head = shape->child_ring_head();
    if (head == nullptr || head->next_sibling() == head)
        return false;
    for (const shape_class* s = part->parent(); s != nullptr; s = s->parent())
        if (s == shape)
            return true;
    return false;
}

void shape_class::insert_after(shape_class* shape)
{
    link_between(shape, this, shape->next_sibling());
}

shape_class* part_class::child_at(int32_t n) const
{
    // n = 0 is the first child, and each positive step moves one sibling forward.
    shape_class* head = child_ring_head();
    shape_class* s = head->next_sibling();
    if (n >= 0) {
        for (int32_t i = 0; i < n; ++i)
            s = s->next_sibling();
    } else {
        for (int32_t i = 0; i < -n; ++i)
            s = s->previous_sibling();
    }
    return s;
}

int32_t part_class::child_count() const
{
    int32_t count = 0;
    for ([[maybe_unused]] shape_class* child : children(this))
        ++count;
    return count;
}

void move_shape_before(shape_class* shape, shape_class* target)
{
    // Moving a shape in front of its own descendant would cut a ring off the tree.
    if (shape == target || would_enclose(shape, target->parent()))
        refuse_ring_cut(__LINE__);
    // The hold keeps the shape alive while it is out of every ring. The three guards are undone in
    // reverse order, so the rest pose is left before the flat joint comes back.
    shape_hold hold(shape);
    flat_joint_pause pause(shape);
    // Moved in the rest pose; leaving it puts the deformation back at the new place.
    skin_rest_pose_scope rest_pose(shape, true, false);
    mat4 old_world = shape_world_matrix(shape, true);
    shape->unlink();
    link_between(target->previous_sibling(), shape, target);
    mat4 new_world = shape_world_matrix(shape, true);
    // old_world times the inverse of new_world cancels the change of parents, so the shape keeps
    // its world place.
    transform_shape(shape, old_world * new_world.inverse(), frame_own);
}

void shape_class::clear_clone_marks()
{
    walk_subtree(this, [](shape_class* s) { s->clone_mark = nullptr; });
}

shape_class* shape_class::clone_beside(const mat4* matrix, int32_t* out_index)
{
    shape_class* copy;
    // The root cannot get a sibling, so a new root is made that holds the old root and the copy
    // side by side.
    if (figure != nullptr && this == figure->root_part.get()) {
        shape_class* master = find_master_surface_part(figure, out_index);
        std::optional<shape_hold> hold_master;
        bool master_was_last = false;
        if (master != nullptr) {
            // The master-surface part is taken out before cloning, so it is not copied. Afterwards
            // it goes back into the new root: at the end if it was last, otherwise first.
            hold_master.emplace(master);
            master_was_last = master->next_sibling() == child_ring_head();
            master->unlink();
        }
        copy = clone_shape_tree(this);
        shape_hold hold_copy(copy);
        part_class* root = new part_class(figure);
        shape_hold hold_root(root);
        // Assigning root_part drops the figure's reference to the old root, so the old root is
        // held across that assignment.
        shape_hold hold_old_root(this);
        root->insert_child(this, -1);
        root->insert_child(copy, -1);
        if (master != nullptr)
            root->insert_child(master, master_was_last ? -1 : 0);
        figure->root_part = root;
        if (matrix != nullptr)
            transform_shape(copy, *matrix, frame_view);
        return copy;
    }
    copy = clone_shape_tree(this);
    // Null when this is a master-surface part.
    if (copy == nullptr)
        return nullptr;
    shape_hold hold_copy(copy);
    link_between(this, copy, next_sibling());
    if (matrix != nullptr)
        transform_shape(copy, *matrix, frame_view);
    return copy;
}

void shape_list::duplicate(bool replace, int32_t* out_index)
{
    if (count == 0)
        return;
    figure_class* figure = (*this)[0]->figure;
    // Old clone marks are cleared first, so remapping sees only the marks from this duplication.
    if (figure != nullptr && figure->root_part)
        figure->root_part->clear_clone_marks();
    shape_list copies;
    for (int32_t i = 0; i < count; ++i) {
        // Each source is cloned in its rest pose, and the scope returns it to its deformed pose at
        // the end of the iteration.
        skin_rest_pose_scope rest_pose((*this)[i], true, false);
        shape_class* copy = (*this)[i]->clone_beside(nullptr, out_index);
        if (copy != nullptr) {
            // The copy inherited the source's counts: it leaves the rest pose on its own.
            skin_leave_rest_pose(copy, false, nullptr);
            copies.append(copy);
        }
    }
    // Remapping runs after every copy exists, so references between duplicated shapes can find
    // their clones.
    for (int32_t i = 0; i < copies.count; ++i)
        copies[i]->remap_to_clones();
    // The clones' motion points move onto copies of their owners' key frames.
    if (figure != nullptr)
        figure->keyframes.copy_for_clones(copies);
    // The list is replaced only when at least one copy was made.
    if (replace && copies.count != 0) {
        *this = copies;
        // Without it the browser went on showing the tree without the copies.
        mark_browser_for_refresh();
        flag_tool_window(tool_box_entry);
    }
}

part_class* make_part_at(shape_class* shape, int32_t part_type, bool enclose)
{
    figure_class* figure = shape->figure;
    part_class* part = new part_class(figure);
    part->part_type = part_type;
    shape_hold hold(part);
    if (!enclose) {
        shape_class* place = shape;
        // For an empty part or the root, the place becomes the last member of its own children's
        // ring, so the new part goes inside it at the end.
        if (is_empty_part(place) || place->parent() == nullptr)
            place = place->child_ring_head()->previous_sibling();
        shape_class* parent = place->parent();
        // Inside a surface part or a master-surface part, the new part goes after that parent
        // instead.
        if (parent != nullptr && (parent->is_surface_part() || is_master_surface_part(parent)))
            place = parent;
        insert_shape(part, place, insert_after);
    } else if (shape->parent() != nullptr) {
        insert_shape(part, shape, insert_after);
        // The hold keeps the shape alive between its unlink and its insertion into the new part.
        shape_hold hold_shape(shape);
        shape->unlink();
        part->insert_child(shape, -1);
    } else {
        // To enclose the root, the new part becomes the root. The master-surface part is then
        // moved up beside the old root, so it stays a direct child of the root.
        shape_class* master = find_master_surface_part(figure, nullptr);
        part->insert_child(shape, -1);
        figure->root_part = part;
        if (master != nullptr) {
            shape_hold hold_master(master);
            master->unlink();
            part->insert_child(master, -1);
        }
    }
    return part;
}

bool is_master_surface_part(const shape_class* shape)
{
    const part_class* part = as_part(shape);
    return part != nullptr && part->master_surface;
}

bool is_empty_part(const shape_class* shape)
{
    if (shape == nullptr || shape->kind() != shape_kind_part)
        return false;
    const shape_class* head = shape->child_ring_head();
    // The ring holds only its head.
    return head->next_sibling() == head;
}

void collect_in_tree_order(shape_class* shape, const shape_list& list, shape_list& out)
{
    // out follows the walk's tree order, not the list's order.
    walk_subtree(shape, [&list, &out](shape_class* s) {
        if (list.contains(s))
            out.append(s);
        return s->kind() == shape_kind_part;
    });
}

void transform_shape(shape_class* shape, const mat4& a, int32_t frame)
{
    mat4 m = a;
    // A view or world transform is conjugated into the shape's own frame, as v times a times the
    // inverse of v; any other frame applies a unchanged.
    if (frame == frame_view) {
        mat4 v = shape_view_matrix(shape);
        m = v * a * v.inverse();
    } else if (frame == frame_world) {
        mat4 w = shape_world_matrix(shape, true);
        m = w * a * w.inverse();
    }
    shape->apply_transform(m);
    // A negative determinant of a's 3×3 block is a mirroring, which toggles the shape's flip. For
    // example, a scale of (-1, 1, 1) toggles it, while two mirrorings give +1 and leave it
    // unchanged.
    if (mat4_minor(a, 0, 1, 2, 0, 1, 2) < 0.0f)
        shape->flipped ^= 1;
}

void set_selection(figure_class* figure, const shape_list& new_list, bool record)
{
    // An unchanged selection triggers no recording, no repaint and no refresh.
    if (same_list(figure->selection, new_list))
        return;
    // A walk is recorded only when one selected shape is replaced by another single shape.
    if (record && figure->selection.count == 1 && new_list.count == 1) {
        if (edit_recording_notice* recording = edit_recording())
            recording->tree_walk_recorded(figure->selection[0], new_list[0]);
    }
    figure->selection = new_list;
    if (figure->figure_window)
        figure->figure_window->invalidate_panes(-1);
    if (figure == active_figure())
        refresh_after_edit(false);
}

namespace {

shape_class* shape_or_first_selected(figure_class* figure, shape_class* shape)
{
    if (shape != nullptr)
        return shape;
    return figure->selection.count > 0 ? figure->selection[0] : nullptr;
}

void relocate_or_refuse(figure_class* figure, shape_class* shape, shape_class* place, int line)
{
    // The undo step is opened before the relocation, so a refused relocation throws after the step
    // is open.
    if (figure != nullptr)
        figure->undo_manager.open_step();
    if (!relocate_shape(figure, shape, place))
        throw zolve_error(414, "SHAPEOP", line);
}

}  // namespace

void move_shape_after(figure_class* figure, shape_class* shape, shape_class* target)
{
    shape = shape_or_first_selected(figure, shape);
    // Nothing to move, or nowhere to put it: refused like any other relocation.
    if (shape == nullptr || target == nullptr || target->parent() == nullptr)
        throw zolve_error(414, "SHAPEOP", 215);
    // The place is target's next sibling, so the shape is put in front of it, just after target.
    relocate_or_refuse(figure, shape, target->next_sibling(), 215);
}

void move_shape_down(figure_class* figure, shape_class* shape)
{
    shape = shape_or_first_selected(figure, shape);
    // A next sibling that is a sentinel means the shape is already last.
    if (shape == nullptr || shape->next_sibling() == nullptr ||
        shape->next_sibling()->kind() == shape_kind_sentinel)
        throw zolve_error(414, "SHAPEOP", 219);
    // Putting the shape in front of the sibling after next moves it one place down.
    relocate_or_refuse(figure, shape, shape->next_sibling()->next_sibling(), 221);
}

void move_shape_up(figure_class* figure, shape_class* shape)
{
    shape = shape_or_first_selected(figure, shape);
    if (shape == nullptr || shape->previous_sibling() == nullptr ||
        shape->previous_sibling()->kind() == shape_kind_sentinel)
        throw zolve_error(414, "SHAPEOP", 225);
    // Putting the shape in front of its previous sibling moves it one place up.
    relocate_or_refuse(figure, shape, shape->previous_sibling(), 227);
}

void move_shape_out(figure_class* figure, shape_class* shape)
{
    shape = shape_or_first_selected(figure, shape);
    // The shape needs a grandparent to move out to.
    if (shape == nullptr || shape->parent() == nullptr || shape->parent()->parent() == nullptr)
        throw zolve_error(414, "SHAPEOP", 231);
    // The grandparent's first child is the place, so the shape moves in front of its parent's
    // first sibling, one level up.
    relocate_or_refuse(figure, shape, shape->parent()->parent()->first_child(), 233);
}

void move_shape_into_next(figure_class* figure, shape_class* shape)
{
    shape = shape_or_first_selected(figure, shape);
    if (shape == nullptr || shape->next_sibling() == nullptr ||
        shape->next_sibling()->kind() != shape_kind_part)
        throw zolve_error(414, "SHAPEOP", 237);
    // The shape moves in front of that part's first child, so it becomes the part's first child.
    relocate_or_refuse(figure, shape, shape->next_sibling()->first_child(), 239);
}

shape_class* new_master_surface(figure_class* figure, texture_class* surface, const char* name)
{
    auto* shape = new master_surface_class(figure);
    try {
        // Without a surface a default one whose layers measure their size in
        // the figure's unit.
        if (surface == nullptr) {
            surface = new texture_class();
            // Without a figure the factor is 1.0, which leaves the scales as they are.
            surface->scale_layers_to_unit(figure ? figure->units_per_millimetre() : 1.0);
        }
        shape->surface = surface;
        if (name != nullptr)
            shape->name = name;
    } catch (...) {
        // The shape is not yet held by anything, so a failure deletes it directly.
        delete shape;
        throw;
    }
    return shape;  // unlinked and unheld, like any new shape
}
