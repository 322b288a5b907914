#pragma once
// A polygon mesh shape over its mesh record.

#include <cstdint>

#include "foundation/owner_pointer_template.h"
#include "foundation/shared_pointer_template.h"
#include "geometry/polygon_mesh_data.h"
#include "scene/shape_class.h"

class polygon_mesh_class : public shape_class {
public:
    explicit polygon_mesh_class(figure_class* figure);
    // A mesh whose record is a copy of the given one.
    polygon_mesh_class(figure_class* figure, const polygon_mesh_data& data);
    polygon_mesh_class(const polygon_mesh_class& source);
    ~polygon_mesh_class() override;

    shape_kind kind() const override { return shape_kind_polygon_mesh; }
    shape_class* clone() const override;
    bool is_object() const override { return true; }
    bool is_leaf_object() const override { return true; }

    polygon_mesh_data mesh;
    uint8_t smooth_edges = 1;
    uint8_t further_bytes[4] = {0, 0, 0, 0};
    // While present, the editable points are its vertices.
    owner_pointer_template<polygon_mesh_data> cached_mesh;
    // The NURB surface object the mesh was made from; not copied.
    shared_pointer_template<shared_object_class> nurb_surface;

protected:
    int32_t unimplemented_line(bool second_range) const override;
};
