#pragma once
// An undirected edge of a polygon mesh between two vertex indices.

#include <cstdint>

struct mesh_edge {
    int32_t vertex0 = 0;
    int32_t vertex1 = 0;
    int32_t crease = 0;  // 1: the edge breaks smoothing
    bool deleted = false;

    mesh_edge() = default;
    mesh_edge(int32_t a, int32_t b) : vertex0(a), vertex1(b) {}

    bool touches(int32_t v) const { return vertex0 == v || vertex1 == v; }
    bool joins(int32_t a, int32_t b) const
    {
        return (vertex0 == a && vertex1 == b) || (vertex0 == b && vertex1 == a);
    }
    // zolve_error 414 when v is neither end.
    int32_t other_end(int32_t v) const;
};
