#pragma once
// Undo of cuts and of mesh edits that add to a shape: the scissors on a line,
// a surface part or a polygon mesh, a vertex appended to a mesh, a bevelled
// edge and faces split by a new mesh point.

#include <cstdint>
#include <vector>

#include "foundation/list_template.h"
#include "foundation/vec3.h"
#include "geometry/mesh_edge.h"
#include "geometry/polygon_mesh_face.h"
#include "scene/control_point_list.h"
#include "scene/shape_specifier.h"
#include "scene/shape_specifier_list.h"
#include "scene/undo/undo_action_class.h"

class figure_class;
class line_class;
class part_class;
class polygon_mesh_class;

// A line (or every line of a surface part) cut at segment a, t: the points a
// and a + 1 as they were before the cut, per line.
class action_scissors_class : public undo_action_class {
public:
    // The shape is the cut line or the surface part; before_a and before_b
    // hold one point per cut line, in child order.
    action_scissors_class(figure_class* figure, shape_class* shape, int32_t a, float t,
                          const control_point_list& before_a, const control_point_list& before_b);
    void redo() override;
    void undo() override;

private:
    figure_class* figure_;
    shape_specifier path_;
    shape_specifier_list selection_;
    int32_t index_;
    float parameter_;
    control_point_list before_a_;
    control_point_list before_b_;
};

// An edge (a, b) of a polygon mesh split at t by a new last vertex.
class action_scissors_polygonmesh_class : public undo_action_class {
public:
    action_scissors_polygonmesh_class(figure_class* figure, polygon_mesh_class* mesh, int32_t a, int32_t b,
                                      float t);
    void redo() override;
    void undo() override;

private:
    figure_class* figure_;
    shape_specifier path_;
    shape_specifier_list selection_;
    int32_t a_;
    int32_t b_;
    float parameter_;
};

// A vertex appended to a mesh with an edge to it from an existing vertex.
class action_append_vertex_class : public undo_action_class {
public:
    // Made after the vertex and its edge (the last ones) were appended.
    action_append_vertex_class(figure_class* figure, polygon_mesh_class* mesh);
    void redo() override;
    void undo() override;

private:
    figure_class* figure_;
    shape_specifier path_;
    shape_specifier_list selection_;
    int32_t from_vertex_;
    vec3 position_;
};

// A line of a surface part bevelled: a new line after it, the line and its
// neighbours moved.
class action_do_bevel_class : public undo_action_class {
public:
    // The three lists are the neighbours' and the line's points before the bevel.
    action_do_bevel_class(figure_class* figure, line_class* line, bool round, float radius,
                          control_point_list previous, control_point_list points, control_point_list next);
    void redo() override;
    void undo() override;

private:
    figure_class* figure_;
    shape_specifier path_;
    uint8_t round_;
    float radius_;
    control_point_list lists_[3];  // previous, the line, next
};

// A mesh's face and edge lists replaced (faces split by a new point).
class action_replace_faces_edges_class : public undo_action_class {
public:
    // Made after the change; old_faces and old_edges are the lists before it.
    action_replace_faces_edges_class(figure_class* figure, polygon_mesh_class* mesh,
                                     const list_template<polygon_mesh_face>& old_faces,
                                     const list_template<mesh_edge>& old_edges);
    void redo() override { write(new_faces_, new_edges_); }
    void undo() override { write(old_faces_, old_edges_); }

private:
    void write(const list_template<polygon_mesh_face>& faces, const list_template<mesh_edge>& edges);

    figure_class* figure_;
    list_template<polygon_mesh_face> old_faces_;
    list_template<polygon_mesh_face> new_faces_;
    list_template<mesh_edge> old_edges_;
    list_template<mesh_edge> new_edges_;
    shape_specifier_list selection_;
    shape_specifier path_;
};
