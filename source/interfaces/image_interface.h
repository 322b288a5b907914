#pragma once
// The host interface over one image: its size and origin, its 32-bit pixels
// in two byte orders, float colours, the depth and real-colour buffers,
// saving, a resized copy, OpenGL drawing, a drawing context over it and the
// smudge, which paints an ellipse through the plug-in's colour function. It
// holds one counted reference on the image (null allowed: every position
// but 236 and 237 then raises 414).
//
// Pixels in the image's order are four bytes blue, green, red, alpha;
// positions 230-233 take and give red, green, blue, alpha. Coordinates are
// the image's, its origin included.
//
// Plug-in binary interface header: it includes nothing of ours.

#include <cstdint>

#include "interfaces/zolve_interface.h"

class graphic_context_interface;
class offscreen_class;
class stream_interface;
struct vec3;

class __attribute__((visibility("default"))) image_interface : public zolve_interface {
public:
    // The plug-in's colour function for a smudge. The host calls only the
    // first operation and never frees the object.
    class smudge_function_class {
    public:
        // point: {angle in radians in [0, 2 pi) from the x axis towards y
        // (rows grow downwards), radius 0 at the centre and 1 on the edge}.
        // Writes {red, green, blue, alpha} into out and returns out.
        virtual float* color_at(float* out, const float* point) = 0;

    protected:
        ~smudge_function_class() = default;
    };

    explicit image_interface(offscreen_class* image);
    // Ends an open OpenGL context as end_gl does, then lets the image go.
    image_interface* destroy(int32_t flags) override;
    // True for another image_interface over the same object; an interface of
    // another class raises std::bad_cast.
    bool is_same_object(zolve_interface* other, void* reserved = nullptr) override;

    // Writes to a file name nothing ever sets: fails as opening it fails.
    virtual void save(void* reserved = nullptr);  // 205
    // By the name's extension: PICT, Targa, else BMP.
    virtual void save_as(const char* const& path, void* reserved = nullptr);  // 206
    // out: width, height.
    virtual int32_t* get_size(int32_t* out, void* reserved = nullptr);  // 207
    // Blocks are w x h pixels row by row, cut to the image on every side; a
    // negative width or height is 414.
    virtual void write_pixels(int32_t x, int32_t y, int32_t w, int32_t h, const uint32_t* pixels,
                              void* reserved = nullptr);                                                  // 208
    virtual void set_pixel(int32_t x, int32_t y, const uint8_t* bgra, void* reserved = nullptr);          // 209
    // Clamped to [0, 1]; alpha 255.
    virtual void set_color(int32_t x, int32_t y, const vec3& color, void* reserved = nullptr);            // 210
    // Entries of pixels outside the image keep what they held.
    virtual void read_pixels(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t* out,
                             void* reserved = nullptr);                                                   // 211
    // Outside the image: four zero bytes.
    virtual void get_pixel(int32_t x, int32_t y, uint8_t* bgra, void* reserved = nullptr);                // 212
    virtual void get_color(int32_t x, int32_t y, vec3& out, void* reserved = nullptr);                    // 213
    // centre and radii: two floats each. Adds the function's colour.
    virtual void smudge(const float* centre, const float* radii, smudge_function_class* function, bool antialias,
                        void* reserved = nullptr);  // 214
    // OpenGL draws on the image's pixels until end_gl; 414 when one is open
    // already or it cannot be made current.
    virtual void begin_gl(void* reserved = nullptr);  // 215
    // 414 when none is open or it cannot be let go; answers the deletion's success.
    virtual bool end_gl(void* reserved = nullptr);                                                        // 216
    virtual int32_t* get_origin(int32_t* out, void* reserved = nullptr);                                  // 217
    virtual bool has_depth_buffer(void* reserved = nullptr);                                              // 218
    // The buffers raise 414 outside them or when the image has none.
    virtual void set_depth(int32_t x, int32_t y, float depth, void* reserved = nullptr);                  // 219
    virtual void get_depth(int32_t x, int32_t y, float* out, void* reserved = nullptr);                   // 220
    virtual void write_depths(int32_t x, int32_t y, int32_t w, int32_t h, const float* values,
                              void* reserved = nullptr);  // 221
    // 1.0 for the entries outside the image.
    virtual void read_depths(int32_t x, int32_t y, int32_t w, int32_t h, float* out,
                             void* reserved = nullptr);  // 222
    // Puts the function's colour under the pixels by their alpha.
    virtual void smudge_under(const float* centre, const float* radii, smudge_function_class* function,
                              bool antialias, void* reserved = nullptr);                                  // 223
    virtual bool has_color_buffer(void* reserved = nullptr);                                              // 224
    virtual void set_real_color(int32_t x, int32_t y, const vec3& color, void* reserved = nullptr);       // 225
    virtual void get_real_color(int32_t x, int32_t y, vec3& out, void* reserved = nullptr);               // 226
    virtual void write_real_colors(int32_t x, int32_t y, int32_t w, int32_t h, const vec3* values,
                                   void* reserved = nullptr);  // 227
    // Black for the entries outside the image.
    virtual void read_real_colors(int32_t x, int32_t y, int32_t w, int32_t h, vec3* out,
                                  void* reserved = nullptr);                                              // 228
    // Holds the program's drawing lock until its last release.
    virtual graphic_context_interface* new_graphic_context_interface(void* reserved = nullptr);           // 229
    virtual void set_pixel_rgba(int32_t x, int32_t y, const uint8_t* rgba, void* reserved = nullptr);     // 230
    // The word's bytes in memory: red, green, blue, alpha.
    virtual void get_pixel_rgba(int32_t x, int32_t y, uint32_t* out, void* reserved = nullptr);           // 231
    virtual void write_pixels_rgba(int32_t x, int32_t y, int32_t w, int32_t h, const uint32_t* pixels,
                                   void* reserved = nullptr);  // 232
    virtual void read_pixels_rgba(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t* out,
                                  void* reserved = nullptr);  // 233
    // size: width and height, null for the image's own. Not stretched, the
    // image keeps its proportions, centred.
    virtual image_interface* new_resized_image_interface(const int32_t* size, bool stretch, int32_t bits_per_pixel,
                                                         void* reserved = nullptr);  // 234
    virtual void write_pict(stream_interface* stream, void* reserved = nullptr);     // 235
    // The program's sample picture in place of the held image.
    virtual void load_sample_image(void* unused, void* reserved = nullptr);  // 236
    virtual bool has_image(void* reserved = nullptr);                        // 237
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
    virtual void reserved_404(void* reserved = nullptr);

    offscreen_class* image() const { return image_; }

protected:
    ~image_interface();

private:
    // Error 940 at this header's location (positions 238-404).
    [[noreturn]] static void not_implemented();
    // The image; 414 without one.
    offscreen_class& held() const;
    void smudge_with(const float* centre, const float* radii, smudge_function_class* function, bool antialias,
                     bool under);

    offscreen_class* image_;
    void* gl_context_ = nullptr;
};
