/*
 * Implements the base shape. It covers construction and copying with a live-shape count, and
 * destruction that hands children to a per-thread queue. It also keeps the sibling ring links and
 * their counts in the sentinel, derives render flags and boolean codes from names, and supplies
 * defaults for kind tests and unimplemented operations. A part's children sit in a ring headed by
 * the sentinel in ring_head. unlink, count_in_ring and uncount_from_ring keep that sentinel's
 * child_count and part_children in step. A rename goes through the name object, whose changed call
 * recomputes render_flags and boolean_code from the marks on the name and on its ancestors.
 */
#include "scene/shape_class.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <vector>

#include "foundation/errors.h"
#include "foundation/lock_guard.h"
#include "scene/child_range.h"
#include "scene/figure_class.h"
#include "scene/interface_layer_hooks.h"
#include "scene/part_class.h"
#include "scene/quickrendering_object_class.h"
#include "scene/sentinel_class.h"
#include "scene/shape_kind_name.h"
#include "scene/shape_modification_class.h"
#include "scene/shape_record_writer.h"
#include "scene/texture_class.h"
#include "scene/tree_links.h"

namespace {

// Each constructor adds 1 and the destructor subtracts 1; live_count reads the total.
std::atomic<int32_t> live_shapes{0};

// Children of a dying part are not destroyed from inside its destructor: a
// chain of nested parts read from a file would otherwise recurse once per
// level and overflow the stack. The outermost destructor on the thread
// releases them one after the other, in ring order. The list has no
// destructor of its own: shapes in static storage go at exit after the
// thread's own storage is gone, and must still find it usable.
struct deferred_destruction {
    // depth counts the shape destructors running on this thread. pending holds the children still
    // to release, and next is the first of them not yet released.
    int32_t depth;
    shape_class** pending;
    size_t count;
    size_t capacity;
    size_t next;

    void push(shape_class* shape)
    {
        if (count == capacity) {
            // Capacity doubles from 16, so n pushes cost only a logarithmic number of
            // reallocations.
            size_t grown = capacity ? capacity * 2 : 16;
            void* items = std::realloc(pending, grown * sizeof(shape_class*));
            // On failure the old block is kept, so the children already queued are not lost.
            if (!items)
                throw std::bad_alloc();
            pending = static_cast<shape_class**>(items);
            capacity = grown;
        }
        pending[count++] = shape;
    }

    void release_all()
    {
        // Releasing one child can run its destructor, which pushes that child's own children onto
        // this same list. The loop reads count on each round, so those children are released too
        // before the list is freed.
        while (next < count)
            pending[next++]->release_reference();
        std::free(pending);
        pending = nullptr;
        count = capacity = next = 0;
    }
};
static_assert(std::is_trivially_destructible_v<deferred_destruction>);

// Each thread's destructors share only that thread's queue.
thread_local deferred_destruction deferred{};

// The marks of a name: its leading run of flag characters.
bool has_mark(const shape_class::shape_name_class& name, char mark)
{
    return name.length() != 0 && name.has_flag_character(mark);
}

}  // namespace

void shape_class::shape_name_class::changed()
{
    // A name not attached to a shape, as during copying, recomputes nothing.
    if (shape)
        shape->update_name_attributes();
}

shape_class::shape_class(figure_class* figure_)
    : figure(figure_), preorder_number(0), parent_link(nullptr), name(this), render_flags(0), boolean_code(0),
      switch1(-1), switch2(-1), switch3(-1), flipped(0), own_base_color(0), update_batch_open(0),
      changed_in_batch(0), light_source(0), base_color{1.0f, 1.0f, 1.0f}, base_color_word(default_base_color_word),
      master_surface_number(-1), editable(1), link_target(nullptr), clone_mark(nullptr), listed(1),
      hidden(0), browser_row{0, 0, 0, 0}
{
    ++live_shapes;
}

// The copy takes the source's parent pointer but none of its ring links, so it stays outside any
// ring until it is linked. clone_mark, preorder_number and the batch state start fresh.
shape_class::shape_class(const shape_class& source)
    : shared_object_class(), figure(source.figure), preorder_number(0), parent_link(source.parent_link),
      name(this), render_flags(0), boolean_code(0), switch1(source.switch1), switch2(source.switch2),
      switch3(source.switch3), flipped(source.flipped), own_base_color(source.own_base_color),
      update_batch_open(0), changed_in_batch(0), light_source(0), base_color(source.base_color),
      base_color_word(source.base_color_word), master_surface_number(source.master_surface_number),
      transformation(source.transformation), editable(source.editable), link_target(source.link_target),
      clone_mark(nullptr), listed(source.listed), hidden(source.hidden), browser_row(source.browser_row)
{
    // The flags are copied, not recomputed: recomputing walks the whole
    // parent chain, once per shape of a deep subtree copy.
    name.shape = nullptr;
    // name.shape is null during the copy so that changed() does not run; it is restored right
    // after.
    name.copy_from(source.name);
    name.shape = this;
    render_flags = source.render_flags;
    boolean_code = source.boolean_code;
    try {
        // If duplicating the attributes, the surface or the sweep throws, the attributes already
        // duplicated are freed and the error is rethrown.
        for (int32_t i = 0; i < source.plugin_attributes.count; ++i)
            plugin_attributes.append(source.plugin_attributes[i].duplicate());
        if (source.surface.get()) {
            // A surface that is not one of the master-surface part's surfaces is copied. One that
            // is is shared with the source.
            if (source.master_surface_index() == -1)
                surface.assign(new texture_class(*source.surface.get()));
            else
                surface.assign(source.surface.get());
        }
        if (source.sweep.get())
            sweep.assign(new shape_modification_class(*source.sweep.get()));
    } catch (...) {
        for (int32_t i = plugin_attributes.count - 1; i >= 0; --i)
            plugin_attributes[i].free();
        throw;
    }
    set_skin_scope(source.skin_scope());
    // Last, so that a copy that failed is never left as the active shape.
    if (figure && figure->active_shape == &source)
        figure->active_shape = this;
    ++live_shapes;
}

shape_class::~shape_class()
{
    // Only the outermost shape destructor on the thread drains the queue. Destructors it triggers
    // run at depth 1 or more and only add to the queue.
    const bool outermost = deferred.depth == 0;
    ++deferred.depth;

    --live_shapes;
    set_skin_scope(nullptr);
    if (figure && figure->active_shape == this)
        figure->active_shape = nullptr;
    // The children go to the deferred queue instead of being destroyed here.
    release_children();
    quickrendering_object.delete_owned_object();
    for (int32_t i = plugin_attributes.count - 1; i >= 0; --i)
        plugin_attributes[i].free();

    // For a chain of 1,000 nested parts, destroying the top queues its child and release_all
    // releases it. That child queues its own child on the same list, and so on, so the stack stays
    // one destructor deep instead of 1,000 deep.
    if (outermost)
        deferred.release_all();
    --deferred.depth;
}

bool shape_class::taken_along()
{
    // True while any shape destructor runs on this thread, that is, during a cascade of releases.
    return deferred.depth > 0;
}

int32_t shape_class::live_count()
{
    return live_shapes.load();
}

void shape_class::release_children()
{
    sentinel_class* head = ring_head.get();
    if (!head)
        return;
    // Repeats until the sentinel links to itself; each unlink joins the ring back together around
    // the removed child.
    while (head->next_link.get() != head) {
        shape_class* child = head->next_link.get();
        // The extra reference keeps the child alive after unlink; the deferred queue drops it
        // later.
        child->add_reference();  // released by the outermost destructor
        child->unlink();
        // A child that something else keeps is out of the tree now: left
        // pointing at this dying part, its depth, flags and world matrix
        // would read freed memory.
        child->parent_link = nullptr;
        child->previous_link.release();
        child->next_link.release();
        deferred.push(child);
    }
    // The empty ring's self links are dropped before the head itself, so no link from the sentinel
    // to itself is left.
    head->next_link.release();
    head->previous_link.release();
    ring_head.release();
}

void shape_class::first_child(shape_class** out) const
{
    *out = first_child();
}

shape_class* shape_class::first_child() const
{
    sentinel_class* head = ring_head.get();
    return head ? head->next_link.get() : nullptr;
}

void shape_class::child_ring_head_out(sentinel_class** out) const
{
    *out = ring_head.get();
}

int32_t shape_class::depth() const
{
    int32_t count = 0;
    // Counts the parents up to the root; a root shape has depth 0.
    for (const shape_class* s = parent_link; s; s = s->parent_link)
        ++count;
    return count;
}

void shape_class::unlink()
{
    lock_class* lock = figure ? &figure->scene_lock : nullptr;
    // The relinking runs under the figure's scene lock.
    lock_guard guard(lock, "SHAPEOP", 400);
    // Holds a reference so this shape survives if relinking its neighbours drops the last other
    // reference to it.
    shared_pointer_template<shape_class> keep(this);
    shape_class* next = next_link.get();
    shape_class* previous = previous_link.get();
    // A shape with no neighbours is only uncounted.
    if (next && previous) {
        next->previous_link.assign(previous);
        previous->next_link.assign(next);
    }
    uncount_from_ring();
    keep.release();
}

void shape_class::count_in_ring()
{
    // Uncounts first, so counting twice, or counting after a move, never leaves the shape counted
    // in two sentinels.
    uncount_from_ring();
    sentinel_class* head = parent_link ? parent_link->child_ring_head() : nullptr;
    if (head == nullptr)
        return;
    ++head->child_count;
    if (as_part(this) != nullptr)
        ++head->part_children;
    // Remembers which sentinel to decrement, even after parent_link changes.
    counted_in = head;
}

void shape_class::uncount_from_ring()
{
    if (counted_in == nullptr)
        return;
    --counted_in->child_count;
    if (as_part(this) != nullptr)
        --counted_in->part_children;
    counted_in = nullptr;
}

// ---- Names and attributes

void shape_class::update_name_attributes()
{
    apply_own_flags(inherited_render_flags(parent_link));
    update_boolean_code();
}

void shape_class::update_boolean_code()
{
    const shape_name_class& n = name;
    if (n.length() == 0) {
        boolean_code = 0;
        return;
    }
    const bool with_and = has_mark(n, '&');
    // The first mark found in this order decides. An '&' mark picks the second value of the pair:
    // '-' with '&' gives 6, '-' alone gives 2, and '&' alone gives 10.
    if (has_mark(n, '*'))
        boolean_code = with_and ? 5 : 1;
    else if (has_mark(n, '$'))
        boolean_code = with_and ? 8 : 4;
    else if (has_mark(n, '\\'))
        boolean_code = with_and ? 7 : 3;
    else if (has_mark(n, '-'))
        boolean_code = with_and ? 6 : 2;
    else if (has_mark(n, '='))
        boolean_code = with_and ? 10 : 9;
    else if (has_mark(n, '+') || has_mark(n, '!'))
        boolean_code = 11;
    else if (with_and)
        boolean_code = 10;
    else
        boolean_code = 0;
}

// Walks up instead of recursing: bit 1 is set by a "!" or "^" anywhere on
// the chain, bit 0 by the nearest shape that decides it.
uint32_t shape_class::inherited_render_flags(const shape_class* shape)
{
    uint32_t flags = 0;
    bool bit0_decided = false;
    for (const shape_class* s = shape; s; s = s->parent_link) {
        const shape_name_class& n = s->name;
        // Take a shape with switch2 -1 under a parent with switch2 1, under a root named with '#'.
        // Bit 0 stays clear, because the parent decides before the root is reached.
        if (has_mark(n, '!') || has_mark(n, '^'))
            flags |= 2;
        if (bit0_decided)
            continue;
        if (has_mark(n, '#')) {
            flags |= 1;
            bit0_decided = true;
        } else if (s->switch2 == 0) {
            flags |= 1;
            bit0_decided = true;
        } else if (s->switch2 == 1) {
            bit0_decided = true;
        }
    }
    return flags;
}

void shape_class::apply_own_flags(uint32_t inherited)
{
    render_flags = own_render_flags(inherited);
}

uint32_t shape_class::own_render_flags(uint32_t inherited) const
{
    uint32_t flags = inherited;
    // switch2 0 forces bit 0 on and switch2 1 forces it off, whatever was inherited. A '#' mark
    // then sets it on, so '#' wins over switch2 1.
    if (switch2 == 0)
        flags |= 1;
    else if (switch2 == 1)
        flags &= ~1u;
    if (has_mark(name, '#'))
        flags |= 1;
    if (has_mark(name, '!') || has_mark(name, '^'))
        flags |= 2;
    return flags;
}

bool shape_class::effective_switch1() const
{
    // The nearest shape on the chain whose switch is not -1 decides. With none, switch1 answers
    // true and switch3 answers false.
    for (const shape_class* s = this; s; s = s->parent_link)
        if (s->switch1 != -1)
            return s->switch1 != 0;
    return true;
}

bool shape_class::effective_switch3() const
{
    for (const shape_class* s = this; s; s = s->parent_link)
        if (s->switch3 != -1)
            return s->switch3 != 0;
    return false;
}

void shape_class::rename(const char* text)
{
    int32_t old_nesting = 0;
    // The plain flag and the nesting count are read before and after the change, so the preview is
    // dropped only when the name's subdivision marks change.
    const bool old_plain = name.flag_nesting(old_nesting);
    const string_class previous(name.c_str());
    name.assign(text);
    int32_t new_nesting = 0;
    const bool new_plain = name.flag_nesting(new_nesting);
    if (old_plain != new_plain || old_nesting != new_nesting) {
        // The subdivision marks changed what the preview shows.
        quickrendering_object.delete_owned_object();
        redraw_figure_window();
    }
    // The hook gets the old name, copied before the assign.
    shape_renamed_hook(previous, this);
}

// ---- Parts and kinds

bool shape_class::accepts_child(const shape_class*) const
{
    return false;
}

bool shape_class::is_within_keep_operand() const
{
    // Codes 9 and 10 come from '=' marks or a lone '&'. Any shape with one of them on the chain up
    // from this one counts.
    for (const shape_class* s = this; s; s = s->parent())
        if (s->boolean_code == 9 || s->boolean_code == 10)
            return true;
    return false;
}

bool shape_class::is_surface_part() const
{
    const part_class* part = as_part(this);
    // part_type 1 marks a surface part.
    return part && part->part_type == 1;
}

bool shape_class::is_in_surface_part() const
{
    return parent_link && parent_link->is_surface_part();
}

bool shape_class::is_object() const
{
    return false;
}

bool shape_class::is_leaf_object() const
{
    return false;
}

bool shape_class::is_line() const
{
    return false;
}

bool shape_class::is_master_surface() const
{
    return false;
}

installed_hook_template<shape_record_write_function> shape_record_writer;

void shape_class::write(stream_class& stream, int32_t options)
{
    // Without the record writers a save would silently leave the shape out.
    if (!shape_record_writer.installed())
        throw zolve_error(940, "shapeclass", __LINE__);
    shape_record_writer(stream, *this, options);
}

int32_t shape_class::master_surface_index() const
{
    // Answers the position of the surface among the master-surface part's children, matched by
    // pointer. Master surfaces, shapes without a surface and unmatched surfaces answer -1; a
    // surface shared with the third child answers 2.
    if (kind() == shape_kind_master_surface || !surface.get())
        return -1;
    part_class* holder = find_master_surface_part(figure, nullptr);
    if (!holder)
        return -1;
    int32_t number = 0;
    for (shape_class* s : children(holder)) {
        if (s->surface.get() == surface.get())
            return number;
        ++number;
    }
    return -1;
}

void shape_class::remap_to_clones()
{
    // Only a target that was cloned, with clone_mark set, is moved to its clone, taken as a part.
    // Other links keep their target.
    if (link_target && link_target->clone_mark)
        link_target = as_part(link_target->clone_mark);
}

void shape_class::forget_joint_bindings(part_class*) {}

void shape_class::draw_wireframe(mat4, int32_t, part_class*, line_batch*) {}

void shape_class::select_point(int32_t, bool)
{
    // Shapes that do not support point selection raise 414.
    throw zolve_error(414, "shapeclass", 278);
}

void shape_class::unimplemented_operation(int32_t slot) const
{
    // Slots 201 to 300 and 301 to 400 ask the subclass for its line, and other slots report 240.
    // Every case raises 940.
    int32_t line = 240;
    if (slot >= 201 && slot <= 300)
        line = unimplemented_line(false);
    else if (slot >= 301 && slot <= 400)
        line = unimplemented_line(true);
    throw zolve_error(940, "shapeclass", line);
}

int32_t shape_class::unimplemented_line(bool) const
{
    return 240;
}

const char* shape_display_name(const shape_class* shape)
{
    // An unnamed shape shows its kind's name.
    return shape->name.length() != 0 ? shape->name.c_str() : shape_kind_name(shape);
}
