/*
 * Flattens a figure's shape tree into boolean-operation entries and tracks which are inside and
 * each group's combined state. A group starts at an entry with group_start set and runs to the
 * next such entry; its group number is its start's index. Group 0 holds the root, the top-level
 * operands and the exclusive-or operands. Each part with part operands adds a group, whose
 * entries' parent names the entry it drives in the enclosing group. build also sets each shape's
 * boolean_index to its entry. toggle_from and is_visible read and update those states. Up to two
 * entries sit inline, and more go to a heap block of exact size.
 */
#include "scene/csg_state_list.h"

#include <cstring>
#include <new>
#include <vector>

#include "foundation/sized_block.h"
#include "scene/figure_class.h"
#include "scene/child_range.h"
#include "scene/part_class.h"
#include "scene/sentinel_class.h"
#include "scene/shape_walk.h"

namespace {

// Rows: left outside, on, inside; columns: right outside, on, inside.
constexpr uint8_t combine_xor[3][3] = {{0, 1, 2}, {1, 1, 1}, {2, 1, 0}};
// Indexed [left][right] with 0 outside, 1 on, 2 inside. In difference, left inside stays inside
// only while right is outside, so [2][0] is 2 and [2][2] is 0.
constexpr uint8_t combine_difference[3][3] = {{0, 0, 0}, {1, 1, 0}, {2, 1, 0}};
constexpr uint8_t combine_union[3][3] = {{0, 1, 2}, {1, 1, 2}, {2, 2, 2}};
constexpr uint8_t combine_intersection[3][3] = {{0, 0, 0}, {0, 1, 1}, {0, 1, 2}};

// Codes 1 to 4 and 9 join group 0. Codes 5 to 8 and 10 form local groups. Code 11 joins group 0
// after these, and 0 marks a plain child.
bool is_top_level_operand(int32_t code)
{
    return code == 1 || code == 2 || code == 3 || code == 4 || code == 9;
}

bool is_part_operand(int32_t code)
{
    return code == 5 || code == 6 || code == 7 || code == 8 || code == 10;
}

uint8_t classification(bool inside)
{
    return inside ? csg_inside : csg_outside;
}

int32_t code_of(const csg_state_entry& e)
{
    // A sentinel entry reports its own boolean code.
    return e.shape ? e.shape->boolean_code : 0;
}

}  // namespace

uint8_t csg_combine(int32_t code, uint8_t left, uint8_t right)
{
    // A value above inside, or a code outside the switch (9, 10 and others), returns left
    // unchanged.
    if (left > csg_inside || right > csg_inside)
        return left;
    switch (code) {
    case 0:
    case 11:
        return combine_xor[left][right];
    case 1:
    case 2:
    case 5:
    case 6:
        return combine_difference[left][right];
    case 3:
    case 7:
        return combine_union[left][right];
    case 4:
    case 8:
        return combine_intersection[left][right];
    default:
        return left;
    }
}

csg_state_list::csg_state_list(figure_class* figure)
{
    try {
        build(figure);
    } catch (...) {
        // A throwing constructor runs no destructor, so the block is freed here.
        block_free(items);
        throw;
    }
}

csg_state_list::csg_state_list(const csg_state_list& other)
{
    *this = other;
}

csg_state_list& csg_state_list::assign(const csg_state_list& other)
{
    if (this == &other)
        return *this;
    // The inline storage holds two entries. A larger source needs a heap block; a shorter one is
    // copied into whatever storage this list already has.
    if (other.count > 2 && capacity() < other.count) {
        void* block = block_resize(items, sizeof(csg_state_entry) * static_cast<size_t>(other.count));
        items = static_cast<csg_state_entry*>(block);
    }
    std::memcpy(static_cast<void*>(data()), other.data(), sizeof(csg_state_entry) * static_cast<size_t>(other.count));
    count = other.count;
    flags[0] = other.flags[0];
    flags[1] = other.flags[1];
    return *this;
}

csg_state_list::~csg_state_list()
{
    block_free(items);
}

int32_t csg_state_list::capacity() const
{
    // Without a block, the two inline entries are the capacity.
    return items ? static_cast<int32_t>(block_size(items) / sizeof(csg_state_entry)) : 2;
}

void csg_state_list::append(const csg_state_entry& e)
{
    if (count >= capacity()) {
        // Exact growth: lists hold a few operands, and copies stay as small.
        const size_t bytes = sizeof(csg_state_entry) * static_cast<size_t>(count + 1);
        // The first growth moves the inline entries into the new block; a heap block is resized
        // instead. Growth is exact: the third append makes room for 3, the fourth for 4.
        const bool was_inline = items == nullptr;
        void* block = block_resize(items, bytes);
        items = static_cast<csg_state_entry*>(block);
        if (was_inline)
            std::memcpy(static_cast<void*>(items), inline_items, sizeof(csg_state_entry) * static_cast<size_t>(count));
    }
    data()[count++] = e;
}

void csg_state_list::build(figure_class* figure)
{
    shape_class* root = figure ? static_cast<shape_class*>(figure->root_part.get()) : nullptr;
    if (!root)
        return;
    auto entry_for = [](shape_class* shape, uint8_t group_start, uint8_t member, int32_t parent, int32_t group) {
        return csg_state_entry{shape, group_start, 0, 0, member, nullptr, nullptr, parent, group};
    };
    auto add = [&](shape_class* shape, uint8_t group_start, uint8_t member, int32_t parent, int32_t group) {
        // The index is set before appending, so it equals the entry's position.
        shape->boolean_index = count;
        append(entry_for(shape, group_start, member, parent, group));
    };

    // 1. No shape has an entry yet (curved-surface parts keep theirs).
    walk_subtree(root, [](shape_class* s) {
        // Returning false for a surface part keeps the walk out of its children, whose indices
        // stay as they were.
        s->boolean_index = -1;
        return !s->is_surface_part();
    });
    // 2. to 4. Group 0: the root, the top-level operands, then the
    // exclusive-or operands.
    add(root, 1, 0, -1, 0);
    walk_subtree(root, [&](shape_class* s) {
        if (s != root && is_top_level_operand(s->boolean_code))
            add(s, 0, 0, -1, 0);
    });
    walk_subtree(root, [&](shape_class* s) {
        if (s != root && s->boolean_code == 11)
            add(s, 0, 0, -1, 0);
    });

    // 5. The local groups of parts holding "&" operands, depth first with
    // the entry each group drives.
    struct pending {
        shape_class* part;
        int32_t enclosing;
    };
    // Each part is paired with the entry its group drives. Children are pushed in reverse, so they
    // pop in ring order, depth first.
    std::vector<pending> stack{{root, 0}};
    std::vector<shape_class*> ring_children;
    while (!stack.empty()) {
        const pending p = stack.back();
        stack.pop_back();
        sentinel_class* head = p.part->child_ring_head();
        if (!head)
            continue;
        ring_children.clear();
        for (shape_class* c : children(p.part))
            ring_children.push_back(c);
        bool has_operand = false;
        for (shape_class* c : ring_children)
            has_operand = has_operand || is_part_operand(c->boolean_code);
        if (has_operand) {
            // The group number is the index its first entry will take.
            const int32_t n = count;
            bool first = true;
            for (shape_class* c : ring_children)
                if (c->boolean_code == 0) {
                    add(c, first ? 1 : 0, 1, p.enclosing, n);
                    first = false;
                }
            // Without plain children the group starts outside, at the sentinel.
            if (first)
                add(head, 1, 1, p.enclosing, n);
            for (shape_class* c : ring_children)
                if (is_part_operand(c->boolean_code))
                    add(c, 0, 1, p.enclosing, n);
        }
        for (auto it = ring_children.rbegin(); it != ring_children.rend(); ++it) {
            if (!(*it)->child_ring_head())
                continue;
            // The nearest shape from the child upward that has an entry: the child's own entry
            // when it joined a group, else an ancestor's, with the root's 0 as a fallback.
            int32_t enclosing = 0;
            for (shape_class* s = *it; s; s = s->parent())
                if (s->boolean_index >= 0) {
                    enclosing = s->boolean_index;
                    break;
                }
            stack.push_back({*it, enclosing});
        }
    }

    // 6. Every other shape uses its nearest ancestor's entry.
    walk_subtree(root, [](shape_class* s) {
        // The parent is visited first, so its index is already final, and every shape below the
        // root inherits one.
        if (s->boolean_index < 0 && s->parent())
            s->boolean_index = s->parent()->boolean_index;
        return !s->is_surface_part();
    });
}

int32_t csg_state_list::group_end(int32_t g) const
{
    const csg_state_entry* e = data();
    // The index of the next group start after g, or count when g's group is last.
    int32_t i = g + 1;
    while (i < count && !e[i].group_start)
        ++i;
    return i;
}

void csg_state_list::toggle_from(int32_t k, void* entering_data, void* entering_element)
{
    csg_state_entry* e = data();
    while (k >= 0 && k < count) {
        csg_state_entry& toggled = e[k];
        toggled.inside = !toggled.inside;
        if (toggled.inside) {
            toggled.entering_data = entering_data;
            toggled.entering_element = entering_element;
        }
        const int32_t g = toggled.group;
        const int32_t end = group_end(g);
        // Running states are recomputed from k onward. Each non-start entry combines the previous
        // running state (the start's inside flag for the second entry) with its own inside flag,
        // by its own code.
        for (int32_t i = k; i < end; ++i) {
            if (e[i].group_start)
                continue;
            const csg_state_entry& previous = e[i - 1];
            const bool left = previous.group_start ? previous.inside : previous.state;
            // An entry's state is 1 when the combination is on or inside. With the start inside
            // and a difference operand turning inside, [2][2] gives outside, so the state becomes
            // 0.
            const uint8_t state = csg_combine(code_of(e[i]), classification(left), classification(e[i].inside)) !=
                                  csg_outside;
            // Later states depend only on this one, so an unchanged state ends the pass.
            if (state == e[i].state)
                break;
            e[i].state = state;
        }
        // The group's result is its last entry's running state (its start's
        // inside flag for a group of one): stopping early leaves the later
        // states as they were, which are still right.
        const uint8_t result = end - 1 > g ? e[end - 1].state : e[g].inside;
        if (result == e[g].state)
            return;
        e[g].state = result;
        // A group whose result changed counts as a crossing of the entry it drives, so that entry
        // is toggled next. A parent of -1 ends the loop.
        k = toggled.parent;
    }
}

bool csg_state_list::is_visible(int32_t a) const
{
    const csg_state_entry* e = data();
    while (a >= 0 && a < count) {
        const int32_t g = e[a].group;
        const int32_t end = group_end(g);
        // Entry a is taken as on the boundary and every other entry by its inside flag. Higher up,
        // the entry a drives is taken as on in the same way.
        auto c = [&](int32_t i) { return i == a ? static_cast<uint8_t>(csg_on) : classification(e[i].inside); };
        if (end - g > 1) {
            uint8_t combined = csg_combine(code_of(e[g + 1]), c(g), c(g + 1));
            for (int32_t i = g + 2; i < end; ++i)
                combined = csg_combine(code_of(e[i]), combined, c(i));
            // The combined class must be exactly on. With the start on and a union operand inside,
            // [1][2] gives inside, so the surface is hidden.
            if (combined != csg_on)
                return false;
        }
        a = e[a].parent;
    }
    return true;
}
