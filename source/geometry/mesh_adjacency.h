#pragma once
// The process-wide mesh adjacency: per vertex a chain of the faces that hold it
// and a chain of the edges that touch it, newest first. One set of tables
// serves every thread in turn under the mesh adjacency lock; their blocks are
// kept between uses.

#include <cstdint>

#include "foundation/list_template.h"
#include "foundation/lock_class.h"
#include "foundation/lock_guard.h"

class polygon_mesh_data;

struct vertex_face_record {
    int32_t face;
    int32_t next;  // -1 ends the chain
    int32_t zero;
};

struct vertex_edge_record {
    int32_t edge;
    int32_t next;
};

struct mesh_adjacency {
    list_template<int32_t> vertex_face_head;
    list_template<vertex_face_record> vertex_faces;
    list_template<int32_t> vertex_edge_head;
    list_template<vertex_edge_record> vertex_edges;

    int32_t first_face_record(int32_t v) const
    {
        return v >= 0 && v < vertex_face_head.count ? vertex_face_head.unchecked(v) : -1;
    }
    int32_t first_edge_record(int32_t v) const
    {
        return v >= 0 && v < vertex_edge_head.count ? vertex_edge_head.unchecked(v) : -1;
    }
    // Records in v's face chain (a face counts once per corner holding v).
    int32_t face_count(int32_t v) const;
};

// Valid only while the lock is held and a mesh's tables are built.
extern mesh_adjacency shared_mesh_adjacency;
extern lock_class mesh_adjacency_lock;

// Takes the lock and builds the mesh's adjacency; clears it and releases the
// lock on every way out.
class mesh_adjacency_scope {
public:
    explicit mesh_adjacency_scope(const polygon_mesh_data& mesh);
    ~mesh_adjacency_scope();
    mesh_adjacency_scope(const mesh_adjacency_scope&) = delete;
    mesh_adjacency_scope& operator=(const mesh_adjacency_scope&) = delete;

private:
    lock_guard guard_;
    const polygon_mesh_data& mesh_;
};
