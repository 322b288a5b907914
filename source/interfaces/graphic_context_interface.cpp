/*
 * Wraps a ktgraphic_context_class drawn over a ktoffscreen_class image so a plug-in can draw on
 * that image through fixed slot positions. Construction checks that it runs on the user-interface
 * thread, makes the context and takes a reference on the image. Destruction undoes these in
 * reverse: it ends pushed colours before deleting the context and releases the image last. Every
 * drawing and measuring call goes through held(), which rechecks the context and the thread before
 * forwarding. Pushed colours live as owned scopes on a stack, and every reserved position from 227
 * through 404 throws.
 */
#include "interfaces/graphic_context_interface.h"

#include <memory>
#include <new>
#include <typeinfo>
#include <vector>

#include "foundation/errors.h"
#include "foundation/ktthread_class.h"
#include "foundation/rectangle.h"
#include "foundation/vec3.h"
#include "interfaces/image_interface.h"
#include "interfaces/interface_checks.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/ktoffscreen_class.h"
#include "platform/offscreen_class.h"

namespace {

// Tag carried by the errors thrown here; is_same_object's null check passes its own spelling
// instead.
constexpr const char* here = "source/graphiccontextinterface";

// The drawing lock stops every window while it is held: a context taken on
// another thread would stall the user interface behind a plug-in.
void require_user_interface_thread(int32_t line)
{
    // Each caller passes its own __LINE__, so the error names the operation that ran off the main
    // thread.
    if (off_main_thread())
        throw zolve_error(414, here, line);
}

}  // namespace

// The colours pushed, the current one last.
struct graphic_context_interface::color_stack {
    // Owning pointers to the scopes. Destroying a scope is all that pop_color and the destructor
    // do to end a colour, so each scope must live exactly as long as its colour stays pushed.
    std::vector<std::unique_ptr<color_scope_class>> scopes;
};

// The comma expression runs the thread check before new, so constructing off the user-interface
// thread throws before any context is allocated.
graphic_context_interface::graphic_context_interface(ktoffscreen_class& image)
    : context_((require_user_interface_thread(__LINE__), new ktgraphic_context_class(image))),
      colors_(new color_stack),
      image_(&image)
{
    // A plug-in may release the image's interface first: drawing must not
    // reach an image that is gone.
    image_->add_reference();
    // Room for one pushed colour, so a first push_color need not grow the vector.
    colors_->scopes.reserve(1);
}

// No thread check here: only construction and the calls routed through held() require the
// user-interface thread.
graphic_context_interface::~graphic_context_interface()
{
    // Pops from the back one at a time so scopes end newest first, the reverse of their pushes.
    // All of them end before delete context_, since each was built on that context.
    while (!colors_->scopes.empty())
        colors_->scopes.pop_back();
    delete colors_;
    delete context_;
    // Releases the reference taken in the constructor, after the context drawing into the image is
    // gone.
    image_->release_reference();
}

// Runs the destructor in place, then frees the storage only when bit 0 of flags is set. Flags 1 or
// 3 destroy and free; flags 0 or 2 only destroy and leave the memory to the caller.
graphic_context_interface* graphic_context_interface::destroy(int32_t flags)
{
    this->~graphic_context_interface();
    if (flags & 1)
        ::operator delete(this);
    return this;
}

// require_object rejects a null other, and the reference dynamic_cast throws std::bad_cast when
// other is not a graphic_context_interface. Equality compares the wrapped context pointers, not
// the wrapper addresses.
bool graphic_context_interface::is_same_object(zolve_interface* other, void*)
{
    require_object(other, "graphiccontextinterface", __LINE__);
    return context_ == dynamic_cast<graphic_context_interface&>(*other).context_;
}

// Shared by every reserved slot. It reports its own line, so the error does not tell which slot
// was called, unlike the effector base's reserved bodies.
void graphic_context_interface::not_implemented()
{
    throw zolve_error(940, here, __LINE__);
}

// Gate for every drawing call. The null check comes first, then the thread check, and only then is
// the context returned, so a failing call throws before touching the image.
ktgraphic_context_class& graphic_context_interface::held() const
{
    require_object(context_, here, __LINE__);
    require_user_interface_thread(__LINE__);
    return *context_;
}

// Coordinates go to the context unchanged; no range check happens in this layer.
void graphic_context_interface::move_to(int32_t x, int32_t y, void*)
{
    held().move_to(x, y);
}

void graphic_context_interface::line_to(int32_t x, int32_t y, void*)
{
    held().line_to(x, y);
}

// held() runs before the allocation, so a rejected call leaves the stack unchanged. The new scope
// is built on the context with color and lives until pop_color or destruction ends it.
void graphic_context_interface::push_color(const vec3& color, void*)
{
    ktgraphic_context_class& context = held();
    colors_->scopes.push_back(std::make_unique<color_scope_class>(context, color));
}

// held() is called only for its checks. Popping an empty stack throws instead: after pushes of red
// then blue, the first pop ends blue, the second ends red, and a third throws.
void graphic_context_interface::pop_color(void*)
{
    held();
    if (colors_->scopes.empty())
        throw zolve_error(414, here, __LINE__);
    colors_->scopes.pop_back();
}

// out is assigned only when the call succeeds; a failed check leaves it as it was.
void graphic_context_interface::get_pixel(int32_t x, int32_t y, vec3& out, void*)
{
    out = held().get_pixel(x, y);
}

// The vec3 colour passes straight through; set_pixel_bytes is the byte form of the same call.
void graphic_context_interface::set_pixel(int32_t x, int32_t y, const vec3& color, void*)
{
    held().set_pixel(x, y, color);
}

// The thread and context checks run before bgr is tested for null, so a call off the main thread
// reports that first.
void graphic_context_interface::set_pixel_bytes(int32_t x, int32_t y, const uint8_t* bgr, void*)
{
    ktgraphic_context_class& context = held();
    require_object(bgr, here, __LINE__);
    context.set_pixel_bytes(x, y, bgr);
}

void graphic_context_interface::add_pixel(int32_t x, int32_t y, const vec3& color, void*)
{
    // Like set_pixel, the colour passes through unchanged; what adding does is left to the
    // context.
    held().add_pixel(x, y, color);
}

// Checks run in the same order as in set_pixel_bytes; only the context call differs.
void graphic_context_interface::add_pixel_bytes(int32_t x, int32_t y, const uint8_t* bgr, void*)
{
    ktgraphic_context_class& context = held();
    require_object(bgr, here, __LINE__);
    context.add_pixel_bytes(x, y, bgr);
}

void graphic_context_interface::draw_text(const char* text, void*)
{
    held().draw_text(text);
}

// Alignment 0 for left; the centred and right forms pass 1 and 2 to the same draw_text_in_rect.
void graphic_context_interface::draw_text_left(const char* text, const rectangle& r, void*)
{
    held().draw_text_in_rect(text, r, 0);
}

void graphic_context_interface::draw_text_centered(const char* text, const rectangle& r, void*)
{
    held().draw_text_in_rect(text, r, 1);
}

void graphic_context_interface::draw_text_right(const char* text, const rectangle& r, void*)
{
    held().draw_text_in_rect(text, r, 2);
}

// The rectangle goes to the context as given; none of the rectangle calls here check it.
void graphic_context_interface::fill_rect(const rectangle& r, void*)
{
    held().fill_rect(r);
}

// Answers true whenever held() and the inversion return without throwing.
bool graphic_context_interface::invert_rect(const rectangle& r, void*)
{
    held().invert_rect(r);
    return true;
}

void graphic_context_interface::erase_rect(const rectangle& r, void*)
{
    held().erase_rect(r);
}

void graphic_context_interface::frame_rect(const rectangle& r, void*)
{
    held().frame_rect(r);
}

void graphic_context_interface::fill_ellipse(const rectangle& r, void*)
{
    held().fill_ellipse(r);
}

void graphic_context_interface::draw_circle(const rectangle& r, void*)
{
    held().draw_circle(r);
}

// The interface and the offscreen image it holds must both be non-null, and both are checked after
// the thread check. The image is then drawn into r by the context's draw_offscreen.
void graphic_context_interface::draw_image(image_interface* image, const rectangle& r, void*)
{
    ktgraphic_context_class& context = held();
    require_object(image, here, __LINE__);
    require_object(image->image(), here, __LINE__);
    context.draw_offscreen(*image->image(), r);
}

// Measuring takes the same thread and context checks as drawing, so measuring text off the main
// thread throws too.
int32_t graphic_context_interface::get_text_width(const char* text, void*)
{
    return held().text_width(text);
}

int32_t graphic_context_interface::get_text_height(void*)
{
    return held().text_height();
}

// First reserved slot. This one and every slot through reserved_404 throw through not_implemented,
// which keeps each position filled so the slots after it keep their places.
void graphic_context_interface::reserved_227(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_228(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_229(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_230(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_231(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_232(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_233(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_234(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_235(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_236(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_237(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_238(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_239(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_240(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_241(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_242(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_243(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_244(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_245(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_246(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_247(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_248(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_249(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_250(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_251(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_252(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_253(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_254(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_255(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_256(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_257(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_258(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_259(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_260(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_261(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_262(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_263(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_264(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_265(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_266(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_267(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_268(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_269(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_270(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_271(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_272(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_273(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_274(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_275(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_276(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_277(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_278(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_279(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_280(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_281(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_282(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_283(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_284(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_285(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_286(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_287(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_288(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_289(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_290(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_291(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_292(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_293(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_294(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_295(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_296(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_297(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_298(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_299(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_300(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_301(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_302(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_303(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_304(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_305(void*)
{
    not_implemented();
}
// Like every reserved slot, this gives the caller the same error and line as all the others.
void graphic_context_interface::reserved_306(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_307(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_308(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_309(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_310(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_311(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_312(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_313(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_314(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_315(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_316(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_317(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_318(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_319(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_320(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_321(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_322(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_323(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_324(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_325(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_326(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_327(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_328(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_329(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_330(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_331(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_332(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_333(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_334(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_335(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_336(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_337(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_338(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_339(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_340(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_341(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_342(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_343(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_344(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_345(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_346(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_347(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_348(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_349(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_350(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_351(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_352(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_353(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_354(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_355(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_356(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_357(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_358(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_359(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_360(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_361(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_362(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_363(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_364(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_365(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_366(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_367(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_368(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_369(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_370(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_371(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_372(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_373(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_374(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_375(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_376(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_377(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_378(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_379(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_380(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_381(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_382(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_383(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_384(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_385(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_386(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_387(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_388(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_389(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_390(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_391(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_392(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_393(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_394(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_395(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_396(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_397(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_398(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_399(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_400(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_401(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_402(void*)
{
    not_implemented();
}
void graphic_context_interface::reserved_403(void*)
{
    not_implemented();
}
// Last reserved slot, 404. Giving one of these positions a real body in place keeps every other
// slot where plug-ins expect it.
void graphic_context_interface::reserved_404(void*)
{
    not_implemented();
}
