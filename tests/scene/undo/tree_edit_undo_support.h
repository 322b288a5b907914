#pragma once
// Trees with named shapes for the tree-edit undo tests: a re-read shape is a
// new object, so places are compared by names.

#include <string>
#include <vector>

#include "scene/child_range.h"
#include "scene/shape_class.h"

// The names of the part's children in ring order, a part's followed by its
// children's in brackets.
inline std::string tree_text(const shape_class* part)
{
    std::string out;
    for (shape_class* child : children(const_cast<shape_class*>(part))) {
        if (!out.empty())
            out += ' ';
        out += child->name.c_str();
        if (child->kind() == shape_kind_part && child->first_child() != nullptr &&
            child->first_child()->kind() != shape_kind_sentinel)
            out += "(" + tree_text(child) + ")";
    }
    return out;
}

inline std::vector<std::string> names_of(const shape_list& list)
{
    std::vector<std::string> out;
    for (int32_t i = 0; i < list.count; ++i)
        out.emplace_back(list.items[i]->name.c_str());
    return out;
}
