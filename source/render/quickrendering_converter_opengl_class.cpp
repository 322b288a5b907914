/*
 * Fills a quick-rendering object's arrays for OpenGL drawing: vertices, vertex and corner normals,
 * one face normal per triangle, triangle indices and texture coordinates. Flat polygons are
 * triangulated by the divider, patch grids become two triangles per quad, and indexed meshes hand
 * over their triangles directly. Each route appends points through add_vertices, whose cursor
 * gives the indices that triangle and face store. In a normals-only rebuild the cursor walks over
 * the vertices already stored and only the normal lists are refilled; end_conversion ends that
 * mode. Texture coordinates are appended in index order, with NaN pairs where a corner has none.
 */
#include "render/quickrendering_converter_opengl_class.h"

#include <cmath>
#include <limits>

#include "foundation/errors.h"
#include "foundation/geometry.h"
#include "geometry/meshes_class.h"
#include "geometry/polygon_divider_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/quickrendering_object_class.h"
#include "scene/shape_modification_class.h"

namespace {

// Triangles of the divided polygon, three corner indices each.
class qrpolygon_divider_class final : public polygon_divider_class {
public:
    explicit qrpolygon_divider_class(const list_template<vec3>& points) : polygon_divider_class(points, nullptr, true)
    {}
    // The fourth argument is ignored; the corners are indices into the points given to the
    // constructor.
    void emit(int32_t a, int32_t b, int32_t c, int32_t) override
    {
        triangles.append(a);
        triangles.append(b);
        triangles.append(c);
    }
    list_template<int32_t> triangles;
};

// Keeps the texture list in step with the indices where a corner has no parameters.
const vec2 undefined_coordinate{std::numeric_limits<float>::signaling_NaN(),
                                std::numeric_limits<float>::signaling_NaN()};

// An empty vector is swapped with a fresh one so its storage is released; shrink_to_fit is only a
// request.
template <typename T> void shrink(std::vector<T>& list)
{
    if (list.empty())
        std::vector<T>().swap(list);
    else
        list.shrink_to_fit();
}

}  // namespace

// A zero or non-finite length, as from collinear or coincident points or overflow, gives (0, 0, 0)
// rather than NaN.
vec3 unit_newell_normal(const vec3* p, int32_t n)
{
    const vec3 sum = newell_normal(n, p);
    const float length = vec3_length(sum);
    return length > 0.0f && std::isfinite(length) ? sum * (1.0f / length) : vec3(0, 0, 0);
}

quickrendering_converter_opengl_class::quickrendering_converter_opengl_class(figure_class* figure,
                                                                           quickrendering_object_class* target)
    : converter_class(figure, false), object(target)
{
    // Converts from the object's own shape.
    start_shape = target->shape;
    level_setting = 2;
    surface_information_wanted = true;
    surface_update = false;
    mesh_flags = 1;
    preview_flag = true;
}

void quickrendering_converter_opengl_class::set_matrix(const mat4& m)
{
    // The matrix is applied only while transform_on is set; reset_matrix clears the flag and keeps
    // the matrix.
    transform = m;
    transform_on = true;
}

void quickrendering_converter_opengl_class::reset_matrix()
{
    transform_on = false;
}

void quickrendering_converter_opengl_class::triangle(int32_t a, int32_t b, int32_t c)
{
    quickrendering_object_class& o = *object;
    // Flip swaps the first and last corner, reversing the winding.
    if (flip)
        std::swap(a, c);
    // A normals-only rebuild keeps the existing indices but still adds the triangle's face normal,
    // read from the stored vertices.
    if (!o.normals_only) {
        o.indices.push_back(a);
        o.indices.push_back(b);
        o.indices.push_back(c);
    }
    const vec3 corners[3] = {o.vertices[a], o.vertices[b], o.vertices[c]};
    o.face_normals.push_back(unit_newell_normal(corners, 3));
}

// ---- Flat polygons

void quickrendering_converter_opengl_class::polygon(const polyline_list& outlines, const polyline*)
{
    if (outlines.empty())
        return;
    emit_polygon(outlines[0].data(), outlines[0].count);
}

void quickrendering_converter_opengl_class::emit_polygon(const vec3* corners, int32_t count)
{
    quickrendering_object_class& o = *object;
    // Fewer than three corners make no face and are ignored.
    if (count < 3)
        return;
    o.has_triangles = 1;
    list_template<vec3> points;
    for (int32_t i = 0; i < count; ++i) {
        vec3 p = corners[i];
        if (transform_on)
            p = transform_point(p, transform);
        points.append(p);
    }
    // The divider's indices count from 0 within points, so first shifts them onto the appended
    // vertices.
    const int32_t first = add_vertices(points.begin(), count);
    const size_t indices_before = o.indices.size();
    qrpolygon_divider_class divider(points);
    divider.divide_all();
    for (int32_t t = 0; t + 2 < divider.triangles.size(); t += 3)
        triangle(first + divider.triangles[t], first + divider.triangles[t + 1], first + divider.triangles[t + 2]);

    // A quad's two triangles cover the unit square.
    if (!o.normals_only && o.indices.size() - indices_before == 6 && (mesh_flags & 1)) {
        // texture_start records the index where coordinates begin when earlier triangles had none.
        if (o.texture_coordinates.empty() && indices_before > 0)
            o.texture_start = static_cast<int32_t>(indices_before);
        static const vec2 plain[6] = {{0, 1}, {1, 1}, {1, 0}, {1, 0}, {0, 0}, {0, 1}};
        static const vec2 reversed[6] = {{1, 0}, {1, 1}, {0, 1}, {0, 1}, {0, 0}, {1, 0}};
        // The reversed table matches the corners that triangle() swapped on flipped shapes.
        const vec2* coordinates = flip ? reversed : plain;
        o.texture_coordinates.insert(o.texture_coordinates.end(), coordinates, coordinates + 6);
    }

    // All corners get one normal: the Newell normal negated, mapped through the inverse matrix
    // when a transform is on, and negated again when flipped.
    vec3 normal = unit_newell_normal(points.begin(), count) * -1.0f;
    if (transform_on)
        normal = transform_direction(normal, transform.inverse());
    if (flip)
        normal = normal * -1.0f;
    // One copy per corner, matching the count vertices just added.
    o.vertex_normals.insert(o.vertex_normals.end(), static_cast<size_t>(count), normal);
}

// ---- Patch grids

void quickrendering_converter_opengl_class::meshes(meshes_class& grid)
{
    quickrendering_object_class& o = *object;
    o.has_triangles = 1;
    // texture_start is set only when coordinates start here, after triangles that had none.
    const bool with_uv = grid.has_parameters();
    if (with_uv && o.texture_coordinates.empty() && !o.indices.empty())
        o.texture_start = static_cast<int32_t>(o.indices.size());
    auto coordinate = [&](int32_t r, int32_t c) {
        if (!o.normals_only)
            o.texture_coordinates.push_back(with_uv ? grid.parameter(r, c) : undefined_coordinate);
    };
    // Flip negates the patch normals.
    const float sign = flip ? -1.0f : 1.0f;
    for (int32_t r = 0; r < grid.rows; ++r)
        for (int32_t c = 0; c < grid.columns; ++c) {
            const meshes_element_class& start = grid.node(r, c);
            const int32_t u = cell_header_rows(start.cell_header), v = cell_header_columns(start.cell_header);
            // Cells with fewer than two rows or columns of points make no quad.
            if (u < 2 || v < 2)
                continue;
            if (start.flags & node_starts_patch) {
                // A regular cell: its points row by row, two triangles a quad.
                const int32_t base = vertex_cursor_;
                for (int32_t k = 0; k < u; ++k)
                    for (int32_t l = 0; l < v; ++l) {
                        const meshes_element_class& node = grid.node(r + k, c + l);
                        add_vertices(&node.position, 1);
                        o.vertex_normals.push_back(node.normal * sign);
                    }
                for (int32_t k = 0; k + 1 < u; ++k)
                    for (int32_t l = 0; l + 1 < v; ++l) {
                        // a is point (k, l), and b is the start of row k + 1, so b + l and b + l +
                        // 1 are the points below a and a + 1.
                        const int32_t a = base + k * v + l, b = base + (k + 1) * v;
                        if (!flip) {
                            triangle(a, b + l, b + l + 1);
                            triangle(b + l + 1, a + 1, a);
                        } else {
                            // triangle() reverses again: (A, A + 1, B + c + 1) and (B + c + 1, B + c, A).
                            triangle(b + l + 1, a + 1, a);
                            triangle(a, b + l, b + l + 1);
                        }
                        if (!o.normals_only)
                            for (size_t i = o.indices.size() - 6; i < o.indices.size(); ++i) {
                                // Each new index maps back to its cell point, giving one
                                // coordinate per index in the same order; e.g. with v = 3, index
                                // base + 4 is row 1, column 1.
                                const int32_t at = o.indices[i] - base;
                                coordinate(r + at / v, c + at % v);
                            }
                    }
                continue;
            }
            // Other cells share no points: each quad adds its four corners anew and gets two
            // triangles.
            for (int32_t k = 0; k + 1 < u; ++k)
                for (int32_t l = 0; l + 1 < v; ++l) {
                    const vec3 quad[4] = {grid.node(r + k, c + l).position, grid.node(r + k, c + l + 1).position,
                                          grid.node(r + k + 1, c + l).position,
                                          grid.node(r + k + 1, c + l + 1).position};
                    const int32_t K = add_vertices(quad, 4);
                    if (flip) {
                        triangle(K + 3, K + 1, K);
                        triangle(K, K + 2, K + 3);
                    } else {
                        triangle(K, K + 2, K + 3);
                        triangle(K + 3, K + 1, K);
                    }
                    if (!o.normals_only)
                        for (size_t i = o.indices.size() - 6; i < o.indices.size(); ++i) {
                            const int32_t at = o.indices[i] - K;  // K + 1 one column on, K + 2 one row on
                            coordinate(r + k + at / 2, c + l + at % 2);
                        }
                }
        }
}

// ---- Indexed meshes

void quickrendering_converter_opengl_class::begin_polygon_mesh()
{
    quickrendering_object_class& o = *object;
    // A normals-only rebuild refills all three normal lists, so they are emptied first.
    if (o.normals_only) {
        o.vertex_normals.clear();
        o.corner_normals.clear();
        o.face_normals.clear();
    }
    // This mesh's face corner numbers count from here.
    point_base_ = vertex_cursor_;
}

void quickrendering_converter_opengl_class::set_point_count(int32_t n)
{
    // Reserves room for the coming points; a normals-only rebuild adds none.
    if (!object->normals_only && n > 0)
        object->vertices.reserve(object->vertices.size() + static_cast<size_t>(n));
}

void quickrendering_converter_opengl_class::set_point(int32_t, const vec3& p)
{
    add_vertices(&p, 1);
}

int32_t quickrendering_converter_opengl_class::add_vertices(const vec3* points, int32_t count)
{
    // The cursor advances in both modes so indices line up with the stored vertices. In a
    // normals-only rebuild, going past them is error 414: e.g. 10 stored, cursor 8 and 4 new
    // points give 12.
    const int32_t first = vertex_cursor_;
    vertex_cursor_ += count;
    // A rebuild of normals only keeps the vertices it has.
    if (!object->normals_only)
        object->vertices.insert(object->vertices.end(), points, points + count);
    else if (vertex_cursor_ > static_cast<int32_t>(object->vertices.size()))
        throw zolve_error(414, "quickrendering_converter", __LINE__);
    return first;
}

void quickrendering_converter_opengl_class::end_points()
{
    // Once the points are done, spare capacity is dropped.
    shrink_lists();
}

void quickrendering_converter_opengl_class::face(bool, const list_template<int32_t>& corners,
                                                 const list_template<vec3>& normals, const list_template<vec2>* uv,
                                                 const double[4])
{
    const int32_t count = corners.size();
    // Only triangles are taken: fewer corners are ignored, and more are error 414.
    if (count < 3)
        return;
    if (count > 3)
        throw zolve_error(414, "quickrendering_converter", __LINE__);
    quickrendering_object_class& o = *object;
    o.has_triangles = 1;
    int32_t at[3];
    for (int32_t k = 0; k < 3; ++k) {
        // Corners count from the mesh's first point.
        at[k] = point_base_ + corners[k];
        // A corner outside the points would be read when drawing.
        if (at[k] < 0 || at[k] >= vertex_cursor_)
            throw zolve_error(414, "quickrendering_converter", __LINE__);
    }
    const vec3 points[3] = {o.vertices[at[0]], o.vertices[at[1]], o.vertices[at[2]]};
    // The face normal comes from the stored vertices, so it is added in normals-only rebuilds too.
    o.face_normals.push_back(unit_newell_normal(points, 3));
    // Corner normals are taken only when all three are given.
    if (normals.size() == 3)
        for (int32_t k = 0; k < 3; ++k)
            o.corner_normals.push_back(normals[k]);
    if (o.normals_only)
        return;
    for (int32_t k = 0; k < 3; ++k) {
        o.indices.push_back(at[k]);
        // Uses uv only when it has exactly three entries and the NaN pair otherwise, keeping one
        // coordinate per index.
        o.texture_coordinates.push_back(uv && uv->size() == 3 ? (*uv)[k] : undefined_coordinate);
    }
}

void quickrendering_converter_opengl_class::shrink_lists()
{
    quickrendering_object_class& o = *object;
    shrink(o.vertices);
    shrink(o.vertex_normals);
    shrink(o.corner_normals);
    shrink(o.face_normals);
    shrink(o.indices);
    shrink(o.texture_coordinates);
}

void quickrendering_converter_opengl_class::end_shape()
{
    shrink_lists();
}

void quickrendering_converter_opengl_class::end_conversion()
{
    // Ends normals-only mode so the next conversion rebuilds all arrays.
    object->normals_only = 0;
}

void build_quickrendering_arrays(figure_class* figure, quickrendering_object_class* object)
{
    // Nothing is built for an object without a shape, a part that is not a surface part, or an
    // open line that is not swept (sweep kind 0 counts as not swept).
    shape_class* shape = object->shape;
    if (!shape)
        return;
    if (shape->kind() == shape_kind_part && !shape->is_surface_part())
        return;
    if (shape->kind() == shape_kind_line) {
        const auto* line = static_cast<const line_class*>(shape);
        const bool swept = line->sweep && line->sweep->kind != 0;
        if (!line->control_points.closed() && !swept)
            return;
    }
    quickrendering_converter_opengl_class converter(figure, object);
    converter.convert();
}
