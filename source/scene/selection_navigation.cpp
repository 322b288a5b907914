/*
 * Changes a figure's selection by stepping through the pick list, walking the tree of parts and
 * sentinels, or searching by name. Most steps end in select_only, which replaces the whole
 * selection through set_selection. add_to_selection instead edits the list itself and sends the
 * notices by hand: it redraws the panes, calls the selection hook with the old and new lists, and
 * refreshes the browser for the active figure. Sibling and child steps skip shapes whose listed
 * flag is clear and stop at a ring's sentinel. Name searches run a traverser walk that stops at
 * the first match.
 */
#include "scene/selection_navigation.h"

#include <cstring>

#include "scene/browser_refresh_notice.h"
#include "scene/child_range.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/refresh_after_edit.h"
#include "scene/selection_change_notice.h"
#include "scene/sentinel_class.h"
#include "scene/shape_class.h"
#include "scene/traverser_class.h"
#include "scene/tree_links.h"

namespace {

void select_only(figure_class* figure, shape_class* shape)
{
    set_selection(figure, shape_list::from_shape(shape), true);
}

// The pick position of the single selected shape among positions from..to; -1 when none.
int32_t single_pick_position(const figure_class* figure, int32_t from, int32_t to, int32_t step)
{
    // Cycling needs a non-empty pick list and exactly one selected shape.
    if (figure->pick_list.count == 0 || figure->selection.count != 1)
        return -1;
    // The range leaves out the end position the step would go past. With 4 picks, forward tests 0
    // to 2 and backward tests 3 to 1, so the caller's i + 1 or i - 1 is always in the list. A
    // shape at the end is not found, so cycling stops there instead of wrapping.
    for (int32_t i = from; i != to; i += step)
        if (figure->pick_list.items[i].shape == figure->selection.items[0])
            return i;
    return -1;
}

bool select_listed(figure_class* figure, shape_class* start, bool forward)
{
    shape_class* s = start;
    // Steps over unlisted shapes in the given direction until it reaches a listed shape, the
    // ring's sentinel or null. Reaching the sentinel means no listed shape lies that way.
    while (s != nullptr && s->kind() != shape_kind_sentinel && !s->listed)
        s = forward ? s->next_sibling() : s->previous_sibling();
    if (s == nullptr || s->kind() == shape_kind_sentinel)
        return false;
    // The found shape becomes the active shape as well as the only selected one.
    figure->active_shape = s;
    select_only(figure, s);
    return true;
}

bool select_sibling(figure_class* figure, bool forward)
{
    if (figure == nullptr)
        return false;
    shape_class* s = figure->first_selected();
    // The root part has no siblings to step to.
    if (s == nullptr || s == figure->root_part.get())
        return false;
    shape_class* next = forward ? s->next_sibling() : s->previous_sibling();
    // A shape alone in its ring is its own neighbour.
    if (next == s)
        return false;
    return select_listed(figure, next, forward);
}

class name_finder : public traverser_class {
public:
    name_finder(figure_class* figure, const char* name) : traverser_class(figure), name_(name)
    {
        // Cleared because the search reads only names.
        apply_transformations = 0;
    }
    int32_t enter() override
    {
        const shape_class::shape_name_class& n = current_shape->name;
        // The length is checked before strcmp, so an unnamed shape never matches, not even an
        // empty text.
        if (n.length() != 0 && std::strcmp(n.c_str(), name_) == 0) {
            found = current_shape;
            // Stopping the walk keeps the first match in walk order.
            return stop_walk;
        }
        return go_on;
    }
    shape_class* found = nullptr;

private:
    const char* name_;
};

}  // namespace

bool select_next_picked()
{
    figure_class* figure = active_figure();
    if (figure == nullptr)
        return false;
    int32_t i = single_pick_position(figure, 0, figure->pick_list.count - 1, 1);
    if (i < 0)
        return false;
    select_only(figure, figure->pick_list.items[i + 1].shape);
    return true;
}

bool select_previous_picked()
{
    figure_class* figure = active_figure();
    if (figure == nullptr)
        return false;
    int32_t i = single_pick_position(figure, figure->pick_list.count - 1, 0, -1);
    if (i < 0)
        return false;
    select_only(figure, figure->pick_list.items[i - 1].shape);
    return true;
}

int32_t add_to_selection(figure_class* figure, shape_class* shape)
{
    // A shape that is already selected changes nothing, sends no notices and answers its index.
    int32_t index = figure->selection.index_of(shape);
    if (index >= 0)
        return index;
    shape_list old_list = figure->selection;
    figure->selection.append(shape);
    // Walks back from the entry before the new one, so removing at i does not shift entries still
    // to be tested. Selected shapes inside the new shape's subtree are dropped: selecting part P
    // while its child C is selected leaves P without C.
    for (int32_t i = figure->selection.count - 2; i >= 0; --i)
        if (figure->selection.items[i]->is_within(shape))
            figure->selection.remove_at(i);
    if (figure->figure_window)
        figure->figure_window->invalidate_panes(-1);
    // The hook gets the list as it was before the append, then the edited list.
    selection_changed_hook(figure, old_list, figure->selection);
    if (figure == active_figure()) {
        mark_browser_for_refresh();
        refresh_after_edit(false);
    }
    return -1;
}

bool select_previous_sibling()
{
    return select_previous_sibling(active_figure());
}

bool select_next_sibling()
{
    return select_next_sibling(active_figure());
}

bool select_first_child()
{
    return select_first_child(active_figure());
}

bool select_parent()
{
    return select_parent(active_figure());
}

bool select_previous_sibling(figure_class* figure)
{
    return select_sibling(figure, false);
}

bool select_next_sibling(figure_class* figure)
{
    return select_sibling(figure, true);
}

bool select_first_child(figure_class* figure)
{
    if (figure == nullptr)
        return false;
    part_class* part = as_part(figure->first_selected());
    if (part == nullptr)
        return false;
    // Starts at the sentinel's next link, which is the first child. An empty ring leads straight
    // back to the sentinel, so the step fails.
    return select_listed(figure, part->child_ring_head()->next_sibling(), true);
}

bool select_children(figure_class* figure)
{
    if (figure == nullptr)
        return false;
    shape_list list;
    // Gathers the children of each selected shape, in selection order and then ring order.
    for (int32_t i = 0; i < figure->selection.count; ++i)
        for (shape_class* child : children(figure->selection.items[i]))
            list.append(child);
    // The active shape is cleared even when no child is found and the selection stays as it was.
    figure->active_shape = nullptr;
    if (list.count == 0)
        return false;
    set_selection(figure, list, true);
    return true;
}

bool select_parent(figure_class* figure)
{
    if (figure == nullptr)
        return false;
    shape_class* s = figure->first_selected();
    // The root part and a shape without a parent have nowhere to go up.
    if (s == nullptr || s == figure->root_part.get() || s->parent() == nullptr)
        return false;
    figure->active_shape = s->parent();
    select_only(figure, s->parent());
    return true;
}

shape_class* find_by_name(figure_class* figure, const char* name)
{
    if (figure == nullptr || name == nullptr)
        return nullptr;
    name_finder finder(figure, name);
    finder.run();
    return finder.found;
}

bool find_and_select_by_name(figure_class* figure, const char* name)
{
    shape_class* found = find_by_name(figure, name);
    if (found == nullptr)
        return false;
    select_only(figure, found);
    return true;
}
