// Welding: vertices closer than a tolerance (Manhattan distance) become one,
// found through a fixed 32 x 32 x 32 bucket table over the bounding box.

#include <cmath>
#include <vector>

#include "foundation/bounding_box.h"
#include "foundation/restorer_template.h"
#include "geometry/mesh_list_tools.h"
#include "geometry/polygon_mesh_data.h"

namespace {

// Bucket coordinates run 0..31 and fit five bits, so a key packs three of them as x << 10 | y << 5
// | z into a table of 32768 list heads.
constexpr int32_t bucket_side = 32;

// A bucket coordinate, truncated toward zero and kept inside the table (a value
// that is not a number goes to 0).
int32_t bucket_coordinate(float value)
{
    if (!(value >= 0.0f))
        return 0;
    if (value > static_cast<float>(bucket_side - 1))
        return bucket_side - 1;
    // For example 12.7 gives 12, -0.3 gives 0 and 40 gives 31.
    return static_cast<int32_t>(value);
}

}  // namespace

void polygon_mesh_data::merge_coincident_vertices()
{
    const int32_t n = vertices.count;
    if (n == 0)
        return;
    restorer_template<uint8_t> vertex_growth(vertices.bulk_growth, 1);
    restorer_template<uint8_t> edge_growth(edges.bulk_growth, 1);
    restorer_template<uint8_t> face_growth(faces.bulk_growth, 1);

    // A position that is not finite would make a key outside the table: such
    // vertices stay out of the box and the welding.
    bounding_box box;
    for (const mesh_vertex& vertex : vertices)
        if (vec3_is_finite(vertex.position))
            box.include(vertex.position);
    if (box.empty)
        return;
    const vec3& low = box.minimum;
    const vec3 extent = box.extent();
    // The tolerance grows with the box and shrinks with the square root of the vertex count: a 10
    // x 10 x 10 box with 100 vertices gives 30 / 10 * 0.0005 = 0.0015.
    const float h = (extent.x + extent.y + extent.z) / std::sqrt(static_cast<float>(n)) * 0.0005f;
    vec3 scale;
    for (int axis = 0; axis < 3; ++axis)
        scale[axis] = extent[axis] != 0.0f ? static_cast<float>(bucket_side) / extent[axis] : 1.0f;

    std::vector<int32_t> head(bucket_side * bucket_side * bucket_side, -1);
    std::vector<int32_t> next(n, -1), target(n, -1);
    // Six bucket bounds per vertex: the lowest and highest bucket on each axis touched by the box
    // of half-width h around it, so the search below visits every bucket that can hold a partner.
    std::vector<uint8_t> range(static_cast<size_t>(n) * 6);
    for (int32_t i = 0; i < n; ++i) {
        const vec3& p = vertices.unchecked(i).position;
        if (!vec3_is_finite(p))
            continue;
        int32_t cell[3];
        for (int axis = 0; axis < 3; ++axis) {
            float offset = p[axis] - low[axis];
            cell[axis] = bucket_coordinate(offset * scale[axis]);
            range[6 * i + axis] = static_cast<uint8_t>(bucket_coordinate((offset - h) * scale[axis]));
            range[6 * i + 3 + axis] = static_cast<uint8_t>(bucket_coordinate((offset + h) * scale[axis]));
        }
        int32_t key = (cell[0] << 10) | (cell[1] << 5) | cell[2];
        // Pushes i onto its bucket's singly linked list held in head and next.
        next[i] = head[key];
        head[key] = i;
    }

    for (int32_t i = 0; i < n; ++i) {
        const vec3& p = vertices.unchecked(i).position;
        // A vertex already merged is skipped. One that is unmerged when reached stays so, since
        // only smaller indices assign targets and all of them have searched by then, so every
        // target names a surviving vertex.
        if (target[i] != -1 || !vec3_is_finite(p))
            continue;
        const uint8_t* r = &range[6 * i];
        for (int32_t x = r[0]; x <= r[3]; ++x)
            for (int32_t y = r[1]; y <= r[4]; ++y)
                for (int32_t z = r[2]; z <= r[5]; ++z)
                    for (int32_t j = head[(x << 10) | (y << 5) | z]; j >= 0; j = next[j]) {
                        // Only later vertices are taken, so each pair is tested once.
                        if (j <= i)
                            continue;
                        const vec3 d = vertices.unchecked(j).position - p;
                        // A later vertex found by several survivors ends up with the last of them.
                        if (std::fabs(d.x) + std::fabs(d.y) + std::fabs(d.z) < h)
                            target[j] = i;
                    }
    }

    // New indices: survivors in order, merged vertices to their target's.
    int32_t survivors = 0;
    for (int32_t i = 0; i < n; ++i)
        if (target[i] == -1)
            vertices.unchecked(i).work = survivors++;
    // Reading the target's work is correct because every target is a survivor, already numbered by
    // the loop above.
    for (int32_t i = 0; i < n; ++i)
        if (target[i] != -1)
            vertices.unchecked(i).work = vertices.unchecked(target[i]).work;

    // list_compact drops the items for which the lambda returns true: here, edges whose two ends
    // weld together.
    list_compact(edges, [this](mesh_edge& edge) {
        edge.vertex0 = vertices.unchecked(edge.vertex0).work;
        edge.vertex1 = vertices.unchecked(edge.vertex1).work;
        return edge.vertex0 == edge.vertex1;
    });
    for (polygon_mesh_face& face : faces) {
        bool changed = false;
        for (int32_t& v : face.vertex_number) {
            int32_t mapped = vertices.unchecked(v).work;
            changed = changed || mapped != v;
            v = mapped;
        }
        // Welding can put the same vertex twice in a face; only faces that changed are checked.
        if (changed)
            face.remove_repeated_vertices();
    }
    list_compact(vertices, [this, &target](const mesh_vertex& vertex) {
        // The vertex's original index comes from its address in the list.
        return target[&vertex - vertices.items] != -1;
    });
    list_compact(faces, [](const polygon_mesh_face& face) { return face.corner_count() < 3; });

    // The growth settings come back before the lists are shrunk.
    vertex_growth.restore();
    edge_growth.restore();
    face_growth.restore();
    list_shrink(vertices);
    list_shrink(edges);
    list_shrink(faces);
}
