/*
 * Declares the object a renderer or effector plug-in calls into during a rendering. It wraps one
 * renderer_class pointer given at construction and answers through a fixed table of virtual slots
 * that extends zolve_interface. Matrices and vectors come back through storage the caller passes
 * in, while counts, flags and pointers are returned directly. Every new slot takes a trailing
 * void* that defaults to nullptr. The destructor is protected, so a plug-in ends its use through
 * destroy rather than delete. Slots 231-403 only keep positions open, and the last declared slot
 * fixes where the table ends.
 */
#pragma once
// What a renderer or effector plug-in sees of the rendering it runs in: the
// camera, matrices and size, the image being rendered, the rendering lights,
// the frame, the image window's progress strip, colour correction and the
// camera ray through an image point. Positions 205-403 after the root's;
// 231-403 raise 940 at source/renderingcontextinterface.
//
// Made by the renderer's plug-in bridges over its run state, on the
// renderer's thread; a plug-in must not keep it beyond the call that handed
// it over.
//
// Plug-in binary interface header: it includes nothing of ours.

#include <cstdint>

#include "interfaces/zolve_interface.h"

// These are only forward declarations, so the header stays free of our other headers. Pointers and
// references to these types can pass through the interface, but any file that dereferences one, or
// calls a slot returning point by value, must include the full definition itself.
class image_interface;
class plugin_exporter_interface;
class plugin_interface;
class renderer_class;
class rendering_light_class;
class shape_class;
class shape_interface;
struct mat4;
struct point;
struct vec3;

// Default visibility exports the class's vtable and type information from the shared object. This
// lets a dynamic_cast or typeid in a plug-in match this class across the module boundary.
// is_same_object needs that match, and std::bad_cast is what a failed dynamic_cast to a reference
// throws.
class __attribute__((visibility("default"))) rendering_context_interface : public zolve_interface {
public:
    // Marked explicit so a bare renderer_class pointer never converts silently into a context, for
    // example when passed to a function that expects a context reference.
    explicit rendering_context_interface(renderer_class* run);
    // This is the covariant override of the root's destroy, so callers get back this class's
    // pointer type without a cast. It is the only route out for a plug-in, because the destructor
    // below is protected.
    rendering_context_interface* destroy(int32_t flags) override;
    // A scene interface over the figure being rendered, not the active one.
    scene_interface* get_scene_interface(void* reserved = nullptr) override;
    // True for another rendering_context_interface over the same run state;
    // an interface of another class raises std::bad_cast.
    bool is_same_object(zolve_interface* other, void* reserved = nullptr) override;

    // This is the first of this class's own slots. Default arguments on virtual functions are
    // bound by the static type of the call: a call through a zolve_interface pointer uses that
    // class's defaults, not the ones written here. Keep the reserved default at nullptr throughout
    // so both paths agree.
    virtual float get_camera_zoom(void* reserved = nullptr);                                          // 205
    // The size comes back by value as a point, which is still incomplete at this point in the
    // header. Any caller needs point's full definition, and both sides of the plug-in boundary
    // must agree on its layout.
    virtual point get_rendering_size(void* reserved = nullptr);                                       // 206
    // This returns a pointer to an image interface rather than an image object, so no image type
    // needs to be complete in this header.
    virtual image_interface* get_rendering_image(void* reserved = nullptr);                           // 207
    // The caller supplies the matrix storage, so no mat4 is created on the far side of the binary
    // boundary. The returned reference lets the call sit directly inside an expression, for
    // example as an argument to another function.
    virtual mat4& get_image_matrix(mat4& out, void* reserved = nullptr);                              // 208
    // This slot uses the same caller-storage pattern as the image matrix. The view matrix is a
    // separate slot, so code that needs both calls twice with two mat4 variables.
    virtual mat4& get_rendering_view_matrix(mat4& out, void* reserved = nullptr);                     // 209
    // The count is a fixed-width signed 32-bit value so its size is the same in every plug-in
    // build, whatever the platform's int.
    virtual int32_t get_light_count(void* reserved = nullptr);                                        // 210
    // The index is a signed int32_t, matching get_light_count. A negative value can be passed, so
    // callers should walk from 0 up to the count rather than trust arbitrary indices. The result
    // is a pointer to rendering_light_class, which stays incomplete here, so a plug-in can hold
    // and pass it but not look inside without the full definition.
    virtual rendering_light_class* get_light(int32_t index, void* reserved = nullptr);                // 211
    // The exporter is taken as the general plugin_interface type, not as
    // plugin_exporter_interface, even though the private field below and get_exporter use the
    // narrower type.
    virtual void export_rendered_scene(plugin_interface* exporter, void* reserved = nullptr);         // 212
    // This is the only slot that returns a plugin_exporter_interface. The private field of the
    // same type starts as nullptr, so a context that has never run an export holds no exporter.
    virtual plugin_exporter_interface* get_exporter(void* reserved = nullptr);                        // 213
    // This slot keeps its name as declared. Like the other getters it takes only the reserved
    // pointer and returns a bool.
    virtual bool answer_true_214(void* reserved = nullptr);                                           // 214
    // The result is an untyped pointer, and no type for it is named in this header. A plug-in must
    // cast it to the type the renderer uses, and a wrong cast is undefined behaviour rather than
    // an error.
    virtual void* get_root_part_holder(void* reserved = nullptr);                                     // 215
    // The screen matrix is a third, separate slot in the same caller-storage style, alongside the
    // image and rendering view matrices.
    virtual mat4& get_screen_matrix(mat4& out, void* reserved = nullptr);                             // 216
    // The frame is a signed 32-bit integer. Read it together with is_rendering_animation to tell
    // an animation frame from a single still rendering.
    virtual int32_t get_current_frame(void* reserved = nullptr);                                      // 217
    // This takes nothing but the reserved pointer and returns nothing, so any effect it has is on
    // the run state behind the context.
    virtual void tick(void* reserved = nullptr);                                                      // 218
    // Like tick, this has no input or result beyond the reserved pointer.
    virtual void update_image_view(void* reserved = nullptr);                                         // 219
    // The text is a plain C string, so no std::string or other library type with its own layout
    // crosses the plug-in boundary.
    virtual void begin_progress(const char* text, void* reserved = nullptr);                          // 220
    // The progress amount is a float fraction. It is declared between begin_progress and
    // end_progress, which together with it drive the progress strip.
    virtual void set_progress(float fraction, void* reserved = nullptr);                              // 221
    // This closes what begin_progress opened on the progress strip and takes no arguments of its
    // own.
    virtual void end_progress(void* reserved = nullptr);                                              // 222
    // The input colour is const and the result goes into a separate caller-owned vec3. The same
    // reference pattern as the matrix getters lets the corrected colour be used inline.
    virtual vec3& correct_color(const vec3& color, vec3& out, void* reserved = nullptr);                 // 223
    // Returns a bool that a plug-in can branch on, together with get_current_frame.
    virtual bool is_rendering_animation(void* reserved = nullptr);                                    // 224
    // This returns nothing, so a plug-in sees its effect only by querying the context again
    // afterwards, for example through the shape or matrix getters.
    virtual void pose_scene(void* reserved = nullptr);                                                // 225
    // Gives the current shape through shape_interface, the interface type a plug-in is built
    // against.
    virtual shape_interface* get_current_shape_interface(void* reserved = nullptr);                   // 226
    // Gives the same current shape as the renderer's own shape_class pointer. That type is
    // incomplete here, so a plug-in can only hold it or hand it back, never look inside.
    virtual shape_class* get_current_shape(void* reserved = nullptr);                                 // 227
    // The eye position is written into a vec3 the caller owns. Pair it with get_camera_target to
    // get the viewing direction, computed as target minus eye.
    virtual vec3& get_camera_eye(vec3& out, void* reserved = nullptr);                                // 228
    // Same caller-storage pattern as get_camera_eye.
    virtual vec3& get_camera_target(vec3& out, void* reserved = nullptr);                             // 229
    // The point is given as two floats, x and y. The ray comes back through two caller-owned
    // vectors, origin and direction, and the bool result should be checked before either output is
    // used.
    virtual bool get_camera_ray(vec3& origin, vec3& direction, float x, float y, void* reserved = nullptr);  // 230
    // Reserved slots keep table positions fixed. Inserting, removing or reordering any virtual
    // here shifts every later slot and breaks plug-ins built against the old table. Add a new call
    // by renaming a reserved slot in place, keeping its position, and check its trailing comment
    // still matches.
    virtual void reserved_231(void* reserved = nullptr);                                              // 231
    virtual void reserved_232(void* reserved = nullptr);                                              // 232
    virtual void reserved_233(void* reserved = nullptr);                                              // 233
    virtual void reserved_234(void* reserved = nullptr);                                              // 234
    virtual void reserved_235(void* reserved = nullptr);                                              // 235
    virtual void reserved_236(void* reserved = nullptr);                                              // 236
    virtual void reserved_237(void* reserved = nullptr);                                              // 237
    virtual void reserved_238(void* reserved = nullptr);                                              // 238
    virtual void reserved_239(void* reserved = nullptr);                                              // 239
    virtual void reserved_240(void* reserved = nullptr);                                              // 240
    virtual void reserved_241(void* reserved = nullptr);                                              // 241
    virtual void reserved_242(void* reserved = nullptr);                                              // 242
    virtual void reserved_243(void* reserved = nullptr);                                              // 243
    virtual void reserved_244(void* reserved = nullptr);                                              // 244
    virtual void reserved_245(void* reserved = nullptr);                                              // 245
    virtual void reserved_246(void* reserved = nullptr);                                              // 246
    virtual void reserved_247(void* reserved = nullptr);                                              // 247
    virtual void reserved_248(void* reserved = nullptr);                                              // 248
    virtual void reserved_249(void* reserved = nullptr);                                              // 249
    virtual void reserved_250(void* reserved = nullptr);                                              // 250
    virtual void reserved_251(void* reserved = nullptr);                                              // 251
    virtual void reserved_252(void* reserved = nullptr);                                              // 252
    virtual void reserved_253(void* reserved = nullptr);                                              // 253
    virtual void reserved_254(void* reserved = nullptr);                                              // 254
    virtual void reserved_255(void* reserved = nullptr);                                              // 255
    virtual void reserved_256(void* reserved = nullptr);                                              // 256
    virtual void reserved_257(void* reserved = nullptr);                                              // 257
    virtual void reserved_258(void* reserved = nullptr);                                              // 258
    virtual void reserved_259(void* reserved = nullptr);                                              // 259
    virtual void reserved_260(void* reserved = nullptr);                                              // 260
    virtual void reserved_261(void* reserved = nullptr);                                              // 261
    virtual void reserved_262(void* reserved = nullptr);                                              // 262
    virtual void reserved_263(void* reserved = nullptr);                                              // 263
    virtual void reserved_264(void* reserved = nullptr);                                              // 264
    virtual void reserved_265(void* reserved = nullptr);                                              // 265
    virtual void reserved_266(void* reserved = nullptr);                                              // 266
    virtual void reserved_267(void* reserved = nullptr);                                              // 267
    virtual void reserved_268(void* reserved = nullptr);                                              // 268
    virtual void reserved_269(void* reserved = nullptr);                                              // 269
    virtual void reserved_270(void* reserved = nullptr);                                              // 270
    virtual void reserved_271(void* reserved = nullptr);                                              // 271
    virtual void reserved_272(void* reserved = nullptr);                                              // 272
    virtual void reserved_273(void* reserved = nullptr);                                              // 273
    virtual void reserved_274(void* reserved = nullptr);                                              // 274
    virtual void reserved_275(void* reserved = nullptr);                                              // 275
    virtual void reserved_276(void* reserved = nullptr);                                              // 276
    virtual void reserved_277(void* reserved = nullptr);                                              // 277
    virtual void reserved_278(void* reserved = nullptr);                                              // 278
    virtual void reserved_279(void* reserved = nullptr);                                              // 279
    virtual void reserved_280(void* reserved = nullptr);                                              // 280
    virtual void reserved_281(void* reserved = nullptr);                                              // 281
    virtual void reserved_282(void* reserved = nullptr);                                              // 282
    virtual void reserved_283(void* reserved = nullptr);                                              // 283
    virtual void reserved_284(void* reserved = nullptr);                                              // 284
    virtual void reserved_285(void* reserved = nullptr);                                              // 285
    virtual void reserved_286(void* reserved = nullptr);                                              // 286
    virtual void reserved_287(void* reserved = nullptr);                                              // 287
    virtual void reserved_288(void* reserved = nullptr);                                              // 288
    virtual void reserved_289(void* reserved = nullptr);                                              // 289
    virtual void reserved_290(void* reserved = nullptr);                                              // 290
    virtual void reserved_291(void* reserved = nullptr);                                              // 291
    virtual void reserved_292(void* reserved = nullptr);                                              // 292
    virtual void reserved_293(void* reserved = nullptr);                                              // 293
    virtual void reserved_294(void* reserved = nullptr);                                              // 294
    virtual void reserved_295(void* reserved = nullptr);                                              // 295
    virtual void reserved_296(void* reserved = nullptr);                                              // 296
    virtual void reserved_297(void* reserved = nullptr);                                              // 297
    virtual void reserved_298(void* reserved = nullptr);                                              // 298
    virtual void reserved_299(void* reserved = nullptr);                                              // 299
    virtual void reserved_300(void* reserved = nullptr);                                              // 300
    virtual void reserved_301(void* reserved = nullptr);                                              // 301
    virtual void reserved_302(void* reserved = nullptr);                                              // 302
    virtual void reserved_303(void* reserved = nullptr);                                              // 303
    virtual void reserved_304(void* reserved = nullptr);                                              // 304
    virtual void reserved_305(void* reserved = nullptr);                                              // 305
    virtual void reserved_306(void* reserved = nullptr);                                              // 306
    virtual void reserved_307(void* reserved = nullptr);                                              // 307
    virtual void reserved_308(void* reserved = nullptr);                                              // 308
    virtual void reserved_309(void* reserved = nullptr);                                              // 309
    virtual void reserved_310(void* reserved = nullptr);                                              // 310
    virtual void reserved_311(void* reserved = nullptr);                                              // 311
    virtual void reserved_312(void* reserved = nullptr);                                              // 312
    virtual void reserved_313(void* reserved = nullptr);                                              // 313
    virtual void reserved_314(void* reserved = nullptr);                                              // 314
    virtual void reserved_315(void* reserved = nullptr);                                              // 315
    virtual void reserved_316(void* reserved = nullptr);                                              // 316
    virtual void reserved_317(void* reserved = nullptr);                                              // 317
    virtual void reserved_318(void* reserved = nullptr);                                              // 318
    virtual void reserved_319(void* reserved = nullptr);                                              // 319
    virtual void reserved_320(void* reserved = nullptr);                                              // 320
    virtual void reserved_321(void* reserved = nullptr);                                              // 321
    virtual void reserved_322(void* reserved = nullptr);                                              // 322
    virtual void reserved_323(void* reserved = nullptr);                                              // 323
    virtual void reserved_324(void* reserved = nullptr);                                              // 324
    virtual void reserved_325(void* reserved = nullptr);                                              // 325
    virtual void reserved_326(void* reserved = nullptr);                                              // 326
    virtual void reserved_327(void* reserved = nullptr);                                              // 327
    virtual void reserved_328(void* reserved = nullptr);                                              // 328
    virtual void reserved_329(void* reserved = nullptr);                                              // 329
    virtual void reserved_330(void* reserved = nullptr);                                              // 330
    virtual void reserved_331(void* reserved = nullptr);                                              // 331
    virtual void reserved_332(void* reserved = nullptr);                                              // 332
    virtual void reserved_333(void* reserved = nullptr);                                              // 333
    virtual void reserved_334(void* reserved = nullptr);                                              // 334
    virtual void reserved_335(void* reserved = nullptr);                                              // 335
    virtual void reserved_336(void* reserved = nullptr);                                              // 336
    virtual void reserved_337(void* reserved = nullptr);                                              // 337
    virtual void reserved_338(void* reserved = nullptr);                                              // 338
    virtual void reserved_339(void* reserved = nullptr);                                              // 339
    virtual void reserved_340(void* reserved = nullptr);                                              // 340
    virtual void reserved_341(void* reserved = nullptr);                                              // 341
    virtual void reserved_342(void* reserved = nullptr);                                              // 342
    virtual void reserved_343(void* reserved = nullptr);                                              // 343
    virtual void reserved_344(void* reserved = nullptr);                                              // 344
    virtual void reserved_345(void* reserved = nullptr);                                              // 345
    virtual void reserved_346(void* reserved = nullptr);                                              // 346
    virtual void reserved_347(void* reserved = nullptr);                                              // 347
    virtual void reserved_348(void* reserved = nullptr);                                              // 348
    virtual void reserved_349(void* reserved = nullptr);                                              // 349
    virtual void reserved_350(void* reserved = nullptr);                                              // 350
    virtual void reserved_351(void* reserved = nullptr);                                              // 351
    virtual void reserved_352(void* reserved = nullptr);                                              // 352
    virtual void reserved_353(void* reserved = nullptr);                                              // 353
    virtual void reserved_354(void* reserved = nullptr);                                              // 354
    virtual void reserved_355(void* reserved = nullptr);                                              // 355
    virtual void reserved_356(void* reserved = nullptr);                                              // 356
    virtual void reserved_357(void* reserved = nullptr);                                              // 357
    virtual void reserved_358(void* reserved = nullptr);                                              // 358
    virtual void reserved_359(void* reserved = nullptr);                                              // 359
    virtual void reserved_360(void* reserved = nullptr);                                              // 360
    virtual void reserved_361(void* reserved = nullptr);                                              // 361
    virtual void reserved_362(void* reserved = nullptr);                                              // 362
    virtual void reserved_363(void* reserved = nullptr);                                              // 363
    virtual void reserved_364(void* reserved = nullptr);                                              // 364
    virtual void reserved_365(void* reserved = nullptr);                                              // 365
    virtual void reserved_366(void* reserved = nullptr);                                              // 366
    virtual void reserved_367(void* reserved = nullptr);                                              // 367
    virtual void reserved_368(void* reserved = nullptr);                                              // 368
    virtual void reserved_369(void* reserved = nullptr);                                              // 369
    virtual void reserved_370(void* reserved = nullptr);                                              // 370
    virtual void reserved_371(void* reserved = nullptr);                                              // 371
    virtual void reserved_372(void* reserved = nullptr);                                              // 372
    virtual void reserved_373(void* reserved = nullptr);                                              // 373
    virtual void reserved_374(void* reserved = nullptr);                                              // 374
    virtual void reserved_375(void* reserved = nullptr);                                              // 375
    virtual void reserved_376(void* reserved = nullptr);                                              // 376
    virtual void reserved_377(void* reserved = nullptr);                                              // 377
    virtual void reserved_378(void* reserved = nullptr);                                              // 378
    virtual void reserved_379(void* reserved = nullptr);                                              // 379
    virtual void reserved_380(void* reserved = nullptr);                                              // 380
    virtual void reserved_381(void* reserved = nullptr);                                              // 381
    virtual void reserved_382(void* reserved = nullptr);                                              // 382
    virtual void reserved_383(void* reserved = nullptr);                                              // 383
    virtual void reserved_384(void* reserved = nullptr);                                              // 384
    virtual void reserved_385(void* reserved = nullptr);                                              // 385
    virtual void reserved_386(void* reserved = nullptr);                                              // 386
    virtual void reserved_387(void* reserved = nullptr);                                              // 387
    virtual void reserved_388(void* reserved = nullptr);                                              // 388
    virtual void reserved_389(void* reserved = nullptr);                                              // 389
    virtual void reserved_390(void* reserved = nullptr);                                              // 390
    virtual void reserved_391(void* reserved = nullptr);                                              // 391
    virtual void reserved_392(void* reserved = nullptr);                                              // 392
    virtual void reserved_393(void* reserved = nullptr);                                              // 393
    virtual void reserved_394(void* reserved = nullptr);                                              // 394
    virtual void reserved_395(void* reserved = nullptr);                                              // 395
    virtual void reserved_396(void* reserved = nullptr);                                              // 396
    virtual void reserved_397(void* reserved = nullptr);                                              // 397
    virtual void reserved_398(void* reserved = nullptr);                                              // 398
    virtual void reserved_399(void* reserved = nullptr);                                              // 399
    virtual void reserved_400(void* reserved = nullptr);                                              // 400
    virtual void reserved_401(void* reserved = nullptr);                                              // 401
    virtual void reserved_402(void* reserved = nullptr);                                              // 402
    // This is the last slot. The non-virtual run() and the private members below add no entries to
    // the table, so changing them moves no slot.
    virtual void reserved_403(void* reserved = nullptr);                                              // 403

    // run() is inline and non-virtual, so a plug-in that calls it compiles the body into itself
    // and reads run_ directly at its offset. Moving or retyping run_ therefore changes the binary
    // interface as surely as moving a slot. It is const but returns a non-const pointer, so even a
    // const context gives write access to the run state.
    renderer_class* run() const { return run_; }

protected:
    // Protected and non-virtual: outside code cannot delete through this type, and destruction is
    // reached only from within the class hierarchy, as through destroy.
    ~rendering_context_interface() = default;

private:
    // It is static and marked noreturn, so the compiler treats any code after a call to it as
    // unreachable. A slot that ends in this call needs no return statement even where it declares
    // a result.
    [[noreturn]] static void reserved_position(int32_t line);

    // This is the run state every slot answers from. run() returns it unchanged to callers.
    renderer_class* run_;
    // The walk of a running export_rendered_scene; not counted here.
    plugin_exporter_interface* current_exporter_ = nullptr;
};
