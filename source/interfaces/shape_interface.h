/*
 * Declares the exported contract a plug-in calls to work on one host shape. Every operation is a
 * virtual slot whose position, marked by its trailing number, is what the plug-in and the host
 * agree on; the inherited zolve_interface slots, such as 11 and 105, come before these. A call
 * passes from the plug-in's pointer through the slot into the host's implementation, and the only
 * state this class itself stores is the shape_class pointer. Vector and matrix results come back
 * through references the caller supplies. In a single-inheritance layout, any slot a kind
 * interface adds sits after the reserved range, so it depends on every entry here keeping its
 * place.
 */
#pragma once
// The host interface over one shape: navigation in the tree, names,
// surfaces and base colours, sweeps, matrices, point selection, plug-in
// attribute data and the factories of further interfaces (positions
// 205-325; 326-403 reserved). The kind interfaces derive from it. It holds
// one counted reference on its shape, so the shape outlives a removal from
// the tree while a plug-in holds it. Objects cross as pointers.
//
// Plug-in binary interface header: it includes nothing of ours.

#include <cstdint>

#include "interfaces/zolve_interface.h"

// Only pointers and references to these classes appear below, so incomplete declarations are
// enough and no header that defines them is pulled into plug-in builds.
class disk_interface;
class light_interface;
class line_interface;
class master_surface_class;
class mesh_interface;
class meshes_interface;
class motion_interface;
class part_interface;
class polygon_mesh_interface;
class shape_class;
class sphere_interface;
class stream_interface;
class surface_interface;

// Default visibility keeps the class's symbols, including its virtual table and type information,
// exported from the host library even when the build hides symbols by default, so plug-ins built
// against this header resolve to the same ones.
class __attribute__((visibility("default"))) shape_interface : public zolve_interface {
public:
    // Takes one reference on the shape.
    explicit shape_interface(shape_class* shape);

    shape_interface* destroy(int32_t flags) override;
    // The scene interface of the shape's own figure.
    scene_interface* get_scene_interface(void* reserved = nullptr) override;  // 11
    // True for a shape interface of any kind over the same shape; another
    // class raises std::bad_cast.
    bool is_same_object(zolve_interface* other, void* reserved = nullptr) override;  // 105

    // The slot order follows declaration order, and the trailing number records each position.
    // Inserting, deleting or reordering any declaration here or in zolve_interface moves every
    // later slot, so an existing plug-in binary would call the wrong method. Every method ends in
    // an unused void* parameter that defaults to nullptr. Default arguments are chosen by the
    // static type, so a call through shape_interface* that omits it passes nullptr, whatever
    // default a derived override declares.
    virtual surface_interface* get_surface_interface(void* reserved = nullptr);                  // 205
    virtual motion_interface* get_motion_interface(void* reserved = nullptr);                    // 206
    // Tree navigation comes in pointer form here and in slots 209, 210 and 217, and in yes/no form
    // in slots 251 to 254, so a caller can test, for example with has_next_sibling, before
    // fetching.
    virtual shape_interface* next_sibling_interface(void* reserved = nullptr);                   // 207
    virtual shape_interface* previous_sibling_interface(void* reserved = nullptr);               // 208
    virtual part_interface* parent_interface(void* reserved = nullptr);                          // 209
    virtual shape_interface* child_ring_head_interface(void* reserved = nullptr);                // 210
    virtual int32_t kind_checked(void* reserved = nullptr);                                      // 211
    virtual shape_class* get_object(void* reserved = nullptr);                                   // 212
    virtual int32_t inert_213(void* reserved = nullptr);                                         // 213
    virtual bool has_base_color(void* reserved = nullptr);                                       // 214
    // The value is written into caller-owned storage passed as out, and the reference result lets
    // the call sit inside an expression; no vec3 or mat4 is returned by value across the library
    // boundary.
    virtual vec3& get_base_color(vec3& out, void* reserved = nullptr);                           // 215
    virtual bool is_selected(void* reserved = nullptr);                                          // 216
    virtual shape_interface* first_child_interface(void* reserved = nullptr);                    // 217
    virtual bool is_ring_end(void* reserved = nullptr);                                          // 218
    virtual mat4& get_transformation(mat4& out, void* reserved = nullptr);                       // 219
    // Indices here and in the selection slots 304 to 310 are int32_t, so a negative value can be
    // expressed at the interface and is passed to the host as given.
    virtual int32_t point_count_checked(void* reserved = nullptr);                               // 220
    virtual void get_point_checked(int32_t index, vec3& out, void* reserved = nullptr);          // 221
    virtual void set_point_checked(int32_t index, const vec3& point, void* reserved = nullptr);  // 222
    virtual void set_name(const char* text, void* reserved = nullptr);                           // 223
    virtual const char* get_name(void* reserved = nullptr);                                      // 224
    // Sweep state is spread across slots 225 to 230, 256 to 258, 267 and 290 to 292.
    // set_extrusion_direction and set_extrusion are different slots, one taking a direction and
    // the other a vector, so match a plug-in call by slot number rather than by similar names.
    virtual void set_extrusion_direction(const vec3& direction, void* reserved = nullptr);       // 225
    virtual vec3& get_extrusion_vector(vec3& out, void* reserved = nullptr);                     // 226
    virtual void set_revolve_from(float angle, void* reserved = nullptr);                        // 227
    virtual float get_revolve_from(void* reserved = nullptr);                                    // 228
    virtual void set_revolve_to(float angle, void* reserved = nullptr);                          // 229
    virtual float get_revolve_to(void* reserved = nullptr);                                      // 230
    virtual bool has_surface(void* reserved = nullptr);                                          // 231
    virtual void set_has_surface(bool value, void* reserved = nullptr);                          // 232
    virtual void set_has_base_color(bool value, void* reserved = nullptr);                       // 233
    // has_base_color_2 and get_base_color_2 are slots of their own, distinct from 214 and 215. The
    // suffix only keeps the C++ names apart, since two members with the same name and signature
    // cannot coexist, and a plug-in reaches whichever slot its binary was built against.
    virtual bool has_base_color_2(void* reserved = nullptr);                                     // 234
    virtual void set_base_color(const vec3& color, void* reserved = nullptr);                    // 235
    virtual vec3& get_base_color_2(vec3& out, void* reserved = nullptr);                         // 236
    // Takes a raw shape_class pointer, not an interface, so the caller needs a host object such as
    // the one get_object returns.
    virtual void copy_surface_from(shape_class* other, void* reserved = nullptr);                // 237
    virtual master_surface_class* get_master_surface(void* reserved = nullptr);                  // 238
    // The as_* slots return kind interfaces that this header knows only as incomplete types, so a
    // plug-in needs their own headers to call through the result.
    virtual part_interface* as_part_interface(void* reserved = nullptr);                         // 239
    virtual line_interface* as_line_interface(void* reserved = nullptr);                         // 240
    virtual polygon_mesh_interface* as_polygon_mesh_interface(void* reserved = nullptr);         // 241
    virtual disk_interface* as_disk_interface(void* reserved = nullptr);                         // 242
    virtual sphere_interface* as_sphere_interface(void* reserved = nullptr);                     // 243
    virtual light_interface* as_light_interface(void* reserved = nullptr);                       // 244
    virtual vec3& get_position(vec3& out, void* reserved = nullptr);                             // 245
    virtual mat4& get_world_matrix(mat4& out, void* reserved = nullptr);                         // 246
    virtual mat4& get_inverse_world_matrix(mat4& out, void* reserved = nullptr);                 // 247
    virtual void apply_matrix(const mat4& matrix, void* reserved = nullptr);                     // 248
    virtual bool has_surface_2(void* reserved = nullptr);                                        // 249
    virtual bool is_joint_part(void* reserved = nullptr);                                        // 250
    virtual bool has_next_sibling(void* reserved = nullptr);                                     // 251
    virtual bool has_previous_sibling(void* reserved = nullptr);                                 // 252
    virtual bool has_parent(void* reserved = nullptr);                                           // 253
    virtual bool has_children(void* reserved = nullptr);                                         // 254
    virtual int32_t remove(void* reserved = nullptr);                                            // 255
    virtual bool is_extruded(void* reserved = nullptr);                                          // 256
    virtual bool is_revolved(void* reserved = nullptr);                                          // 257
    virtual mat4& get_revolution_matrix(mat4& out, void* reserved = nullptr);                    // 258
    virtual void set_flipped(bool flipped, void* reserved = nullptr);                            // 259
    virtual bool is_flipped(void* reserved = nullptr);                                           // 260
    virtual int32_t total_point_count(void* reserved = nullptr);                                 // 261
    virtual void make_local_and_update(void* reserved = nullptr);                                // 262
    // Slots 263, 294 and 295 take the same pair of int32_t arguments but return three different
    // interface types.
    virtual mesh_interface* get_mesh_interface(int32_t first, int32_t second,
                                               void* reserved = nullptr);  // 263
    // An attribute stream is keyed by id. The setter takes two further ids along with it, while
    // get_attribute_stream (265) and remove_attribute_stream (277) take the id alone, and removal
    // reports its outcome as a bool.
    virtual stream_interface* set_attribute_stream(int32_t id, int32_t wireframe_id, int32_t intersection_id,
                                                   void* reserved = nullptr);                  // 264
    virtual stream_interface* get_attribute_stream(int32_t id, void* reserved = nullptr);      // 265
    virtual void draw_marker_gl(const mat4& a, const mat4& b, void* reserved = nullptr);       // 266
    virtual void set_revolution_matrix(const mat4& matrix, void* reserved = nullptr);          // 267
    virtual int32_t tree_index(void* reserved = nullptr);                                      // 268
    virtual void set_surface_interface(surface_interface* surface, void* reserved = nullptr);  // 269
    // The points pointer carries no length, so count is the only bound the callee receives for
    // that array; closed travels with them as a separate flag.
    virtual void draw_outline_gl(const mat4& matrix, int32_t count, const vec3* points, bool closed,
                                 void* reserved = nullptr);                                      // 270
    // A separate slot from get_object (212) with the same signature.
    virtual shape_class* get_object_2(void* reserved = nullptr);                                 // 271
    virtual void redraw(void* reserved = nullptr);                                               // 272
    virtual void begin_update(void* reserved = nullptr);                                         // 273
    virtual void end_update(void* reserved = nullptr);                                           // 274
    virtual void show(void* reserved = nullptr);                                                 // 275
    virtual void hide(void* reserved = nullptr);                                                 // 276
    virtual bool remove_attribute_stream(int32_t id, void* reserved = nullptr);                  // 277
    // The move_* slots take a signed count, while move_after (282) names its target as a raw
    // shape_class rather than an interface.
    virtual void move_out(int32_t count, void* reserved = nullptr);                              // 278
    virtual void move_into_next(int32_t count, void* reserved = nullptr);                        // 279
    virtual void move_down(int32_t count, void* reserved = nullptr);                             // 280
    virtual void move_up(int32_t count, void* reserved = nullptr);                               // 281
    virtual void move_after(shape_class* target, void* reserved = nullptr);                      // 282
    virtual void copy_to_clipboard(void* reserved = nullptr);                                    // 283
    virtual void paste_from_clipboard(void* reserved = nullptr);                                 // 284
    // Returns a host object rather than an interface, built with the matrix passed in.
    virtual shape_class* duplicate(const mat4& matrix, void* reserved = nullptr);                // 285
    virtual void notify_transformed(const mat4& matrix, void* reserved = nullptr);               // 286
    virtual bool is_visible(void* reserved = nullptr);                                           // 287
    virtual float get_base_color_value(void* reserved = nullptr);                                // 288
    virtual void set_base_color_value(float value, void* reserved = nullptr);                    // 289
    virtual void set_extrusion(const vec3& vector, void* reserved = nullptr);                    // 290
    virtual void set_revolution_axis(const vec3& p0, const vec3& p1, void* reserved = nullptr);  // 291
    virtual void clear_sweep(void* reserved = nullptr);                                          // 292
    virtual void freeze_transformation(bool recursive, void* reserved = nullptr);                // 293
    virtual meshes_interface* get_meshes_interface(int32_t first, int32_t second,
                                                   void* reserved = nullptr);  // 294
    virtual polygon_mesh_interface* get_polygon_mesh_interface(int32_t first, int32_t second,
                                                               void* reserved = nullptr);              // 295
    virtual bool get_switched(void* reserved = nullptr);                                               // 296
    virtual void align_frame_to_joint(void* reserved = nullptr);                                       // 297
    virtual bool is_editable(void* reserved = nullptr);                                                // 298
    virtual void set_editable(bool editable, void* reserved = nullptr);                                // 299
    virtual bool is_disclosed(void* reserved = nullptr);                                               // 300
    virtual void set_disclosed(bool disclosed, void* reserved = nullptr);                              // 301
    virtual int32_t get_switch_2(void* reserved = nullptr);                                            // 302
    virtual void set_switch_2(int32_t value, void* reserved = nullptr);                                // 303
    // Point selection is set and read per index. get_point_selected reports the state through a
    // one-byte out parameter kept apart from its bool result, while is_point_selected (310)
    // answers with its bool alone.
    virtual bool set_point_selected(int32_t index, bool selected, void* reserved = nullptr);           // 304
    virtual bool get_point_selected(int32_t index, uint8_t& selected, void* reserved = nullptr);       // 305
    virtual void bind_selected_points(part_interface* joint, float weight, void* reserved = nullptr);  // 306
    virtual void unbind_points(void* reserved = nullptr);                                              // 307
    virtual void select(void* reserved = nullptr);                                                     // 308
    virtual void set_all_points_selected(bool selected, void* reserved = nullptr);                     // 309
    virtual bool is_point_selected(int32_t index, void* reserved = nullptr);                           // 310
    virtual bool get_light_flag(void* reserved = nullptr);                                             // 311
    // Size, bias and blur each carry a separate enable flag, while shadow type (324, 325) has
    // none. The flags are uint8_t, which the standard fixes at exactly eight bits, whereas the
    // size of bool is left to the implementation, so these slot signatures do not depend on that
    // choice.
    virtual void set_shadow_map_size_enabled(uint8_t enabled, void* reserved = nullptr);               // 312
    virtual uint8_t get_shadow_map_size_enabled(void* reserved = nullptr);                             // 313
    virtual void set_shadow_map_size(int32_t size, void* reserved = nullptr);                          // 314
    virtual int32_t get_shadow_map_size(void* reserved = nullptr);                                     // 315
    virtual void set_shadow_map_bias_enabled(uint8_t enabled, void* reserved = nullptr);               // 316
    virtual uint8_t get_shadow_map_bias_enabled(void* reserved = nullptr);                             // 317
    virtual void set_shadow_map_bias(float bias, void* reserved = nullptr);                            // 318
    virtual float get_shadow_map_bias(void* reserved = nullptr);                                       // 319
    virtual void set_shadow_map_blur_enabled(uint8_t enabled, void* reserved = nullptr);               // 320
    virtual uint8_t get_shadow_map_blur_enabled(void* reserved = nullptr);                             // 321
    virtual void set_shadow_map_blur(float blur, void* reserved = nullptr);                            // 322
    virtual float get_shadow_map_blur(void* reserved = nullptr);                                       // 323
    virtual void set_shadow_type(int32_t type, void* reserved = nullptr);                              // 324
    virtual int32_t get_shadow_type(void* reserved = nullptr);                                         // 325
    // 326-403: reserved
    virtual void reserved_326(void* reserved = nullptr);
    virtual void reserved_327(void* reserved = nullptr);
    virtual void reserved_328(void* reserved = nullptr);
    virtual void reserved_329(void* reserved = nullptr);
    virtual void reserved_330(void* reserved = nullptr);
    virtual void reserved_331(void* reserved = nullptr);
    virtual void reserved_332(void* reserved = nullptr);
    virtual void reserved_333(void* reserved = nullptr);
    virtual void reserved_334(void* reserved = nullptr);
    virtual void reserved_335(void* reserved = nullptr);
    virtual void reserved_336(void* reserved = nullptr);
    virtual void reserved_337(void* reserved = nullptr);
    virtual void reserved_338(void* reserved = nullptr);
    virtual void reserved_339(void* reserved = nullptr);
    virtual void reserved_340(void* reserved = nullptr);
    virtual void reserved_341(void* reserved = nullptr);
    virtual void reserved_342(void* reserved = nullptr);
    virtual void reserved_343(void* reserved = nullptr);
    virtual void reserved_344(void* reserved = nullptr);
    virtual void reserved_345(void* reserved = nullptr);
    virtual void reserved_346(void* reserved = nullptr);
    virtual void reserved_347(void* reserved = nullptr);
    virtual void reserved_348(void* reserved = nullptr);
    virtual void reserved_349(void* reserved = nullptr);
    virtual void reserved_350(void* reserved = nullptr);
    virtual void reserved_351(void* reserved = nullptr);
    virtual void reserved_352(void* reserved = nullptr);
    virtual void reserved_353(void* reserved = nullptr);
    virtual void reserved_354(void* reserved = nullptr);
    virtual void reserved_355(void* reserved = nullptr);
    virtual void reserved_356(void* reserved = nullptr);
    virtual void reserved_357(void* reserved = nullptr);
    virtual void reserved_358(void* reserved = nullptr);
    virtual void reserved_359(void* reserved = nullptr);
    virtual void reserved_360(void* reserved = nullptr);
    virtual void reserved_361(void* reserved = nullptr);
    virtual void reserved_362(void* reserved = nullptr);
    virtual void reserved_363(void* reserved = nullptr);
    virtual void reserved_364(void* reserved = nullptr);
    virtual void reserved_365(void* reserved = nullptr);
    virtual void reserved_366(void* reserved = nullptr);
    virtual void reserved_367(void* reserved = nullptr);
    virtual void reserved_368(void* reserved = nullptr);
    virtual void reserved_369(void* reserved = nullptr);
    virtual void reserved_370(void* reserved = nullptr);
    virtual void reserved_371(void* reserved = nullptr);
    virtual void reserved_372(void* reserved = nullptr);
    virtual void reserved_373(void* reserved = nullptr);
    virtual void reserved_374(void* reserved = nullptr);
    virtual void reserved_375(void* reserved = nullptr);
    virtual void reserved_376(void* reserved = nullptr);
    virtual void reserved_377(void* reserved = nullptr);
    virtual void reserved_378(void* reserved = nullptr);
    virtual void reserved_379(void* reserved = nullptr);
    virtual void reserved_380(void* reserved = nullptr);
    virtual void reserved_381(void* reserved = nullptr);
    virtual void reserved_382(void* reserved = nullptr);
    virtual void reserved_383(void* reserved = nullptr);
    virtual void reserved_384(void* reserved = nullptr);
    virtual void reserved_385(void* reserved = nullptr);
    virtual void reserved_386(void* reserved = nullptr);
    virtual void reserved_387(void* reserved = nullptr);
    virtual void reserved_388(void* reserved = nullptr);
    virtual void reserved_389(void* reserved = nullptr);
    virtual void reserved_390(void* reserved = nullptr);
    virtual void reserved_391(void* reserved = nullptr);
    virtual void reserved_392(void* reserved = nullptr);
    virtual void reserved_393(void* reserved = nullptr);
    virtual void reserved_394(void* reserved = nullptr);
    virtual void reserved_395(void* reserved = nullptr);
    virtual void reserved_396(void* reserved = nullptr);
    virtual void reserved_397(void* reserved = nullptr);
    virtual void reserved_398(void* reserved = nullptr);
    virtual void reserved_399(void* reserved = nullptr);
    virtual void reserved_400(void* reserved = nullptr);
    virtual void reserved_401(void* reserved = nullptr);
    virtual void reserved_402(void* reserved = nullptr);
    // This is the last slot of the class, ending the run of 78 reserved entries from 326.
    // Replacing a reserved declaration in place with a real method keeps every later position,
    // including those a derived kind interface adds, where it was.
    virtual void reserved_403(void* reserved = nullptr);

    // Returns the stored pointer without adding a reference, so the pointer is backed only by this
    // interface's reference. A caller that keeps the shape beyond that needs a reference of its
    // own.
    shape_class* shape() const { return shape_; }

protected:
    // Protected, so code outside the class and its derived classes cannot delete a shape_interface
    // directly.
    ~shape_interface();
    // Raises 940 at this header's location for the reserved ranges.
    [[noreturn]] static void not_implemented(int32_t line);

private:
    // Holds the counted reference the constructor takes, and it is the only data member declared
    // here.
    shape_class* shape_;
};
