/*
 * Declares the plug-in-facing interface whose virtual functions sit at fixed numbered positions,
 * 205 through 304, after the zolve_interface base. Positions 205-229 are getters and setters over
 * the figure's animation settings plus time-code formatting; the rest are placeholders. Objects
 * are ended through destroy, because the destructor is protected. Getters read the record directly
 * with no caching, so a change made through another interface over the same figure shows at once.
 * The reserved argument on each operation is accepted and ignored by the shown bodies.
 */
#pragma once
// The host interface over one figure's animation settings: what the
// Animation Settings dialog edits, one field per operation, and frames
// written as time code at the figure's rate. A change flags the motion
// window; it neither records undo nor marks the figure modified. 230-304
// raise 940 at source/animationsettingsinterface.
//
// The figure is held by plain pointer: it must outlive the interface.
//
// Plug-in binary interface header: it includes nothing of ours.

#include <cstdint>

#include "interfaces/zolve_interface.h"

// A forward declaration suffices: the interface only passes figure pointers and never needs the
// figure's layout here.
class figure_class;

// Default visibility exports the class and its virtual table, so plug-ins built separately can
// call through it.
class __attribute__((visibility("default"))) animation_settings_interface : public zolve_interface {
public:
    // explicit keeps a bare figure pointer from converting to an interface implicitly.
    explicit animation_settings_interface(figure_class* figure);
    // Bit 1 of flags decides whether the storage is freed after destruction; the result is the
    // same address.
    animation_settings_interface* destroy(int32_t flags) override;
    // True for another interface of this class over the same figure; an
    // interface of another class raises std::bad_cast.
    bool is_same_object(zolve_interface* other, void* reserved = nullptr) override;

    // True only for the on state that set_time_code writes.
    virtual bool is_time_code(void* reserved = nullptr);                                            // 205
    // Stores on as 1 or 0, then sends the change notice.
    virtual void set_time_code(bool on, void* reserved = nullptr);                                  // 206
    // Frame counts before and after the range; both are plain integers, stored as given.
    virtual int32_t get_leading_frames(void* reserved = nullptr);                                   // 207
    virtual void set_leading_frames(int32_t value, void* reserved = nullptr);                       // 208
    virtual int32_t get_trailing_frames(void* reserved = nullptr);                                  // 209
    virtual void set_trailing_frames(int32_t value, void* reserved = nullptr);                      // 210
    // Whole-frame view of the step; get_step at 228 reads the same value with its fraction.
    virtual int32_t get_step_frames(void* reserved = nullptr);                                      // 211
    // Replaces the whole step, dropping any fraction set through set_step.
    virtual void set_step_frames(int32_t value, void* reserved = nullptr);                          // 212
    // Start and end frames are independent fields; neither setter checks them against the other.
    virtual int32_t get_start_frame(void* reserved = nullptr);                                      // 213
    // Each of these setters sends its own notice, so setting a range takes two notices.
    virtual void set_start_frame(int32_t value, void* reserved = nullptr);                          // 214
    virtual int32_t get_end_frame(void* reserved = nullptr);                                        // 215
    virtual void set_end_frame(int32_t value, void* reserved = nullptr);                            // 216
    // The rate that format_time_code uses, read at each call.
    virtual int32_t get_frame_rate(void* reserved = nullptr);                                       // 217
    // A new rate changes later format_time_code output for the same frame number.
    virtual void set_frame_rate(int32_t value, void* reserved = nullptr);                           // 218
    // Reads any non-zero stored flag as true.
    virtual bool get_object_movie(void* reserved = nullptr);                                        // 219
    // Stores on as 1 or 0, then notifies.
    virtual void set_object_movie(bool on, void* reserved = nullptr);                               // 220
    // Stored unsigned, so a negative value comes back only through the integer cast.
    virtual int32_t get_rows(void* reserved = nullptr);                                             // 221
    // The value is converted to unsigned before it is stored.
    virtual void set_rows(int32_t value, void* reserved = nullptr);                                 // 222
    // Passed to format_time_code as its drop-frame switch.
    virtual bool get_drop_frame(void* reserved = nullptr);                                          // 223
    virtual void set_drop_frame(bool on, void* reserved = nullptr);                                 // 224
    // Read and written like the other flags: 1 or 0 stored, any non-zero read as true.
    virtual bool get_auto_scaling(void* reserved = nullptr);                                        // 225
    virtual void set_auto_scaling(bool on, void* reserved = nullptr);                               // 226
    // Writes into buffer the frame as time code at the figure's rate and drop-frame setting, with
    // hundredths when with_hundredths is set.
    virtual void format_time_code(char* buffer, float frame, bool with_hundredths, void* reserved = nullptr);  // 227
    // Fractional form of the step; setting it also changes what get_step_frames returns,
    // truncated.
    virtual float get_step(void* reserved = nullptr);                                               // 228
    // Accepts any float, including fractional steps that get_step_frames cannot show.
    virtual void set_step(float value, void* reserved = nullptr);                                   // 229
    // First of 75 placeholders. Virtual functions take table positions in declaration order, so
    // reordering or removing one would shift every position declared after it.
    virtual void reserved_230(void* reserved = nullptr);                                            // 230
    virtual void reserved_231(void* reserved = nullptr);                                            // 231
    virtual void reserved_232(void* reserved = nullptr);                                            // 232
    virtual void reserved_233(void* reserved = nullptr);                                            // 233
    virtual void reserved_234(void* reserved = nullptr);                                            // 234
    virtual void reserved_235(void* reserved = nullptr);                                            // 235
    virtual void reserved_236(void* reserved = nullptr);                                            // 236
    virtual void reserved_237(void* reserved = nullptr);                                            // 237
    virtual void reserved_238(void* reserved = nullptr);                                            // 238
    virtual void reserved_239(void* reserved = nullptr);                                            // 239
    virtual void reserved_240(void* reserved = nullptr);                                            // 240
    virtual void reserved_241(void* reserved = nullptr);                                            // 241
    virtual void reserved_242(void* reserved = nullptr);                                            // 242
    virtual void reserved_243(void* reserved = nullptr);                                            // 243
    virtual void reserved_244(void* reserved = nullptr);                                            // 244
    virtual void reserved_245(void* reserved = nullptr);                                            // 245
    virtual void reserved_246(void* reserved = nullptr);                                            // 246
    virtual void reserved_247(void* reserved = nullptr);                                            // 247
    virtual void reserved_248(void* reserved = nullptr);                                            // 248
    virtual void reserved_249(void* reserved = nullptr);                                            // 249
    virtual void reserved_250(void* reserved = nullptr);                                            // 250
    virtual void reserved_251(void* reserved = nullptr);                                            // 251
    virtual void reserved_252(void* reserved = nullptr);                                            // 252
    virtual void reserved_253(void* reserved = nullptr);                                            // 253
    virtual void reserved_254(void* reserved = nullptr);                                            // 254
    virtual void reserved_255(void* reserved = nullptr);                                            // 255
    virtual void reserved_256(void* reserved = nullptr);                                            // 256
    virtual void reserved_257(void* reserved = nullptr);                                            // 257
    virtual void reserved_258(void* reserved = nullptr);                                            // 258
    virtual void reserved_259(void* reserved = nullptr);                                            // 259
    virtual void reserved_260(void* reserved = nullptr);                                            // 260
    virtual void reserved_261(void* reserved = nullptr);                                            // 261
    virtual void reserved_262(void* reserved = nullptr);                                            // 262
    virtual void reserved_263(void* reserved = nullptr);                                            // 263
    virtual void reserved_264(void* reserved = nullptr);                                            // 264
    virtual void reserved_265(void* reserved = nullptr);                                            // 265
    virtual void reserved_266(void* reserved = nullptr);                                            // 266
    virtual void reserved_267(void* reserved = nullptr);                                            // 267
    virtual void reserved_268(void* reserved = nullptr);                                            // 268
    virtual void reserved_269(void* reserved = nullptr);                                            // 269
    virtual void reserved_270(void* reserved = nullptr);                                            // 270
    virtual void reserved_271(void* reserved = nullptr);                                            // 271
    virtual void reserved_272(void* reserved = nullptr);                                            // 272
    virtual void reserved_273(void* reserved = nullptr);                                            // 273
    virtual void reserved_274(void* reserved = nullptr);                                            // 274
    virtual void reserved_275(void* reserved = nullptr);                                            // 275
    virtual void reserved_276(void* reserved = nullptr);                                            // 276
    virtual void reserved_277(void* reserved = nullptr);                                            // 277
    virtual void reserved_278(void* reserved = nullptr);                                            // 278
    virtual void reserved_279(void* reserved = nullptr);                                            // 279
    virtual void reserved_280(void* reserved = nullptr);                                            // 280
    virtual void reserved_281(void* reserved = nullptr);                                            // 281
    virtual void reserved_282(void* reserved = nullptr);                                            // 282
    virtual void reserved_283(void* reserved = nullptr);                                            // 283
    virtual void reserved_284(void* reserved = nullptr);                                            // 284
    virtual void reserved_285(void* reserved = nullptr);                                            // 285
    virtual void reserved_286(void* reserved = nullptr);                                            // 286
    virtual void reserved_287(void* reserved = nullptr);                                            // 287
    virtual void reserved_288(void* reserved = nullptr);                                            // 288
    virtual void reserved_289(void* reserved = nullptr);                                            // 289
    virtual void reserved_290(void* reserved = nullptr);                                            // 290
    virtual void reserved_291(void* reserved = nullptr);                                            // 291
    virtual void reserved_292(void* reserved = nullptr);                                            // 292
    virtual void reserved_293(void* reserved = nullptr);                                            // 293
    virtual void reserved_294(void* reserved = nullptr);                                            // 294
    virtual void reserved_295(void* reserved = nullptr);                                            // 295
    virtual void reserved_296(void* reserved = nullptr);                                            // 296
    virtual void reserved_297(void* reserved = nullptr);                                            // 297
    virtual void reserved_298(void* reserved = nullptr);                                            // 298
    virtual void reserved_299(void* reserved = nullptr);                                            // 299
    virtual void reserved_300(void* reserved = nullptr);                                            // 300
    virtual void reserved_301(void* reserved = nullptr);                                            // 301
    virtual void reserved_302(void* reserved = nullptr);                                            // 302
    virtual void reserved_303(void* reserved = nullptr);                                            // 303
    // Last declared position; the operations at 205-229 and these placeholders must stay in this
    // exact order.
    virtual void reserved_304(void* reserved = nullptr);                                            // 304

    // Accessor for the host side; it is not virtual, so it takes no position.
    figure_class* figure() const { return figure_; }

protected:
    // Protected and non-virtual: code outside the class cannot delete an
    // animation_settings_interface directly and must call destroy.
    ~animation_settings_interface() = default;

private:
    // Static and noreturn: it reads no member, and callers need no return path after it.
    [[noreturn]] static void reserved_position();
    // Private helper that every setter calls after its write.
    void changed();

    // Not owned; the shown code never frees or replaces it after the constructor sets it.
    figure_class* figure_;
};
