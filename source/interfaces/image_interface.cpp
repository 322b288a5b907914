/*
 * Wraps an offscreen_class image so plug-ins can read and change it, holding one counted reference
 * that the constructor takes and the destructor or load_sample_image gives back. Most methods
 * first call held(), which throws when no image is held, then check pointer arguments with
 * require_object or check_block and forward to the offscreen image. Pixel calls come in two byte
 * orders: the plain ones pass the image's blue-first order straight through, and the _rgba ones
 * swap the first and third bytes with swap_red_blue. begin_gl and end_gl must pair, because
 * begin_gl stores a context in gl_context_ and end_gl, the destructor and load_sample_image clear
 * it.
 */
#include "interfaces/image_interface.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <typeinfo>
#include <vector>

#include "compat/gl/gl.h"
#include "files/images/image_files.h"
#include "files/images/pict_file.h"
#include "foundation/errors.h"
#include "foundation/rectangle.h"
#include "foundation/shared_pointer_template.h"
#include "foundation/vec3.h"
#include "interfaces/graphic_context_interface.h"
#include "interfaces/interface_checks.h"
#include "interfaces/stream_interface.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/offscreen_class.h"
#include "platform/opengl_contexts.h"
#include "platform/smudge_function_class.h"
#include "scene/image_interface_query.h"

namespace {

// The location text passed with every zolve_error and require_object check in this file, so a
// failure report names this source.
constexpr const char* here = "source/imageinterface";

// The bitmap resource of the sample picture.
constexpr int32_t sample_image_resource = 198;

// A block's size and place: a negative width or height is refused, and a
// block of pixels needs its array.
void check_block(int32_t w, int32_t h, const void* values, int32_t line)
{
    // Error 414 for a negative size; a width or height of zero is an empty block, so for example w
    // = 10, h = 0 passes even with a null array.
    if (w < 0 || h < 0)
        throw zolve_error(414, here, line);
    if (w > 0 && h > 0)
        require_object(values, here, line);
}

// Red, green, blue, alpha in memory and blue, green, red, alpha: the same
// swap of the first and third bytes both ways.
inline uint32_t swap_red_blue(uint32_t pixel)
{
    // Keeps alpha and green, and trades the low byte with bits 16 to 23. For example 0x11223344
    // becomes 0x11443322. Applying it twice gives back the input, which read_pixels_rgba relies
    // on.
    return (pixel & 0xFF00FF00u) | (pixel & 0xFFu) << 16 | (pixel >> 16 & 0xFFu);
}

// The plug-in's colour function as the image's smudge asks for it.
class plugin_smudge_function final : public smudge_function_class {
public:
    // Holds only a reference to the plug-in's function, so it must not outlive it; smudge_with
    // makes it on the stack for one call.
    explicit plugin_smudge_function(image_interface::smudge_function_class& function) : function_(function) {}

    // The angle and radius go to the plug-in as a two-float point. out starts at zero, so any
    // channel the function leaves unwritten reads as 0.
    rgba evaluate(float angle, float radius) override
    {
        const float point[2] = {angle, radius};
        float out[4] = {0, 0, 0, 0};
        function_.color_at(out, point);
        return {out[0], out[1], out[2], out[3]};
    }

private:
    image_interface::smudge_function_class& function_;
};

// Where an image of sw x sh goes in a new one of w x h keeping its
// proportions, centred.
rectangle fitted_rectangle(int32_t sw, int32_t sh, int32_t w, int32_t h)
{
    // Any size of zero or less skips fitting and fills the whole w x h.
    rectangle r;
    if (sw <= 0 || sh <= 0 || w <= 0 || h <= 0) {
        r.set(0, 0, w, h);
        return r;
    }
    // A source wider in proportion than the target fills the width and is centred vertically,
    // otherwise it fills the height. For example sw = 200, sh = 100 into 100 x 100 gives t =
    // int(100 * 0.5 + 0.5) = 50 and the rectangle (0, 25, 100, 75). The + 0.5 rounds to the
    // nearest pixel.
    if (float(sw) / float(sh) > float(w) / float(h)) {
        const int32_t t = int32_t(float(sh) * (float(w) / float(sw)) + 0.5f);
        r.set(0, (h - t) / 2, w, (h - t) / 2 + t);
    } else {
        const int32_t t = int32_t(float(sw) * (float(h) / float(sh)) + 0.5f);
        r.set((w - t) / 2, 0, (w - t) / 2 + t, h);
    }
    return r;
}

}  // namespace

// A null image is allowed. Every method that calls held() then throws until load_sample_image
// supplies one.
image_interface::image_interface(offscreen_class* image) : image_(image)
{
    if (image_)
        image_->add_reference();
}

image_interface::~image_interface()
{
    if (gl_context_) {
        // A plug-in that forgot end_gl: the context must not outlive the image.
        try {
            // The catch stops an end_gl failure from leaving the destructor, so the image
            // reference below is still released.
            end_gl();
        } catch (...) {
        }
    }
    if (image_)
        image_->release_reference();
}

// Runs the destructor explicitly and frees the storage only when bit 0 of flags is set, so flags
// of 0 leaves the memory to its owner.
image_interface* image_interface::destroy(int32_t flags)
{
    this->~image_interface();
    if (flags & 1)
        ::operator delete(this);
    return this;
}

// Two wrappers count as the same when they hold the same offscreen_class. The reference
// dynamic_cast throws std::bad_cast if other is not an image_interface.
bool image_interface::is_same_object(zolve_interface* other, void*)
{
    require_object(other, "imageinterface", __LINE__);
    return image_ == dynamic_cast<image_interface&>(*other).image_;
}

// Shared body of every reserved slot: error 940.
void image_interface::not_implemented()
{
    throw zolve_error(940, here, __LINE__);
}

// The single guard against a missing image; whatever it returns is non-null.
offscreen_class& image_interface::held() const
{
    require_object(image_, here, __LINE__);
    return *image_;
}

void image_interface::save(void*)
{
    // The name the writer is handed; nothing ever sets it.
    static const char* const unset_name = "";
    save_as(unset_name);
}

// The image is checked before the path, so with neither present the missing-image error is the one
// raised.
void image_interface::save_as(const char* const& path, void*)
{
    offscreen_class& image = held();
    require_object(path, here, __LINE__);
    write_image_file(image, path);
}

// Writes width then height into out[0] and out[1] and returns out, so a call can feed an
// expression directly.
int32_t* image_interface::get_size(int32_t* out, void*)
{
    const offscreen_class& image = held();
    require_object(out, here, __LINE__);
    out[0] = image.width;
    out[1] = image.height;
    return out;
}

// The pixels are in the image's own byte order; write_pixels_rgba is the red-first counterpart.
void image_interface::write_pixels(int32_t x, int32_t y, int32_t w, int32_t h, const uint32_t* pixels, void*)
{
    offscreen_class& image = held();
    check_block(w, h, pixels, __LINE__);
    image.put_pixels(x, y, w, h, pixels);
}

// The bytes go to make_pixel as given. set_pixel_rgba passes the same channels after reordering
// bytes 0 and 2.
void image_interface::set_pixel(int32_t x, int32_t y, const uint8_t* bgra, void*)
{
    offscreen_class& image = held();
    require_object(bgra, here, __LINE__);
    image.set_pixel(x, y, make_pixel(bgra[0], bgra[1], bgra[2], bgra[3]));
}

void image_interface::set_color(int32_t x, int32_t y, const vec3& color, void*)
{
    held().set_color(x, y, color);
}

void image_interface::read_pixels(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t* out, void*)
{
    const offscreen_class& image = held();
    check_block(w, h, out, __LINE__);
    image.read_block(x, y, w, h, out, 0);
}

// Copies the four bytes exactly as the pixel word lies in memory, with no reordering, unlike
// get_pixel_rgba.
void image_interface::get_pixel(int32_t x, int32_t y, uint8_t* bgra, void*)
{
    const offscreen_class& image = held();
    require_object(bgra, here, __LINE__);
    const uint32_t pixel = image.get_pixel(x, y);
    std::memcpy(bgra, &pixel, 4);
}

void image_interface::get_color(int32_t x, int32_t y, vec3& out, void*)
{
    out = held().get_color(x, y);
}

// centre and radii are each read as two floats. under comes from the caller: false for smudge,
// true for smudge_under. The adapter lives only for this call.
void image_interface::smudge_with(const float* centre, const float* radii, smudge_function_class* function,
                                  bool antialias, bool under)
{
    offscreen_class& image = held();
    require_object(centre, here, __LINE__);
    require_object(radii, here, __LINE__);
    require_object(function, here, __LINE__);
    plugin_smudge_function colours(*function);
    image.smudge(centre[0], centre[1], radii[0], radii[1], colours, antialias, under);
}

void image_interface::smudge(const float* centre, const float* radii, smudge_function_class* function,
                             bool antialias, void*)
{
    smudge_with(centre, radii, function, antialias, false);
}

// A second begin_gl without end_gl is refused with 414. gl_context_ is set only after every step
// succeeds, so a failure leaves the object unchanged.
void image_interface::begin_gl(void*)
{
    offscreen_class& image = held();
    if (gl_context_)
        throw zolve_error(414, here, __LINE__);
    HGLRC context = create_offscreen_gl_context(image);
    if (!context)
        throw zolve_error(414, here, __LINE__);
    if (!make_gl_current(image.memory_dc(), context)) {
        // Deletes the new context before throwing so a failed make-current leaks nothing.
        delete_gl_context(context);
        throw zolve_error(414, here, __LINE__);
    }
    gl_context_ = context;
}

bool image_interface::end_gl(void*)
{
    // Called only for its check: ending GL needs an image.
    held();
    if (!gl_context_)
        throw zolve_error(414, here, __LINE__);
    // Flush and finish so all queued drawing lands in the bitmap before the context is detached.
    glFlush();
    glFinish();
    // If detaching fails, gl_context_ stays set and a later end_gl or the destructor tries again.
    if (!make_gl_current(nullptr, nullptr))
        throw zolve_error(414, here, __LINE__);
    // The return value reports only whether deleting the context succeeded.
    const bool deleted = delete_gl_context(static_cast<HGLRC>(gl_context_));
    gl_context_ = nullptr;
    return deleted;
}

// The origin offsets image coordinates; write_pixels_rgba uses it to clip.
int32_t* image_interface::get_origin(int32_t* out, void*)
{
    const offscreen_class& image = held();
    require_object(out, here, __LINE__);
    out[0] = image.origin_x;
    out[1] = image.origin_y;
    return out;
}

bool image_interface::has_depth_buffer(void*)
{
    return held().has_depth_buffer();
}

void image_interface::set_depth(int32_t x, int32_t y, float depth, void*)
{
    held().set_depth(x, y, depth);
}

void image_interface::get_depth(int32_t x, int32_t y, float* out, void*)
{
    const offscreen_class& image = held();
    require_object(out, here, __LINE__);
    *out = image.get_depth(x, y);
}

void image_interface::write_depths(int32_t x, int32_t y, int32_t w, int32_t h, const float* values, void*)
{
    offscreen_class& image = held();
    check_block(w, h, values, __LINE__);
    image.write_depths(x, y, w, h, values);
}

void image_interface::read_depths(int32_t x, int32_t y, int32_t w, int32_t h, float* out, void*)
{
    const offscreen_class& image = held();
    check_block(w, h, out, __LINE__);
    // Unlike write_depths, reading refuses an image without a depth buffer with error 414.
    if (!image.has_depth_buffer())
        throw zolve_error(414, here, __LINE__);
    image.read_depths(x, y, w, h, out, 0);
}

void image_interface::smudge_under(const float* centre, const float* radii, smudge_function_class* function,
                                   bool antialias, void*)
{
    smudge_with(centre, radii, function, antialias, true);
}

bool image_interface::has_color_buffer(void*)
{
    return held().has_color_buffer();
}

void image_interface::set_real_color(int32_t x, int32_t y, const vec3& color, void*)
{
    held().set_real_color(x, y, color);
}

void image_interface::get_real_color(int32_t x, int32_t y, vec3& out, void*)
{
    out = held().get_real_color(x, y);
}

void image_interface::write_real_colors(int32_t x, int32_t y, int32_t w, int32_t h, const vec3* values, void*)
{
    offscreen_class& image = held();
    check_block(w, h, values, __LINE__);
    image.write_real_colors(x, y, w, h, values);
}

void image_interface::read_real_colors(int32_t x, int32_t y, int32_t w, int32_t h, vec3* out, void*)
{
    const offscreen_class& image = held();
    check_block(w, h, out, __LINE__);
    // As with depths, only the read checks that the buffer exists.
    if (!image.has_color_buffer())
        throw zolve_error(414, here, __LINE__);
    image.read_real_colors(x, y, w, h, out, 0);
}

graphic_context_interface* image_interface::new_graphic_context_interface(void*)
{
    // The reference added here belongs to the caller, who must release it.
    auto* made = new graphic_context_interface(held());
    made->AddRef();
    return made;
}

void image_interface::set_pixel_rgba(int32_t x, int32_t y, const uint8_t* rgba, void*)
{
    offscreen_class& image = held();
    require_object(rgba, here, __LINE__);
    // rgba[2] and rgba[0] trade places so make_pixel receives the channels in the same order
    // set_pixel gives it.
    image.set_pixel(x, y, make_pixel(rgba[2], rgba[1], rgba[0], rgba[3]));
}

void image_interface::get_pixel_rgba(int32_t x, int32_t y, uint32_t* out, void*)
{
    const offscreen_class& image = held();
    require_object(out, here, __LINE__);
    *out = swap_red_blue(image.get_pixel(x, y));
}

void image_interface::write_pixels_rgba(int32_t x, int32_t y, int32_t w, int32_t h, const uint32_t* pixels, void*)
{
    offscreen_class& image = held();
    check_block(w, h, pixels, __LINE__);
    // Only the columns inside the image are converted, a row at a time, so
    // a large block needs no second copy of itself.
    const int64_t first = std::max<int64_t>(0, int64_t(image.origin_x) - x);
    // Clips columns to the image in 64 bits so origin_x + width - x cannot overflow. For example
    // origin_x = 0, width = 100, x = -10, w = 50 gives first = 10, last = 50 and a row of 40
    // written from x = 0.
    const int64_t last = std::min<int64_t>(w, int64_t(image.origin_x) + image.width - x);
    if (last <= first)
        return;
    std::vector<uint32_t> row(size_t(last - first));
    for (int32_t r = 0; r < h; ++r) {
        // Rows above the image are skipped. The first row at or past its height ends the loop,
        // since every later row is further down.
        const int64_t image_row = int64_t(y) + r - image.origin_y;
        if (image_row < 0)
            continue;
        if (image_row >= image.height)
            break;
        // Row r of the source starts at r * w. Adding first skips the clipped columns on the left.
        const uint32_t* source = pixels + int64_t(r) * w + first;
        for (size_t c = 0; c < row.size(); ++c)
            row[c] = swap_red_blue(source[c]);
        image.put_pixels(int32_t(x + first), int32_t(int64_t(y) + r), int32_t(row.size()), 1, row.data());
    }
}

void image_interface::read_pixels_rgba(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t* out, void*)
{
    const offscreen_class& image = held();
    check_block(w, h, out, __LINE__);
    // The count is taken in 64 bits so a large w * h does not overflow int32.
    const int64_t n = int64_t(w) * h;
    // Entries outside the image keep what they held: swapped here, swapped back below.
    for (int64_t i = 0; i < n; ++i)
        out[i] = swap_red_blue(out[i]);
    image.read_block(x, y, w, h, out, 0);
    // Turns what read_block wrote from blue-first into red-first order.
    for (int64_t i = 0; i < n; ++i)
        out[i] = swap_red_blue(out[i]);
}

// With no size the new image keeps the old dimensions. bits_per_pixel sets its depth.
image_interface* image_interface::new_resized_image_interface(const int32_t* size, bool stretch,
                                                              int32_t bits_per_pixel, void*)
{
    const offscreen_class& image = held();
    const int32_t w = size ? size[0] : image.width;
    const int32_t h = size ? size[1] : image.height;
    // made holds the new image while it is drawn; the wrapper below takes its own reference in its
    // constructor.
    shared_pointer_template<offscreen_class> made(new offscreen_class(w, h, bits_per_pixel));
    {
        // The drawing context is scoped to the block, so it is gone before the new image is handed
        // out.
        ktgraphic_context_class context(*made);
        rectangle into;
        // Without a size, or with stretch, the picture fills the whole new image; otherwise
        // fitted_rectangle keeps its proportions with bands left at the sides or top and bottom.
        if (!size || stretch)
            into.set(0, 0, w, h);
        else
            into = fitted_rectangle(image.width, image.height, w, h);
        context.draw_offscreen(image, into);
    }
    auto* face = new image_interface(made.get());
    // The caller owns this reference and must release it.
    face->AddRef();
    return face;
}

void image_interface::write_pict(stream_interface* stream, void*)
{
    const offscreen_class& image = held();
    require_object(stream, here, __LINE__);
    // Both the interface and the stream it wraps must be non-null before the header is written.
    require_object(stream->stream(), here, __LINE__);
    write_pict_header(image, *stream->stream());
}

void image_interface::load_sample_image(void*, void*)
{
    // An open OpenGL context draws on the held image's bitmap, which may go now.
    if (gl_context_)
        end_gl();
    // Loads the sample picture from its bitmap resource.
    const ktoffscreen_class picture(sample_image_resource);
    // At 32 bits a pixel, as every image the root hands plug-ins.
    auto* made = new offscreen_class(picture.width, picture.height, 32);
    made->copy_from(picture);
    // The new image gets its reference before the old one is released, so image_ never points at a
    // released image.
    made->add_reference();
    if (image_)
        image_->release_reference();
    image_ = made;
}

// The only query that works with no image held, so a plug-in can test before calling anything that
// goes through held().
bool image_interface::has_image(void*)
{
    return image_ != nullptr;
}

// Each reserved slot from 238 through 404 does nothing but throw error 940 via not_implemented, so
// a plug-in calling one gets an error instead of an effect.
void image_interface::reserved_238(void*)
{
    not_implemented();
}
void image_interface::reserved_239(void*)
{
    not_implemented();
}
void image_interface::reserved_240(void*)
{
    not_implemented();
}
void image_interface::reserved_241(void*)
{
    not_implemented();
}
void image_interface::reserved_242(void*)
{
    not_implemented();
}
void image_interface::reserved_243(void*)
{
    not_implemented();
}
void image_interface::reserved_244(void*)
{
    not_implemented();
}
void image_interface::reserved_245(void*)
{
    not_implemented();
}
void image_interface::reserved_246(void*)
{
    not_implemented();
}
void image_interface::reserved_247(void*)
{
    not_implemented();
}
void image_interface::reserved_248(void*)
{
    not_implemented();
}
void image_interface::reserved_249(void*)
{
    not_implemented();
}
void image_interface::reserved_250(void*)
{
    not_implemented();
}
void image_interface::reserved_251(void*)
{
    not_implemented();
}
void image_interface::reserved_252(void*)
{
    not_implemented();
}
void image_interface::reserved_253(void*)
{
    not_implemented();
}
void image_interface::reserved_254(void*)
{
    not_implemented();
}
void image_interface::reserved_255(void*)
{
    not_implemented();
}
void image_interface::reserved_256(void*)
{
    not_implemented();
}
void image_interface::reserved_257(void*)
{
    not_implemented();
}
void image_interface::reserved_258(void*)
{
    not_implemented();
}
void image_interface::reserved_259(void*)
{
    not_implemented();
}
void image_interface::reserved_260(void*)
{
    not_implemented();
}
void image_interface::reserved_261(void*)
{
    not_implemented();
}
void image_interface::reserved_262(void*)
{
    not_implemented();
}
void image_interface::reserved_263(void*)
{
    not_implemented();
}
void image_interface::reserved_264(void*)
{
    not_implemented();
}
void image_interface::reserved_265(void*)
{
    not_implemented();
}
void image_interface::reserved_266(void*)
{
    not_implemented();
}
void image_interface::reserved_267(void*)
{
    not_implemented();
}
void image_interface::reserved_268(void*)
{
    not_implemented();
}
void image_interface::reserved_269(void*)
{
    not_implemented();
}
void image_interface::reserved_270(void*)
{
    not_implemented();
}
void image_interface::reserved_271(void*)
{
    not_implemented();
}
void image_interface::reserved_272(void*)
{
    not_implemented();
}
void image_interface::reserved_273(void*)
{
    not_implemented();
}
void image_interface::reserved_274(void*)
{
    not_implemented();
}
void image_interface::reserved_275(void*)
{
    not_implemented();
}
void image_interface::reserved_276(void*)
{
    not_implemented();
}
void image_interface::reserved_277(void*)
{
    not_implemented();
}
void image_interface::reserved_278(void*)
{
    not_implemented();
}
void image_interface::reserved_279(void*)
{
    not_implemented();
}
void image_interface::reserved_280(void*)
{
    not_implemented();
}
void image_interface::reserved_281(void*)
{
    not_implemented();
}
void image_interface::reserved_282(void*)
{
    not_implemented();
}
void image_interface::reserved_283(void*)
{
    not_implemented();
}
void image_interface::reserved_284(void*)
{
    not_implemented();
}
void image_interface::reserved_285(void*)
{
    not_implemented();
}
void image_interface::reserved_286(void*)
{
    not_implemented();
}
void image_interface::reserved_287(void*)
{
    not_implemented();
}
void image_interface::reserved_288(void*)
{
    not_implemented();
}
void image_interface::reserved_289(void*)
{
    not_implemented();
}
void image_interface::reserved_290(void*)
{
    not_implemented();
}
void image_interface::reserved_291(void*)
{
    not_implemented();
}
void image_interface::reserved_292(void*)
{
    not_implemented();
}
void image_interface::reserved_293(void*)
{
    not_implemented();
}
void image_interface::reserved_294(void*)
{
    not_implemented();
}
void image_interface::reserved_295(void*)
{
    not_implemented();
}
void image_interface::reserved_296(void*)
{
    not_implemented();
}
void image_interface::reserved_297(void*)
{
    not_implemented();
}
void image_interface::reserved_298(void*)
{
    not_implemented();
}
void image_interface::reserved_299(void*)
{
    not_implemented();
}
void image_interface::reserved_300(void*)
{
    not_implemented();
}
void image_interface::reserved_301(void*)
{
    not_implemented();
}
void image_interface::reserved_302(void*)
{
    not_implemented();
}
void image_interface::reserved_303(void*)
{
    not_implemented();
}
void image_interface::reserved_304(void*)
{
    not_implemented();
}
void image_interface::reserved_305(void*)
{
    not_implemented();
}
void image_interface::reserved_306(void*)
{
    not_implemented();
}
void image_interface::reserved_307(void*)
{
    not_implemented();
}
void image_interface::reserved_308(void*)
{
    not_implemented();
}
void image_interface::reserved_309(void*)
{
    not_implemented();
}
void image_interface::reserved_310(void*)
{
    not_implemented();
}
void image_interface::reserved_311(void*)
{
    not_implemented();
}
void image_interface::reserved_312(void*)
{
    not_implemented();
}
void image_interface::reserved_313(void*)
{
    not_implemented();
}
void image_interface::reserved_314(void*)
{
    not_implemented();
}
void image_interface::reserved_315(void*)
{
    not_implemented();
}
void image_interface::reserved_316(void*)
{
    not_implemented();
}
void image_interface::reserved_317(void*)
{
    not_implemented();
}
void image_interface::reserved_318(void*)
{
    not_implemented();
}
void image_interface::reserved_319(void*)
{
    not_implemented();
}
void image_interface::reserved_320(void*)
{
    not_implemented();
}
void image_interface::reserved_321(void*)
{
    not_implemented();
}
void image_interface::reserved_322(void*)
{
    not_implemented();
}
void image_interface::reserved_323(void*)
{
    not_implemented();
}
void image_interface::reserved_324(void*)
{
    not_implemented();
}
void image_interface::reserved_325(void*)
{
    not_implemented();
}
void image_interface::reserved_326(void*)
{
    not_implemented();
}
void image_interface::reserved_327(void*)
{
    not_implemented();
}
void image_interface::reserved_328(void*)
{
    not_implemented();
}
void image_interface::reserved_329(void*)
{
    not_implemented();
}
void image_interface::reserved_330(void*)
{
    not_implemented();
}
void image_interface::reserved_331(void*)
{
    not_implemented();
}
void image_interface::reserved_332(void*)
{
    not_implemented();
}
void image_interface::reserved_333(void*)
{
    not_implemented();
}
void image_interface::reserved_334(void*)
{
    not_implemented();
}
void image_interface::reserved_335(void*)
{
    not_implemented();
}
void image_interface::reserved_336(void*)
{
    not_implemented();
}
void image_interface::reserved_337(void*)
{
    not_implemented();
}
void image_interface::reserved_338(void*)
{
    not_implemented();
}
void image_interface::reserved_339(void*)
{
    not_implemented();
}
void image_interface::reserved_340(void*)
{
    not_implemented();
}
void image_interface::reserved_341(void*)
{
    not_implemented();
}
void image_interface::reserved_342(void*)
{
    not_implemented();
}
void image_interface::reserved_343(void*)
{
    not_implemented();
}
void image_interface::reserved_344(void*)
{
    not_implemented();
}
void image_interface::reserved_345(void*)
{
    not_implemented();
}
void image_interface::reserved_346(void*)
{
    not_implemented();
}
void image_interface::reserved_347(void*)
{
    not_implemented();
}
void image_interface::reserved_348(void*)
{
    not_implemented();
}
void image_interface::reserved_349(void*)
{
    not_implemented();
}
void image_interface::reserved_350(void*)
{
    not_implemented();
}
void image_interface::reserved_351(void*)
{
    not_implemented();
}
void image_interface::reserved_352(void*)
{
    not_implemented();
}
void image_interface::reserved_353(void*)
{
    not_implemented();
}
void image_interface::reserved_354(void*)
{
    not_implemented();
}
void image_interface::reserved_355(void*)
{
    not_implemented();
}
void image_interface::reserved_356(void*)
{
    not_implemented();
}
void image_interface::reserved_357(void*)
{
    not_implemented();
}
void image_interface::reserved_358(void*)
{
    not_implemented();
}
void image_interface::reserved_359(void*)
{
    not_implemented();
}
void image_interface::reserved_360(void*)
{
    not_implemented();
}
void image_interface::reserved_361(void*)
{
    not_implemented();
}
void image_interface::reserved_362(void*)
{
    not_implemented();
}
void image_interface::reserved_363(void*)
{
    not_implemented();
}
void image_interface::reserved_364(void*)
{
    not_implemented();
}
void image_interface::reserved_365(void*)
{
    not_implemented();
}
void image_interface::reserved_366(void*)
{
    not_implemented();
}
void image_interface::reserved_367(void*)
{
    not_implemented();
}
void image_interface::reserved_368(void*)
{
    not_implemented();
}
void image_interface::reserved_369(void*)
{
    not_implemented();
}
void image_interface::reserved_370(void*)
{
    not_implemented();
}
void image_interface::reserved_371(void*)
{
    not_implemented();
}
void image_interface::reserved_372(void*)
{
    not_implemented();
}
void image_interface::reserved_373(void*)
{
    not_implemented();
}
void image_interface::reserved_374(void*)
{
    not_implemented();
}
void image_interface::reserved_375(void*)
{
    not_implemented();
}
void image_interface::reserved_376(void*)
{
    not_implemented();
}
void image_interface::reserved_377(void*)
{
    not_implemented();
}
void image_interface::reserved_378(void*)
{
    not_implemented();
}
void image_interface::reserved_379(void*)
{
    not_implemented();
}
void image_interface::reserved_380(void*)
{
    not_implemented();
}
void image_interface::reserved_381(void*)
{
    not_implemented();
}
void image_interface::reserved_382(void*)
{
    not_implemented();
}
void image_interface::reserved_383(void*)
{
    not_implemented();
}
void image_interface::reserved_384(void*)
{
    not_implemented();
}
void image_interface::reserved_385(void*)
{
    not_implemented();
}
void image_interface::reserved_386(void*)
{
    not_implemented();
}
void image_interface::reserved_387(void*)
{
    not_implemented();
}
void image_interface::reserved_388(void*)
{
    not_implemented();
}
void image_interface::reserved_389(void*)
{
    not_implemented();
}
void image_interface::reserved_390(void*)
{
    not_implemented();
}
void image_interface::reserved_391(void*)
{
    not_implemented();
}
void image_interface::reserved_392(void*)
{
    not_implemented();
}
void image_interface::reserved_393(void*)
{
    not_implemented();
}
void image_interface::reserved_394(void*)
{
    not_implemented();
}
void image_interface::reserved_395(void*)
{
    not_implemented();
}
void image_interface::reserved_396(void*)
{
    not_implemented();
}
void image_interface::reserved_397(void*)
{
    not_implemented();
}
void image_interface::reserved_398(void*)
{
    not_implemented();
}
void image_interface::reserved_399(void*)
{
    not_implemented();
}
void image_interface::reserved_400(void*)
{
    not_implemented();
}
void image_interface::reserved_401(void*)
{
    not_implemented();
}
void image_interface::reserved_402(void*)
{
    not_implemented();
}
void image_interface::reserved_403(void*)
{
    not_implemented();
}
// Last reserved slot; like the rest it throws 940.
void image_interface::reserved_404(void*)
{
    not_implemented();
}

// Registers two converters. The first gives a wrapper's held image, or null for a null wrapper.
// The second wraps an offscreen image in a new image_interface, whose constructor takes a
// reference to the image, and AddRef gives the caller its own reference to the wrapper.
void install_image_interface_functions()
{
    set_image_interface_functions([](image_interface* image) { return image ? image->image() : nullptr; },
                                  [](offscreen_class* image) {
                                      auto* made = new image_interface(image);
                                      made->AddRef();
                                      return made;
                                  });
}
