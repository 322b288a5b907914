#pragma once
// Saves the position of every vertex of a polygon mesh.

#include "foundation/list_template.h"
#include "foundation/vec3.h"
#include "scene/shape_saver_class.h"

class polygon_mesh_class;

class polygon_mesh_saver_class : public shape_saver_class {
public:
    explicit polygon_mesh_saver_class(polygon_mesh_class* mesh);
    ~polygon_mesh_saver_class() override;

    int32_t saved_count() const { return positions.size(); }
    // 414 "Index out of range." outside the saved vertices.
    vec3 saved_position(int32_t i) const;

private:
    void restore() override;

    list_template<vec3> positions;
};
