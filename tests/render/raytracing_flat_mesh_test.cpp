// A flat polygon mesh is converted face by face without a copy of the mesh:
// its facets must be those of the same mesh with smooth edges (which goes
// through a worked copy), whatever planes the faces have stored.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/polygon_mesh_data.h"
#include "render/build_raytracing_elements.h"
#include "render/raytrace/raytracing_element_store.h"
#include "render/renderer_class.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"

namespace {

struct facet_record {
    vec3 corners[3];
    double plane[4];
};

// A triangle, a square and a pentagon in z = 0 (the pentagon is divided into
// triangles); the square keeps a wrong stored plane, the others none.
polygon_mesh_data three_faces()
{
    polygon_mesh_data data;
    for (const vec3& p : {vec3(0, 0, 0), vec3(1, 0, 0), vec3(0, 1, 0), vec3(2, 0, 0), vec3(3, 0, 0), vec3(3, 1, 0),
                          vec3(2, 1, 0), vec3(5, 0, 0), vec3(6, 0, 0), vec3(6.5f, 1, 0), vec3(5.5f, 2, 0),
                          vec3(4.5f, 1, 0)})
        data.add_vertex(mesh_vertex(p, 1.0f));
    for (const std::vector<int32_t>& corners : {std::vector<int32_t>{0, 1, 2}, std::vector<int32_t>{3, 4, 5, 6},
                                                std::vector<int32_t>{7, 8, 9, 10, 11}}) {
        polygon_mesh_face face;
        for (int32_t v : corners)
            face.vertex_number.push_back(v);
        data.add_face(face);
    }
    data.faces[1].plane[0] = 1.0;  // stale: the conversion works planes out afresh
    return data;
}

std::vector<facet_record> facets_of(bool smooth)
{
    figure_class figure;
    figure.rendering_active.set();
    auto* part = new part_class(&figure);
    part->transformation = mat4(vec3(0, 0, 2));
    figure.root_part->insert_child(part, -1);
    auto* mesh = new polygon_mesh_class(&figure, three_faces());
    mesh->smooth_edges = smooth ? 1 : 0;
    part->insert_child(mesh, -1);
    renderer_class renderer(&figure);
    build_raytracing_elements(renderer);
    std::vector<facet_record> out;
    for (raytracing_element_class* e : renderer.context.elements->elements()) {
        if (e->kind() != rendering_kind_polygonmesh)
            continue;
        const auto* facet = static_cast<const polygonmesh_element_class*>(e);
        facet_record r{};
        for (int32_t k = 0; k < 3; ++k)
            r.corners[k] = facet->vertices[k].position;
        for (int32_t k = 0; k < 4; ++k)
            r.plane[k] = facet->plane[k];
        out.push_back(r);
    }
    return out;
}

TEST(raytracing_flat_mesh, flat_faces_give_the_facets_of_the_smooth_conversion_with_planes_worked_out)
{
    const std::vector<facet_record> flat = facets_of(false);
    const std::vector<facet_record> smooth = facets_of(true);
    ASSERT_EQ(flat.size(), 1u + 2u + 3u);
    ASSERT_EQ(flat.size(), smooth.size());
    for (size_t i = 0; i < flat.size(); ++i) {
        SCOPED_TRACE(i);
        for (int32_t k = 0; k < 3; ++k)
            EXPECT_EQ(flat[i].corners[k], smooth[i].corners[k]);
        for (int32_t k = 0; k < 4; ++k)
            EXPECT_EQ(flat[i].plane[k], smooth[i].plane[k]);
        EXPECT_NEAR(std::fabs(flat[i].plane[2]), 1.0, 1e-6);
        EXPECT_NEAR(flat[i].plane[3], -2.0 * flat[i].plane[2], 1e-6);
    }
}

}  // namespace
