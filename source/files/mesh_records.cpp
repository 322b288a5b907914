/*
 * Writes and reads polygon mesh records, each holding vertex, edge and face lists, a NURBS aux
 * record, a flags chunk, the base color, the round and threshold values and the view matrix.
 * Writing runs top-down from write_polygon_mesh_record, and the extended option adds legacy copies
 * of the lists, with vertices and edges taken in the rest pose. Every reader passes
 * read_record_members a callback that returns true when it consumed the current chunk and false
 * when it did not. Each list reader accepts its current or its legacy tag and appends to the list.
 * finish_read_mesh then drops edges and faces that name missing vertices, and checks the NURBS
 * data and indices.
 */
#include "files/mesh_records.h"

#include <cstdlib>

#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/chunk_writer.h"
#include "files/shape_record_common.h"
#include "foundation/errors.h"
#include "geometry/mesh_edge.h"
#include "geometry/mesh_vertex.h"
#include "geometry/nurbs_surface.h"
#include "geometry/polygon_mesh_data.h"
#include "geometry/polygon_mesh_face.h"
#include "scene/polygon_mesh_class.h"
#include "scene/skin_rest_pose_scope.h"

namespace {

// Bits of the mesh record's tag-0 flags chunk; the edge bit is stored inverted, set when edges are
// hidden.
constexpr int32_t mesh_has_base_color = 1;
constexpr int32_t mesh_smooth_edges = 2;
constexpr int32_t mesh_hide_edges = 4;

// std::abs of INT32_MIN overflows, so that value is mapped by hand; for example -7 becomes 7 and 7
// stays 7.
int32_t unsigned_value(int32_t v)
{
    // The sign is dropped; the one value without a positive twin stays out of range.
    return v == INT32_MIN ? INT32_MAX : std::abs(v);
}

}  // namespace

// ---- Writing

void write_mesh_vertex(stream_class& stream, const mesh_vertex& vertex, int32_t options)
{
    // The weight chunk is left out at exactly 1.0, so on reading the vertex keeps whatever weight
    // it already had; the selection state is bit 0 of a tag-0 flags chunk.
    write_begin_record(stream, record_vertex, options);
    write_vec3_chunk(stream, 1, vertex.position, options);
    if (vertex.weight != 1.0f)
        write_float_chunk(stream, 1, vertex.weight, options);
    write_skin_bindings(stream, vertex.skin_bindings, options);
    write_flags_chunk(stream, 0, vertex.selected ? 1 : 0, options);
    write_end_record(stream, record_vertex, options);
}

void write_mesh_vertices(stream_class& stream, const polygon_mesh_data& data, int32_t options)
{
    write_begin_record(stream, record_vertices, options);
    for (const mesh_vertex& v : data.vertices)
        write_mesh_vertex(stream, v, options);
    write_end_record(stream, record_vertices, options);
}

// The legacy form holds bare positions only, with no weight, bindings or selection;
// read_mesh_vertices gives such vertices weight 1.
void write_mesh_vertices_legacy(stream_class& stream, const polygon_mesh_data& data, int32_t options)
{
    write_begin_record(stream, record_legacy_vertices, options);
    for (const mesh_vertex& v : data.vertices)
        write_vec3_chunk(stream, 1, v.position, options);
    write_end_record(stream, record_legacy_vertices, options);
}

void write_mesh_edge(stream_class& stream, const mesh_edge& edge, int32_t options)
{
    write_begin_record(stream, record_edge, options);
    write_int_chunk(stream, 1, edge.vertex0, options);
    write_int_chunk(stream, 2, edge.vertex1, options);
    write_end_record(stream, record_edge, options);
}

void write_mesh_edges(stream_class& stream, const polygon_mesh_data& data, int32_t options)
{
    write_begin_record(stream, record_edges, options);
    for (const mesh_edge& e : data.edges)
        write_mesh_edge(stream, e, options);
    write_end_record(stream, record_edges, options);
}

// Both endpoints go out as tag-1 ints one after another, and the reader pairs them again; edges
// (0,1) and (1,2) are written as 0, 1, 1, 2.
void write_mesh_edges_legacy(stream_class& stream, const polygon_mesh_data& data, int32_t options)
{
    write_begin_record(stream, record_legacy_edges, options);
    for (const mesh_edge& e : data.edges) {
        write_int_chunk(stream, 1, e.vertex0, options);
        write_int_chunk(stream, 1, e.vertex1, options);
    }
    write_end_record(stream, record_legacy_edges, options);
}

// A face is its vertex indices as tag-1 ints followed by one tag-1 point per UV entry.
void write_mesh_face(stream_class& stream, const polygon_mesh_face& face, int32_t options)
{
    write_begin_record(stream, record_face, options);
    for (int32_t v : face.vertex_number)
        write_int_chunk(stream, 1, v, options);
    for (const vec2& uv : face.uv)
        write_point2_chunk(stream, 1, uv, options);
    write_end_record(stream, record_face, options);
}

void write_mesh_faces(stream_class& stream, const polygon_mesh_data& data, int32_t options)
{
    write_begin_record(stream, record_faces, options);
    for (const polygon_mesh_face& f : data.faces)
        write_mesh_face(stream, f, options);
    write_end_record(stream, record_faces, options);
    // Legacy faces are written only with the extended option: each face is a corner count and then
    // its indices, all negated when it has five or more corners. For example, the face 0,1,2,3,4
    // becomes -5, 0, -1, -2, -3, -4, and a triangle 0,1,2 stays 3, 0, 1, 2; the reader drops every
    // sign.
    if (!(options & write_extended))
        return;
    write_begin_record(stream, record_legacy_faces, options);
    for (const polygon_mesh_face& f : data.faces) {
        int32_t n = f.corner_count();
        int32_t sign = n >= 5 ? -1 : 1;
        write_int_chunk(stream, 0, sign * n, options);
        for (int32_t v : f.vertex_number)
            write_int_chunk(stream, 0, sign * v, options);
    }
    write_end_record(stream, record_legacy_faces, options);
}

// Orders, rows and columns go out as int tags 1 to 4; the knots follow as float tag 1 for u and
// tag 2 for v, in list order.
void write_mesh_aux(stream_class& stream, const nurbs_surface& aux, int32_t options)
{
    write_begin_record(stream, record_polygon_mesh_aux, options);
    write_int_chunk(stream, 1, aux.u_order, options);
    write_int_chunk(stream, 2, aux.v_order, options);
    write_int_chunk(stream, 3, aux.rows, options);
    write_int_chunk(stream, 4, aux.columns, options);
    for (float k : aux.u_knot)
        write_float_chunk(stream, 1, k, options);
    for (float k : aux.v_knot)
        write_float_chunk(stream, 2, k, options);
    write_end_record(stream, record_polygon_mesh_aux, options);
}

// The four records are written in the fixed order that read_mesh_lists expects.
void write_mesh_lists(stream_class& stream, const polygon_mesh_data& data, int32_t options)
{
    write_mesh_vertices(stream, data, options);
    write_mesh_edges(stream, data, options);
    write_mesh_faces(stream, data, options);
    write_mesh_aux(stream, data.nurbs, options);
}

// The skeleton-only option writes nothing for a mesh. Face writing adds its own legacy block, so
// extended output carries a legacy copy of all three lists.
void write_polygon_mesh_record(stream_class& stream, polygon_mesh_class& mesh, int32_t options)
{
    if (options & write_skeleton_only)
        return;
    const polygon_mesh_data& data = mesh.mesh;
    write_begin_record(stream, record_polygon_mesh, options);
    write_common_shape_head(stream, mesh, options);
    write_mesh_vertices(stream, data, options);
    write_mesh_edges(stream, data, options);
    if (options & write_extended) {
        // The legacy lists hold the rest pose.
        skin_rest_pose_scope rest_pose(&mesh, true, false);
        write_mesh_vertices_legacy(stream, data, options);
        write_mesh_edges_legacy(stream, data, options);
    }
    write_mesh_faces(stream, data, options);
    write_mesh_aux(stream, data.nurbs, options);
    // A mesh with its own base color, smooth edges and edges shown gives 1 | 2 = 3, and hiding the
    // edges would give 7.
    int32_t flags = (mesh.own_base_color ? mesh_has_base_color : 0) | (mesh.smooth_edges ? mesh_smooth_edges : 0) |
                    (data.show_edges ? 0 : mesh_hide_edges);
    write_flags_chunk(stream, 0, flags, options);
    write_base_color(stream, mesh, options);
    // Round is written as a double with tag 1; the reader also accepts an older float form with
    // tag 2.
    write_double_chunk(stream, 1, data.round, options);
    write_float_chunk(stream, 1, data.threshold, options);
    write_shape_view_matrix(stream, mesh, options);
    write_end_record(stream, record_polygon_mesh, options);
}

// ---- Reading

void read_mesh_vertex(chunk_reader& reader, mesh_vertex& vertex)
{
    // Any chunk not matched here makes the callback return false, leaving it to
    // read_record_members.
    read_record_members(reader, record_vertex, [&] {
        if (reader.kind == chunk_vec3 && reader.tag == 1)
            vertex.position = reader.read_vec3();
        else if (reader.kind == chunk_float && reader.tag == 1)
            vertex.weight = reader.read_float();
        else if (reader.kind == chunk_flags && reader.tag == 0)
            vertex.selected = (reader.read_int() & 1) != 0;
        else if (reader.kind == chunk_begin && reader.tag == record_skin_bindings)
            read_skin_bindings(reader, vertex.skin_bindings);
        else
            return false;
        return true;
    });
}

// The list tag comes from the begin chunk the reader is on, and it also decides which member form
// is accepted: vertex records for the current list, bare tag-1 positions with weight 1 for the
// legacy list.
void read_mesh_vertices(chunk_reader& reader, list_template<mesh_vertex>& vertices)
{
    const int16_t tag = reader.tag;
    if (tag != record_vertices && tag != record_legacy_vertices)
        throw zolve_error(414, chunk_read_location, 2875);
    read_record_members(reader, tag, [&] {
        if (tag == record_vertices && reader.kind == chunk_begin && reader.tag == record_vertex) {
            mesh_vertex vertex;
            read_mesh_vertex(reader, vertex);
            vertices.push_back(std::move(vertex));
            return true;
        }
        if (tag == record_legacy_vertices && reader.kind == chunk_vec3 && reader.tag == 1) {
            vertices.push_back(mesh_vertex(reader.read_vec3(), 1.0f));
            return true;
        }
        return false;
    });
}

void read_mesh_edge(chunk_reader& reader, mesh_edge& edge)
{
    read_record_members(reader, record_edge, [&] {
        if (reader.kind == chunk_int && reader.tag == 1)
            edge.vertex0 = reader.read_int();
        else if (reader.kind == chunk_int && reader.tag == 2)
            edge.vertex1 = reader.read_int();
        else
            return false;
        return true;
    });
}

void read_mesh_edges(chunk_reader& reader, list_template<mesh_edge>& edges)
{
    const int16_t tag = reader.tag;
    if (tag != record_edges && tag != record_legacy_edges)
        throw zolve_error(414, chunk_read_location, 2958);
    // In the legacy form, half tracks whether a first endpoint is pending, and each second index
    // closes an edge with it. The stream 0, 1, 1, 2 gives (0,1) and (1,2), and an odd index left
    // at the end forms no edge.
    bool half = false;
    int32_t first = 0;
    read_record_members(reader, tag, [&] {
        if (tag == record_edges && reader.kind == chunk_begin && reader.tag == record_edge) {
            mesh_edge edge;
            read_mesh_edge(reader, edge);
            edges.push_back(edge);
            return true;
        }
        if (tag == record_legacy_edges && reader.kind == chunk_int && reader.tag == 1) {
            int32_t v = reader.read_int();
            if (half)
                edges.push_back(mesh_edge(first, v));
            first = v;
            half = !half;
            return true;
        }
        return false;
    });
}

void read_mesh_face(chunk_reader& reader, polygon_mesh_face& face)
{
    // Ints append vertex indices and tag-1 vec3-kind chunks append UV points, both in file order.
    read_record_members(reader, record_face, [&] {
        if (reader.kind == chunk_int && reader.tag == 1)
            face.vertex_number.push_back(reader.read_int());
        else if (reader.kind == chunk_vec3 && reader.tag == 1)
            face.uv.push_back(reader.read_point2());
        else
            return false;
        return true;
    });
}

void read_mesh_faces(chunk_reader& reader, list_template<polygon_mesh_face>& faces)
{
    const int16_t tag = reader.tag;
    if (tag != record_faces && tag != record_legacy_faces)
        throw zolve_error(414, chunk_read_location, 3058);
    // The legacy form is a flat run of ints: when left is 0 the next value is a count, and the
    // following values are indices. A repeated index is not added but still counts down, so count
    // 4 with 0, 1, 1, 2 yields the face 0, 1, 2. A face still incomplete when the record ends is
    // never appended.
    polygon_mesh_face legacy;
    int32_t left = 0;  // indices still due to the legacy face being read
    read_record_members(reader, tag, [&] {
        if (tag == record_faces && reader.kind == chunk_begin && reader.tag == record_face) {
            polygon_mesh_face face;
            read_mesh_face(reader, face);
            faces.push_back(std::move(face));
            return true;
        }
        if (tag == record_legacy_faces && reader.kind == chunk_int && reader.tag == 0) {
            int32_t v = unsigned_value(reader.read_int());
            if (left == 0) {
                left = v;  // a count; 0 starts no face
                return true;
            }
            if (legacy.position_of(v) < 0)
                legacy.vertex_number.push_back(v);
            if (--left == 0) {
                faces.push_back(std::move(legacy));
                legacy = polygon_mesh_face();
            }
            return true;
        }
        return false;
    });
}

void read_mesh_aux(chunk_reader& reader, nurbs_surface& aux)
{
    read_record_members(reader, record_polygon_mesh_aux, [&] {
        // Int tags 1 to 4 pick the target field through the table, so tag 3 sets rows; repeated
        // float chunks keep appending knots.
        if (reader.kind == chunk_int && reader.tag >= 1 && reader.tag <= 4) {
            int32_t* targets[4] = {&aux.u_order, &aux.v_order, &aux.rows, &aux.columns};
            *targets[reader.tag - 1] = reader.read_int();
            return true;
        }
        if (reader.kind == chunk_float && (reader.tag == 1 || reader.tag == 2)) {
            (reader.tag == 1 ? aux.u_knot : aux.v_knot).push_back(reader.read_float());
            return true;
        }
        return false;
    });
}

// read_header moves the reader to the next chunk before each list. The vertex, edge and face
// readers throw on a wrong tag, and the aux record is checked here, so the four lists must come in
// exactly this order.
void read_mesh_lists(chunk_reader& reader, polygon_mesh_data& data)
{
    reader.read_header();
    read_mesh_vertices(reader, data.vertices);
    reader.read_header();
    read_mesh_edges(reader, data.edges);
    reader.read_header();
    read_mesh_faces(reader, data.faces);
    reader.read_header();
    if (reader.kind != chunk_begin || reader.tag != record_polygon_mesh_aux)
        throw zolve_error(414, chunk_read_location, __LINE__);
    read_mesh_aux(reader, data.nurbs);
    finish_read_mesh(data);
}

// Removal walks from the back so that removing one entry does not shift any entry still to be
// checked. With 3 vertices, an edge (1,3) or a face naming 3 is dropped. The data counts as NURBS
// when either order is positive, and then it is checked against the vertex count.
void finish_read_mesh(polygon_mesh_data& data)
{
    const int32_t n = data.vertices.count;
    auto missing = [n](int32_t v) { return v < 0 || v >= n; };
    // A file may name vertices it does not hold: such edges and faces are
    // dropped, so no later walk indexes past the vertex list.
    for (int32_t i = data.edges.count - 1; i >= 0; --i)
        if (missing(data.edges[i].vertex0) || missing(data.edges[i].vertex1))
            data.edges.remove_at(i);
    for (int32_t i = data.faces.count - 1; i >= 0; --i) {
        bool bad = false;
        for (int32_t v : data.faces[i].vertex_number)
            bad = bad || missing(v);
        if (bad)
            data.faces.remove_at(i);
    }
    nurbs_surface& nurbs = data.nurbs;
    nurbs.is_nurbs = nurbs.u_order > 0 || nurbs.v_order > 0;
    if (nurbs.is_nurbs)
        nurbs.check(n);
    data.check_indices();
}

shared_pointer_template<shape_class> read_polygon_mesh_record(chunk_reader& reader, figure_class* figure)
{
    // The holder owns the new mesh from the start, so it is released if reading throws; the cast
    // matches the type created on the line before.
    shared_pointer_template<shape_class> holder(new polygon_mesh_class(figure));
    auto& mesh = static_cast<polygon_mesh_class&>(*holder.get());
    polygon_mesh_data& data = mesh.mesh;
    // Only the first list of each kind is read, whether in current or legacy form; a second one
    // returns false. Aux records are read each time they appear, and their knots append.
    bool vertices_read = false;
    bool edges_read = false;
    bool faces_read = false;
    read_record_members(reader, record_polygon_mesh, [&] {
        switch (reader.kind) {
        case chunk_begin:
            switch (reader.tag) {
            case record_vertices:
            case record_legacy_vertices:
                if (vertices_read)
                    return false;
                read_mesh_vertices(reader, data.vertices);
                vertices_read = true;
                return true;
            case record_edges:
            case record_legacy_edges:
                if (edges_read)
                    return false;
                read_mesh_edges(reader, data.edges);
                edges_read = true;
                return true;
            case record_faces:
            case record_legacy_faces:
                if (faces_read)
                    return false;
                read_mesh_faces(reader, data.faces);
                faces_read = true;
                return true;
            case record_polygon_mesh_aux:
                read_mesh_aux(reader, data.nurbs);
                return true;
            }
            return read_shared_shape_member(reader, mesh);
        case chunk_int:
            // Int tags 1 to 3 are read and dropped.
            if (reader.tag >= 1 && reader.tag <= 3) {
                // Room announced in advance: a capacity hint only, and nothing
                // is reserved from a number a file gives.
                reader.read_int();
                return true;
            }
            return read_shared_shape_member(reader, mesh);
        case chunk_float:
            // Float tag 1 sets the threshold through set_threshold, and tag 2 is the older float
            // form of round.
            if (reader.tag == 1) {
                data.set_threshold(reader.read_float());
                return true;
            }
            if (reader.tag == 2) {
                data.round = reader.read_float();
                return true;
            }
            return read_shared_shape_member(reader, mesh);
        case chunk_double:
            if (reader.tag != 1)
                return false;
            // The double round value is narrowed to float.
            data.round = static_cast<float>(reader.read_double());
            return true;
        case chunk_flags:
            if (reader.tag != 0)
                return false;
            {
                // These are the write-side bits decoded the other way round; edges are shown
                // unless the hide bit is set.
                int32_t flags = reader.read_int();
                mesh.own_base_color = (flags & mesh_has_base_color) != 0;
                mesh.smooth_edges = (flags & mesh_smooth_edges) != 0;
                data.show_edges = !(flags & mesh_hide_edges);
            }
            return true;
        }
        return read_shared_shape_member(reader, mesh);
    });
    // This runs even when a list never appeared, so the cleanup works on whatever lists were read.
    finish_read_mesh(data);
    return holder;
}
