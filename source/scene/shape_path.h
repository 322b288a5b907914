#pragma once
// A shape named by its ring positions below a root: the stored form of owners
// and joints that outlives pointers (documents, snapshots, pasting).

#include <cstdint>
#include <vector>

class shape_class;

struct shape_path {
    bool set = false;             // an empty path with set names the root itself
    std::vector<int32_t> steps;  // child positions, from the root down

    // The path from root down to shape; unset when the shape is null or not below the root.
    static shape_path between(const shape_class* root, const shape_class* shape);
    // The shape the path names below root; null when unset or when a step leaves the tree.
    shape_class* resolve(shape_class* root) const;
    void clear()
    {
        set = false;
        steps.clear();
    }
};
