// A large polygon mesh's facets are made on several threads: the store must
// get the facets one thread gives, field for field and in the same order,
// with the dropped faces left out the same way.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "geometry/polygon_mesh_data.h"
#include "render/build_raytracing_elements.h"
#include "render/raytrace/raytracing_element_store.h"
#include "render/raytracing_setshape_class.h"
#include "render/renderer_class.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"

namespace {

constexpr int32_t columns = 201, rows = 101;

// A wavy sheet of 40,000 triangles; every 997th face is three points of one
// row, a few of them in a line (no plane: the conversion drops those). With
// stretches, most faces of both halves have a corner twice (no plane), so
// that the second half keeps fewer facets than the first half drops.
polygon_mesh_data sheet(bool stretches = false)
{
    polygon_mesh_data data;
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < columns; ++c)
            data.add_vertex(mesh_vertex(vec3(float(c), float(r), 0.3f * float((c * 7 + r * 3) % 5)), 1.0f));
    int32_t made = 0;
    for (int32_t r = 0; r + 1 < rows; ++r)
        for (int32_t c = 0; c + 1 < columns; ++c)
            for (int32_t half = 0; half < 2; ++half) {
                const int32_t a = r * columns + c;
                std::vector<int32_t> corners = half ? std::vector<int32_t>{a, a + 1, a + columns + 1}
                                                    : std::vector<int32_t>{a, a + columns + 1, a + columns};
                const int32_t number = made++;
                const bool in_stretch = (number >= 2000 && number < 19000) || (number >= 24000 && number < 39000);
                if ((number + 1) % 997 == 0 && c + 2 < columns)
                    corners = {a, a + 1, a + 2};
                if (stretches && in_stretch)
                    corners = {a, a + 1, a + 1};
                polygon_mesh_face face;
                for (int32_t v : corners)
                    face.vertex_number.push_back(v);
                data.add_face(face);
            }
    return data;
}

// Every field of every facet, floats exactly, the group link as an index
// into the list.
std::vector<std::string> described(const raytracing_element_list& list)
{
    std::unordered_map<const raytracing_element_class*, int64_t> index{{nullptr, -1}};
    for (int32_t i = 0; i < list.count; ++i)
        index.emplace(list.items[i], i);
    std::vector<std::string> out;
    for (int32_t i = 0; i < list.count; ++i) {
        EXPECT_EQ(list.items[i]->kind(), rendering_kind_polygonmesh);
        const auto& f = *static_cast<const polygonmesh_element_class*>(list.items[i]);
        std::ostringstream text;
        text << std::hexfloat << int(f.kind_code) << ' ' << int(f.emitter) << ' ' << int(f.switch1) << ' '
             << int(f.closed) << ' ' << f.cache_index << ' ' << f.surface_owner << ' ' << f.owner << ' '
             << (index.count(f.link) ? index.at(f.link) : -2) << ' ' << int(f.box.empty) << ' ' << f.parameter_mode
             << ' ' << f.conversion_word << ' ' << f.axis << ' ' << f.vertex_count << ' ' << int(f.smooth) << ' '
             << int(f.has_parameters);
        auto put = [&](const vec3& v) { text << ' ' << v.x << ' ' << v.y << ' ' << v.z; };
        put(f.box.minimum);
        put(f.box.maximum);
        put(f.emitter_color);
        for (double p : f.plane)
            text << ' ' << p;
        for (const polygonmesh_vertex& v : f.vertices) {
            put(v.position);
            put(v.normal);
            text << ' ' << v.parameters.x << ' ' << v.parameters.y;
        }
        out.push_back(text.str());
    }
    return out;
}

// The mesh's faces given to the converter at once or one by one (flat).
void convert_faces(raytracing_setshape_class& converter, const polygon_mesh_data& data, bool together)
{
    converter.set_point_count(data.vertices.size());
    for (int32_t i = 0; i < data.vertices.size(); ++i)
        converter.set_point(i, data.vertices[i].position);
    if (together) {
        ASSERT_TRUE(converter.polygon_mesh_faces(data, false, false));
    } else {
        polygon_mesh_face scratch;
        for (int32_t i = 0; i < data.faces.size(); ++i)
            converter.polygon_mesh_face(data, mesh_face_with_plane(data, i, false, scratch), i, data.faces.size(),
                                        false);
    }
}

std::vector<std::string> facets_of(figure_class& figure, int32_t threads)
{
    renderer_class renderer(&figure);
    renderer.setting.number_of_threads = threads;
    build_raytracing_elements(renderer);
    return described(renderer.context.elements->elements());
}

// The renderer set up before the converter that reads it is made.
renderer_class& with_store(renderer_class& renderer, raytracing_element_store& store, int32_t threads)
{
    renderer.setting.number_of_threads = threads;
    renderer.context.elements = &store;
    return renderer;
}

// A converter over a store of its own, for handing it faces directly.
struct direct_conversion {
    direct_conversion(figure_class& figure, shape_class* mesh, int32_t threads, int32_t run_minimum)
        : renderer(&figure), store(threads), converter(with_store(renderer, store, threads))
    {
        converter.current_shape = mesh;
        converter.facets_per_run_minimum = run_minimum;
    }
    ~direct_conversion() { renderer.context.elements = nullptr; }

    renderer_class renderer;
    raytracing_element_store store;
    raytracing_setshape_class converter;
};

}  // namespace

TEST(raytracing_mesh_threads, facets_made_on_several_threads_are_those_of_one)
{
    for (int32_t row = 0; row < 3; ++row) {
        const bool smooth = row == 1, stretches = row == 2;
        SCOPED_TRACE(row);
        figure_class figure;
        figure.rendering_active.set();
        auto* part = new part_class(&figure);
        part->transformation = mat4(vec3(1, 2, 3));
        figure.root_part->insert_child(part, -1);
        auto* mesh = new polygon_mesh_class(&figure, sheet(stretches));
        mesh->smooth_edges = smooth ? 1 : 0;
        part->insert_child(mesh, -1);
        const std::vector<std::string> one = facets_of(figure, 1);
        ASSERT_LT(one.size(), stretches ? size_t(9000) : size_t((columns - 1) * (rows - 1) * 2));
        ASSERT_GT(one.size(), stretches ? size_t(7000) : size_t((columns - 1) * (rows - 1) * 2 - 40));
        for (int32_t threads : {2, 3}) {
            SCOPED_TRACE(threads);
            const std::vector<std::string> several = facets_of(figure, threads);
            ASSERT_EQ(several.size(), one.size());
            for (size_t i = 0; i < one.size(); ++i)
                ASSERT_EQ(several[i], one[i]) << i;
        }
    }
}

TEST(raytracing_mesh_threads, the_faces_of_a_solid_group_link_to_its_first_facet_as_one_by_one)
{
    figure_class figure;
    figure.rendering_active.set();
    auto* mesh = new polygon_mesh_class(&figure, sheet());
    figure.root_part->insert_child(mesh, -1);
    const polygon_mesh_data& data = mesh->mesh;
    // A group already open (1) and one the mesh opens (0).
    for (int32_t state : {0, 1}) {
        SCOPED_TRACE(state);
        raytracing_element_class before(rendering_kind_sphere);  // the open group's head
        std::vector<std::vector<int32_t>> links;
        for (bool together : {false, true}) {
            direct_conversion run(figure, mesh, 3, 5000);
            raytracing_setshape_class& converter = run.converter;
            converter.solid_group_state = state;
            converter.group_head = state == 1 ? &before : nullptr;
            convert_faces(converter, data, together);
            const raytracing_element_list& list = run.store.elements();
            ASSERT_GT(list.count, 39000);
            // 0: the first facet, 1: the open group's head, 2: none, 3: other.
            auto code = [&](const raytracing_element_class* e) {
                return e == list.items[0] ? 0 : e == &before ? 1 : e == nullptr ? 2 : 3;
            };
            links.emplace_back();
            for (raytracing_element_class* e : list)
                links.back().push_back(code(e->link));
            EXPECT_EQ(links.back().back(), state == 1 ? 1 : 0);
            EXPECT_EQ(converter.solid_group_state, 1);
            EXPECT_EQ(code(converter.group_head), state == 1 ? 1 : 0);
            EXPECT_EQ(run.renderer.context.polygon_mesh_slot, list.items[0]);
        }
        EXPECT_TRUE(links[0] == links[1]);
    }
}

TEST(raytracing_mesh_threads, facets_closed_up_from_many_runs_are_those_of_one_by_one)
{
    // Eight runs: later runs' facets move down past earlier runs' parts.
    for (bool stretches : {false, true}) {
        SCOPED_TRACE(stretches);
        figure_class figure;
        figure.rendering_active.set();
        auto* mesh = new polygon_mesh_class(&figure, sheet(stretches));
        figure.root_part->insert_child(mesh, -1);
        const polygon_mesh_data& data = mesh->mesh;
        std::vector<std::vector<std::string>> facets;
        for (bool together : {false, true}) {
            direct_conversion run(figure, mesh, 8, 2000);
            convert_faces(run.converter, data, together);
            facets.push_back(described(run.store.elements()));
        }
        ASSERT_EQ(facets[1].size(), facets[0].size());
        ASSERT_LT(facets[0].size(), stretches ? size_t(9000) : size_t(40000));
        for (size_t i = 0; i < facets[0].size(); ++i)
            ASSERT_EQ(facets[1][i], facets[0][i]) << i;
    }
}
