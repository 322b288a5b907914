#pragma once
// The inside flags of the boolean operands along one ray or scan line. Shapes
// whose names carry boolean marks combine into solids when rendered: the
// renderers walk through the surfaces in order, toggle the entry of each
// closed surface they cross, and ask whether a hit lies on the boundary of
// the combined solid. The list is built once per frame; each walk works on a
// copy, so copying into a list of the same size allocates nothing.

#include <cstdint>

#include "scene/scene_forward.h"

// Classifications of the combination.
enum : uint8_t {
    csg_outside = 0,
    csg_on = 1,
    csg_inside = 2,
};

// Combines the classification so far (left) with an operand's (right) by the
// operand's boolean code.
uint8_t csg_combine(int32_t code, uint8_t left, uint8_t right);

struct csg_state_entry {
    shape_class* shape;    // the shape (or a part's sentinel) the entry stands for
    uint8_t group_start;   // 1 for the first entry of a group
    uint8_t inside;        // toggled at each crossing of the shape's surface
    uint8_t state;         // group start: the group's result; else the running result
    uint8_t part_group_member;
    void* entering_data;     // stored when the entry becomes inside
    void* entering_element;  // likewise
    int32_t parent;          // the entry this group drives, -1 for none
    int32_t group;           // the first entry of this entry's group
};

class csg_state_list {
public:
    csg_state_list() = default;
    // Built from the figure's tree; sets every shape's boolean index.
    explicit csg_state_list(figure_class* figure);
    csg_state_list(const csg_state_list& other);
    // Reuses the block when it has room: a copy per ray allocates nothing.
    // Lists of one or two entries (every list has room for two) are copied
    // here, without a call.
    csg_state_list& operator=(const csg_state_list& other)
    {
        if (other.count > 2 || this == &other)
            return assign(other);
        csg_state_entry* to = data();
        const csg_state_entry* from = other.data();
        for (int32_t i = 0; i < other.count; ++i)
            to[i] = from[i];
        count = other.count;
        flags[0] = other.flags[0];
        flags[1] = other.flags[1];
        return *this;
    }
    ~csg_state_list();

    int32_t size() const { return count; }
    const csg_state_entry& entry(int32_t index) const { return data()[index]; }
    void append(const csg_state_entry& e);

    // The walk crossed the surface of a shape with boolean index k.
    void toggle_from(int32_t k, void* entering_data, void* entering_element);
    // True when a hit on entry a's surface lies on the boundary of the
    // combined solid.
    bool is_visible(int32_t a) const;

    int32_t count = 0;
    csg_state_entry* items = nullptr;  // a sized block once a third entry exists
    csg_state_entry inline_items[2] = {};
    uint8_t flags[2] = {0, 0};

private:
    csg_state_entry* data() { return items ? items : inline_items; }
    const csg_state_entry* data() const { return items ? items : inline_items; }
    int32_t capacity() const;
    csg_state_list& assign(const csg_state_list& other);
    void build(figure_class* figure);
    // One past the last entry of the group that starts at g.
    int32_t group_end(int32_t g) const;
};
