/*
 * Declares camera_interface, a class over zolve_interface whose virtual methods form a fixed
 * table. The number after each declaration is that method's position: a plug-in compiled against
 * this header reaches a method by where it sits, so inserting, removing or reordering a virtual
 * would shift every later position. Each numbered method ends in a defaulted reserved pointer.
 * Vector and matrix getters take the caller's out value and return a reference of the same type.
 * An instance stores its figure, a raw camera pointer and a counted keeper, and is ended through
 * destroy because the destructor is protected.
 */
#pragma once
// The host interface over one figure's camera: eye and target, lens, bank,
// focus, shift, film and lens settings, camera files, the list of cameras,
// the view history, the camera matrices and plug-ins' data on the camera.
// Positions 205-404 after the root's; 271-404 raise 940 at
// source/camerainterface.
//
// Getters, matrices, files and attribute streams work on the camera record
// taken when the interface was made; setters and commands go through the
// camera window's operations on the figure's current camera. The figure is
// held by plain pointer: it must outlive the interface. The record is held
// by a counted reference (to the list's record, or to the camera joint that
// keeps it), so the interface goes on reading it after the record left the
// list or the joint left the tree.
//
// Plug-in binary interface header: it includes nothing of ours.

#include <cstdint>

#include "interfaces/zolve_interface.h"

// These types appear below only through pointers and references, so declaring their names is
// enough and the header needs none of their definitions. Changing any parameter to take one of
// them by value would need the full type here.
class camera_class;
class figure_class;
class shared_object_class;
class file_path_class;
class shape_class;
class shape_interface;
class stream_interface;
struct mat4;
struct vec3;

// Default visibility keeps the class's symbols and virtual table exported even when the rest is
// built with hidden visibility; separately built plug-ins need that to link against the class and
// to dispatch through its table. zolve_interface supplies the root positions, among them destroy
// and is_same_object, which are overridden below.
class __attribute__((visibility("default"))) camera_interface : public zolve_interface {
public:
    // explicit keeps a figure_class pointer from turning into an interface by implicit conversion
    // in a call or an assignment.
    explicit camera_interface(figure_class* figure);
    // Releases the reference to the record's keeper.
    camera_interface* destroy(int32_t flags) override;
    // True for another camera_interface over the same camera record; an
    // interface of another class raises std::bad_cast.
    bool is_same_object(zolve_interface* other, void* reserved = nullptr) override;

    // Position 205 is the first slot of this class, and the numbers run without a gap to 404. A
    // new real method therefore belongs in a reserved slot and keeps that slot's number. Both file
    // calls take the path as a pointer to const, so neither changes the path object.
    virtual void save_camera(const file_path_class* path, void* reserved = nullptr);                  // 205
    virtual void load_camera(const file_path_class* path, void* reserved = nullptr);                  // 206
    virtual int32_t get_camera_count(void* reserved = nullptr);                                       // 207
    // Most methods from here to 233 pair a set_X with a get_X over the same selector argument. The
    // setter takes its value by const reference or by value; the getter either returns the value
    // or fills an out vector.
    virtual void set_eye(int32_t selector, const vec3& eye, void* reserved = nullptr);                // 208
    // get_eye takes the caller's out vector and returns a vec3 reference rather than a vec3 by
    // value. get_target, get_focus_point and the two matrix getters at 240 and 241 have the same
    // shape.
    virtual vec3& get_eye(int32_t selector, vec3& out, void* reserved = nullptr);                     // 209
    virtual void set_target(int32_t selector, const vec3& target, void* reserved = nullptr);          // 210
    virtual vec3& get_target(int32_t selector, vec3& out, void* reserved = nullptr);                  // 211
    virtual void set_zoom(int32_t selector, float focal_length, void* reserved = nullptr);            // 212
    virtual float get_zoom(int32_t selector, void* reserved = nullptr);                               // 213
    virtual void set_inert_flag(int32_t a, int32_t b, void* reserved = nullptr);                      // 214
    virtual uint8_t get_inert_flag(int32_t a, void* reserved = nullptr);                              // 215
    virtual void set_distant(int32_t selector, bool on, void* reserved = nullptr);                    // 216
    virtual bool get_distant(int32_t selector, void* reserved = nullptr);                             // 217
    virtual void inert_command(int32_t a, void* reserved = nullptr);                                  // 218
    virtual void set_inert_value(int32_t a, int32_t b, void* reserved = nullptr);                     // 219
    virtual float get_inert_value(int32_t a, void* reserved = nullptr);                               // 220
    virtual void set_bank(int32_t selector, float bank, void* reserved = nullptr);                    // 221
    virtual float get_bank(int32_t selector, void* reserved = nullptr);                               // 222
    virtual void set_focus(int32_t selector, float focus, void* reserved = nullptr);                  // 223
    virtual float get_focus(int32_t selector, void* reserved = nullptr);                              // 224
    virtual void set_focus_point(int32_t selector, const vec3& point, void* reserved = nullptr);      // 225
    virtual vec3& get_focus_point(int32_t selector, vec3& out, void* reserved = nullptr);             // 226
    // set_shift and set_rise at 227 and 229 take a selector. set_film_shift and set_film_rise at
    // 249 and 251 take only the value. These are separate slots with different argument lists, so
    // a call meant for one group must not be routed to the other.
    virtual void set_shift(int32_t selector, float shift, void* reserved = nullptr);                  // 227
    virtual float get_shift(int32_t selector, void* reserved = nullptr);                              // 228
    virtual void set_rise(int32_t selector, float rise, void* reserved = nullptr);                    // 229
    virtual float get_rise(int32_t selector, void* reserved = nullptr);                               // 230
    virtual void set_top_view(int32_t a, int32_t b, void* reserved = nullptr);                        // 231
    virtual bool is_top_view(int32_t selector, void* reserved = nullptr);                             // 232
    virtual void failing_command_a(void* reserved = nullptr);                                         // 233
    virtual void failing_command_b(void* reserved = nullptr);                                         // 234
    // The makers and restores from 235 to 237 return nothing and take no selector, so a caller
    // gets no result back to check.
    virtual void create_line_object_from_camera(void* reserved = nullptr);                            // 235
    virtual void create_spotlight_from_camera(void* reserved = nullptr);                              // 236
    // This slot takes a shape_interface, whereas restore_camera_from_shape at 243 takes a
    // shape_class. The two are distinct slots, and a caller must use the one that matches the
    // pointer it holds.
    virtual void restore_camera_from_shape_interface(shape_interface* shape, void* reserved = nullptr);  // 237
    // Attribute streams are named by a selector and an integer key. get_attribute_stream at 239
    // and remove_attribute at 242 take the same pair, so the three calls must agree on both values
    // to reach the same data.
    virtual stream_interface* create_attribute_stream(int32_t selector, int32_t key, void* reserved = nullptr);  // 238
    virtual stream_interface* get_attribute_stream(int32_t selector, int32_t key, void* reserved = nullptr);  // 239
    virtual mat4& get_world_to_view_matrix(int32_t selector, mat4& out, void* reserved = nullptr);    // 240
    virtual mat4& get_world_to_image_matrix(int32_t selector, mat4& out, void* reserved = nullptr);   // 241
    virtual bool remove_attribute(int32_t selector, int32_t key, void* reserved = nullptr);           // 242
    virtual void restore_camera_from_shape(shape_class* shape, void* reserved = nullptr);             // 243
    virtual void restore_default_camera(void* reserved = nullptr);                                    // 244
    virtual int32_t next_view(void* reserved = nullptr);                                              // 245
    virtual int32_t previous_view(void* reserved = nullptr);                                          // 246
    // From 247 to 262 there are eight set/get float pairs with no selector, one pair per two
    // slots: correction, film shift, rise, swing and tilt, and lens swing, tilt and scale.
    virtual void set_correction(float value, void* reserved = nullptr);                               // 247
    virtual float get_correction(void* reserved = nullptr);                                           // 248
    virtual void set_film_shift(float value, void* reserved = nullptr);                               // 249
    virtual float get_film_shift(void* reserved = nullptr);                                           // 250
    virtual void set_film_rise(float value, void* reserved = nullptr);                                // 251
    virtual float get_film_rise(void* reserved = nullptr);                                            // 252
    virtual void set_film_swing(float value, void* reserved = nullptr);                               // 253
    virtual float get_film_swing(void* reserved = nullptr);                                           // 254
    virtual void set_film_tilt(float value, void* reserved = nullptr);                                // 255
    virtual float get_film_tilt(void* reserved = nullptr);                                            // 256
    virtual void set_lens_swing(float value, void* reserved = nullptr);                               // 257
    virtual float get_lens_swing(void* reserved = nullptr);                                           // 258
    virtual void set_lens_tilt(float value, void* reserved = nullptr);                                // 259
    virtual float get_lens_tilt(void* reserved = nullptr);                                            // 260
    virtual void set_lens_scale(float value, void* reserved = nullptr);                               // 261
    virtual float get_lens_scale(void* reserved = nullptr);                                           // 262
    // Slots 263 to 265 work on the camera list by index. set_current_camera takes an index,
    // get_current_camera returns one, and remove_current_camera returns an int32_t rather than
    // nothing.
    virtual void set_current_camera(int32_t index, void* reserved = nullptr);                         // 263
    virtual int32_t get_current_camera(void* reserved = nullptr);                                     // 264
    virtual int32_t remove_current_camera(void* reserved = nullptr);                                  // 265
    virtual void create_camera_joint_from_camera(void* reserved = nullptr);                           // 266
    // Two mode pairs follow: 267 and 268 for the camera mode, and 269 and 270 for the master
    // camera mode. Both carry the mode as a plain int32_t, so this header sets no range on it.
    virtual int32_t get_camera_mode(void* reserved = nullptr);                                        // 267
    virtual void set_camera_mode(int32_t mode, void* reserved = nullptr);                             // 268
    virtual int32_t get_master_camera_mode(void* reserved = nullptr);                                 // 269
    virtual void set_master_camera_mode(int32_t mode, void* reserved = nullptr);                      // 270
    // Slots 271 to 404 keep the table at its full length, so a plug-in built against this header
    // finds every position up to 404 present. To give one a real method, rename it in place and
    // keep its number.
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
    // Each of these slots takes only the reserved pointer and returns void, so none of them can
    // hand a value back to a caller.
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
    virtual void reserved_403(void* reserved = nullptr);                                              // 403
    // 404 is the final slot. A method added after it would lengthen the table, and plug-ins built
    // against this header would not know that the new position exists.
    virtual void reserved_404(void* reserved = nullptr);                                              // 404

    // Returns the figure pointer as it is stored; the interface does not own the figure.
    figure_class* figure() const { return figure_; }
    // The raw record pointer stays alive only through keeper_'s counted reference, so a caller
    // must not use it after destroy has released that reference.
    camera_class* camera() const { return camera_; }

protected:
    // Protected, so code outside the class and its subclasses can neither delete an interface
    // through this type nor declare one as a local variable; an instance ends through destroy
    // instead.
    ~camera_interface();

private:
    // Because it is marked [[noreturn]], it leaves only by throwing or by ending the program, so a
    // slot whose body ends in this call needs no return statement even if the slot returns a
    // value. Being static, it reads no instance state and takes only a line number.
    [[noreturn]] static void reserved_position(int32_t line);
    // A camera-window setter on the figure's current camera; then the figure is modified.
    void set_through_window(int32_t which, const vec3& value);

    figure_class* figure_;
    // This pointer is not counted on its own. It points at the record that keeper_ keeps alive, so
    // camera_ and keeper_ must be set and released together.
    camera_class* camera_;
    shared_object_class* keeper_;  // counted: the record itself, or its camera joint
};
