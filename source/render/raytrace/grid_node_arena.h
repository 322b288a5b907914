#pragma once
// Memory for the nodes of one acceleration grid: large blocks handed out in
// pieces and freed all at once, so that a grid of hundreds of thousands of
// lists is built without a heap call per list and released without a walk.
// One arena serves one thread at a time.

#include <cstddef>
#include <vector>

class grid_node_arena {
public:
    grid_node_arena() = default;
    ~grid_node_arena();
    grid_node_arena(const grid_node_arena&) = delete;
    grid_node_arena& operator=(const grid_node_arena&) = delete;

    // bytes aligned to 16; throws bad_alloc when there is no memory.
    void* allocate(size_t bytes);
    // Takes over the others' blocks (they are left empty); on bad_alloc
    // nothing moved.
    void take(grid_node_arena* const* others, int count);
    // The bytes of the blocks held.
    size_t size() const { return held_; }

private:
    static constexpr size_t block_bytes = size_t(256) << 10;

    std::vector<void*> blocks_;
    char* next_ = nullptr;
    size_t left_ = 0;
    size_t held_ = 0;
};
