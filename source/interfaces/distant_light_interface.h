/*
 * Declares the exported class that plug-ins call to reach one figure's distant lights and sky
 * light. The class keeps only two pointers, the figure and that figure's light list, and every
 * indexed member goes through the private light(n) check before touching a record. Setters store
 * through edit_light, or straight into the figure for the sky light, and then run lights_changed;
 * getters return the stored values by value. The destructor is protected, so an interface is ended
 * through destroy.
 */
#pragma once
// The host interface over one figure's distant lights: each light's values,
// its shadow-map settings and plug-in attribute streams, the sky light, and
// distant light files. A setter flags the distant-light window when the
// figure is the active one and marks the figure modified. Positions 249-404
// raise 940 at source/distantlightinterface.
//
// The figure is held by plain pointer: it must outlive the interface.
//
// Plug-in binary interface header: it includes nothing of ours.

#include <cstdint>

#include "interfaces/zolve_interface.h"

// Forward declarations keep this header free of project includes. These types appear here only as
// pointers, references and declared return types, none of which needs a full definition.
class figure_class;
class file_path_class;
class stream_interface;
struct distant_light_record;
struct vec3;
// Declared as a template so lights_ can point at a list of records without pulling in the list
// header.
template <typename T> class list_template;

// The visibility attribute exports the class from the shared library so plug-ins can reach it.
// Because this is a binary interface, the order of the virtual members fixes each one's position;
// the trailing numbers continue the same count that reserved_249 to reserved_404 finish.
class __attribute__((visibility("default"))) distant_light_interface : public zolve_interface {
public:
    // Keeps the pointer without taking ownership. explicit stops a bare figure pointer from
    // converting to an interface silently.
    explicit distant_light_interface(figure_class* figure);
    // Overrides the base's ending call; bit 0 of flags decides whether the storage is freed as
    // well as destroyed.
    distant_light_interface* destroy(int32_t flags) override;
    // True for another distant_light_interface over the same light list; an
    // interface of another class raises std::bad_cast.
    bool is_same_object(zolve_interface* other, void* reserved = nullptr) override;

    // The light index n runs from 0 to get_light_count() - 1; any other
    // raises 414 at source/distantlightinterface before anything changes.
    virtual void save_distant_light(const file_path_class* path, void* reserved = nullptr);             // 205
    // A file that breaks off leaves the lights as they were.
    virtual void load_distant_light(const file_path_class* path, void* reserved = nullptr);             // 206
    // With a count of 0 there is no valid index, so every indexed member raises 414.
    virtual int32_t get_light_count(void* reserved = nullptr);                                          // 207
    virtual void set_intensity(int32_t n, float value, void* reserved = nullptr);                       // 208
    virtual float get_intensity(int32_t n, void* reserved = nullptr);                                   // 209
    virtual void set_ambient(int32_t n, float value, void* reserved = nullptr);                         // 210
    virtual float get_ambient(int32_t n, void* reserved = nullptr);                                     // 211
    virtual void set_light_color(int32_t n, const vec3& color, void* reserved = nullptr);                // 212
    virtual vec3 get_light_color(int32_t n, void* reserved = nullptr);                                   // 213
    // Also repaints every pane.
    virtual void set_direction(int32_t n, const vec3& direction, void* reserved = nullptr);             // 214
    // set_direction stores the vector unchanged, so this returns exactly what was last set.
    virtual vec3 get_direction(int32_t n, void* reserved = nullptr);                                    // 215
    virtual void set_shadow(int32_t n, float value, void* reserved = nullptr);                          // 216
    virtual float get_shadow(int32_t n, void* reserved = nullptr);                                      // 217
    virtual void set_softness(int32_t n, float value, void* reserved = nullptr);                        // 218
    virtual float get_softness(int32_t n, void* reserved = nullptr);                                    // 219
    virtual void set_glare(int32_t n, float value, void* reserved = nullptr);                           // 220
    virtual float get_glare(int32_t n, void* reserved = nullptr);                                       // 221
    virtual void set_size(int32_t n, float value, void* reserved = nullptr);                            // 222
    virtual float get_size(int32_t n, void* reserved = nullptr);                                        // 223
    virtual void set_specular(int32_t n, float value, void* reserved = nullptr);                        // 224
    virtual float get_specular(int32_t n, void* reserved = nullptr);                                    // 225
    virtual void set_diffuse(int32_t n, float value, void* reserved = nullptr);                         // 226
    virtual float get_diffuse(int32_t n, void* reserved = nullptr);                                     // 227
    // Big-endian streams over light n's plug-in data, one reference each;
    // the one got back marks the figure modified when written.
    virtual stream_interface* create_light_attribute_stream(int32_t n, int32_t key, void* reserved = nullptr);  // 228
    // Unlike create_light_attribute_stream, this call also passes the figure that owns the light
    // record to the stream.
    virtual stream_interface* get_light_attribute_stream(int32_t n, int32_t key, void* reserved = nullptr);     // 229
    // Checks the index first, then returns whatever the attribute removal reports for key.
    virtual bool remove_light_attribute(int32_t n, int32_t key, void* reserved = nullptr);                      // 230
    // The sky light belongs to the figure, not to the light list, so these four members take no
    // index and cannot raise 414.
    virtual void set_sky_light_color(const vec3& color, void* reserved = nullptr);                       // 231
    virtual vec3 get_sky_light_color(void* reserved = nullptr);                                          // 232
    virtual void set_sky_light(float value, void* reserved = nullptr);                                  // 233
    virtual float get_sky_light(void* reserved = nullptr);                                              // 234
    // Each use_ flag pairs with the value member below it; the flag is kept as 1 or 0 and any
    // nonzero value reads back as true.
    virtual void set_use_shadow_map_size(int32_t n, bool on, void* reserved = nullptr);                 // 235
    virtual bool get_use_shadow_map_size(int32_t n, void* reserved = nullptr);                          // 236
    // Stored without a range test.
    virtual void set_light_shadow_map_size(int32_t n, int32_t size, void* reserved = nullptr);          // 237
    virtual int32_t get_light_shadow_map_size(int32_t n, void* reserved = nullptr);                     // 238
    virtual void set_use_shadow_map_bias(int32_t n, bool on, void* reserved = nullptr);                 // 239
    virtual bool get_use_shadow_map_bias(int32_t n, void* reserved = nullptr);                          // 240
    // In percent: stored as a fraction.
    virtual void set_light_shadow_map_bias(int32_t n, float percent, void* reserved = nullptr);         // 241
    // Returns percent: a stored 0.005 reads back as 0.5.
    virtual float get_light_shadow_map_bias(int32_t n, void* reserved = nullptr);                       // 242
    virtual void set_use_shadow_map_blur(int32_t n, bool on, void* reserved = nullptr);                 // 243
    virtual bool get_use_shadow_map_blur(int32_t n, void* reserved = nullptr);                          // 244
    virtual void set_light_shadow_map_blur(int32_t n, float blur, void* reserved = nullptr);            // 245
    virtual float get_light_shadow_map_blur(int32_t n, void* reserved = nullptr);                       // 246
    // The type is stored without a check.
    virtual void set_shadow_type(int32_t n, int32_t type, void* reserved = nullptr);                    // 247
    virtual int32_t get_shadow_type(int32_t n, void* reserved = nullptr);                               // 248
    // Each reserved member only holds its position and raises 940; none of them changes the
    // figure.
    virtual void reserved_249(void* reserved = nullptr);
    virtual void reserved_250(void* reserved = nullptr);
    virtual void reserved_251(void* reserved = nullptr);
    virtual void reserved_252(void* reserved = nullptr);
    virtual void reserved_253(void* reserved = nullptr);
    virtual void reserved_254(void* reserved = nullptr);
    virtual void reserved_255(void* reserved = nullptr);
    virtual void reserved_256(void* reserved = nullptr);
    virtual void reserved_257(void* reserved = nullptr);
    virtual void reserved_258(void* reserved = nullptr);
    virtual void reserved_259(void* reserved = nullptr);
    virtual void reserved_260(void* reserved = nullptr);
    virtual void reserved_261(void* reserved = nullptr);
    virtual void reserved_262(void* reserved = nullptr);
    virtual void reserved_263(void* reserved = nullptr);
    virtual void reserved_264(void* reserved = nullptr);
    virtual void reserved_265(void* reserved = nullptr);
    virtual void reserved_266(void* reserved = nullptr);
    virtual void reserved_267(void* reserved = nullptr);
    virtual void reserved_268(void* reserved = nullptr);
    virtual void reserved_269(void* reserved = nullptr);
    virtual void reserved_270(void* reserved = nullptr);
    virtual void reserved_271(void* reserved = nullptr);
    virtual void reserved_272(void* reserved = nullptr);
    virtual void reserved_273(void* reserved = nullptr);
    virtual void reserved_274(void* reserved = nullptr);
    virtual void reserved_275(void* reserved = nullptr);
    virtual void reserved_276(void* reserved = nullptr);
    virtual void reserved_277(void* reserved = nullptr);
    virtual void reserved_278(void* reserved = nullptr);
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
    // Last reserved position. The non-virtual accessor after it adds no virtual slot, so it leaves
    // the layout above unchanged.
    virtual void reserved_404(void* reserved = nullptr);

    // Returns the figure this interface was built over, which is null if the constructor was given
    // null.
    figure_class* figure() const { return figure_; }

protected:
    // Protected, so code outside the class and its subclasses cannot delete or destroy an
    // interface directly and must go through destroy.
    ~distant_light_interface() = default;

private:
    // Static and noreturn: it throws 940 and is shared by every reserved member.
    [[noreturn]] static void not_implemented();
    // Returns a reference into the figure's own list after checking that 0 <= n < count, so writes
    // through it change the figure directly.
    distant_light_record& light(int32_t n);
    // Stores through the change, flags the window, marks the figure modified.
    template <typename Change> void edit_light(int32_t n, Change change);
    // Flags the tool window when this figure is active and calls set_modified; it runs after each
    // stored change.
    void lights_changed();

    // Every file call, change notice and attribute lookup reads through this pointer.
    figure_class* figure_;
    // Set once from figure_->distant_lights in the constructor. is_same_object compares this
    // pointer, and light(n) checks indices against its count.
    list_template<distant_light_record>* lights_;
};
