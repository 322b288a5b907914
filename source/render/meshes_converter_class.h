/*
 * Accepts only two of the converter's outputs, tessellated grids and whole polygon meshes, and
 * declines the other kinds. It stores what it receives in shared pointers, which the caller reads
 * after convert().
 */
#pragma once
// Collects the tessellated grid of a sphere or surface part, or a polygon mesh
// shape whole.

#include "foundation/shared_pointer_template.h"
#include "geometry/meshes_class.h"
#include "render/mesh_converter_class.h"
#include "scene/polygon_mesh_class.h"

class meshes_converter_class : public mesh_converter_class {
public:
    using mesh_converter_class::mesh_converter_class;

    bool wants_open_lines() override { return false; }
    bool wants_outlines() override { return false; }
    // Each call replaces the grid stored before it, so only the last grid emitted is kept.
    void meshes(meshes_class& grid) override { meshes_result.assign(&grid); }
    bool wants_control_nets() override { return false; }
    bool wants_polygon_meshes() override { return false; }
    bool wants_whole_polygon_meshes() override { return true; }
    // As with meshes, a later whole mesh replaces an earlier one.
    void whole_polygon_mesh(polygon_mesh_class& mesh) override { polygon_mesh_result.assign(&mesh); }
    bool wants_spheres() override { return false; }

    shared_pointer_template<meshes_class> meshes_result;
    shared_pointer_template<polygon_mesh_class> polygon_mesh_result;
};
