/*
 * Declares the slot table that plug-ins call by position, continuing after zolve_interface's
 * slots. The trailing numbers record each slot's position, which follows declaration order, so
 * inserting, removing or reordering a virtual moves every later slot. Each accessor ends in an
 * optional void* that the implementations never read. Switches travel as bool, modes and numbers
 * as int32_t, and colours through vec3 pointers, with getters filling a buffer the caller passes.
 * The destructor is protected, so an object is ended only through destroy, and a private static
 * helper throws for the reserved slots.
 */
#pragma once
// The program-wide preferences for plug-ins and for the program's own
// settings dialogs: one getter and one setter per setting (positions 205 on,
// after those of zolve_interface). It holds nothing itself: every such
// interface sees the same values. 279-404 are reserved and raise 940.
//
// Plug-in binary interface header: it includes nothing of ours.

#include <cstdint>

#include "interfaces/zolve_interface.h"

// A declaration is enough here because vec3 appears only through pointers. Code that reads or
// writes the colours needs the full definition.
struct vec3;

// Default visibility keeps the class's symbols, its vtable and type information among them,
// exported from the shared library even under hidden-by-default builds, so plug-ins can link
// against it.
class __attribute__((visibility("default"))) preference_interface : public zolve_interface {
public:
    // The class declares no data members of its own, so the defaulted constructor only sets up the
    // base part and the table pointer.
    preference_interface() = default;
    // Ends the object and, when bit 0 of flags is set, also frees its storage. It returns this in
    // both cases.
    preference_interface* destroy(int32_t flags) override;

    // Slot 205 opens this class's part of the table. The reserved pointer in every declaration
    // defaults to null and no body reads it, so callers may leave it out.
    virtual bool get_backward_compatible_file(void* reserved = nullptr);              // 205
    virtual void set_backward_compatible_file(bool value, void* reserved = nullptr);  // 206
    virtual bool get_add_preview_image(void* reserved = nullptr);                     // 207
    virtual void set_add_preview_image(bool value, void* reserved = nullptr);         // 208
    virtual bool get_language(void* reserved = nullptr);                              // 209
    virtual void set_language(bool value, void* reserved = nullptr);                  // 210
    virtual bool get_cross_up_menu(void* reserved = nullptr);                         // 211
    virtual void set_cross_up_menu(bool value, void* reserved = nullptr);             // 212
    virtual bool get_sticky_mouse(void* reserved = nullptr);                          // 213
    virtual void set_sticky_mouse(bool value, void* reserved = nullptr);              // 214
    // 215 and 216 hold nothing: the getter answers false and the setter discards its value.
    virtual bool get_inert_switch(void* reserved = nullptr);  // 215
    virtual void set_inert_switch(bool value, void* reserved = nullptr);  // 216
    // 217 and 218 read and write preference_values.image_cache as 1 or 0.
    virtual bool get_stored_switch(void* reserved = nullptr);  // 217
    virtual void set_stored_switch(bool value, void* reserved = nullptr);  // 218
    // Answers nullptr when the stored text is empty. Otherwise the pointer stays usable only until
    // the next set_stored_text.
    virtual const char* get_stored_text(void* reserved = nullptr);  // 219
    // A null text is accepted and stored as empty, so the getter then answers nullptr.
    virtual void set_stored_text(const char* text, void* reserved = nullptr);  // 220
    // 221 and 222 answer constants: true, and nullptr whatever text is passed.
    virtual bool always_true(void* reserved = nullptr);  // 221
    virtual const char* always_null(const char* text, void* reserved = nullptr);  // 222
    // Every colour getter writes into out, which must be non-null, and returns the same pointer.
    // Every colour setter reads *value, which must point to a valid vec3, and keeps no pointer.
    virtual vec3* get_background_color(vec3* out, void* reserved = nullptr);                     // 223
    virtual void set_background_color(const vec3* value, void* reserved = nullptr);              // 224
    virtual vec3* get_active_wireframe_color(vec3* out, void* reserved = nullptr);               // 225
    virtual void set_active_wireframe_color(const vec3* value, void* reserved = nullptr);        // 226
    virtual vec3* get_modify_wireframe_color(vec3* out, void* reserved = nullptr);               // 227
    virtual void set_modify_wireframe_color(const vec3* value, void* reserved = nullptr);        // 228
    virtual vec3* get_inactive_wireframe_color(vec3* out, void* reserved = nullptr);             // 229
    virtual void set_inactive_wireframe_color(const vec3* value, void* reserved = nullptr);      // 230
    virtual vec3* get_ruler_color(vec3* out, void* reserved = nullptr);                          // 231
    virtual void set_ruler_color(const vec3* value, void* reserved = nullptr);                   // 232
    virtual vec3* get_major_grid_color(vec3* out, void* reserved = nullptr);                     // 233
    virtual void set_major_grid_color(const vec3* value, void* reserved = nullptr);              // 234
    virtual vec3* get_minor_grid_color(vec3* out, void* reserved = nullptr);                     // 235
    virtual void set_minor_grid_color(const vec3* value, void* reserved = nullptr);              // 236
    virtual vec3* get_active_control_point_color(vec3* out, void* reserved = nullptr);           // 237
    virtual void set_active_control_point_color(const vec3* value, void* reserved = nullptr);    // 238
    virtual vec3* get_inactive_control_point_color(vec3* out, void* reserved = nullptr);         // 239
    virtual void set_inactive_control_point_color(const vec3* value, void* reserved = nullptr);  // 240
    virtual vec3* get_x_axis_color(vec3* out, void* reserved = nullptr);                         // 241
    virtual void set_x_axis_color(const vec3* value, void* reserved = nullptr);                  // 242
    virtual vec3* get_y_axis_color(vec3* out, void* reserved = nullptr);                         // 243
    virtual void set_y_axis_color(const vec3* value, void* reserved = nullptr);                  // 244
    virtual vec3* get_z_axis_color(vec3* out, void* reserved = nullptr);                         // 245
    virtual void set_z_axis_color(const vec3* value, void* reserved = nullptr);                  // 246
    // Integer settings, here and in the scroll, cursor and texture pairs, are stored without range
    // checks and answered as stored.
    virtual int32_t get_colored_wireframe(void* reserved = nullptr);                             // 247
    virtual void set_colored_wireframe(int32_t value, void* reserved = nullptr);                 // 248
    virtual bool get_white_cursor(void* reserved = nullptr);                                     // 249
    virtual void set_white_cursor(bool value, void* reserved = nullptr);                         // 250
    // The setters at 252, 276 and 278 store their value, then resize and redraw every open figure
    // window, even when the value has not changed.
    virtual bool get_accelerator(void* reserved = nullptr);                                      // 251
    virtual void set_accelerator(bool value, void* reserved = nullptr);                          // 252
    virtual int32_t get_scroll_mode(void* reserved = nullptr);                                   // 253
    virtual void set_scroll_mode(int32_t value, void* reserved = nullptr);                       // 254
    // The three int pairs at 255-260 keep no state: the getters answer 0 and the setters drop
    // their value.
    virtual int32_t answers_zero_255(void* reserved = nullptr);  // 255
    virtual void ignores_value_256(int32_t value, void* reserved = nullptr);  // 256
    virtual int32_t answers_zero_257(void* reserved = nullptr);  // 257
    virtual void ignores_value_258(int32_t value, void* reserved = nullptr);  // 258
    virtual int32_t answers_zero_259(void* reserved = nullptr);  // 259
    virtual void ignores_value_260(int32_t value, void* reserved = nullptr);  // 260
    // 261 and 262 read and write menu_column_break.
    virtual bool get_break_menu(void* reserved = nullptr);              // 261
    virtual void set_break_menu(bool value, void* reserved = nullptr);  // 262
    // The resolution is stored as given; range checking is left to the Targa writer.
    virtual int32_t get_targa_resolution(void* reserved = nullptr);  // 263
    virtual void set_targa_resolution(int32_t value, void* reserved = nullptr);  // 264
    // Stored as a bool in the current Targa options rather than as 1 or 0 in preference_values.
    virtual bool get_targa_compression(void* reserved = nullptr);  // 265
    virtual void set_targa_compression(bool value, void* reserved = nullptr);  // 266
    // 267 and 268 keep an int32_t in preference_values.stored_number.
    virtual int32_t get_stored_number(void* reserved = nullptr);  // 267
    virtual void set_stored_number(int32_t value, void* reserved = nullptr);  // 268
    virtual int32_t get_cursor_mode(void* reserved = nullptr);                  // 269
    virtual void set_cursor_mode(int32_t value, void* reserved = nullptr);      // 270
    // 271 to 274 only store their value; unlike 275 to 278, they leave the figure windows as they
    // are.
    virtual bool get_vertex_array(void* reserved = nullptr);                    // 271
    virtual void set_vertex_array(bool value, void* reserved = nullptr);        // 272
    virtual int32_t get_texture_format(void* reserved = nullptr);               // 273
    virtual void set_texture_format(int32_t value, void* reserved = nullptr);   // 274
    virtual bool get_backing_store(void* reserved = nullptr);                   // 275
    virtual void set_backing_store(bool value, void* reserved = nullptr);       // 276
    virtual bool get_cache_line_objects(void* reserved = nullptr);              // 277
    virtual void set_cache_line_objects(bool value, void* reserved = nullptr);  // 278
    // Each reserved slot takes only the optional pointer and throws zolve_error 940 on any call.
    // Turning one into a real setting means changing its declaration in place, so that the slots
    // after it keep their positions.
    virtual void reserved_279(void* reserved = nullptr);
    virtual void reserved_280(void* reserved = nullptr);
    virtual void reserved_281(void* reserved = nullptr);
    virtual void reserved_282(void* reserved = nullptr);
    virtual void reserved_283(void* reserved = nullptr);
    virtual void reserved_284(void* reserved = nullptr);
    virtual void reserved_285(void* reserved = nullptr);
    virtual void reserved_286(void* reserved = nullptr);
    virtual void reserved_287(void* reserved = nullptr);
    virtual void reserved_288(void* reserved = nullptr);
    virtual void reserved_289(void* reserved = nullptr);
    virtual void reserved_290(void* reserved = nullptr);
    virtual void reserved_291(void* reserved = nullptr);
    virtual void reserved_292(void* reserved = nullptr);
    virtual void reserved_293(void* reserved = nullptr);
    virtual void reserved_294(void* reserved = nullptr);
    virtual void reserved_295(void* reserved = nullptr);
    virtual void reserved_296(void* reserved = nullptr);
    virtual void reserved_297(void* reserved = nullptr);
    virtual void reserved_298(void* reserved = nullptr);
    virtual void reserved_299(void* reserved = nullptr);
    virtual void reserved_300(void* reserved = nullptr);
    virtual void reserved_301(void* reserved = nullptr);
    virtual void reserved_302(void* reserved = nullptr);
    virtual void reserved_303(void* reserved = nullptr);
    virtual void reserved_304(void* reserved = nullptr);
    virtual void reserved_305(void* reserved = nullptr);
    virtual void reserved_306(void* reserved = nullptr);
    virtual void reserved_307(void* reserved = nullptr);
    virtual void reserved_308(void* reserved = nullptr);
    virtual void reserved_309(void* reserved = nullptr);
    virtual void reserved_310(void* reserved = nullptr);
    virtual void reserved_311(void* reserved = nullptr);
    virtual void reserved_312(void* reserved = nullptr);
    virtual void reserved_313(void* reserved = nullptr);
    virtual void reserved_314(void* reserved = nullptr);
    virtual void reserved_315(void* reserved = nullptr);
    virtual void reserved_316(void* reserved = nullptr);
    virtual void reserved_317(void* reserved = nullptr);
    virtual void reserved_318(void* reserved = nullptr);
    virtual void reserved_319(void* reserved = nullptr);
    virtual void reserved_320(void* reserved = nullptr);
    virtual void reserved_321(void* reserved = nullptr);
    virtual void reserved_322(void* reserved = nullptr);
    virtual void reserved_323(void* reserved = nullptr);
    virtual void reserved_324(void* reserved = nullptr);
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
    // Reserved slots run without gaps, one per declaration, from 279 to 404.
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
    // Slot 404 is the last virtual declared in this class.
    virtual void reserved_404(void* reserved = nullptr);

protected:
    // Protected, so code outside the class and its subclasses cannot destroy a
    // preference_interface directly and must call destroy. It releases nothing of its own, since
    // the class declares no data members.
    ~preference_interface() = default;

private:
    // Static because it uses no object state. [[noreturn]] marks that every call ends by throwing
    // zolve_error 940.
    [[noreturn]] static void reserved();
};
