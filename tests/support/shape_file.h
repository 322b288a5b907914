#pragma once
// Shape files for the tests that import or drop them.

#include <string>

#include "files/shape_stream.h"
#include "foundation/ktfile_class.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/shape_list.h"
#include "scene/sphere_class.h"

// Writes a shape file of one sphere of that name, made in a figure of its own;
// returns the path.
inline std::string write_sphere_shape_file(const std::string& path, const char* name)
{
    figure_class source;
    auto* sphere = new sphere_class(&source);
    sphere->rename(name);
    source.root_part->insert_child(sphere, -1);
    ktfile_class file(path.c_str());
    file.open(2);
    write_shape_stream(file, source, shape_list::from_shape(sphere), 0);
    file.close();
    return path;
}
