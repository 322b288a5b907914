#pragma once
// Builds small trees of parts and spheres for the scene tests.

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "foundation/shared_pointer_template.h"
#include "scene/child_range.h"
#include "scene/control_point_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/sentinel_class.h"
#include "scene/sphere_class.h"
#include "support/line_through.h"

class figure_class;

// The children of a part, in ring order.
inline std::vector<shape_class*> children_of(shape_class* part)
{
    std::vector<shape_class*> out;
    for (shape_class* child : children(part))
        out.push_back(child);
    return out;
}

struct part_tree_builder {
    figure_class* owner = nullptr;  // the figure the new shapes belong to

    part_class* add_part(part_class* parent, const char* name = nullptr)
    {
        auto* part = new part_class(owner);
        if (name)
            part->rename(name);
        parent->insert_child(part, -1);
        return part;
    }
    sphere_class* add_sphere(part_class* parent, const char* name = nullptr)
    {
        auto* sphere = new sphere_class(owner);
        if (name)
            sphere->rename(name);
        parent->insert_child(sphere, -1);
        return sphere;
    }
    // A line of plain points, open.
    line_class* add_line(part_class* parent, std::initializer_list<vec3> points)
    {
        line_class* line = line_through(points, false, owner);
        parent->insert_child(line, -1);
        return line;
    }
    static std::vector<shape_class*> children(shape_class* part) { return children_of(part); }
};

// A tree under a root part of no figure.
struct loose_tree_test : ::testing::Test, part_tree_builder {
    shared_pointer_template<part_class> root_holder{new part_class(nullptr)};
    part_class* root() { return root_holder.get(); }
};
