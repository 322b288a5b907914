/*
 * Declares the exporter base as an ordered list of virtual slots. The trailing numbers record each
 * slot's place after plugin_interface, and plug-ins are built against that layout, so a slot may
 * only be added after the last, never moved, removed or retyped. Every operation takes a final
 * void* that defaults to null, so callers may leave it out. Each slot has a default body in
 * exporter_interface.cpp, so a plug-in overrides only the operations it handles.
 */
#pragma once
// The exporter component a plug-in implements: what it writes (passes, file
// kind, extension, description) and the operations the exporter bridge
// forwards the walk to, one converter call at a time (positions 205-251
// after those of plugin_interface).
//
// Plug-in binary interface header: it includes nothing of ours.

#include <cstdint>

#include "interfaces/plugin_interface.h"

// Forward declarations keep the header free of our own includes; each use below is a pointer or a
// reference, so the incomplete types suffice.
class mesh_interface;
class meshes_interface;
class plugin_exporter_interface;
class points_interface;
struct mat4;

// Default visibility keeps the class's symbols, its vtable among them, exported when the library
// is built with hidden visibility, so plug-ins can link against it.
class __attribute__((visibility("default"))) exporter_interface : public plugin_interface {
public:
    // Defaults to 1; a plug-in that wants more passes overrides it.
    virtual int32_t get_pass_count(void* reserved = nullptr);                                      // 205
    virtual int32_t get_file_type(void* reserved = nullptr);                                       // 206
    virtual const char* get_file_extension(void* reserved = nullptr);                              // 207
    virtual const char* get_file_description(void* reserved = nullptr);                            // 208
    // The one slot that is handed the host's plug-in exporter object; its default does nothing
    // with it.
    virtual void export_scene(plugin_exporter_interface* exporter, void* reserved = nullptr);      // 209
    virtual int32_t begin_export(void* reserved = nullptr);                                        // 210
    virtual int32_t end_export(void* reserved = nullptr);                                          // 211
    virtual int32_t enter_shape(void* reserved = nullptr);                                         // 212
    virtual void leave_shape(void* reserved = nullptr);                                            // 213
    virtual void begin_shape(void* reserved = nullptr);                                            // 214
    virtual void end_shape(void* reserved = nullptr);                                              // 215
    virtual void set_transformation(const mat4& matrix, void* reserved = nullptr);                 // 216
    virtual void reset_transformation(void* reserved = nullptr);                                   // 217
    virtual void add_line(points_interface* points, void* reserved = nullptr);                     // 218
    virtual void add_polygons(int32_t count, points_interface** polylines, void* reserved = nullptr);  // 219
    virtual void add_meshes(meshes_interface* meshes, void* reserved = nullptr);                   // 220
    virtual int32_t add_sphere(const mat4& matrix, void* reserved = nullptr);                      // 221
    virtual void add_patch_mesh(mesh_interface* grid, void* reserved = nullptr);                   // 222
    virtual void begin_polygon_mesh(void* reserved = nullptr);                                     // 223
    virtual void begin_vertices(int32_t count, void* reserved = nullptr);                          // 224
    // Vertices arrive as a raw float pointer with an index. end_vertices and begin_faces each
    // answer an int32_t, which is 0 by default.
    virtual void add_vertex(int32_t index, const float* point, void* reserved = nullptr);         // 225
    virtual int32_t end_vertices(void* reserved = nullptr);                                        // 226
    virtual int32_t begin_faces(int32_t count, void* reserved = nullptr);                          // 227
    // Four uv values (two corners' worth per pair) or null.
    virtual int32_t add_face(int32_t corner_count, const int32_t* corners, int32_t value, const float* uv,
                             void* reserved = nullptr);                                           // 228
    virtual void end_faces(void* reserved = nullptr);                                              // 229
    virtual void end_polygon_mesh(void* reserved = nullptr);                                       // 230
    virtual bool accepts_lines(void* reserved = nullptr);                                          // 231
    virtual bool accepts_polygons(void* reserved = nullptr);                                       // 232
    virtual bool accepts_spheres(void* reserved = nullptr);                                        // 233
    virtual bool accepts_patches(void* reserved = nullptr);                                        // 234
    virtual bool accepts_polygon_meshes(void* reserved = nullptr);                                 // 235
    virtual bool wants_triangles(void* reserved = nullptr);                                        // 236
    virtual bool accepts_disks(void* reserved = nullptr);                                          // 237
    virtual void add_disk(const mat4& placement, float start, float end, bool closed,
                          void* reserved = nullptr);                                              // 238
    // The host does not call it.
    virtual int32_t get_file_creator(void* reserved = nullptr);                                    // 239
    // These queries sit after the geometry operations instead of beside the accepts_ group,
    // because moving any of them there would shift every slot after it.
    virtual bool disables_line_ends(void* reserved = nullptr);                                     // 240
    virtual bool can_write_binary(void* reserved = nullptr);                                       // 241
    virtual bool can_write_text(void* reserved = nullptr);                                         // 242
    virtual bool needs_file(void* reserved = nullptr);                                             // 243
    virtual bool uses_temporary_file(void* reserved = nullptr);                                    // 244
    virtual void finish_export(void* reserved = nullptr);                                          // 245
    virtual bool skips_export_dialog(void* reserved = nullptr);                                    // 246
    virtual int32_t get_max_face_vertices(void* reserved = nullptr);                               // 247
    virtual bool wants_surface_evaluation(void* reserved = nullptr);                               // 248
    // Repeats add_face's arguments plus extra, but at position 249 instead of beside add_face.
    // Inserting it at 229 would move end_faces and every later slot, which breaks plug-ins built
    // against the present layout.
    virtual int32_t add_face_ex(int32_t corner_count, const int32_t* corners, int32_t value, const float* uv,
                                int32_t extra, void* reserved = nullptr);                         // 249
    virtual bool patch_grid_option(void* reserved = nullptr);                                      // 250
    // Last slot, 251: a new operation goes after it.
    virtual bool prepare_export(void* reserved = nullptr);                                         // 251

protected:
    // With a protected constructor and a protected non-virtual destructor, the base cannot be made
    // on its own or destroyed through a pointer to it from outside a derived class.
    exporter_interface() = default;
    ~exporter_interface() = default;
};
