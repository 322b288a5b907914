#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "render/raytrace/grid_node_arena.h"

TEST(grid_node_arena, pieces_are_aligned_and_apart_and_large_ones_get_their_own_block)
{
    grid_node_arena arena;
    char* previous = nullptr;
    size_t previous_size = 0;
    for (size_t bytes : {1, 24, 40, 17, 4000, 100}) {
        SCOPED_TRACE(bytes);
        auto* piece = static_cast<char*>(arena.allocate(bytes));
        EXPECT_EQ(reinterpret_cast<uintptr_t>(piece) % 16, 0u);
        std::memset(piece, 0x5a, bytes);  // ASan: the piece is all there
        if (previous) {
            EXPECT_GE(piece, previous + previous_size);
        }
        previous = piece;
        previous_size = bytes;
    }
    const size_t held = arena.size();
    // Larger than a quarter block: a block of its own; the open block goes on.
    auto* large = static_cast<char*>(arena.allocate(1 << 20));
    std::memset(large, 1, 1 << 20);
    EXPECT_EQ(arena.size(), held + (1 << 20));
    auto* after = static_cast<char*>(arena.allocate(8));
    EXPECT_EQ(after, previous + 112);  // 100 rounded up to 16
}

TEST(grid_node_arena, taking_moves_every_block_once)
{
    grid_node_arena a, b, owner;
    std::memset(a.allocate(64), 1, 64);
    std::memset(b.allocate(300000), 2, 300000);
    const size_t total = a.size() + b.size();
    grid_node_arena* others[] = {&a, &b};
    owner.take(others, 2);
    EXPECT_EQ(owner.size(), total);
    EXPECT_EQ(a.size(), 0u);
    EXPECT_EQ(b.size(), 0u);
    // The emptied ones start afresh; ASan finds a block freed twice or lost.
    std::memset(a.allocate(32), 3, 32);
}
