/*
 * Builds a shape's pick path by walking up its parents and taking each level's child index plus
 * one. The names are gathered shape first and pushed in reverse, so the root level comes first.
 * pick_name_paths computes the same paths ahead of time with one shared child_index_table, and
 * push_pick_path pushes one of them.
 */
#include "scene/pick_names.h"

#include <algorithm>

#include "compat/gl/gl.h"
#include "platform/gl_scopes.h"

#include "foundation/small_array_template.h"
#include "scene/child_position.h"
#include "scene/shape_class.h"
#include "scene/shape_list.h"

int32_t push_pick_names(const shape_class* shape)
{
    small_array_template<int32_t, 16> names;
    // The walk stops at a shape with no parent or that is its own parent, so the root adds no
    // name. The +1 keeps names from being 0.
    for (; shape != nullptr && shape->parent() != nullptr && shape->parent() != shape; shape = shape->parent())
        names.push_back(child_index(shape) + 1);
    // The names are gathered even while pushing is off, so the depth returned is the same either
    // way.
    if (pick_names_enabled)
        for (int32_t i = names.count - 1; i >= 0; --i)
            gl_push_name(static_cast<GLuint>(names[i]));
    return names.count;
}

std::vector<std::vector<int32_t>> pick_name_paths(const shape_list& shapes)
{
    child_index_table indices;
    std::vector<std::vector<int32_t>> paths;
    paths.reserve(static_cast<size_t>(shapes.count));
    for (const shape_class* shape : shapes) {
        std::vector<int32_t>& path = paths.emplace_back();
        for (const shape_class* s = shape; s != nullptr && s->parent() != nullptr && s->parent() != s;
             s = s->parent())
            path.push_back(indices.index_of(s) + 1);
        // The path is reversed into root-first order, matching what push_pick_names pushes.
        std::reverse(path.begin(), path.end());
    }
    return paths;
}

int32_t push_pick_path(const std::vector<int32_t>& path)
{
    if (pick_names_enabled)
        for (const int32_t name : path)
            gl_push_name(static_cast<GLuint>(name));
    return static_cast<int32_t>(path.size());
}
