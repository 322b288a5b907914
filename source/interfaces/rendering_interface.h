/*
 * Declares the exported class whose virtual methods fill their numbered slots in the order listed.
 * Each method ends in an unnamed void* that defaults to null and is never read by the shown
 * definitions. The interface neither owns nor frees its figure, and an object is ended through
 * destroy, since the destructor is protected. A method's slot is its place in this list, so
 * adding, removing or moving a declaration shifts every later slot. Putting a new method in place
 * of a reserved_ one keeps the others where they are.
 */
#pragma once
// The host interface over one figure's rendering: the current rendering
// setting read and written in place, the image size and display scale,
// renderings started, waited for, stopped and resumed, the rendered image,
// and the five process-wide values of the ray tracer's grid. Positions
// 205-404 after the root's; the unused ones raise 940 at
// source/renderinginterface.
//
// The figure is held by plain pointer: it must outlive the interface.
//
// Plug-in binary interface header: it includes nothing of ours.

#include <cstdint>

#include "interfaces/zolve_interface.h"

// Forward declarations suffice: every use below is a pointer or a reference, and returning point
// by value needs the full type only where the method is defined or called.
class figure_class;
class image_interface;
struct point;
struct rectangle;

// The default visibility exports the class's symbols, its type information among them, whatever
// the build's default visibility is.
class __attribute__((visibility("default"))) rendering_interface : public zolve_interface {
public:
    // Stores figure as given, null included. explicit keeps a bare figure pointer from turning
    // into an interface by implicit conversion.
    explicit rendering_interface(figure_class* figure);
    // Runs the destructor, then frees the storage with ::operator delete only when bit 0 of flags
    // is set.
    rendering_interface* destroy(int32_t flags) override;
    // True for another rendering_interface over the same figure; an
    // interface of another class raises std::bad_cast.
    bool is_same_object(zolve_interface* other, void* reserved = nullptr) override;

    // Blocks until the figure stops rendering, serving the windows and the root host's idle tick
    // every 30 ms. It raises 414 on a rendering thread and returns quietly when nothing could
    // start.
    virtual void render(void* reserved = nullptr);                                        // 205
    // Returns once the renderer's thread runs, or at once when none could start.
    virtual void begin_rendering(void* reserved = nullptr);                               // 206
    // A snapshot of the figure's rendering state at the time of the call.
    virtual bool is_rendering(void* reserved = nullptr);                                  // 207
    // Asks the figure to abort and returns; pair it with is_rendering to wait for the end.
    virtual void stop_rendering(void* reserved = nullptr);                                // 208
    // Calls render_image on the figure without render's thread check, abort scope or waiting.
    virtual void resume_rendering(void* reserved = nullptr);                              // 209
    // These three pass the figure to free functions of the same names, with the factors unchecked
    // here.
    virtual void set_image_size_from_image(void* reserved = nullptr);                     // 210
    virtual void set_magnification(int32_t factor, void* reserved = nullptr);             // 211
    virtual void set_reduction(int32_t factor, void* reserved = nullptr);                 // 212
    // Place holders only: calling any reserved_ position throws, and each one keeps the slots
    // after it where they are.
    virtual void reserved_213(void* reserved = nullptr);                                  // 213
    virtual void reserved_214(void* reserved = nullptr);                                  // 214
    virtual void reserved_215(void* reserved = nullptr);                                  // 215
    // Each set and get pair from here on works on one field of the figure's current rendering
    // setting, and every setter ends with set_modified(false).
    virtual void set_premultiplied_pixel(bool on, void* reserved = nullptr);              // 216
    virtual bool get_premultiplied_pixel(void* reserved = nullptr);                       // 217
    virtual void set_transparency_affects_alpha(bool on, void* reserved = nullptr);       // 218
    virtual bool get_transparency_affects_alpha(void* reserved = nullptr);                // 219
    virtual void set_render_transparency(bool on, void* reserved = nullptr);              // 220
    virtual bool get_render_transparency(void* reserved = nullptr);                       // 221
    // True while the figure's tile count, read under tile_lock, is above zero.
    virtual bool has_unfinished_rendering(void* reserved = nullptr);                      // 222
    // A coordinate below zero raises 414; otherwise the size goes to the figure, and its window,
    // if any, is redrawn.
    virtual void set_image_size(const point& size, void* reserved = nullptr);             // 223
    // Width and height from the current setting, not from any rendered image.
    virtual point get_image_size(void* reserved = nullptr);                               // 224
    // The ten grid methods work on process-wide tunables with no figure involved, so a value set
    // through one interface is read back through any other. No range check is made here.
    virtual void set_grid_minimum_divisions(int32_t value, void* reserved = nullptr);     // 225
    virtual int32_t get_grid_minimum_divisions(void* reserved = nullptr);                 // 226
    virtual void set_grid_maximum_divisions(int32_t value, void* reserved = nullptr);     // 227
    virtual int32_t get_grid_maximum_divisions(void* reserved = nullptr);                 // 228
    // Refinement depth maps to grid_search_depth, and refinement threshold to
    // grid_initial_threshold.
    virtual void set_grid_refinement_depth(int32_t value, void* reserved = nullptr);      // 229
    virtual int32_t get_grid_refinement_depth(void* reserved = nullptr);                  // 230
    virtual void set_grid_refinement_threshold(int32_t value, void* reserved = nullptr);  // 231
    virtual int32_t get_grid_refinement_threshold(void* reserved = nullptr);              // 232
    virtual void set_grid_threshold_step(int32_t value, void* reserved = nullptr);        // 233
    virtual int32_t get_grid_threshold_step(void* reserved = nullptr);                    // 234
    // Accepts 0 to 2; any other value raises 414 and changes nothing.
    virtual void set_rendering_method(int32_t method, void* reserved = nullptr);          // 235
    virtual int32_t get_rendering_method(void* reserved = nullptr);                       // 236
    // Accepts 0 to 4; any other level raises 414.
    virtual void set_surface_division_level(int32_t level, void* reserved = nullptr);     // 237
    virtual int32_t get_surface_division_level(void* reserved = nullptr);                 // 238
    virtual void set_antialiasing(bool on, void* reserved = nullptr);                     // 239
    virtual bool get_antialiasing(void* reserved = nullptr);                              // 240
    // Stored in the setting's show_texture field.
    virtual void set_smooth_shading(bool on, void* reserved = nullptr);                   // 241
    virtual bool get_smooth_shading(void* reserved = nullptr);                            // 242
    virtual void set_show_background(bool on, void* reserved = nullptr);                  // 243
    virtual bool get_show_background(void* reserved = nullptr);                           // 244
    virtual void set_reflect_background(bool on, void* reserved = nullptr);               // 245
    virtual bool get_reflect_background(void* reserved = nullptr);                        // 246
    virtual void set_show_shadow(bool on, void* reserved = nullptr);                      // 247
    virtual bool get_show_shadow(void* reserved = nullptr);                               // 248
    virtual void set_panorama(bool on, void* reserved = nullptr);                         // 249
    virtual bool get_panorama(void* reserved = nullptr);                                  // 250
    virtual void set_sideways(bool on, void* reserved = nullptr);                         // 251
    virtual bool get_sideways(void* reserved = nullptr);                                  // 252
    virtual void set_alpha_channel(bool on, void* reserved = nullptr);                    // 253
    virtual bool get_alpha_channel(void* reserved = nullptr);                             // 254
    virtual void set_single_sided_face(bool on, void* reserved = nullptr);                // 255
    virtual bool get_single_sided_face(void* reserved = nullptr);                         // 256
    // Two more reserved slots that only raise 940.
    virtual void reserved_257(void* reserved = nullptr);                                  // 257
    virtual void reserved_258(void* reserved = nullptr);                                  // 258
    // Pixel ratio, ray tracing delta and fisheye distortion are stored as passed, without checks.
    virtual void set_pixel_ratio(float value, void* reserved = nullptr);                  // 259
    virtual float get_pixel_ratio(void* reserved = nullptr);                              // 260
    // An integer stored without the range check that the later integer settings get.
    virtual void set_ray_cast_level(int32_t value, void* reserved = nullptr);             // 261
    virtual int32_t get_ray_cast_level(void* reserved = nullptr);                         // 262
    // Stored as an integer rounded by adding 0.5 and truncating, so 2.5 reads back as 3.0 and 2.4
    // as 2.0.
    virtual void set_ray_tracing_quality(float value, void* reserved = nullptr);          // 263
    virtual float get_ray_tracing_quality(void* reserved = nullptr);                      // 264
    virtual void set_ray_tracing_delta(float value, void* reserved = nullptr);            // 265
    virtual float get_ray_tracing_delta(void* reserved = nullptr);                        // 266
    virtual void set_fisheye_distortion(float value, void* reserved = nullptr);           // 267
    virtual float get_fisheye_distortion(void* reserved = nullptr);                       // 268
    // An interface over the kept image if there is one, else over the working rendered image, else
    // null. A returned interface has already had AddRef called once.
    virtual image_interface* get_image(void* reserved = nullptr);                         // 269
    // invalidate_all's result, or 0 when the figure has no image window.
    virtual int32_t update_image_window(void* reserved = nullptr);                        // 270
    // Reserved; raises 940.
    virtual void reserved_271(void* reserved = nullptr);                                  // 271
    // Stored in the setting's field named z.
    virtual void set_keep_z(bool on, void* reserved = nullptr);                           // 272
    virtual bool get_keep_z(void* reserved = nullptr);                                    // 273
    // The general form of render: the same thread check, abort scope and wait, with area passed to
    // start_rendering.
    virtual void render_area(const rectangle& area, void* reserved = nullptr);            // 274
    // The general form of begin_rendering: it returns once the rendering runs and has no thread
    // check.
    virtual void begin_rendering_area(const rectangle& area, void* reserved = nullptr);   // 275
    virtual void set_real_color(bool on, void* reserved = nullptr);                       // 276
    virtual bool get_real_color(void* reserved = nullptr);                                // 277
    // use_rendering_servers and rendering_servers_only are independent fields; setting one leaves
    // the other as it was.
    virtual void set_use_rendering_servers(bool on, void* reserved = nullptr);            // 278
    virtual bool get_use_rendering_servers(void* reserved = nullptr);                     // 279
    // Radiosity and total energy are separate flags, with no check between them.
    virtual void set_radiosity(bool on, void* reserved = nullptr);                        // 280
    virtual bool get_radiosity(void* reserved = nullptr);                                 // 281
    // Accepts 1 to 8 threads; 0 and 9 raise 414.
    virtual void set_number_of_threads(int32_t value, void* reserved = nullptr);          // 282
    virtual int32_t get_number_of_threads(void* reserved = nullptr);                      // 283
    // Accepts 1 to 4.
    virtual void set_over_sampling(int32_t value, void* reserved = nullptr);              // 284
    virtual int32_t get_over_sampling(void* reserved = nullptr);                          // 285
    virtual void set_total_energy(bool on, void* reserved = nullptr);                     // 286
    virtual bool get_total_energy(void* reserved = nullptr);                              // 287
    virtual void set_rendering_servers_only(bool on, void* reserved = nullptr);           // 288
    virtual bool get_rendering_servers_only(void* reserved = nullptr);                    // 289
    // Accepts any size from 16 to 8192, not only powers of two.
    virtual void set_shadow_map_size(int32_t value, void* reserved = nullptr);            // 290
    virtual int32_t get_shadow_map_size(void* reserved = nullptr);                        // 291
    // The setting holds one hundredth of the value passed, and the getter scales it back up, so 5
    // comes back as about 5.
    virtual void set_shadow_map_bias(float value, void* reserved = nullptr);              // 292
    virtual float get_shadow_map_bias(void* reserved = nullptr);                          // 293
    // Stored as passed, unchecked.
    virtual void set_shadow_map_blur(float value, void* reserved = nullptr);              // 294
    virtual float get_shadow_map_blur(void* reserved = nullptr);                          // 295
    // Accepts 1 or 2 only, stored in the setting's shadow_kind field.
    virtual void set_shadow_method(int32_t value, void* reserved = nullptr);              // 296
    virtual int32_t get_shadow_method(void* reserved = nullptr);                          // 297
    // Positions 298 to 404 are all reserved; each one raises 940 from the same place.
    virtual void reserved_298(void* reserved = nullptr);                                  // 298
    virtual void reserved_299(void* reserved = nullptr);                                  // 299
    virtual void reserved_300(void* reserved = nullptr);                                  // 300
    virtual void reserved_301(void* reserved = nullptr);                                  // 301
    virtual void reserved_302(void* reserved = nullptr);                                  // 302
    virtual void reserved_303(void* reserved = nullptr);                                  // 303
    virtual void reserved_304(void* reserved = nullptr);                                  // 304
    virtual void reserved_305(void* reserved = nullptr);                                  // 305
    virtual void reserved_306(void* reserved = nullptr);                                  // 306
    virtual void reserved_307(void* reserved = nullptr);                                  // 307
    virtual void reserved_308(void* reserved = nullptr);                                  // 308
    virtual void reserved_309(void* reserved = nullptr);                                  // 309
    virtual void reserved_310(void* reserved = nullptr);                                  // 310
    virtual void reserved_311(void* reserved = nullptr);                                  // 311
    virtual void reserved_312(void* reserved = nullptr);                                  // 312
    virtual void reserved_313(void* reserved = nullptr);                                  // 313
    virtual void reserved_314(void* reserved = nullptr);                                  // 314
    virtual void reserved_315(void* reserved = nullptr);                                  // 315
    virtual void reserved_316(void* reserved = nullptr);                                  // 316
    virtual void reserved_317(void* reserved = nullptr);                                  // 317
    virtual void reserved_318(void* reserved = nullptr);                                  // 318
    virtual void reserved_319(void* reserved = nullptr);                                  // 319
    virtual void reserved_320(void* reserved = nullptr);                                  // 320
    virtual void reserved_321(void* reserved = nullptr);                                  // 321
    virtual void reserved_322(void* reserved = nullptr);                                  // 322
    virtual void reserved_323(void* reserved = nullptr);                                  // 323
    virtual void reserved_324(void* reserved = nullptr);                                  // 324
    virtual void reserved_325(void* reserved = nullptr);                                  // 325
    virtual void reserved_326(void* reserved = nullptr);                                  // 326
    virtual void reserved_327(void* reserved = nullptr);                                  // 327
    virtual void reserved_328(void* reserved = nullptr);                                  // 328
    virtual void reserved_329(void* reserved = nullptr);                                  // 329
    virtual void reserved_330(void* reserved = nullptr);                                  // 330
    virtual void reserved_331(void* reserved = nullptr);                                  // 331
    virtual void reserved_332(void* reserved = nullptr);                                  // 332
    virtual void reserved_333(void* reserved = nullptr);                                  // 333
    virtual void reserved_334(void* reserved = nullptr);                                  // 334
    virtual void reserved_335(void* reserved = nullptr);                                  // 335
    virtual void reserved_336(void* reserved = nullptr);                                  // 336
    virtual void reserved_337(void* reserved = nullptr);                                  // 337
    virtual void reserved_338(void* reserved = nullptr);                                  // 338
    virtual void reserved_339(void* reserved = nullptr);                                  // 339
    virtual void reserved_340(void* reserved = nullptr);                                  // 340
    virtual void reserved_341(void* reserved = nullptr);                                  // 341
    virtual void reserved_342(void* reserved = nullptr);                                  // 342
    virtual void reserved_343(void* reserved = nullptr);                                  // 343
    virtual void reserved_344(void* reserved = nullptr);                                  // 344
    virtual void reserved_345(void* reserved = nullptr);                                  // 345
    virtual void reserved_346(void* reserved = nullptr);                                  // 346
    virtual void reserved_347(void* reserved = nullptr);                                  // 347
    virtual void reserved_348(void* reserved = nullptr);                                  // 348
    virtual void reserved_349(void* reserved = nullptr);                                  // 349
    virtual void reserved_350(void* reserved = nullptr);                                  // 350
    virtual void reserved_351(void* reserved = nullptr);                                  // 351
    virtual void reserved_352(void* reserved = nullptr);                                  // 352
    virtual void reserved_353(void* reserved = nullptr);                                  // 353
    virtual void reserved_354(void* reserved = nullptr);                                  // 354
    virtual void reserved_355(void* reserved = nullptr);                                  // 355
    virtual void reserved_356(void* reserved = nullptr);                                  // 356
    virtual void reserved_357(void* reserved = nullptr);                                  // 357
    virtual void reserved_358(void* reserved = nullptr);                                  // 358
    virtual void reserved_359(void* reserved = nullptr);                                  // 359
    virtual void reserved_360(void* reserved = nullptr);                                  // 360
    virtual void reserved_361(void* reserved = nullptr);                                  // 361
    virtual void reserved_362(void* reserved = nullptr);                                  // 362
    virtual void reserved_363(void* reserved = nullptr);                                  // 363
    virtual void reserved_364(void* reserved = nullptr);                                  // 364
    virtual void reserved_365(void* reserved = nullptr);                                  // 365
    virtual void reserved_366(void* reserved = nullptr);                                  // 366
    virtual void reserved_367(void* reserved = nullptr);                                  // 367
    virtual void reserved_368(void* reserved = nullptr);                                  // 368
    virtual void reserved_369(void* reserved = nullptr);                                  // 369
    virtual void reserved_370(void* reserved = nullptr);                                  // 370
    virtual void reserved_371(void* reserved = nullptr);                                  // 371
    virtual void reserved_372(void* reserved = nullptr);                                  // 372
    virtual void reserved_373(void* reserved = nullptr);                                  // 373
    virtual void reserved_374(void* reserved = nullptr);                                  // 374
    virtual void reserved_375(void* reserved = nullptr);                                  // 375
    virtual void reserved_376(void* reserved = nullptr);                                  // 376
    virtual void reserved_377(void* reserved = nullptr);                                  // 377
    virtual void reserved_378(void* reserved = nullptr);                                  // 378
    virtual void reserved_379(void* reserved = nullptr);                                  // 379
    virtual void reserved_380(void* reserved = nullptr);                                  // 380
    virtual void reserved_381(void* reserved = nullptr);                                  // 381
    virtual void reserved_382(void* reserved = nullptr);                                  // 382
    virtual void reserved_383(void* reserved = nullptr);                                  // 383
    virtual void reserved_384(void* reserved = nullptr);                                  // 384
    virtual void reserved_385(void* reserved = nullptr);                                  // 385
    virtual void reserved_386(void* reserved = nullptr);                                  // 386
    virtual void reserved_387(void* reserved = nullptr);                                  // 387
    virtual void reserved_388(void* reserved = nullptr);                                  // 388
    virtual void reserved_389(void* reserved = nullptr);                                  // 389
    virtual void reserved_390(void* reserved = nullptr);                                  // 390
    virtual void reserved_391(void* reserved = nullptr);                                  // 391
    virtual void reserved_392(void* reserved = nullptr);                                  // 392
    virtual void reserved_393(void* reserved = nullptr);                                  // 393
    virtual void reserved_394(void* reserved = nullptr);                                  // 394
    virtual void reserved_395(void* reserved = nullptr);                                  // 395
    virtual void reserved_396(void* reserved = nullptr);                                  // 396
    virtual void reserved_397(void* reserved = nullptr);                                  // 397
    virtual void reserved_398(void* reserved = nullptr);                                  // 398
    virtual void reserved_399(void* reserved = nullptr);                                  // 399
    virtual void reserved_400(void* reserved = nullptr);                                  // 400
    virtual void reserved_401(void* reserved = nullptr);                                  // 401
    virtual void reserved_402(void* reserved = nullptr);                                  // 402
    virtual void reserved_403(void* reserved = nullptr);                                  // 403
    virtual void reserved_404(void* reserved = nullptr);                                  // 404

    // The same pointer the interface was built with, possibly null; the caller does not gain
    // ownership.
    figure_class* figure() const { return figure_; }

protected:
    // Protected, so code outside the class and its derived classes cannot destroy an interface
    // directly; destroy is the way to end one.
    ~rendering_interface() = default;

private:
    // Shared body of every reserved_ method; it always throws zolve_error 940 and never returns.
    [[noreturn]] static void reserved_position();

    // Not owned; set once by the constructor and never changed by any shown method.
    figure_class* figure_;
};
