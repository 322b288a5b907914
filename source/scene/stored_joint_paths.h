#pragma once
// Joints of a binding list in stored form: one path of ring positions from the root
// part per binding. Exists only while bindings are detached (after loading, in undo
// snapshots).

#include <cstdint>
#include <vector>

class stored_joint_paths {
public:
    std::vector<std::vector<int32_t>> paths;
};
