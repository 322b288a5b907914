#pragma once
// Polygon mesh records: the mesh (58), its vertices, edges and faces in the
// current form (113/116, 114/117, 115/118) and the legacy flat form (59, 60,
// 68), and the aux record (71) of meshes made from NURB surfaces.

#include <cstdint>

#include "foundation/list_template.h"
#include "foundation/shared_pointer_template.h"

class chunk_reader;
class figure_class;
class polygon_mesh_class;
class polygon_mesh_data;
class shape_class;
class stream_class;
struct mesh_edge;
struct mesh_vertex;
struct nurbs_surface;
struct polygon_mesh_face;

void write_polygon_mesh_record(stream_class& stream, polygon_mesh_class& mesh, int32_t options);
void write_mesh_vertices(stream_class& stream, const polygon_mesh_data& data, int32_t options);
void write_mesh_vertex(stream_class& stream, const mesh_vertex& vertex, int32_t options);
void write_mesh_vertices_legacy(stream_class& stream, const polygon_mesh_data& data, int32_t options);
void write_mesh_edges(stream_class& stream, const polygon_mesh_data& data, int32_t options);
void write_mesh_edge(stream_class& stream, const mesh_edge& edge, int32_t options);
void write_mesh_edges_legacy(stream_class& stream, const polygon_mesh_data& data, int32_t options);
// Record 115 and, under option 0x20, record 68.
void write_mesh_faces(stream_class& stream, const polygon_mesh_data& data, int32_t options);
void write_mesh_face(stream_class& stream, const polygon_mesh_face& face, int32_t options);
void write_mesh_aux(stream_class& stream, const nurbs_surface& aux, int32_t options);
// The bare sequence of the point save: 113, 114, 115 (with 68) and 71.
void write_mesh_lists(stream_class& stream, const polygon_mesh_data& data, int32_t options);

shared_pointer_template<shape_class> read_polygon_mesh_record(chunk_reader& reader, figure_class* figure);
// Each entered after the begin chunk of its record; another tag is 414.
void read_mesh_vertices(chunk_reader& reader, list_template<mesh_vertex>& vertices);
void read_mesh_vertex(chunk_reader& reader, mesh_vertex& vertex);
void read_mesh_edges(chunk_reader& reader, list_template<mesh_edge>& edges);
void read_mesh_edge(chunk_reader& reader, mesh_edge& edge);
void read_mesh_faces(chunk_reader& reader, list_template<polygon_mesh_face>& faces);
void read_mesh_face(chunk_reader& reader, polygon_mesh_face& face);
void read_mesh_aux(chunk_reader& reader, nurbs_surface& aux);
// The bare sequence: a head and the vertices, edges, faces and aux record.
void read_mesh_lists(chunk_reader& reader, polygon_mesh_data& data);
// What a mesh needs after reading: edges and faces that name a missing vertex
// are dropped; a NURB mesh's sizes must fit its vertices (else 414).
void finish_read_mesh(polygon_mesh_data& data);
