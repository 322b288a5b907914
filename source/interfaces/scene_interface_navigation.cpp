// The scene interface's tree moves, selection steps, selection and memory
// enumerations and shape searches, all on the interface's own figure.

#include <cstring>
#include <unordered_set>

#include "foundation/errors.h"
#include "foundation/list_template.h"
#include "foundation/memory_stream_class.h"
#include "interfaces/interface_factories.h"
#include "interfaces/part_interface.h"
#include "interfaces/scene_interface.h"
#include "interfaces/shape_interface.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/selection_navigation.h"
#include "scene/shape_class.h"
#include "scene/shape_list.h"
#include "scene/shape_walk.h"
#include "scene/tree_links.h"

namespace {

// Throws zolve_error with code 414, this interface's source name and the caller's line, so each
// refusal names the check that raised it. Being noreturn, it needs no return after it in callers.
[[noreturn]] void scene_error(int32_t line)
{
    throw zolve_error(414, "source/sceneinterface", line);
}

// Out-of-range reads are reported under the list template's source name, with the caller's line,
// through throw_index_error.
[[noreturn]] void index_error(int32_t line)
{
    throw_index_error("source/listtemplate", line);
}

// Walks the figure's tree from the root part and compares each visited shape by pointer. The
// callback returns false once the shape is seen, asking the walk to stop; each call costs up to
// one full walk.
bool in_tree(figure_class& figure, const shape_class* shape)
{
    bool found = false;
    walk_subtree(figure.root_part.get(), [&](shape_class* s) {
        if (s == shape)
            found = true;
        return !found;
    });
    return found;
}

// A shape given to be selected or to move after: a real shape of this
// figure. Anything else would put a foreign or freed shape in the selection.
void check_given(figure_class& figure, const shape_class* shape, int32_t line)
{
    // Null is tested before kind() is read. The sentinel test comes before the walk, so such a
    // shape is refused without visiting the tree.
    if (shape == nullptr || shape->kind() == shape_kind_sentinel || !in_tree(figure, shape))
        scene_error(line);
}

// The same for a list, with one walk of the tree.
void check_given_list(figure_class& figure, int32_t count, shape_class* const* shapes, int32_t line)
{
    // A zero or negative count accepts the call without looking at shapes, even when shapes is
    // null.
    if (count <= 0)
        return;
    if (shapes == nullptr)
        scene_error(line);
    // Collecting the tree into a set once makes n shapes cost one walk and n lookups, instead of
    // the n walks that check_given would need.
    std::unordered_set<const shape_class*> members;
    // This callback returns nothing, so every shape of the tree is collected.
    walk_subtree(figure.root_part.get(), [&](shape_class* s) { members.insert(s); });
    for (int32_t i = 0; i < count; ++i)
        if (shapes[i] == nullptr || shapes[i]->kind() == shape_kind_sentinel || members.count(shapes[i]) == 0)
            scene_error(line);
}

// Copies the pointers in the given order, keeping duplicates. Nothing here tests shapes for null,
// so callers check the array first.
shape_list list_of(int32_t count, shape_class* const* shapes)
{
    shape_list list;
    for (int32_t i = 0; i < count; ++i)
        list.append(shapes[i]);
    return list;
}

// The active shape of a move: there must be one, and the root part has no
// ring of its own to move in.
void check_movable(figure_class& figure, int32_t line)
{
    shape_class* active = figure.first_selected();
    if (active == nullptr || active == figure.root_part.get())
        throw zolve_error(414, "SHAPEOP", line);
}

// Every move is an undo step of its own, also within one call; a refused one
// leaves no empty step behind.
template <class Move> void move_in_own_step(figure_class& figure, int32_t line, Move move)
{
    // Checking before the step starts means a refused move raises with no undo step opened.
    check_movable(figure, line);
    figure.undo_manager.start_new_step(true);
    try {
        move();
    } catch (...) {
        // Any exception from the move removes the step it left empty and is rethrown unchanged.
        figure.undo_manager.drop_empty_step();
        throw;
    }
}

// Runs step up to count times and stops at the first false; earlier successful steps stay done.
// Example: count 3 with the second step failing returns false after two calls. A count of 0
// returns true at once.
template <class Step> bool repeat_step(uint32_t count, Step step)
{
    for (uint32_t i = 0; i < count; ++i)
        if (!step())
            return false;
    return true;
}

// The bounds are checked here against list.count, so the read below skips its own check. The
// caller's line goes into the error.
shape_class* entry_at(const shape_list& list, int32_t index, int32_t line)
{
    if (index < 0 || index >= list.count)
        index_error(line);
    return list.unchecked(index);
}

// First: the index becomes 1 before entry 0 is read, so an empty list
// leaves it at 1.
shape_class* first_entry(figure_class& figure, const shape_list& list, int32_t line)
{
    figure.enumeration_index = 1;
    // On an empty list this raises, but only after the index was already set.
    return entry_at(list, 0, line);
}

shape_class* next_entry(figure_class& figure, const shape_list& list, int32_t line)
{
    // Reads the entry at enumeration_index and advances the index only after the read succeeds, so
    // a failed read leaves it in place. The selection and memory lists share this index: after a
    // first-selected call sets it to 1, a next-memory call reads memory entry 1.
    shape_class* shape = entry_at(list, figure.enumeration_index, line);
    ++figure.enumeration_index;
    return shape;
}

// Scans the shape's plugin attributes in order. It returns true at the first entry whose id equals
// key, whose stream exists, whose stream length equals length, and whose bytes then agree.
bool attribute_matches(const shape_class* shape, int32_t key, int32_t length, const void* bytes)
{
    for (int32_t i = 0; i < shape->plugin_attributes.count; ++i) {
        const plugin_attribute_entry& entry = shape->plugin_attributes.unchecked(i);
        if (entry.id != key || entry.stream == nullptr || entry.stream->length() != length)
            continue;
        // With zero length, any such entry matches whatever bytes is, even null.
        if (length == 0)
            return true;
        // memcmp runs only when both pointers are non-null; otherwise this entry is passed over.
        if (bytes != nullptr && entry.stream->buffer != nullptr && std::memcmp(entry.stream->buffer, bytes, length) == 0)
            return true;
    }
    return false;
}

}  // namespace

// Tree moves

void scene_interface::move_shape_out(uint32_t count, void*)
{
    figure_class& figure = open_figure();
    figure.set_modified(false);
    // Each repetition is its own undo step. If the third of five moves raises, the first two stay
    // done with their steps, and the rest are not tried.
    for (uint32_t i = 0; i < count; ++i)
        move_in_own_step(figure, __LINE__, [&] { ::move_shape_out(&figure, nullptr); });
}

void scene_interface::move_shape_into(int32_t index, void*)
{
    figure_class& figure = open_figure();
    figure.set_modified(false);
    // The shape first moves into the next one, then index minus one moves down place it. Index 3
    // gives one move in and two down, three undo steps; an index of 1 or less does only the move
    // in.
    move_in_own_step(figure, __LINE__, [&] { ::move_shape_into_next(&figure, nullptr); });
    for (int32_t i = 1; i < index; ++i)
        move_in_own_step(figure, __LINE__, [&] { ::move_shape_down(&figure, nullptr); });
}

void scene_interface::move_shape_down(uint32_t count, void*)
{
    figure_class& figure = open_figure();
    figure.set_modified(false);
    for (uint32_t i = 0; i < count; ++i)
        move_in_own_step(figure, __LINE__, [&] { ::move_shape_down(&figure, nullptr); });
}

void scene_interface::move_shape_up(uint32_t count, void*)
{
    figure_class& figure = open_figure();
    figure.set_modified(false);
    for (uint32_t i = 0; i < count; ++i)
        move_in_own_step(figure, __LINE__, [&] { ::move_shape_up(&figure, nullptr); });
}

void scene_interface::move_shape_after(shape_class* shape, void*)
{
    figure_class& figure = open_figure();
    // The shape is checked before set_modified, so a foreign, freed or sentinel shape raises with
    // the figure untouched.
    check_given(figure, shape, __LINE__);
    figure.set_modified(false);
    move_in_own_step(figure, __LINE__, [&] { ::move_shape_after(&figure, nullptr, shape); });
}

// Stepping the selection

bool scene_interface::select_ancestor(uint32_t count, void*)
{
    figure_class& figure = open_figure();
    // Climbs one parent per step, count times, and stops with false at the first step that fails.
    return repeat_step(count, [&] { return select_parent(&figure); });
}

bool scene_interface::select_child(int32_t index, void*)
{
    figure_class& figure = open_figure();
    // Index 1, 0 or below selects the first child. Index 3 selects the first child, then steps to
    // the next sibling twice. A false return can leave the selection moved part of the way.
    if (!select_first_child(&figure))
        return false;
    for (int32_t i = 1; i < index; ++i)
        if (!select_next_sibling(&figure))
            return false;
    return true;
}

bool scene_interface::select_next(uint32_t count, void*)
{
    figure_class& figure = open_figure();
    return repeat_step(count, [&] { return select_next_sibling(&figure); });
}

bool scene_interface::select_previous(uint32_t count, void*)
{
    figure_class& figure = open_figure();
    return repeat_step(count, [&] { return select_previous_sibling(&figure); });
}

// Making shapes the selection

void scene_interface::select_shape(shape_class* shape, void*)
{
    figure_class& figure = open_figure();
    check_given(figure, shape, __LINE__);
    set_selection(&figure, shape_list::from_shape(shape), true);
}

bool scene_interface::select_shape_by_name(const char* name, void*)
{
    return find_and_select_by_name(&open_figure(), name);
}

void scene_interface::select_shape_interface(shape_interface* shape, void*)
{
    figure_class& figure = open_figure();
    // The interface itself is tested before get_object is called on it. The object it holds is
    // then checked like a plain shape.
    if (shape == nullptr || shape->kind_checked() == shape_kind_sentinel)
        scene_error(__LINE__);
    check_given(figure, shape->get_object(), __LINE__);
    set_selection(&figure, shape_list::from_shape(shape->get_object()), true);
}

void scene_interface::select_shapes(int32_t count, shape_class* const* shapes, void*)
{
    figure_class& figure = open_figure();
    // Unlike set_selection_list, this refuses a null array even when count is 0.
    if (shapes == nullptr)
        scene_error(__LINE__);
    check_given_list(figure, count, shapes, __LINE__);
    shape_list taken;
    // Keeps a shape only if neither it nor any kept shape is within the other by is_within, so
    // earlier entries win. Example: a part P, a shape C within P and a shape Q give the selection
    // P, Q.
    for (int32_t i = 0; i < count; ++i) {
        shape_class* shape = shapes[i];
        bool overlaps = false;
        for (int32_t j = 0; j < taken.count && !overlaps; ++j)
            overlaps = shape->is_within(taken.unchecked(j)) || taken.unchecked(j)->is_within(shape);
        if (!overlaps)
            taken.append(shape);
    }
    // A zero or negative count, which check_given_list lets through, ends here with an empty list
    // and raises.
    if (taken.count == 0)
        scene_error(__LINE__);
    set_selection(&figure, taken, true);
}

void scene_interface::set_selection_array(int32_t count, shape_class* const* shapes, void*)
{
    figure_class& figure = open_figure();
    check_given_list(figure, count, shapes, __LINE__);
    shape_list list = list_of(count, shapes);
    // Compares the counts, then the entries pointer by pointer in order. set_selection runs only
    // on a difference, so the same shapes in the same order change nothing, while the same shapes
    // reordered are set again.
    bool differs = list.count != figure.selection.count;
    for (int32_t i = 0; i < list.count && !differs; ++i)
        differs = list.unchecked(i) != figure.selection.unchecked(i);
    if (differs)
        set_selection(&figure, list, true);
}

void scene_interface::set_selection_list(int32_t count, shape_class* const* shapes, void*)
{
    figure_class& figure = open_figure();
    check_given_list(figure, count, shapes, __LINE__);
    // Always calls set_selection, even with an unchanged list. A count of 0 sets an empty
    // selection, and shapes may then be null.
    set_selection(&figure, list_of(count, shapes), true);
}

// Reading the selection and the memory list

int32_t scene_interface::count_selection(void*)
{
    return get_selection_count();
}

shape_interface* scene_interface::first_selected(void*)
{
    return get_first_selected_shape_interface();
}

shape_interface* scene_interface::next_selected(void*)
{
    return get_next_selected_shape_interface();
}

int32_t scene_interface::get_selection_count(void*)
{
    return open_figure().selection.count;
}

shape_interface* scene_interface::get_selected_shape_interface(int32_t index, void*)
{
    // An index outside the selection raises through entry_at rather than returning null.
    return get_shape_interface(entry_at(open_figure().selection, index, __LINE__));
}

shape_interface* scene_interface::get_first_selected_shape_interface(void*)
{
    return get_shape_interface(get_first_selected_shape());
}

shape_interface* scene_interface::get_next_selected_shape_interface(void*)
{
    figure_class& figure = open_figure();
    // The result is thrown away: this read only checks the index first. A past-the-end call raises
    // with this line before get_next_selected_shape reads and advances.
    entry_at(figure.selection, figure.enumeration_index, __LINE__);
    return get_shape_interface(get_next_selected_shape());
}

part_interface* scene_interface::get_master_surface_part_interface(void*)
{
    // When no such part exists, the result is null and no interface is made.
    part_class* part = find_master_surface_part(&open_figure(), nullptr);
    return part != nullptr ? get_part_interface(part) : nullptr;
}

int32_t scene_interface::get_memory_count(void*)
{
    return open_figure().shape_stack.count;
}

shape_interface* scene_interface::get_memory_shape_interface(int32_t index, void*)
{
    return get_shape_interface(get_memory_shape(index));
}

shape_interface* scene_interface::get_first_memory_shape_interface(void*)
{
    return get_shape_interface(get_first_memory_shape());
}

shape_interface* scene_interface::get_next_memory_shape_interface(void*)
{
    // Unlike the selection form, nothing is checked first here, so a past-the-end read raises with
    // the line in get_next_memory_shape.
    return get_shape_interface(get_next_memory_shape());
}

shape_class* scene_interface::get_selected_shape(int32_t index, void*)
{
    return entry_at(open_figure().selection, index, __LINE__);
}

shape_class* scene_interface::get_first_selected_shape(void*)
{
    figure_class& figure = open_figure();
    return first_entry(figure, figure.selection, __LINE__);
}

shape_class* scene_interface::get_next_selected_shape(void*)
{
    figure_class& figure = open_figure();
    return next_entry(figure, figure.selection, __LINE__);
}

shape_class* scene_interface::get_memory_shape(int32_t index, void*)
{
    return entry_at(open_figure().shape_stack, index, __LINE__);
}

shape_class* scene_interface::get_first_memory_shape(void*)
{
    figure_class& figure = open_figure();
    return first_entry(figure, figure.shape_stack, __LINE__);
}

shape_class* scene_interface::get_next_memory_shape(void*)
{
    figure_class& figure = open_figure();
    return next_entry(figure, figure.shape_stack, __LINE__);
}

// Entries are pointer-sized here.
int32_t scene_interface::get_selection(shape_class** array, void*)
{
    const shape_list& selection = open_figure().selection;
    // With a null array only the count is returned, so a caller can ask for the size first.
    // Otherwise the array needs room for count entries.
    for (int32_t i = 0; array != nullptr && i < selection.count; ++i)
        array[i] = selection.unchecked(i);
    return selection.count;
}

// Finding shapes

shape_interface* scene_interface::make_shape_interface(shape_class* shape, void*)
{
    return get_shape_interface(shape);
}

shape_interface* scene_interface::get_shape_interface_at_index(int32_t index, void*)
{
    return get_shape_interface(get_shape_at_index(index));
}

shape_interface* scene_interface::find_shape_interface_by_attribute(int32_t key, int32_t length, const void* bytes,
                                                                    void*)
{
    return get_shape_interface(find_shape_by_attribute(key, length, bytes));
}

int32_t scene_interface::pass_through(int32_t value, void*)
{
    return value;
}

shape_class* scene_interface::get_shape_at_index(int32_t index, void*)
{
    return open_figure().shape_at_index(index);
}

shape_class* scene_interface::find_shape_by_attribute(int32_t key, int32_t length, const void* bytes, void*)
{
    shape_class* found = nullptr;
    // A negative length finds nothing, before any walk of the tree.
    if (length < 0)
        return nullptr;
    // Walks from the root part and keeps the first shape, in walk order, whose attributes match.
    // The callback then returns false, asking the walk to stop.
    walk_subtree(open_figure().root_part.get(), [&](shape_class* s) {
        if (found == nullptr && attribute_matches(s, key, length, bytes))
            found = s;
        return found == nullptr;
    });
    return found;
}

shape_interface* scene_interface::find_shape_interface_by_name(const char* name, void*)
{
    return get_shape_interface(find_shape_by_name(name));
}

shape_class* scene_interface::find_shape_by_name(const char* name, void*)
{
    return find_by_name(&open_figure(), name);
}

bool scene_interface::contains_shape(shape_class* shape, void*)
{
    // A null shape returns false without opening the figure, because the && stops before
    // open_figure is called.
    return shape != nullptr && in_tree(open_figure(), shape);
}
