/*
 * Declares the exported class through which a plug-in reads and edits one part's joint motion.
 * That covers the current value, rotation and offset, their limits and defaults, and the indexed
 * motion points with their times, weights, corners and selection. Several changes can be wrapped
 * in begin_update and end_update so the deferred motion refresh runs at the outermost end;
 * update_depth_ counts the open brackets, and cursor_ holds the walk over selected points. A
 * motion_point_interface fixes one index and forwards its named calls to the indexed methods here.
 * The order of the virtual functions is the binary contract, so the reserved entries hold places
 * that later entries depend on.
 */
#pragma once
// The host interface over the joint and key-frame motion of one part: its
// current joint state, limits and defaults, its motion points, and the
// figure-wide sequence controls the motion window owns. 205, 206 and
// 274-404 raise 940 at source/motioninterface.
//
// Plug-in binary interface header: it includes nothing of ours.

#include <cstdint>

#include "interfaces/zolve_interface.h"

// These are only declared here. Every use below is a pointer or a reference, which an incomplete
// type allows, so the header needs nothing beyond the standard header and the base interface.
class figure_class;
class motion_class;
class motion_point_class;
class part_class;
class motion_point_interface;
struct quaternion;
struct vec3;

// The default-visibility attribute exports the class's symbols, its type information included,
// even from a library built with hidden visibility. A dynamic_cast against this class, such as the
// one behind the std::bad_cast of is_same_object, needs that type information to match across
// module boundaries.
class __attribute__((visibility("default"))) motion_interface : public zolve_interface {
public:
    // Takes one reference on the part.
    explicit motion_interface(part_class* part);
    // Closes every open update bracket first; a failure there is reported in
    // the error box and never leaves.
    motion_interface* destroy(int32_t flags) override;
    // True for another motion_interface over the same object; an interface of
    // another class raises std::bad_cast.
    bool is_same_object(zolve_interface* other, void* reserved = nullptr) override;

    // These placeholders keep set_value and everything after it at fixed positions in the virtual
    // table. A plug-in built against this order calls by position, so inserting, removing or
    // reordering any virtual function before the end of the class moves every later entry under
    // it.
    virtual void reserved_205(void* reserved = nullptr);                                             // 205
    virtual void reserved_206(void* reserved = nullptr);                                             // 206
    // This is the joint's current value. set_point_value, by contrast, writes the stored value of
    // one motion point.
    virtual void set_value(float value, void* reserved = nullptr);                                   // 207
    virtual float get_value(void* reserved = nullptr);                                               // 208
    // Point calls take an index into the part's motion points, and get_number_of_points gives the
    // count that bounds it.
    virtual void set_point_value(int32_t index, float value, void* reserved = nullptr);              // 209
    virtual float get_point_value(int32_t index, void* reserved = nullptr);                          // 210
    virtual void set_sequence_time(float frames, void* reserved = nullptr);                          // 211
    virtual float get_sequence_time(void* reserved = nullptr);                                       // 212
    virtual void leave_sequence_mode(void* reserved = nullptr);                                      // 213
    virtual void set_point_corner(int32_t index, bool on, void* reserved = nullptr);                 // 214
    virtual bool get_point_corner(int32_t index, void* reserved = nullptr);                          // 215
    // This counts motion points, which get_number_of_keyframes counts separately.
    virtual int32_t get_number_of_points(void* reserved = nullptr);                                  // 216
    virtual void select_point(int32_t index, void* reserved = nullptr);                              // 217
    virtual void select_all_points(void* reserved = nullptr);                                        // 218
    virtual void deselect_all_points(void* reserved = nullptr);                                      // 219
    // get_first_selected_point starts a walk over the selected points and get_next_selected_point
    // continues it from cursor_. There is one such field per interface object, so two walks over
    // the same object share it, and starting a new walk moves any walk already under way.
    virtual int32_t get_first_selected_point(void* reserved = nullptr);                              // 220
    virtual int32_t get_next_selected_point(void* reserved = nullptr);                               // 221
    // Point times are set as float frames but read back by get_point_time as a double.
    virtual void set_point_time(int32_t index, float frames, void* reserved = nullptr);              // 222
    virtual double get_point_time(int32_t index, void* reserved = nullptr);                          // 223
    virtual void set_point_slow_in(int32_t index, float weight, void* reserved = nullptr);           // 224
    virtual float get_point_slow_in(int32_t index, void* reserved = nullptr);                        // 225
    virtual void set_point_slow_out(int32_t index, float weight, void* reserved = nullptr);          // 226
    virtual float get_point_slow_out(int32_t index, void* reserved = nullptr);                       // 227
    // Repeat count and shift belong to the whole motion, not to a point. Changing either goes
    // through the same refresh as a change to a point's weights or corner.
    virtual void set_repeat_count(int32_t count, void* reserved = nullptr);                          // 228
    virtual int32_t get_repeat_count(void* reserved = nullptr);                                      // 229
    virtual void set_shift(bool on, void* reserved = nullptr);                                       // 230
    virtual bool get_shift(void* reserved = nullptr);                                                // 231
    virtual void set_point_at_time(float frames, void* reserved = nullptr);                          // 232
    virtual void delete_selected_points(void* reserved = nullptr);                                   // 233
    // Copy and paste hand the part to the motion window's copy_points and paste_points hooks.
    // Until those hooks are installed, both calls change nothing; once they are, a paste joins the
    // motion as a single undo step.
    virtual void copy_selected_points(void* reserved = nullptr);                                     // 234
    virtual void paste_points(void* reserved = nullptr);                                             // 235
    // These are the current limits on the joint value. The defaults further down are separate
    // values, and changing either set goes through limits_changed.
    virtual float get_min_value(void* reserved = nullptr);                                           // 236
    virtual void set_min_value(float value, void* reserved = nullptr);                               // 237
    virtual float get_max_value(void* reserved = nullptr);                                           // 238
    virtual void set_max_value(float value, void* reserved = nullptr);                               // 239
    // This removes a single point and answers a flag, while delete_selected_points returns
    // nothing.
    virtual bool delete_point(int32_t index, void* reserved = nullptr);                              // 240
    virtual float get_default_min_value(void* reserved = nullptr);                                   // 241
    virtual void set_default_min_value(float value, void* reserved = nullptr);                       // 242
    virtual float get_default_max_value(void* reserved = nullptr);                                   // 243
    virtual void set_default_max_value(float value, void* reserved = nullptr);                       // 244
    virtual float get_default_scalar(void* reserved = nullptr);                                      // 245
    virtual void set_default_scalar(float value, void* reserved = nullptr);                          // 246
    // Rotation and offset come in the same three forms as the scalar value: current, per point by
    // index, and default.
    virtual void set_rotation(const quaternion& rotation, void* reserved = nullptr);                 // 247
    // Getters for quaternion and vec3 take storage from the caller and return a reference, so
    // neither struct crosses the binary interface by value.
    virtual quaternion& get_rotation(quaternion& out, void* reserved = nullptr);                     // 248
    virtual void set_point_rotation(int32_t index, const quaternion& rotation, void* reserved = nullptr); // 249
    virtual quaternion& get_point_rotation(int32_t index, quaternion& out, void* reserved = nullptr); // 250
    virtual void set_default_rotation(const quaternion& rotation, void* reserved = nullptr);         // 251
    virtual quaternion& get_default_rotation(quaternion& out, void* reserved = nullptr);             // 252
    virtual void set_offset(const vec3& offset, void* reserved = nullptr);                           // 253
    virtual vec3& get_offset(vec3& out, void* reserved = nullptr);                                   // 254
    virtual void set_point_offset(int32_t index, const vec3& offset, void* reserved = nullptr);      // 255
    virtual vec3& get_point_offset(int32_t index, vec3& out, void* reserved = nullptr);              // 256
    virtual void set_default_offset(const vec3& offset, void* reserved = nullptr);                   // 257
    virtual vec3& get_default_offset(vec3& out, void* reserved = nullptr);                           // 258
    // Brackets nest and are counted per interface object in update_depth_. Each begin_update needs
    // a matching end_update on the same object, and the motion refresh waits until the outermost
    // one closes.
    virtual void begin_update(void* reserved = nullptr);                                             // 259
    virtual void end_update(void* reserved = nullptr);                                               // 260
    // The handle returned here keeps a reference on this object until it is destroyed. Each of its
    // named calls comes back to the matching indexed method with its fixed index.
    virtual motion_point_interface* new_motion_point_interface(int32_t index, void* reserved = nullptr); // 261
    virtual void set_sequence_mode(bool on, void* reserved = nullptr);                               // 262
    virtual bool get_sequence_mode(void* reserved = nullptr);                                        // 263
    // Groups go through the motion window's add_group and select_group hooks, which take a figure.
    // select_motion_group answers as that hook does: -1 for an invalid index, and -1 while no hook
    // is installed.
    virtual void add_motion_group(const char* name, void* reserved = nullptr);                       // 264
    virtual int32_t select_motion_group(int32_t group, void* reserved = nullptr);                    // 265
    virtual void set_auto_key(bool on, void* reserved = nullptr);                                    // 266
    virtual bool get_auto_key(void* reserved = nullptr);                                             // 267
    // A new interpolation type is handed to record_motion_interpolation_type so a recording script
    // can get it. With no hook installed, nothing is recorded.
    virtual int32_t get_interpolation_type(void* reserved = nullptr);                                // 268
    virtual void set_interpolation_type(int32_t type, void* reserved = nullptr);                     // 269
    virtual int32_t get_number_of_keyframes(void* reserved = nullptr);                               // 270
    // The axis has no setters here; this interface only reads it.
    virtual vec3& get_axis_begin(vec3& out, void* reserved = nullptr);                               // 271
    virtual float get_axis_end_x(void* reserved = nullptr);                                          // 272
    virtual vec3& get_axis_end(vec3& out, void* reserved = nullptr);                                 // 273
    // This run of reserved entries, through 404, holds positions. Putting a real function in place
    // of one of them leaves every other entry where it was, while inserting a function anywhere
    // before the end would shift all the entries after it.
    virtual void reserved_274(void* reserved = nullptr);                                             // 274
    virtual void reserved_275(void* reserved = nullptr);                                             // 275
    virtual void reserved_276(void* reserved = nullptr);                                             // 276
    virtual void reserved_277(void* reserved = nullptr);                                             // 277
    virtual void reserved_278(void* reserved = nullptr);                                             // 278
    virtual void reserved_279(void* reserved = nullptr);                                             // 279
    virtual void reserved_280(void* reserved = nullptr);                                             // 280
    virtual void reserved_281(void* reserved = nullptr);                                             // 281
    virtual void reserved_282(void* reserved = nullptr);                                             // 282
    virtual void reserved_283(void* reserved = nullptr);                                             // 283
    virtual void reserved_284(void* reserved = nullptr);                                             // 284
    virtual void reserved_285(void* reserved = nullptr);                                             // 285
    virtual void reserved_286(void* reserved = nullptr);                                             // 286
    virtual void reserved_287(void* reserved = nullptr);                                             // 287
    virtual void reserved_288(void* reserved = nullptr);                                             // 288
    virtual void reserved_289(void* reserved = nullptr);                                             // 289
    virtual void reserved_290(void* reserved = nullptr);                                             // 290
    virtual void reserved_291(void* reserved = nullptr);                                             // 291
    virtual void reserved_292(void* reserved = nullptr);                                             // 292
    virtual void reserved_293(void* reserved = nullptr);                                             // 293
    virtual void reserved_294(void* reserved = nullptr);                                             // 294
    virtual void reserved_295(void* reserved = nullptr);                                             // 295
    virtual void reserved_296(void* reserved = nullptr);                                             // 296
    virtual void reserved_297(void* reserved = nullptr);                                             // 297
    virtual void reserved_298(void* reserved = nullptr);                                             // 298
    virtual void reserved_299(void* reserved = nullptr);                                             // 299
    virtual void reserved_300(void* reserved = nullptr);                                             // 300
    virtual void reserved_301(void* reserved = nullptr);                                             // 301
    virtual void reserved_302(void* reserved = nullptr);                                             // 302
    virtual void reserved_303(void* reserved = nullptr);                                             // 303
    virtual void reserved_304(void* reserved = nullptr);                                             // 304
    virtual void reserved_305(void* reserved = nullptr);                                             // 305
    virtual void reserved_306(void* reserved = nullptr);                                             // 306
    virtual void reserved_307(void* reserved = nullptr);                                             // 307
    virtual void reserved_308(void* reserved = nullptr);                                             // 308
    virtual void reserved_309(void* reserved = nullptr);                                             // 309
    virtual void reserved_310(void* reserved = nullptr);                                             // 310
    virtual void reserved_311(void* reserved = nullptr);                                             // 311
    virtual void reserved_312(void* reserved = nullptr);                                             // 312
    virtual void reserved_313(void* reserved = nullptr);                                             // 313
    virtual void reserved_314(void* reserved = nullptr);                                             // 314
    virtual void reserved_315(void* reserved = nullptr);                                             // 315
    virtual void reserved_316(void* reserved = nullptr);                                             // 316
    virtual void reserved_317(void* reserved = nullptr);                                             // 317
    virtual void reserved_318(void* reserved = nullptr);                                             // 318
    virtual void reserved_319(void* reserved = nullptr);                                             // 319
    virtual void reserved_320(void* reserved = nullptr);                                             // 320
    virtual void reserved_321(void* reserved = nullptr);                                             // 321
    virtual void reserved_322(void* reserved = nullptr);                                             // 322
    virtual void reserved_323(void* reserved = nullptr);                                             // 323
    virtual void reserved_324(void* reserved = nullptr);                                             // 324
    virtual void reserved_325(void* reserved = nullptr);                                             // 325
    virtual void reserved_326(void* reserved = nullptr);                                             // 326
    virtual void reserved_327(void* reserved = nullptr);                                             // 327
    virtual void reserved_328(void* reserved = nullptr);                                             // 328
    virtual void reserved_329(void* reserved = nullptr);                                             // 329
    virtual void reserved_330(void* reserved = nullptr);                                             // 330
    virtual void reserved_331(void* reserved = nullptr);                                             // 331
    virtual void reserved_332(void* reserved = nullptr);                                             // 332
    virtual void reserved_333(void* reserved = nullptr);                                             // 333
    virtual void reserved_334(void* reserved = nullptr);                                             // 334
    virtual void reserved_335(void* reserved = nullptr);                                             // 335
    virtual void reserved_336(void* reserved = nullptr);                                             // 336
    virtual void reserved_337(void* reserved = nullptr);                                             // 337
    virtual void reserved_338(void* reserved = nullptr);                                             // 338
    virtual void reserved_339(void* reserved = nullptr);                                             // 339
    virtual void reserved_340(void* reserved = nullptr);                                             // 340
    virtual void reserved_341(void* reserved = nullptr);                                             // 341
    virtual void reserved_342(void* reserved = nullptr);                                             // 342
    virtual void reserved_343(void* reserved = nullptr);                                             // 343
    virtual void reserved_344(void* reserved = nullptr);                                             // 344
    virtual void reserved_345(void* reserved = nullptr);                                             // 345
    virtual void reserved_346(void* reserved = nullptr);                                             // 346
    virtual void reserved_347(void* reserved = nullptr);                                             // 347
    virtual void reserved_348(void* reserved = nullptr);                                             // 348
    virtual void reserved_349(void* reserved = nullptr);                                             // 349
    virtual void reserved_350(void* reserved = nullptr);                                             // 350
    virtual void reserved_351(void* reserved = nullptr);                                             // 351
    virtual void reserved_352(void* reserved = nullptr);                                             // 352
    virtual void reserved_353(void* reserved = nullptr);                                             // 353
    virtual void reserved_354(void* reserved = nullptr);                                             // 354
    virtual void reserved_355(void* reserved = nullptr);                                             // 355
    virtual void reserved_356(void* reserved = nullptr);                                             // 356
    virtual void reserved_357(void* reserved = nullptr);                                             // 357
    virtual void reserved_358(void* reserved = nullptr);                                             // 358
    virtual void reserved_359(void* reserved = nullptr);                                             // 359
    virtual void reserved_360(void* reserved = nullptr);                                             // 360
    virtual void reserved_361(void* reserved = nullptr);                                             // 361
    virtual void reserved_362(void* reserved = nullptr);                                             // 362
    virtual void reserved_363(void* reserved = nullptr);                                             // 363
    virtual void reserved_364(void* reserved = nullptr);                                             // 364
    virtual void reserved_365(void* reserved = nullptr);                                             // 365
    virtual void reserved_366(void* reserved = nullptr);                                             // 366
    virtual void reserved_367(void* reserved = nullptr);                                             // 367
    virtual void reserved_368(void* reserved = nullptr);                                             // 368
    virtual void reserved_369(void* reserved = nullptr);                                             // 369
    virtual void reserved_370(void* reserved = nullptr);                                             // 370
    virtual void reserved_371(void* reserved = nullptr);                                             // 371
    virtual void reserved_372(void* reserved = nullptr);                                             // 372
    virtual void reserved_373(void* reserved = nullptr);                                             // 373
    virtual void reserved_374(void* reserved = nullptr);                                             // 374
    virtual void reserved_375(void* reserved = nullptr);                                             // 375
    virtual void reserved_376(void* reserved = nullptr);                                             // 376
    virtual void reserved_377(void* reserved = nullptr);                                             // 377
    virtual void reserved_378(void* reserved = nullptr);                                             // 378
    virtual void reserved_379(void* reserved = nullptr);                                             // 379
    virtual void reserved_380(void* reserved = nullptr);                                             // 380
    virtual void reserved_381(void* reserved = nullptr);                                             // 381
    virtual void reserved_382(void* reserved = nullptr);                                             // 382
    virtual void reserved_383(void* reserved = nullptr);                                             // 383
    virtual void reserved_384(void* reserved = nullptr);                                             // 384
    virtual void reserved_385(void* reserved = nullptr);                                             // 385
    virtual void reserved_386(void* reserved = nullptr);                                             // 386
    virtual void reserved_387(void* reserved = nullptr);                                             // 387
    virtual void reserved_388(void* reserved = nullptr);                                             // 388
    virtual void reserved_389(void* reserved = nullptr);                                             // 389
    virtual void reserved_390(void* reserved = nullptr);                                             // 390
    virtual void reserved_391(void* reserved = nullptr);                                             // 391
    virtual void reserved_392(void* reserved = nullptr);                                             // 392
    virtual void reserved_393(void* reserved = nullptr);                                             // 393
    virtual void reserved_394(void* reserved = nullptr);                                             // 394
    virtual void reserved_395(void* reserved = nullptr);                                             // 395
    virtual void reserved_396(void* reserved = nullptr);                                             // 396
    virtual void reserved_397(void* reserved = nullptr);                                             // 397
    virtual void reserved_398(void* reserved = nullptr);                                             // 398
    virtual void reserved_399(void* reserved = nullptr);                                             // 399
    virtual void reserved_400(void* reserved = nullptr);                                             // 400
    virtual void reserved_401(void* reserved = nullptr);                                             // 401
    virtual void reserved_402(void* reserved = nullptr);                                             // 402
    virtual void reserved_403(void* reserved = nullptr);                                             // 403
    // This is the last virtual function. Anything virtual declared after it extends the table past
    // every position a plug-in built against this header already calls.
    virtual void reserved_404(void* reserved = nullptr);                                             // 404

    // Returns the held part pointer without taking another reference. The interface's own
    // reference is the one the constructor took, so a caller that keeps the pointer beyond destroy
    // needs a reference of its own.
    part_class* part() const { return part_; }
    // Zero when no update bracket is open.
    int32_t update_depth() const { return update_depth_; }

protected:
    // A protected destructor stops outside code from using delete on this class. Teardown goes
    // through destroy, which closes the open brackets before the object is gone.
    ~motion_interface();

private:
    // Every reserved entry ends here. Marking it noreturn tells the compiler that control never
    // comes back, so the reserved entries need no return path of their own.
    [[noreturn]] static void reserved_position();
    // After a point's value, time, rotation or offset changed; deferred to
    // the outermost end_update.
    void refresh_motion();
    // After a point's weights or corner or the repeat settings changed.
    void refresh_points();
    // After the current joint state changed.
    void joint_state_changed();
    // After a limit or default changed.
    void limits_changed();
    void set_modified();
    void bring_up_to_date();
    void selection_changed();
    void points_removed();
    void select_all(bool on);
    int32_t nth_selected(int32_t rank);
    void leave_sequence(figure_class* figure);
    // The point at the index; 414 outside the list.
    motion_point_class& point(int32_t index);
    motion_class& motion();

    part_class* part_;
    int32_t cursor_ = 0;        // the walk over selected motion points
    int32_t update_depth_ = 0;  // open update brackets
};
