#pragma once
// Null-safe positions of children in a part's ring, counted from the first child.

#include <cstdint>
#include <unordered_map>
#include <unordered_set>

class part_class;
class shape_class;

// The shape's position among its siblings (0 without a parent).
int32_t child_index(const shape_class* shape);
// The child at index, or null for a null part or an index outside the ring.
shape_class* child_at(const part_class* part, int32_t index);
// The number of children, 0 for a null part.
int32_t child_count(const part_class* part);

// child_index of many shapes, each parent's ring walked at most twice for
// all of its children: the first child asked for is counted to, and only a
// second child of the same parent has the whole ring indexed (one shape
// among thousands of siblings would otherwise index every one of them).
// Valid while no ring changes.
class child_index_table {
public:
    int32_t index_of(const shape_class* shape);

private:
    std::unordered_set<const shape_class*> counted_parents_;
    std::unordered_map<const shape_class*, int32_t> indices_;
};
