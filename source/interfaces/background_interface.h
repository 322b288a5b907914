/*
 * A plug-in reaches one figure's background through this class and nothing else. Each public layer
 * call goes through the private layer(), which checks h and l. Layer setters go on to edit_layer,
 * which stores, tells the window and marks the figure; the flag setters and getters reach the
 * layer's flags through set_flag and flag. The two file calls and the hemisphere colour calls work
 * on the figure's whole background instead. The interface holds nothing but the figure pointer, so
 * every value lives in the figure.
 */
#pragma once
// The host interface over one figure's background: the colour of each of its
// two hemispheres (0 upper, 1 lower), the five texture layers of each, and
// background files. Layer setters go through the background window's
// operation so that it shows the change. Positions 229-404 raise 940 at
// source/backgroundinterface.
//
// The figure is held by plain pointer: it must outlive the interface.
//
// Plug-in binary interface header: it includes nothing of ours.

#include <cstdint>

#include "interfaces/zolve_interface.h"

// Forward declarations are enough because only pointers, references and the return of layer() name
// these types.
class figure_class;
class file_path_class;
// Appears only in the private layer() helper; plug-ins never see a layer directly.
struct background_layer;
// Colours cross the interface as vec3, by const reference in and by value out.
struct vec3;

class __attribute__((visibility("default"))) background_interface : public zolve_interface {
public:
    // The pointer is neither checked nor owned; nothing is read through it until the first call.
    explicit background_interface(figure_class* figure);
    // Bit 1 of flags also frees the storage; otherwise the object is only ended in place.
    background_interface* destroy(int32_t flags) override;
    // True for another background_interface over the same figure; an
    // interface of another class raises std::bad_cast.
    bool is_same_object(zolve_interface* other, void* reserved = nullptr) override;

    // Hemisphere h is 0 or 1 and layer l 0 to 4; anything else raises 414
    // at source/background before anything changes.
    virtual void save_background(const file_path_class* path, void* reserved = nullptr);              // 205
    // A file that breaks off leaves the background as it was.
    virtual void load_background(const file_path_class* path, void* reserved = nullptr);              // 206
    // Sends the whole-background notice and marks the figure after storing.
    virtual void set_background_color(int32_t h, const vec3& color, void* reserved = nullptr);         // 207
    // Checks h only; there is no layer index.
    virtual vec3 get_background_color(int32_t h, void* reserved = nullptr);                            // 208
    // A kind other than 7 (picture) drops the layer's picture.
    virtual void set_texture(int32_t h, int32_t l, int32_t kind, void* reserved = nullptr);           // 209
    // Answers the kind as last stored, with no check of its value.
    virtual int32_t get_texture(int32_t h, int32_t l, void* reserved = nullptr);                      // 210
    // 414 at source/background when no figure is open.
    virtual void set_mapping(int32_t h, int32_t l, float value, void* reserved = nullptr);            // 211
    // No getter in this class notifies the window or marks the figure.
    virtual float get_mapping(int32_t h, int32_t l, void* reserved = nullptr);                        // 212
    // Like set_mapping, set_density and the size setters, stored through edit_layer: store, layer
    // notice, modified mark.
    virtual void set_mapping_color(int32_t h, int32_t l, const vec3& color, void* reserved = nullptr); // 213
    virtual vec3 get_mapping_color(int32_t h, int32_t l, void* reserved = nullptr);                    // 214
    virtual void set_density(int32_t h, int32_t l, float value, void* reserved = nullptr);            // 215
    virtual float get_density(int32_t h, int32_t l, void* reserved = nullptr);                        // 216
    virtual void set_size_x(int32_t h, int32_t l, float value, void* reserved = nullptr);             // 217
    virtual float get_size_x(int32_t h, int32_t l, void* reserved = nullptr);                         // 218
    virtual void set_size_z(int32_t h, int32_t l, float value, void* reserved = nullptr);             // 219
    virtual float get_size_z(int32_t h, int32_t l, void* reserved = nullptr);                         // 220
    // The two flips and the axis swap share one flags field per layer, on bits 1, 2 and 4. Setting
    // one leaves the other two as they were.
    virtual void set_horizontal_flip(int32_t h, int32_t l, bool on, void* reserved = nullptr);        // 221
    // Answers 0 or 1, never the raw bit value.
    virtual int32_t get_horizontal_flip(int32_t h, int32_t l, void* reserved = nullptr);              // 222
    virtual void set_vertical_flip(int32_t h, int32_t l, bool on, void* reserved = nullptr);          // 223
    virtual int32_t get_vertical_flip(int32_t h, int32_t l, void* reserved = nullptr);                // 224
    virtual void set_swap_axis(int32_t h, int32_t l, bool on, void* reserved = nullptr);              // 225
    virtual int32_t get_swap_axis(int32_t h, int32_t l, void* reserved = nullptr);                    // 226
    // Not shown by the window: it is not told.
    virtual void set_phase(int32_t h, int32_t l, float value, void* reserved = nullptr);              // 227
    virtual float get_phase(int32_t h, int32_t l, void* reserved = nullptr);                          // 228
    // First of the reserved positions; each raises 940 at source/backgroundinterface.
    virtual void reserved_229(void* reserved = nullptr);
    virtual void reserved_230(void* reserved = nullptr);
    virtual void reserved_231(void* reserved = nullptr);
    virtual void reserved_232(void* reserved = nullptr);
    virtual void reserved_233(void* reserved = nullptr);
    virtual void reserved_234(void* reserved = nullptr);
    virtual void reserved_235(void* reserved = nullptr);
    virtual void reserved_236(void* reserved = nullptr);
    virtual void reserved_237(void* reserved = nullptr);
    virtual void reserved_238(void* reserved = nullptr);
    virtual void reserved_239(void* reserved = nullptr);
    virtual void reserved_240(void* reserved = nullptr);
    virtual void reserved_241(void* reserved = nullptr);
    virtual void reserved_242(void* reserved = nullptr);
    virtual void reserved_243(void* reserved = nullptr);
    virtual void reserved_244(void* reserved = nullptr);
    virtual void reserved_245(void* reserved = nullptr);
    virtual void reserved_246(void* reserved = nullptr);
    virtual void reserved_247(void* reserved = nullptr);
    virtual void reserved_248(void* reserved = nullptr);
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
    // Last reserved position. Positions are counted in declaration order, so a new virtual method
    // goes after this line to keep 205 to 404 where plug-ins call them.
    virtual void reserved_404(void* reserved = nullptr);

    // The same pointer given to the constructor; the caller does not own it.
    figure_class* figure() const { return figure_; }

protected:
    // Protected, so code holding a background_interface cannot delete it directly; destroy is the
    // way to end one.
    ~background_interface() = default;

private:
    // Static with no member use; [[noreturn]] lets the reserved bodies end without a return.
    [[noreturn]] static void not_implemented();
    // Throws 414 at source/background for h outside 0 and 1 or l at or past the layer count;
    // otherwise answers the figure's own layer.
    background_layer& layer(int32_t h, int32_t l);
    // Stores through the change, tells the background window, marks the figure modified.
    template <typename Change> void edit_layer(int32_t h, int32_t l, Change change);
    // Sets or clears only bit, through edit_layer, so the other flag bits are kept and the window
    // is told.
    void set_flag(int32_t h, int32_t l, int32_t bit, bool on);
    // Exactly 0 or 1.
    int32_t flag(int32_t h, int32_t l, int32_t bit);

    // Never reassigned after construction.
    figure_class* figure_;
};
