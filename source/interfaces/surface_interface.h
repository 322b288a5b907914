/*
 * Declares the exported class a plug-in calls to read and change one surface. It covers shading
 * switches and values, an indexed list of mapping layers with their images, areas and matrices,
 * loading and saving the surface, and making a free-standing copy. Each operation is a virtual
 * method, and under common C++ ABIs its place in the declaration list fixes its slot in the
 * virtual table, so that order is part of the binary contract with plug-ins built against this
 * header. Scalars pass by value, while vectors, rectangles and matrices come back through an out
 * argument the caller supplies. The destructor is protected, so outside code cannot end an
 * instance with a plain delete.
 */
#pragma once
// The host interface over one surface: its shading values, switches and
// mapping layers, surface files and free-standing copies. It holds a counted
// reference to the surface and one to the shape it was made from (null for a
// copy made by duplicate), as shape interfaces hold theirs: a plug-in may keep
// it past the shape's deletion. The figure is the shape's, which the shape
// forgets when the figure closes. A change through it shows on every shape
// that shares the surface.
//
// Plug-in binary interface header: it includes nothing of ours.

#include <cstdint>

#include "interfaces/zolve_interface.h"

// Forward declarations are enough because each of these types appears here only behind a pointer
// or a reference, so a plug-in compiling this header needs none of their definitions.
class figure_class;
class file_path_class;
class image_interface;
class mapping_class;
class shape_class;
class texture_class;
struct mat4;
struct rectangle;
struct vec3;

// The default-visibility attribute exports the class from the shared library, including its
// virtual table and type information, even when the build hides symbols by default. Plug-ins need
// both to call through the table and to cast across the boundary.
class __attribute__((visibility("default"))) surface_interface : public zolve_interface {
public:
    // Takes one reference on the surface and one on the shape (null allowed).
    surface_interface(texture_class* surface, shape_class* shape);
    // The covariant return type lets this override keep the base class's slot while handing
    // callers that hold a surface_interface a result of that type without a cast. The trailing
    // reserved parameter has a default, and defaults are not part of the binary signature, so
    // callers may omit it.
    surface_interface* destroy(int32_t flags) override;
    // True for another surface_interface over the same object; an interface of
    // another class raises std::bad_cast.
    bool is_same_object(zolve_interface* other, void* reserved = nullptr) override;

    // Every operation below raises 414 without a surface (but notify_changed
    // and refresh_mapping_image_preview). Layer indices outside the list are
    // 414 "Index out of range."; the setters of 264, 318 and 320 first grow
    // the list to index + 1 layers (at most 256).
    virtual void save_to_file(const file_path_class* path, void* reserved = nullptr);                  // 205
    virtual void load_from_file(const file_path_class* path, void* reserved = nullptr);                // 206
    // Origins are per layer, so they take a layer index and follow the same index rules as the
    // mapping_ calls. The getter fills the vec3 the caller passes in, so no class object is
    // returned by value across the plug-in boundary.
    virtual void set_mapping_origin(int32_t index, const vec3& point, void* reserved = nullptr);       // 207
    virtual vec3& get_mapping_origin(int32_t index, vec3& out, void* reserved = nullptr);              // 208
    // From here the boolean switches come as set/get pairs in adjacent slots, setter first.
    // Plug-ins reach them by slot, so splitting a pair or moving one of its halves shifts every
    // operation after it.
    virtual void set_no_shading(bool on, void* reserved = nullptr);                                    // 209
    virtual bool get_no_shading(void* reserved = nullptr);                                             // 210
    virtual void set_dont_cast_shadow(bool on, void* reserved = nullptr);                              // 211
    virtual bool get_dont_cast_shadow(void* reserved = nullptr);                                       // 212
    virtual void set_dont_show_shadow(bool on, void* reserved = nullptr);                              // 213
    virtual bool get_dont_show_shadow(void* reserved = nullptr);                                       // 214
    virtual void set_black_key_mask(bool on, void* reserved = nullptr);                                // 215
    virtual bool get_black_key_mask(void* reserved = nullptr);                                         // 216
    virtual void set_white_key_mask(bool on, void* reserved = nullptr);                                // 217
    virtual bool get_white_key_mask(void* reserved = nullptr);                                         // 218
    virtual void set_mapping_by_parameter(bool on, void* reserved = nullptr);                          // 219
    virtual bool get_mapping_by_parameter(void* reserved = nullptr);                                   // 220
    // This pair keeps its two slots under the names shown. Its position matters as much as any
    // other entry's, even though nothing else here refers to it.
    virtual void inert_221(bool on, void* reserved = nullptr);                                         // 221
    virtual bool inert_222(void* reserved = nullptr);                                                  // 222
    virtual void set_smoother_shading(bool on, void* reserved = nullptr);                              // 223
    virtual bool get_smoother_shading(void* reserved = nullptr);                                       // 224
    virtual void set_dracula(bool on, void* reserved = nullptr);                                       // 225
    virtual bool get_dracula(void* reserved = nullptr);                                                // 226
    virtual void set_texture_transformation(bool on, void* reserved = nullptr);                        // 227
    virtual bool get_texture_transformation(void* reserved = nullptr);                                 // 228
    virtual void set_highlight(float value, void* reserved = nullptr);                                 // 229
    virtual float get_highlight(void* reserved = nullptr);                                             // 230
    virtual void set_highlight_2(float value, void* reserved = nullptr);                               // 231
    virtual float get_highlight_2(void* reserved = nullptr);                                           // 232
    virtual void set_specular_color(const vec3& color, void* reserved = nullptr);                      // 233
    virtual vec3& get_specular_color(vec3& out, void* reserved = nullptr);                             // 234
    virtual void set_specular_color_2(const vec3& color, void* reserved = nullptr);                    // 235
    virtual vec3& get_specular_color_2(vec3& out, void* reserved = nullptr);                           // 236
    virtual void set_highlight_size(float value, void* reserved = nullptr);                            // 237
    virtual float get_highlight_size(void* reserved = nullptr);                                        // 238
    virtual void set_highlight_size_2(float value, void* reserved = nullptr);                          // 239
    virtual float get_highlight_size_2(void* reserved = nullptr);                                      // 240
    virtual void set_reflection(float value, void* reserved = nullptr);                                // 241
    virtual float get_reflection(void* reserved = nullptr);                                            // 242
    virtual void set_reflection_color(const vec3& color, void* reserved = nullptr);                    // 243
    virtual vec3& get_reflection_color(vec3& out, void* reserved = nullptr);                           // 244
    virtual void set_roughness(float value, void* reserved = nullptr);                                 // 245
    virtual float get_roughness(void* reserved = nullptr);                                             // 246
    virtual void set_transparency(float value, void* reserved = nullptr);                              // 247
    virtual float get_transparency(void* reserved = nullptr);                                          // 248
    virtual void set_transparency_color(const vec3& color, void* reserved = nullptr);                  // 249
    virtual vec3& get_transparency_color(vec3& out, void* reserved = nullptr);                         // 250
    virtual void set_refraction(float value, void* reserved = nullptr);                                // 251
    virtual float get_refraction(void* reserved = nullptr);                                            // 252
    virtual void set_metallic(float value, void* reserved = nullptr);                                  // 253
    virtual float get_metallic(void* reserved = nullptr);                                              // 254
    virtual void set_metallic_color(const vec3& color, void* reserved = nullptr);                      // 255
    virtual vec3& get_metallic_color(vec3& out, void* reserved = nullptr);                             // 256
    virtual void set_glow(float value, void* reserved = nullptr);                                      // 257
    virtual float get_glow(void* reserved = nullptr);                                                  // 258
    virtual void set_soft_glow(float value, void* reserved = nullptr);                                 // 259
    virtual float get_soft_glow(void* reserved = nullptr);                                             // 260
    virtual void set_glow_color(const vec3& color, void* reserved = nullptr);                          // 261
    virtual vec3& get_glow_color(vec3& out, void* reserved = nullptr);                                 // 262
    // The count bounds every per-layer index. For example, on a surface reporting 2 layers,
    // indices 0 and 1 are valid, and index 2 raises 414 for any getter and for every setter except
    // the three growing ones.
    virtual int32_t get_mapping_count(void* reserved = nullptr);                                       // 263
    // This is one of the three growing setters. On a surface with 2 layers, set_mapping_texture(5,
    // code) first grows the list to 6 layers, so indices 2 to 4 come into being as well. Index 255
    // is the highest that fits the 256-layer cap.
    virtual void set_mapping_texture(int32_t index, int32_t code, void* reserved = nullptr);           // 264
    virtual int32_t get_mapping_texture(int32_t index, void* reserved = nullptr);                      // 265
    // This setter does not grow the list. On a surface with 2 layers, set_mapping_weight(5, value)
    // raises 414, so a plug-in adding a layer must first create it through 264, 318 or 320 and
    // only then set its weight, colour, size and the rest.
    virtual void set_mapping_weight(int32_t index, float value, void* reserved = nullptr);             // 266
    virtual float get_mapping_weight(int32_t index, void* reserved = nullptr);                         // 267
    virtual void set_mapping_color(int32_t index, const vec3& color, void* reserved = nullptr);        // 268
    virtual vec3& get_mapping_color(int32_t index, vec3& out, void* reserved = nullptr);               // 269
    virtual void set_mapping_size(int32_t index, float size, void* reserved = nullptr);                // 270
    virtual float get_mapping_size(int32_t index, void* reserved = nullptr);                           // 271
    virtual void set_mapping_turbulence(int32_t index, float value, void* reserved = nullptr);         // 272
    virtual float get_mapping_turbulence(int32_t index, void* reserved = nullptr);                     // 273
    virtual void set_mapping_softness(int32_t index, float value, void* reserved = nullptr);           // 274
    virtual float get_mapping_softness(int32_t index, void* reserved = nullptr);                       // 275
    virtual void set_mapping_horizontal_flip(int32_t index, bool on, void* reserved = nullptr);        // 276
    virtual bool get_mapping_horizontal_flip(int32_t index, void* reserved = nullptr);                 // 277
    virtual void set_mapping_vertical_flip(int32_t index, bool on, void* reserved = nullptr);          // 278
    virtual bool get_mapping_vertical_flip(int32_t index, void* reserved = nullptr);                   // 279
    virtual void set_mapping_swap_axis(int32_t index, bool on, void* reserved = nullptr);              // 280
    virtual bool get_mapping_swap_axis(int32_t index, void* reserved = nullptr);                       // 281
    virtual void set_mapping_flip(int32_t index, bool on, void* reserved = nullptr);                   // 282
    virtual bool get_mapping_flip(int32_t index, void* reserved = nullptr);                            // 283
    virtual void set_mapping_blur(int32_t index, bool on, void* reserved = nullptr);                   // 284
    virtual bool get_mapping_blur(int32_t index, void* reserved = nullptr);                            // 285
    virtual void set_mapping_projection(int32_t index, int32_t projection, void* reserved = nullptr);  // 286
    virtual int32_t get_mapping_projection(int32_t index, void* reserved = nullptr);                   // 287
    virtual void set_mapping_repetition_x(int32_t index, int32_t count, void* reserved = nullptr);     // 288
    virtual int32_t get_mapping_repetition_x(int32_t index, void* reserved = nullptr);                 // 289
    virtual void set_mapping_repetition_y(int32_t index, int32_t count, void* reserved = nullptr);     // 290
    virtual int32_t get_mapping_repetition_y(int32_t index, void* reserved = nullptr);                 // 291
    virtual bool is_master_surface(void* reserved = nullptr);                                          // 292
    // Loading, creating and setting a layer's image all take a layer index but are not among the
    // growing setters, so the layer must already exist before an image can be attached to it.
    virtual void load_mapping_image(int32_t index, const file_path_class* path,
                                    void* reserved = nullptr);                            // 293
    virtual image_interface* get_mapping_image(int32_t index, void* reserved = nullptr);  // 294
    virtual void set_pseudo_caustics(float value, void* reserved = nullptr);              // 295
    virtual float get_pseudo_caustics(void* reserved = nullptr);                          // 296
    virtual void create_mapping_image(int32_t index, int32_t width, int32_t height,
                                      void* reserved = nullptr);                                      // 297
    virtual surface_interface* duplicate(void* reserved = nullptr);                                   // 298
    virtual void set_pseudo_caustics_brightness(float value, void* reserved = nullptr);               // 299
    virtual float get_pseudo_caustics_brightness(void* reserved = nullptr);                           // 300
    virtual void set_pseudo_caustics_bump(float value, void* reserved = nullptr);                     // 301
    virtual float get_pseudo_caustics_bump(void* reserved = nullptr);                                 // 302
    virtual void set_pseudo_caustics_aberration(float value, void* reserved = nullptr);               // 303
    virtual float get_pseudo_caustics_aberration(void* reserved = nullptr);                           // 304
    virtual void set_aberration(float value, void* reserved = nullptr);                               // 305
    virtual float get_aberration(void* reserved = nullptr);                                           // 306
    virtual void set_mapping_phase(int32_t index, float value, void* reserved = nullptr);             // 307
    virtual float get_mapping_phase(int32_t index, void* reserved = nullptr);                         // 308
    virtual void set_mapping_area(int32_t index, const rectangle& area, void* reserved = nullptr);    // 309
    virtual rectangle& get_mapping_area(int32_t index, rectangle& out, void* reserved = nullptr);     // 310
    virtual void refresh_mapping_image_preview(void* reserved = nullptr);                             // 311
    virtual void set_mapping_image(int32_t index, image_interface* image, void* reserved = nullptr);  // 312
    virtual void set_back_light(float value, void* reserved = nullptr);                               // 313
    virtual float get_back_light(void* reserved = nullptr);                                           // 314
    virtual void set_back_light_color(const vec3& color, void* reserved = nullptr);                   // 315
    virtual vec3& get_back_light_color(vec3& out, void* reserved = nullptr);                          // 316
    // In this pair and the next two the getter precedes its setter, unlike the pairs above. The
    // order is fixed by the slots, so matching it to the other pairs would move both entries in
    // the table.
    virtual int32_t get_mapping_pattern(int32_t index, void* reserved = nullptr);                     // 317
    virtual void set_mapping_pattern(int32_t index, int32_t pattern, void* reserved = nullptr);       // 318
    virtual int32_t get_mapping_attribute(int32_t index, void* reserved = nullptr);                   // 319
    virtual void set_mapping_attribute(int32_t index, int32_t attribute, void* reserved = nullptr);   // 320
    // Like the vector and rectangle getters, this one writes into storage the caller owns and
    // returns a mat4 reference, keeping matrix memory on the plug-in's side of the call.
    virtual mat4& get_mapping_matrix(int32_t index, mat4& out, void* reserved = nullptr);             // 321
    virtual void set_mapping_matrix(int32_t index, const mat4& matrix, void* reserved = nullptr);     // 322
    virtual void notify_changed(void* reserved = nullptr);                                            // 323
    // This is the only per-layer getter that hands back a pointer to a host class rather than a
    // value or an interface. It sits in the last named slot before the reserved block.
    virtual mapping_class* get_mapping(int32_t index, void* reserved = nullptr);                      // 324
    // These 80 placeholder entries take the slots after get_mapping. Giving one of them a real
    // body keeps every earlier slot where it is, whereas inserting a new virtual above this point
    // would shift every entry below it.
    virtual void reserved_325(void* reserved = nullptr);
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
    virtual void reserved_403(void* reserved = nullptr);
    virtual void reserved_404(void* reserved = nullptr);

    // Both accessors return the held pointers as they are, without taking a reference, so the
    // result is borrowed only while this interface still holds its own references.
    texture_class* surface() const { return surface_; }
    shape_class* shape() const { return shape_; }
    // The shape's figure; null for a copy and once the figure has closed.
    figure_class* figure() const;
    // The interface now stands for the surface as held by this shape.
    void bind(shape_class* shape);

protected:
    // Being protected, the destructor can run only from inside the class hierarchy, such as from
    // destroy. It cannot run from a plug-in's delete expression or from a stack object declared
    // outside.
    ~surface_interface();

private:
    // This pointer is null for an interface with no surface, the state in which the operations
    // above raise 414.
    texture_class* surface_;
    shape_class* shape_;
};
