/*
 * Builds one figure per test whose modelling window is a counting_window, so a test can read how
 * many times the panes were invalidated, and sets the inherited part_tree_builder's owner to that
 * figure so every shape the helpers add belongs to it. The window is handed to the figure through
 * owned_pointer_reset, and the fixture keeps the same pointer to read redraws. add_line and
 * add_mesh hang evenly spaced points on a parent part, and names lists a part's children by name.
 */
#pragma once
// A figure with a counted modelling window for the interface tests, and
// makers of small shapes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/vec3.h"
#include "geometry/mesh_vertex.h"
#include "interfaces/interface_factories.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/shape_interface.h"
#include "scene/child_range.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/pane_repaint_notice.h"
#include "scene/polygon_mesh_class.h"
#include "support/part_tree.h"

struct counting_window : pane_repaint_notice {
    // Each call counts one redraw, whatever panes the argument asks for.
    void invalidate_panes(int32_t) override { ++redraws; }
    int redraws = 0;
};

struct interface_test : ::testing::Test, part_tree_builder {
    figure_class figure;
    counting_window* window = new counting_window;

    interface_test()
    {
        // This must be set before any add_part or add_sphere call, or new shapes get a null
        // figure.
        owner = &figure;
        figure.figure_window.owned_pointer_reset(window);
    }
    part_class* root() { return figure.root_part.get(); }
    // The names of the part's children, in ring order.
    static std::vector<std::string> names(shape_class* part)
    {
        std::vector<std::string> out;
        for (shape_class* child : children(part))
            out.emplace_back(child->name.c_str());
        return out;
    }
    void select(shape_class* shape) { figure.selection = shape_list::from_shape(shape); }

    // The points lie along x at 0, 1, 2 and so on, so points = 3 gives (0,0,0), (1,0,0) and
    // (2,0,0). Declaring add_line here hides the builder's add_line that takes a point list.
    line_class* add_line(part_class* parent, int points)
    {
        auto* line = new line_class(&figure);
        for (int i = 0; i < points; ++i)
            line->control_points.append(control_point_class(vec3{float(i), 0, 0}));
        parent->insert_child(line, -1);
        return line;
    }
    // Vertex i sits at (0, i, 0), so vertices = 2 gives (0,0,0) and (0,1,0).
    polygon_mesh_class* add_mesh(part_class* parent, int vertices)
    {
        auto* mesh = new polygon_mesh_class(&figure);
        for (int i = 0; i < vertices; ++i) {
            mesh_vertex v;
            v.position = vec3{0, float(i), 0};
            mesh->mesh.add_vertex(v);
        }
        parent->insert_child(mesh, -1);
        return mesh;
    }
};
