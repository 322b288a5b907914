#pragma once
// The record of a polygon mesh shape: a small head of settings (round amount of
// the subdivision, smoothing threshold, whether edges are drawn), an optional
// NURB description, and the vertex, edge and face lists. Faces carry their own
// corner cycles; the edge list is built from them or kept by the edits.

#include <cstdint>

#include "foundation/list_template.h"
#include "geometry/mesh_edge.h"
#include "geometry/mesh_vertex.h"
#include "geometry/nurbs_surface.h"
#include "geometry/polygon_mesh_face.h"

class meshes_class;
struct mat4;

class polygon_mesh_data {
public:
    float round = 0.0f;
    float threshold = 30.0f;  // degrees
    float threshold_cosine;   // kept in step with threshold
    bool show_edges = true;
    nurbs_surface nurbs;
    list_template<mesh_vertex> vertices;
    int32_t rest_pose_depth = 0;
    list_template<mesh_edge> edges;
    list_template<polygon_mesh_face> faces;

    polygon_mesh_data();
    // Built from the grid; a failure frees what was built.
    explicit polygon_mesh_data(const meshes_class& meshes);
    polygon_mesh_data(const polygon_mesh_data& other) = default;
    polygon_mesh_data& operator=(const polygon_mesh_data& other) = default;

    void set_threshold(float degrees);

    // Building and appending
    void build_from_meshes(const meshes_class& meshes);
    void add_vertex(const mesh_vertex& vertex);
    // Both take zolve_error 414 for a vertex index outside the list.
    void add_edge(const mesh_edge& edge);
    void add_face(const polygon_mesh_face& face);
    void append_mesh(const polygon_mesh_data& other);

    // Removing
    void remove_vertex(int32_t i);
    void remove_marked_vertices();
    void remove_edge(int32_t i);  // out of range: nothing
    void remove_face(int32_t i);
    void remove_marked_edges();
    void remove_marked_faces();

    // Edges
    bool has_edge(int32_t a, int32_t b) const;
    void add_edge_between(int32_t a, int32_t b);
    void rebuild_edges();
    void remove_duplicate_edges();

    // Faces
    void compute_face_plane(int32_t i);
    void compute_face_planes();
    // Some directed edge of g is in f either way; same_direction when a shared
    // edge runs the same way in both.
    bool faces_share_edge(int32_t f, int32_t g, bool& same_direction) const;
    bool orient_like_neighbours(polygon_mesh_face& face) const;
    void split_faces_between(int32_t a, int32_t b);

    // Geometry
    void merge_coincident_vertices();
    void transform_vertices(const mat4& m);
    void transform_corner_normals(const mat4& m);

    // Index checks: zolve_error 414 "Index out of range." for a vertex index
    // outside the list; check_indices covers every edge and face at once.
    void check_vertex_index(int32_t v) const;
    void check_indices() const;

    // Adjacency (the caller holds the mesh adjacency lock; see mesh_adjacency.h)
    void build_adjacency() const;
    void clear_adjacency() const;
    int32_t edge_before_corner(int32_t face, int32_t v, bool checked) const;
    int32_t edge_after_corner(int32_t face, int32_t v, bool checked) const;
    int32_t face_with_edge_from(int32_t edge, int32_t v, bool checked) const;
    int32_t face_with_edge_to(int32_t edge, int32_t v, bool checked) const;

    // Smoothing, orientation, subdivision
    void compute_normals();
    void make_orientation_consistent();
    void reverse_flipped_faces();
    void subdivide_into(polygon_mesh_data& target, bool full) const;

    // The NURB surface point at (u, v) and, when asked, its unit normal.
    void evaluate_nurbs(float u, float v, vec3& point, vec3* normal = nullptr) const;

private:
    void compact_vertices_after_marks();
};

// Destroys and frees the record a holder owns, if any.
void delete_owned_mesh_data(polygon_mesh_data*& holder);
