/*
 * Implements the background interface by reading and writing figure_->backgrounds directly. Every
 * layer call first finds its hemisphere and layer through layer(), which throws 414 before
 * anything is touched. Every layer setter except set_phase passes a lambda to edit_layer, so the
 * store, the background window's per-layer notice and the modified mark come in that order.
 * Hemisphere colours and file loads send a whole-background notice instead. The two flips and the
 * axis swap share one flags word per layer, written by set_flag and read by flag. Every reserved
 * position raises 940 through not_implemented.
 */
#include "interfaces/background_interface.h"

#include <new>
#include <typeinfo>

#include "files/setting_files.h"
#include "foundation/errors.h"
#include "foundation/file_path_class.h"
#include "foundation/ktfile_class.h"
#include "interfaces/interface_checks.h"
#include "interfaces/settings_window_hooks.h"
#include "scene/background_hemisphere.h"
#include "scene/change_notice.h"
#include "scene/figure_class.h"

namespace {

// Location reported for unanswered positions, for a null argument passed to is_same_object or a
// file call, and for a failed load.
constexpr const char* here = "source/backgroundinterface";
// Location reported for every hemisphere, layer or open-figure check that fails with 414.
constexpr const char* checks = "source/background";

// The three bits are distinct, so the three options live together in one layer's flags field. For
// example, horizontal flip plus axis swap gives 1 | 4 = 5.
constexpr int32_t horizontal_flip_bit = 1;
constexpr int32_t vertical_flip_bit = 2;
constexpr int32_t swap_axis_bit = 4;

// A plug-in's hemisphere would otherwise index past the figure's two.
void check_hemisphere(int32_t h, int32_t line)
{
    // h indexes the figure's two-entry backgrounds array, so only 0 and 1 pass. line is the
    // caller's __LINE__, so the error points at the public method rather than at this helper.
    if (h < 0 || h > 1)
        throw zolve_error(414, checks, line);
}

}  // namespace

// Keeps the pointer without checking it; nothing is read through it until the first call.
background_interface::background_interface(figure_class* figure) : figure_(figure) {}

background_interface* background_interface::destroy(int32_t flags)
{
    // Ends the object in place first. Freeing is a separate step chosen by flags, so with bit 1
    // clear the storage stays with whoever supplied it.
    this->~background_interface();
    // Bit 1 alone decides the freeing; other bits of flags are ignored here.
    if (flags & 1)
        ::operator delete(this);
    return this;
}

// Static and [[noreturn]]: it uses no member state and never returns to its caller.
void background_interface::not_implemented()
{
    // __LINE__ is this line, so every unanswered position reports the same location under here,
    // whichever reserved method was called.
    throw zolve_error(940, here, __LINE__);
}

// The reserved argument is ignored, as in every method of this class.
bool background_interface::is_same_object(zolve_interface* other, void*)
{
    // other is checked before it is dereferenced by the cast below.
    require_object(other, here, __LINE__);
    // Compares figure pointers, not interface addresses. Two interfaces made separately over one
    // figure count as the same object.
    return figure_ == dynamic_cast<background_interface&>(*other).figure_;
}

// Only this helper indexes backgrounds[h].layers. Every layer getter and setter passes through it,
// so the bounds hold for all of them.
background_layer& background_interface::layer(int32_t h, int32_t l)
{
    // Hemisphere first: with h = 2 and l = 9 the error reports this line, not the layer check.
    check_hemisphere(h, __LINE__);
    // l must be strictly below background_hemisphere::layer_count, so l equal to the count is
    // already out.
    if (l < 0 || l >= background_hemisphere::layer_count)
        throw zolve_error(414, checks, __LINE__);
    // The reference points into the figure itself and stays valid only as long as the figure does.
    return figure_->backgrounds[h].layers[l];
}

// Change is any callable taking background_layer&; the setters pass lambdas that capture their
// argument by reference.
template <typename Change> void background_interface::edit_layer(int32_t h, int32_t l, Change change)
{
    // layer(h, l) is evaluated before the lambda runs. A bad index therefore throws before the
    // store, the notice and the mark.
    change(layer(h, l));
    // The window is told after the store, so whatever it reads for (h, l) is already the new
    // value.
    background_layer_edited(figure_, h, l);
    // Marked last. If the notice throws, the value is stored but the figure is not marked.
    figure_->set_modified(false);
}

// Shared by the horizontal flip, vertical flip and axis swap setters, each passing its own bit.
void background_interface::set_flag(int32_t h, int32_t l, int32_t bit, bool on)
{
    // Sets or clears one bit and keeps the others. For example, flags 5 with bit 1 cleared gives 5
    // & ~1 = 4; flags 4 with bit 2 set gives 6.
    edit_layer(h, l, [&](background_layer& edited) { edited.flags = on ? edited.flags | bit : edited.flags & ~bit; });
}

// Reads without notifying or marking the figure.
int32_t background_interface::flag(int32_t h, int32_t l, int32_t bit)
{
    // Folds the masked bit to 0 or 1. For example, flags 6 with bit 4 gives 4, so 1; with bit 1 it
    // gives 0.
    return (layer(h, l).flags & bit) != 0 ? 1 : 0;
}

// ---- Files

void background_interface::save_background(const file_path_class* path, void*)
{
    // A null path is rejected before a file object is built from it.
    require_object(path, here, __LINE__);
    ktfile_class file(*path);
    // Save opens with mode 2 and load with mode 1; the figure is only read, so nothing is notified
    // or marked.
    file.open(2);
    write_background_file(*figure_, file, 0);
    // Flushed explicitly once write_background_file returns, so the written data is pushed out
    // before the call ends.
    file.flush();
}

void background_interface::load_background(const file_path_class* path, void*)
{
    require_object(path, here, __LINE__);
    ktfile_class file(*path);
    // The same construction as save_background, opened with mode 1 for reading.
    file.open(1);
    // A failed read throws 417 under here. The window notice and the modified mark are skipped, so
    // neither happens for a load that did not succeed.
    if (!read_background_file(*figure_, file))
        throw zolve_error(417, here, __LINE__);
    // A load can change both hemispheres and all their layers, so the whole-background notice is
    // used rather than background_layer_edited.
    notify_background_changed(figure_);
    figure_->set_modified(false);
}

// ---- Hemispheres

void background_interface::set_background_color(int32_t h, const rgb& color, void*)
{
    // Checked before the write, so a bad h changes nothing.
    check_hemisphere(h, __LINE__);
    figure_->backgrounds[h].color = color;
    // A hemisphere colour belongs to no layer, so the whole-background notice is sent, followed by
    // the modified mark.
    notify_background_changed(figure_);
    figure_->set_modified(false);
}

rgb background_interface::get_background_color(int32_t h, void*)
{
    // The getter checks too, so a bad h throws instead of reading outside the array.
    check_hemisphere(h, __LINE__);
    return figure_->backgrounds[h].color;
}

// ---- Layers

void background_interface::set_texture(int32_t h, int32_t l, int32_t kind, void*)
{
    // Delegates to the layer's own set_texture, so its side effects on the layer happen inside
    // edit_layer, before the window is told.
    edit_layer(h, l, [&](background_layer& edited) { edited.set_texture(kind); });
}

// Returns the stored kind as it is; no check of its value is made here.
int32_t background_interface::get_texture(int32_t h, int32_t l, void*)
{
    return layer(h, l).texture;
}

void background_interface::set_mapping(int32_t h, int32_t l, float value, void*)
{
    // This check comes before the hemisphere and layer checks. With no figure open it raises 414
    // at this line whatever h and l are, and figure_ is not looked at.
    if (open_figure_list.count == 0)
        throw zolve_error(414, checks, __LINE__);
    // Once a figure is open, it takes the same route as the other layer setters.
    edit_layer(h, l, [&](background_layer& edited) { edited.mapping = value; });
}

float background_interface::get_mapping(int32_t h, int32_t l, void*)
{
    return layer(h, l).mapping;
}

// The layer's colour, distinct from the hemisphere colour set by set_background_color.
void background_interface::set_mapping_color(int32_t h, int32_t l, const rgb& color, void*)
{
    edit_layer(h, l, [&](background_layer& edited) { edited.color = color; });
}

rgb background_interface::get_mapping_color(int32_t h, int32_t l, void*)
{
    return layer(h, l).color;
}

// Stored as given; no range is enforced on density here.
void background_interface::set_density(int32_t h, int32_t l, float value, void*)
{
    edit_layer(h, l, [&](background_layer& edited) { edited.density = value; });
}

float background_interface::get_density(int32_t h, int32_t l, void*)
{
    return layer(h, l).density;
}

// Sizes are stored unchecked, like density; x and z are set by separate calls.
void background_interface::set_size_x(int32_t h, int32_t l, float value, void*)
{
    edit_layer(h, l, [&](background_layer& edited) { edited.size_x = value; });
}

float background_interface::get_size_x(int32_t h, int32_t l, void*)
{
    return layer(h, l).size_x;
}

void background_interface::set_size_z(int32_t h, int32_t l, float value, void*)
{
    // The layer field is spelled size_Z; the interface method keeps the lower-case name.
    edit_layer(h, l, [&](background_layer& edited) { edited.size_Z = value; });
}

float background_interface::get_size_z(int32_t h, int32_t l, void*)
{
    return layer(h, l).size_Z;
}

// The three flag setters differ only in the bit they pass; the matching getters return exactly 0
// or 1 through flag.
void background_interface::set_horizontal_flip(int32_t h, int32_t l, bool on, void*)
{
    set_flag(h, l, horizontal_flip_bit, on);
}

int32_t background_interface::get_horizontal_flip(int32_t h, int32_t l, void*)
{
    return flag(h, l, horizontal_flip_bit);
}

void background_interface::set_vertical_flip(int32_t h, int32_t l, bool on, void*)
{
    set_flag(h, l, vertical_flip_bit, on);
}

int32_t background_interface::get_vertical_flip(int32_t h, int32_t l, void*)
{
    return flag(h, l, vertical_flip_bit);
}

void background_interface::set_swap_axis(int32_t h, int32_t l, bool on, void*)
{
    set_flag(h, l, swap_axis_bit, on);
}

int32_t background_interface::get_swap_axis(int32_t h, int32_t l, void*)
{
    return flag(h, l, swap_axis_bit);
}

// Bypasses edit_layer but keeps its order of index check, then store, then mark.
void background_interface::set_phase(int32_t h, int32_t l, float value, void*)
{
    // layer() still checks h and l before this store, so a bad index changes nothing.
    layer(h, l).phase = value;
    // Marked modified even though the background window is not told.
    figure_->set_modified(false);
}

float background_interface::get_phase(int32_t h, int32_t l, void*)
{
    return layer(h, l).phase;
}

// Each of the reserved positions 229 to 404 has this same body. Since not_implemented reports its
// own line, the error does not say which position was called.
void background_interface::reserved_229(void*)
{
    not_implemented();
}
void background_interface::reserved_230(void*)
{
    not_implemented();
}
void background_interface::reserved_231(void*)
{
    not_implemented();
}
void background_interface::reserved_232(void*)
{
    not_implemented();
}
void background_interface::reserved_233(void*)
{
    not_implemented();
}
void background_interface::reserved_234(void*)
{
    not_implemented();
}
void background_interface::reserved_235(void*)
{
    not_implemented();
}
void background_interface::reserved_236(void*)
{
    not_implemented();
}
void background_interface::reserved_237(void*)
{
    not_implemented();
}
void background_interface::reserved_238(void*)
{
    not_implemented();
}
void background_interface::reserved_239(void*)
{
    not_implemented();
}
void background_interface::reserved_240(void*)
{
    not_implemented();
}
void background_interface::reserved_241(void*)
{
    not_implemented();
}
void background_interface::reserved_242(void*)
{
    not_implemented();
}
void background_interface::reserved_243(void*)
{
    not_implemented();
}
void background_interface::reserved_244(void*)
{
    not_implemented();
}
void background_interface::reserved_245(void*)
{
    not_implemented();
}
void background_interface::reserved_246(void*)
{
    not_implemented();
}
void background_interface::reserved_247(void*)
{
    not_implemented();
}
void background_interface::reserved_248(void*)
{
    not_implemented();
}
void background_interface::reserved_249(void*)
{
    not_implemented();
}
void background_interface::reserved_250(void*)
{
    not_implemented();
}
void background_interface::reserved_251(void*)
{
    not_implemented();
}
void background_interface::reserved_252(void*)
{
    not_implemented();
}
void background_interface::reserved_253(void*)
{
    not_implemented();
}
void background_interface::reserved_254(void*)
{
    not_implemented();
}
void background_interface::reserved_255(void*)
{
    not_implemented();
}
void background_interface::reserved_256(void*)
{
    not_implemented();
}
void background_interface::reserved_257(void*)
{
    not_implemented();
}
void background_interface::reserved_258(void*)
{
    not_implemented();
}
void background_interface::reserved_259(void*)
{
    not_implemented();
}
void background_interface::reserved_260(void*)
{
    not_implemented();
}
void background_interface::reserved_261(void*)
{
    not_implemented();
}
void background_interface::reserved_262(void*)
{
    not_implemented();
}
void background_interface::reserved_263(void*)
{
    not_implemented();
}
void background_interface::reserved_264(void*)
{
    not_implemented();
}
void background_interface::reserved_265(void*)
{
    not_implemented();
}
void background_interface::reserved_266(void*)
{
    not_implemented();
}
void background_interface::reserved_267(void*)
{
    not_implemented();
}
void background_interface::reserved_268(void*)
{
    not_implemented();
}
void background_interface::reserved_269(void*)
{
    not_implemented();
}
void background_interface::reserved_270(void*)
{
    not_implemented();
}
void background_interface::reserved_271(void*)
{
    not_implemented();
}
void background_interface::reserved_272(void*)
{
    not_implemented();
}
void background_interface::reserved_273(void*)
{
    not_implemented();
}
void background_interface::reserved_274(void*)
{
    not_implemented();
}
void background_interface::reserved_275(void*)
{
    not_implemented();
}
void background_interface::reserved_276(void*)
{
    not_implemented();
}
void background_interface::reserved_277(void*)
{
    not_implemented();
}
void background_interface::reserved_278(void*)
{
    not_implemented();
}
void background_interface::reserved_279(void*)
{
    not_implemented();
}
void background_interface::reserved_280(void*)
{
    not_implemented();
}
void background_interface::reserved_281(void*)
{
    not_implemented();
}
void background_interface::reserved_282(void*)
{
    not_implemented();
}
void background_interface::reserved_283(void*)
{
    not_implemented();
}
void background_interface::reserved_284(void*)
{
    not_implemented();
}
void background_interface::reserved_285(void*)
{
    not_implemented();
}
void background_interface::reserved_286(void*)
{
    not_implemented();
}
void background_interface::reserved_287(void*)
{
    not_implemented();
}
void background_interface::reserved_288(void*)
{
    not_implemented();
}
void background_interface::reserved_289(void*)
{
    not_implemented();
}
void background_interface::reserved_290(void*)
{
    not_implemented();
}
void background_interface::reserved_291(void*)
{
    not_implemented();
}
void background_interface::reserved_292(void*)
{
    not_implemented();
}
void background_interface::reserved_293(void*)
{
    not_implemented();
}
void background_interface::reserved_294(void*)
{
    not_implemented();
}
void background_interface::reserved_295(void*)
{
    not_implemented();
}
void background_interface::reserved_296(void*)
{
    not_implemented();
}
void background_interface::reserved_297(void*)
{
    not_implemented();
}
void background_interface::reserved_298(void*)
{
    not_implemented();
}
void background_interface::reserved_299(void*)
{
    not_implemented();
}
void background_interface::reserved_300(void*)
{
    not_implemented();
}
void background_interface::reserved_301(void*)
{
    not_implemented();
}
void background_interface::reserved_302(void*)
{
    not_implemented();
}
void background_interface::reserved_303(void*)
{
    not_implemented();
}
void background_interface::reserved_304(void*)
{
    not_implemented();
}
void background_interface::reserved_305(void*)
{
    not_implemented();
}
void background_interface::reserved_306(void*)
{
    not_implemented();
}
void background_interface::reserved_307(void*)
{
    not_implemented();
}
void background_interface::reserved_308(void*)
{
    not_implemented();
}
void background_interface::reserved_309(void*)
{
    not_implemented();
}
void background_interface::reserved_310(void*)
{
    not_implemented();
}
void background_interface::reserved_311(void*)
{
    not_implemented();
}
void background_interface::reserved_312(void*)
{
    not_implemented();
}
void background_interface::reserved_313(void*)
{
    not_implemented();
}
void background_interface::reserved_314(void*)
{
    not_implemented();
}
void background_interface::reserved_315(void*)
{
    not_implemented();
}
void background_interface::reserved_316(void*)
{
    not_implemented();
}
void background_interface::reserved_317(void*)
{
    not_implemented();
}
void background_interface::reserved_318(void*)
{
    not_implemented();
}
void background_interface::reserved_319(void*)
{
    not_implemented();
}
void background_interface::reserved_320(void*)
{
    not_implemented();
}
void background_interface::reserved_321(void*)
{
    not_implemented();
}
void background_interface::reserved_322(void*)
{
    not_implemented();
}
void background_interface::reserved_323(void*)
{
    not_implemented();
}
void background_interface::reserved_324(void*)
{
    not_implemented();
}
void background_interface::reserved_325(void*)
{
    not_implemented();
}
void background_interface::reserved_326(void*)
{
    not_implemented();
}
void background_interface::reserved_327(void*)
{
    not_implemented();
}
void background_interface::reserved_328(void*)
{
    not_implemented();
}
void background_interface::reserved_329(void*)
{
    not_implemented();
}
void background_interface::reserved_330(void*)
{
    not_implemented();
}
void background_interface::reserved_331(void*)
{
    not_implemented();
}
void background_interface::reserved_332(void*)
{
    not_implemented();
}
void background_interface::reserved_333(void*)
{
    not_implemented();
}
void background_interface::reserved_334(void*)
{
    not_implemented();
}
void background_interface::reserved_335(void*)
{
    not_implemented();
}
void background_interface::reserved_336(void*)
{
    not_implemented();
}
void background_interface::reserved_337(void*)
{
    not_implemented();
}
void background_interface::reserved_338(void*)
{
    not_implemented();
}
void background_interface::reserved_339(void*)
{
    not_implemented();
}
void background_interface::reserved_340(void*)
{
    not_implemented();
}
void background_interface::reserved_341(void*)
{
    not_implemented();
}
void background_interface::reserved_342(void*)
{
    not_implemented();
}
void background_interface::reserved_343(void*)
{
    not_implemented();
}
void background_interface::reserved_344(void*)
{
    not_implemented();
}
void background_interface::reserved_345(void*)
{
    not_implemented();
}
void background_interface::reserved_346(void*)
{
    not_implemented();
}
void background_interface::reserved_347(void*)
{
    not_implemented();
}
void background_interface::reserved_348(void*)
{
    not_implemented();
}
void background_interface::reserved_349(void*)
{
    not_implemented();
}
void background_interface::reserved_350(void*)
{
    not_implemented();
}
void background_interface::reserved_351(void*)
{
    not_implemented();
}
void background_interface::reserved_352(void*)
{
    not_implemented();
}
void background_interface::reserved_353(void*)
{
    not_implemented();
}
void background_interface::reserved_354(void*)
{
    not_implemented();
}
void background_interface::reserved_355(void*)
{
    not_implemented();
}
void background_interface::reserved_356(void*)
{
    not_implemented();
}
void background_interface::reserved_357(void*)
{
    not_implemented();
}
void background_interface::reserved_358(void*)
{
    not_implemented();
}
void background_interface::reserved_359(void*)
{
    not_implemented();
}
void background_interface::reserved_360(void*)
{
    not_implemented();
}
void background_interface::reserved_361(void*)
{
    not_implemented();
}
void background_interface::reserved_362(void*)
{
    not_implemented();
}
void background_interface::reserved_363(void*)
{
    not_implemented();
}
void background_interface::reserved_364(void*)
{
    not_implemented();
}
void background_interface::reserved_365(void*)
{
    not_implemented();
}
void background_interface::reserved_366(void*)
{
    not_implemented();
}
void background_interface::reserved_367(void*)
{
    not_implemented();
}
void background_interface::reserved_368(void*)
{
    not_implemented();
}
void background_interface::reserved_369(void*)
{
    not_implemented();
}
void background_interface::reserved_370(void*)
{
    not_implemented();
}
void background_interface::reserved_371(void*)
{
    not_implemented();
}
void background_interface::reserved_372(void*)
{
    not_implemented();
}
void background_interface::reserved_373(void*)
{
    not_implemented();
}
void background_interface::reserved_374(void*)
{
    not_implemented();
}
void background_interface::reserved_375(void*)
{
    not_implemented();
}
void background_interface::reserved_376(void*)
{
    not_implemented();
}
void background_interface::reserved_377(void*)
{
    not_implemented();
}
void background_interface::reserved_378(void*)
{
    not_implemented();
}
void background_interface::reserved_379(void*)
{
    not_implemented();
}
void background_interface::reserved_380(void*)
{
    not_implemented();
}
void background_interface::reserved_381(void*)
{
    not_implemented();
}
void background_interface::reserved_382(void*)
{
    not_implemented();
}
void background_interface::reserved_383(void*)
{
    not_implemented();
}
void background_interface::reserved_384(void*)
{
    not_implemented();
}
void background_interface::reserved_385(void*)
{
    not_implemented();
}
void background_interface::reserved_386(void*)
{
    not_implemented();
}
void background_interface::reserved_387(void*)
{
    not_implemented();
}
void background_interface::reserved_388(void*)
{
    not_implemented();
}
void background_interface::reserved_389(void*)
{
    not_implemented();
}
void background_interface::reserved_390(void*)
{
    not_implemented();
}
void background_interface::reserved_391(void*)
{
    not_implemented();
}
void background_interface::reserved_392(void*)
{
    not_implemented();
}
void background_interface::reserved_393(void*)
{
    not_implemented();
}
void background_interface::reserved_394(void*)
{
    not_implemented();
}
void background_interface::reserved_395(void*)
{
    not_implemented();
}
void background_interface::reserved_396(void*)
{
    not_implemented();
}
void background_interface::reserved_397(void*)
{
    not_implemented();
}
void background_interface::reserved_398(void*)
{
    not_implemented();
}
void background_interface::reserved_399(void*)
{
    not_implemented();
}
void background_interface::reserved_400(void*)
{
    not_implemented();
}
void background_interface::reserved_401(void*)
{
    not_implemented();
}
void background_interface::reserved_402(void*)
{
    not_implemented();
}
void background_interface::reserved_403(void*)
{
    not_implemented();
}
// Like every reserved body above, it never returns normally: not_implemented is [[noreturn]] and
// always throws.
void background_interface::reserved_404(void*)
{
    not_implemented();
}
