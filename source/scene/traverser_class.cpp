/*
 * Walks a shape tree with a stack of its own frames instead of recursion. open_frame enters a
 * shape: it saves the walk's state in a new frame, folds in the shape's flip, operand marker and
 * matrices, then calls enter. visit then runs through a part's children around its ring, from the
 * head's next sibling back to the head. close_frame calls leave and puts the saved state back, and
 * child_done adds a flat joint's matrix for the siblings that follow. run picks the start (one
 * shape, a list, or the figure's root) and holds the scene lock on the main thread; subclasses
 * override the four virtual slots.
 */
#include "scene/traverser_class.h"

#include "foundation/ktthread_class.h"
#include "foundation/lock_guard.h"
#include "geometry/line_flattening.h"
#include "scene/disk_class.h"
#include "scene/figure_class.h"
#include "scene/joint_class.h"
#include "scene/light_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/sentinel_class.h"
#include "scene/shape_class.h"
#include "scene/shape_list.h"
#include "scene/shape_modification_class.h"
#include "scene/shape_walk.h"
#include "scene/skin_binding_list.h"
#include "scene/sphere_class.h"
#include "scene/world_matrices.h"

#include <optional>
#include <vector>

namespace {

// A linear search; a null list holds nothing.
bool list_holds(const shape_list* list, const shape_class* shape)
{
    if (list == nullptr)
        return false;
    for (int32_t i = 0; i < list->count; ++i)
        if ((*list)[i] == shape)
            return true;
    return false;
}

// The walk's state that a visit puts back on every way out.
struct saved_walk_state {
    // Copies the state on construction; the destructor writes it back, including when an exception
    // leaves the scope.
    explicit saved_walk_state(traverser_class& walk)
        : walk(walk), flip(walk.flip_parity), marker(walk.in_boolean_operand), to_world(walk.to_world),
          second(walk.second_transformation), from_world(walk.from_world)
    {}
    ~saved_walk_state()
    {
        walk.flip_parity = flip;
        walk.in_boolean_operand = marker;
        walk.to_world = to_world;
        walk.second_transformation = second;
        walk.from_world = from_world;
    }
    traverser_class& walk;
    uint8_t flip;
    uint8_t marker;
    mat4 to_world, second, from_world;
};

}  // namespace

const skin_binding_list* rigid_skin_bindings(const shape_class* shape)
{
    switch (shape->kind()) {
    case shape_kind_part: {
        const part_class* part = as_part(shape);
        // A part of type 1 answers null; every other part answers its bindings.
        return part->part_type != 1 ? &part->skin_bindings : nullptr;
    }
    case shape_kind_line: {
        const auto* line = static_cast<const line_class*>(shape);
        // Only a line whose sweep has a non-zero kind moves as a whole.
        return line->sweep && line->sweep->kind != 0 ? &line->skin_bindings : nullptr;
    }
    case shape_kind_light: return &static_cast<const light_class*>(shape)->skin_bindings;
    case shape_kind_sphere: return &static_cast<const sphere_class*>(shape)->skin_bindings;
    case shape_kind_disk: return &static_cast<const disk_class*>(shape)->skin_bindings;
    default: return nullptr;
    }
}

bool is_boolean_operand_code(int32_t code)
{
    // Any other code, 0, 3 and 7 among them, does not mark an operand.
    switch (code) {
    case 1:
    case 2:
    case 4:
    case 5:
    case 6:
    case 8:
    case 9:
    case 10: return true;
    default: return false;
    }
}

int32_t subtree_size(const shape_class* shape)
{
    int32_t size = 0;
    // The shape itself is counted along with every shape the walk reaches below it.
    walk_subtree(shape, [&size](const shape_class*) { ++size; });
    return size;
}

traverser_class::traverser_class(figure_class* figure)
    : level_setting(figure != nullptr ? figure->current_rendering_settings().surface_division_level : 0),
      figure(figure)
{}

int32_t traverser_class::enter()
{
    return go_on;
}
int32_t traverser_class::leave()
{
    return go_on;
}
void traverser_class::step_progress() {}

int32_t traverser_class::level()
{
    // The lock is taken only on the main thread and only when there is a figure; the optional
    // releases it on every return.
    std::optional<lock_guard> guard;
    if (figure != nullptr && is_main_thread())
        guard.emplace(&figure->scene_lock, "sglobals", 1256);
    // A setting of 0 turns subdivision off, whatever the shapes' names add.
    if (level_setting == 0)
        return 0;
    int32_t level = level_setting;
    // Each shape, from the current one up to the root, adds the nesting its name gives. Any name
    // that yields none makes the level 0.
    for (const shape_class* s = current_shape; s != nullptr; s = s->parent()) {
        int32_t nesting = 0;
        if (!s->name.flag_nesting(nesting))
            return 0;
        level += nesting;
    }
    // With the setting on, the answer stays in 1 to 4. For example, a setting of 2 with offsets +1
    // and +2 gives 5, answered as 4; a setting of 1 with an offset of -3 gives -2, answered as 1.
    if (level > 4)
        return 4;
    if (level <= 0)
        return 1;
    return level;
}

void traverser_class::count_shapes()
{
    // The start is chosen in the same order as in run, so the count matches what run will reach.
    if (start_shape != nullptr) {
        shape_count = subtree_size(start_shape);
    } else if (start_list != nullptr) {
        shape_count = 0;
        for (int32_t i = 0; i < start_list->count; ++i)
            shape_count += subtree_size((*start_list)[i]);
    } else if (figure != nullptr && figure->root_part) {
        shape_count = subtree_size(figure->root_part.get());
    } else {
        shape_count = 0;
    }
}

bool traverser_class::is_excluded(const shape_class* shape) const
{
    return shape == excluded_shape || list_holds(excluded_list, shape);
}

void traverser_class::prime_from_ancestors(const shape_class* shape)
{
    // The parity is the XOR of every ancestor's flipped bit; the shape's own bit is added when its
    // frame opens. For example, two flipped ancestors give 0.
    flip_parity = 0;
    for (const shape_class* a = shape->parent(); a != nullptr; a = a->parent())
        flip_parity ^= a->flipped;
    in_boolean_operand = 0;
    // One operand anywhere above the shape is enough to set the marker.
    for (const shape_class* a = shape->parent(); a != nullptr; a = a->parent())
        if (is_boolean_operand_code(a->boolean_code)) {
            in_boolean_operand = 1;
            break;
        }
}

void traverser_class::progress_subtree(const shape_class* shape)
{
    // Each descendant takes a step, but the shape itself does not, because the caller has already
    // taken its step.
    walk_subtree(shape, [this, shape](const shape_class* s) {
        if (s != shape)
            step_progress();
    });
}

// One shape under way: what its visit puts back when it ends, and the next
// child to visit (null when the children are not walked).
struct traverser_class::walk_frame {
    // next_child stays null for a shape that is not a part, or whose children are skipped; visit
    // then closes the frame on the next pass.
    shape_class* shape;
    const shape_class* head;
    shape_class* next_child;
    uint8_t flip;
    uint8_t marker;
    mat4 to_world, second, from_world;
};

struct traverser_class::walk_stack {
    std::vector<walk_frame> frames;
};

// Iterates with a stack of its own: chains of nested parts read from files
// may be far deeper than the thread's stack allows recursion.
int32_t traverser_class::visit(shape_class* shape)
{
    walk_stack stack;
    std::vector<walk_frame>& frames = stack.frames;
    const int32_t start_depth = depth;
    try {
        int32_t result = open_frame(stack, shape);
        while (result != stop_walk && !frames.empty()) {
            walk_frame& top = frames.back();
            // A child remains while next_child has not come back around to the ring head.
            if (top.next_child != nullptr && top.next_child != top.head) {
                shape_class* child = top.next_child;
                // The matching decrement happens in child_done.
                ++depth;
                const size_t before = frames.size();
                result = open_frame(stack, child);
                // An unchanged frame count means the child was excluded and pushed nothing, so the
                // loop moves on past it here. Otherwise its own frame is closed later, and that
                // calls child_done.
                if (result != stop_walk && frames.size() == before)
                    child_done(stack, child);
                continue;
            }
            shape_class* done = top.shape;
            result = close_frame(stack);
            // The starting shape's frame has just closed, so its leave result is the walk's
            // result.
            if (frames.empty())
                return result;
            if (result != stop_walk)
                child_done(stack, done);
        }
        // On stop_walk, frames remain. The bottom frame holds the state from before the start
        // shape was entered, so restoring it undoes every level at once.
        if (!frames.empty())
            restore_frame(frames.front());
        depth = start_depth;
        return result;
    } catch (...) {
        if (!frames.empty())
            restore_frame(frames.front());
        depth = start_depth;
        throw;
    }
}

// Enters the shape; pushes a frame unless the shape is excluded.
int32_t traverser_class::open_frame(walk_stack& stack, shape_class* shape)
{
    std::vector<walk_frame>& frames = stack.frames;
    // An excluded shape gets no enter or leave, and neither does anything below it.
    if (is_excluded(shape))
        return go_on;
    // The frame saves the state before this shape changes any of it; close_frame and restore_frame
    // put it back.
    frames.push_back({shape, nullptr, nullptr, flip_parity, in_boolean_operand, to_world,
                      second_transformation, from_world});
    current_shape = shape;
    flip_parity ^= shape->flipped;
    if (is_boolean_operand_code(shape->boolean_code))
        in_boolean_operand = 1;

    const part_class* part = as_part(shape);
    if (apply_transformations) {
        const skin_binding_list* bindings = rigid_skin_bindings(shape);
        const bool bound = bindings != nullptr && bindings->binds_outside();
        // Any other shape adds the identity: no products and no inverse for it.
        if (part != nullptr || bound) {
            mat4 m = part != nullptr ? shape->transformation : mat4_identity;
            if (part != nullptr && part->joint.type != joint_none)
                m = m * part_joint_matrix(part, 1.0f);
            if (bound)
                m = m * rigid_skin_matrix(shape, *bindings);
            accumulate(m);
        }
    }

    int32_t result = enter();
    // The frame stays pushed; visit restores from the bottom frame.
    if (result == stop_walk)
        return stop_walk;

    if (part != nullptr) {
        // A part whose children are walked always takes a progress step.
        if (result != skip_children) {
            step_progress();
            walk_frame& frame = frames.back();
            frame.head = shape->child_ring_head();
            // The first child is the head's next sibling. In an empty part that is the head
            // itself, so visit opens no child.
            frame.next_child = frame.head->next_sibling();
        } else if (progress) {
            step_progress();
            progress_subtree(shape);
        }
    } else if (progress) {
        step_progress();
    }
    return go_on;
}

// After a child of the top frame's shape: a flat joint also moves the
// siblings that follow it.
void traverser_class::child_done(walk_stack& stack, shape_class* child)
{
    std::vector<walk_frame>& frames = stack.frames;
    --depth;
    const part_class* flat = as_part(child);
    // The joint matrix goes into the parent's current state, not into a frame. It therefore stays
    // for the siblings that follow, until the parent's frame closes and restores the state.
    if (apply_transformations && flat != nullptr && flat->joint.type != joint_none && flat->joint.flat_joint)
        accumulate(part_joint_matrix(flat, 1.0f));
    frames.back().next_child = child->next_sibling();
}

// Leaves the top frame's shape and pops it.
int32_t traverser_class::close_frame(walk_stack& stack)
{
    std::vector<walk_frame>& frames = stack.frames;
    // Walking the children changed current_shape, so it is set back before leave runs.
    current_shape = frames.back().shape;
    const int32_t result = leave();
    // The state is restored before the pop, so the parent sees its own matrices again, plus any
    // flat-joint matrices added since.
    restore_frame(frames.back());
    frames.pop_back();
    return result;
}

void traverser_class::restore_frame(const walk_frame& frame)
{
    flip_parity = frame.flip;
    in_boolean_operand = frame.marker;
    to_world = frame.to_world;
    second_transformation = frame.second;
    from_world = frame.from_world;
}

void traverser_class::accumulate(const mat4& m)
{
    // from_world is multiplied by the inverse on the other side, so it stays the inverse of
    // to_world when the two started as inverses.
    to_world = m * to_world;
    second_transformation = m * second_transformation;
    from_world = from_world * m.inverse();
}

void traverser_class::run()
{
    std::optional<lock_guard> guard;
    if (figure != nullptr && is_main_thread())
        guard.emplace(&figure->scene_lock, "sglobals", 1256);
    // The start shapes' parity is set again by prime_from_ancestors; depth starts at 0 for each
    // run.
    flip_parity = 0;
    depth = 0;
    if (start_shape != nullptr) {
        prime_from_ancestors(start_shape);
        visit(start_shape);
    } else if (start_list != nullptr) {
        for (int32_t i = 0; i < start_list->count; ++i) {
            shape_class* s = (*start_list)[i];
            prime_from_ancestors(s);
            int32_t result;
            // The shape's world matrix is added for this list entry only; saved puts the matrices
            // back, so the next entry starts from the same ones.
            if (start_in_world) {
                saved_walk_state saved(*this);
                accumulate(shape_world_matrix(s, true));
                result = visit(s);
            } else {
                result = visit(s);
            }
            // stop_walk from any entry ends the whole list.
            if (result == stop_walk)
                break;
        }
    } else if (figure != nullptr && figure->root_part) {
        visit(figure->root_part.get());
    }
}

int32_t count_hole_lines(const line_class* line)
{
    // An open line, or a line that is itself a hole, has no holes of its own.
    if (!line->is_closed() || line->is_hole())
        return 0;
    int32_t count = 0;
    // Only the unbroken run of hole lines right after the line counts. It stops at the first
    // non-hole line or non-line. For example, closed, hole, hole, closed gives 2.
    for (const shape_class* s = line->next_sibling(); s != nullptr && s->kind() == shape_kind_line;
         s = s->next_sibling()) {
        if (!static_cast<const line_class*>(s)->is_hole())
            break;
        ++count;
    }
    return count;
}

void traverser_class::flatten_line_with_holes(list_template<polyline>& out, const line_class* line)
{
    int32_t holes = count_hole_lines(line);
    // The level is taken once, for current_shape, and every polyline of the group uses it.
    int32_t at = level();
    const shape_class* s = line;
    // Pass 0 flattens the line itself; passes 1 to holes flatten the hole lines that follow it.
    for (int32_t i = 0; i <= holes; ++i, s = s->next_sibling()) {
        const line_class* l = static_cast<const line_class*>(s);
        out.append(polyline());
        flatten_line(out.last(), l, l->control_points, false, l->is_closed(), at);
    }
}
