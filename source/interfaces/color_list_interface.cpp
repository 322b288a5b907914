/*
 * Implements the color list interface. Each call checks the list number and, for entries, the
 * index against color_list_count, then reads or writes through color_list_color or
 * set_color_list_color. These checks accept only lists 0 and 1, and a bad list or index raises
 * error 414 before any color is touched. The slots 209 to 404 all throw error 940 through
 * not_implemented. No method reads its trailing reserved pointer, which is left unnamed in every
 * definition.
 */
#include "interfaces/color_list_interface.h"

#include "foundation/errors.h"
#include "foundation/rgb.h"
#include "interfaces/interface_checks.h"
#include "interfaces/settings_window_hooks.h"

namespace {

// Lists 0 and 1 pass; any other number, for example 2 or -1, throws 414 at once. Each method that
// reads a count calls this before color_list_count, so the count is only ever asked for one of
// those two lists.
void check_list(int32_t list)
{
    if (list != 0 && list != 1)
        throw zolve_error(414, "source/vectors", 169);
}

// The list is checked first, so a bad list reports the list error rather than the index error.
// Valid indices run from 0 to count - 1. With 3 colors, 0, 1 and 2 pass and 3 throws 'Index out of
// range.'; with an empty list every index fails, 0 included.
void check_entry(int32_t list, int32_t index)
{
    check_list(list);
    // The count is read fresh on each check rather than cached, so the bound always follows the
    // list's current length.
    if (index < 0 || index >= color_list_count(list))
        throw zolve_error(414, "source/listtemplate", 264, 0, "Index out of range.");
}

}  // namespace

// __LINE__ expands to this line of this file, so all 196 reserved slots raise an identical error,
// and the exception alone does not tell which slot a plug-in called.
void color_list_interface::not_implemented()
{
    throw zolve_error(940, "source/colorlistinterface", __LINE__);
}

// The list is checked first, so an unknown list raises 414 instead of reaching color_list_count.
int32_t color_list_interface::get_number_of_colors(int32_t list, void*)
{
    check_list(list);
    return color_list_count(list);
}

// Fills the caller's rgb and returns the same pointer, so the call can be used inside an
// expression.
rgb* color_list_interface::get_color(rgb* out, int32_t list, int32_t index, void*)
{
    // out is checked before the list and index, and *out is written only after check_entry has
    // passed, so a call rejected by check_entry leaves the caller's color unchanged.
    require_object(out, "source/colorlistinterface", __LINE__);
    check_entry(list, index);
    *out = color_list_color(list, index);
    return out;
}

// Returns 1 whenever it returns. An invalid list or index does not yield 0 but throws from
// check_entry, so callers must catch the exception rather than test the result.
int32_t color_list_interface::set_color(int32_t list, int32_t index, const rgb& color, void*)
{
    check_entry(list, index);
    set_color_list_color(list, index, color);
    return 1;
}

// Targets index count - 1: with 5 colors it writes entry 4. On an empty list the index becomes -1
// and set_color's check_entry throws 'Index out of range.', so the list must hold at least one
// color. check_list runs first, so color_list_count is asked only about list 0 or 1.
int32_t color_list_interface::set_last_color(int32_t list, const rgb& color, void*)
{
    check_list(list);
    return set_color(list, color_list_count(list) - 1, color);
}

// Positions 209 onward carry no behavior. Each slot only calls not_implemented, so a plug-in that
// reaches one gets error 940 instead of a silent no-op.
void color_list_interface::reserved_209(void*)
{
    not_implemented();
}
void color_list_interface::reserved_210(void*)
{
    not_implemented();
}
void color_list_interface::reserved_211(void*)
{
    not_implemented();
}
void color_list_interface::reserved_212(void*)
{
    not_implemented();
}
void color_list_interface::reserved_213(void*)
{
    not_implemented();
}
void color_list_interface::reserved_214(void*)
{
    not_implemented();
}
void color_list_interface::reserved_215(void*)
{
    not_implemented();
}
void color_list_interface::reserved_216(void*)
{
    not_implemented();
}
void color_list_interface::reserved_217(void*)
{
    not_implemented();
}
void color_list_interface::reserved_218(void*)
{
    not_implemented();
}
void color_list_interface::reserved_219(void*)
{
    not_implemented();
}
void color_list_interface::reserved_220(void*)
{
    not_implemented();
}
void color_list_interface::reserved_221(void*)
{
    not_implemented();
}
void color_list_interface::reserved_222(void*)
{
    not_implemented();
}
void color_list_interface::reserved_223(void*)
{
    not_implemented();
}
void color_list_interface::reserved_224(void*)
{
    not_implemented();
}
void color_list_interface::reserved_225(void*)
{
    not_implemented();
}
void color_list_interface::reserved_226(void*)
{
    not_implemented();
}
void color_list_interface::reserved_227(void*)
{
    not_implemented();
}
void color_list_interface::reserved_228(void*)
{
    not_implemented();
}
void color_list_interface::reserved_229(void*)
{
    not_implemented();
}
void color_list_interface::reserved_230(void*)
{
    not_implemented();
}
void color_list_interface::reserved_231(void*)
{
    not_implemented();
}
void color_list_interface::reserved_232(void*)
{
    not_implemented();
}
void color_list_interface::reserved_233(void*)
{
    not_implemented();
}
void color_list_interface::reserved_234(void*)
{
    not_implemented();
}
void color_list_interface::reserved_235(void*)
{
    not_implemented();
}
void color_list_interface::reserved_236(void*)
{
    not_implemented();
}
void color_list_interface::reserved_237(void*)
{
    not_implemented();
}
void color_list_interface::reserved_238(void*)
{
    not_implemented();
}
void color_list_interface::reserved_239(void*)
{
    not_implemented();
}
void color_list_interface::reserved_240(void*)
{
    not_implemented();
}
void color_list_interface::reserved_241(void*)
{
    not_implemented();
}
void color_list_interface::reserved_242(void*)
{
    not_implemented();
}
void color_list_interface::reserved_243(void*)
{
    not_implemented();
}
void color_list_interface::reserved_244(void*)
{
    not_implemented();
}
void color_list_interface::reserved_245(void*)
{
    not_implemented();
}
void color_list_interface::reserved_246(void*)
{
    not_implemented();
}
void color_list_interface::reserved_247(void*)
{
    not_implemented();
}
void color_list_interface::reserved_248(void*)
{
    not_implemented();
}
void color_list_interface::reserved_249(void*)
{
    not_implemented();
}
void color_list_interface::reserved_250(void*)
{
    not_implemented();
}
void color_list_interface::reserved_251(void*)
{
    not_implemented();
}
void color_list_interface::reserved_252(void*)
{
    not_implemented();
}
void color_list_interface::reserved_253(void*)
{
    not_implemented();
}
void color_list_interface::reserved_254(void*)
{
    not_implemented();
}
void color_list_interface::reserved_255(void*)
{
    not_implemented();
}
void color_list_interface::reserved_256(void*)
{
    not_implemented();
}
void color_list_interface::reserved_257(void*)
{
    not_implemented();
}
void color_list_interface::reserved_258(void*)
{
    not_implemented();
}
void color_list_interface::reserved_259(void*)
{
    not_implemented();
}
void color_list_interface::reserved_260(void*)
{
    not_implemented();
}
void color_list_interface::reserved_261(void*)
{
    not_implemented();
}
void color_list_interface::reserved_262(void*)
{
    not_implemented();
}
void color_list_interface::reserved_263(void*)
{
    not_implemented();
}
void color_list_interface::reserved_264(void*)
{
    not_implemented();
}
void color_list_interface::reserved_265(void*)
{
    not_implemented();
}
void color_list_interface::reserved_266(void*)
{
    not_implemented();
}
void color_list_interface::reserved_267(void*)
{
    not_implemented();
}
void color_list_interface::reserved_268(void*)
{
    not_implemented();
}
void color_list_interface::reserved_269(void*)
{
    not_implemented();
}
void color_list_interface::reserved_270(void*)
{
    not_implemented();
}
void color_list_interface::reserved_271(void*)
{
    not_implemented();
}
void color_list_interface::reserved_272(void*)
{
    not_implemented();
}
void color_list_interface::reserved_273(void*)
{
    not_implemented();
}
void color_list_interface::reserved_274(void*)
{
    not_implemented();
}
void color_list_interface::reserved_275(void*)
{
    not_implemented();
}
void color_list_interface::reserved_276(void*)
{
    not_implemented();
}
void color_list_interface::reserved_277(void*)
{
    not_implemented();
}
void color_list_interface::reserved_278(void*)
{
    not_implemented();
}
void color_list_interface::reserved_279(void*)
{
    not_implemented();
}
void color_list_interface::reserved_280(void*)
{
    not_implemented();
}
void color_list_interface::reserved_281(void*)
{
    not_implemented();
}
void color_list_interface::reserved_282(void*)
{
    not_implemented();
}
void color_list_interface::reserved_283(void*)
{
    not_implemented();
}
void color_list_interface::reserved_284(void*)
{
    not_implemented();
}
void color_list_interface::reserved_285(void*)
{
    not_implemented();
}
void color_list_interface::reserved_286(void*)
{
    not_implemented();
}
void color_list_interface::reserved_287(void*)
{
    not_implemented();
}
void color_list_interface::reserved_288(void*)
{
    not_implemented();
}
void color_list_interface::reserved_289(void*)
{
    not_implemented();
}
void color_list_interface::reserved_290(void*)
{
    not_implemented();
}
void color_list_interface::reserved_291(void*)
{
    not_implemented();
}
void color_list_interface::reserved_292(void*)
{
    not_implemented();
}
void color_list_interface::reserved_293(void*)
{
    not_implemented();
}
void color_list_interface::reserved_294(void*)
{
    not_implemented();
}
void color_list_interface::reserved_295(void*)
{
    not_implemented();
}
void color_list_interface::reserved_296(void*)
{
    not_implemented();
}
void color_list_interface::reserved_297(void*)
{
    not_implemented();
}
void color_list_interface::reserved_298(void*)
{
    not_implemented();
}
void color_list_interface::reserved_299(void*)
{
    not_implemented();
}
void color_list_interface::reserved_300(void*)
{
    not_implemented();
}
void color_list_interface::reserved_301(void*)
{
    not_implemented();
}
void color_list_interface::reserved_302(void*)
{
    not_implemented();
}
void color_list_interface::reserved_303(void*)
{
    not_implemented();
}
void color_list_interface::reserved_304(void*)
{
    not_implemented();
}
void color_list_interface::reserved_305(void*)
{
    not_implemented();
}
void color_list_interface::reserved_306(void*)
{
    not_implemented();
}
void color_list_interface::reserved_307(void*)
{
    not_implemented();
}
void color_list_interface::reserved_308(void*)
{
    not_implemented();
}
void color_list_interface::reserved_309(void*)
{
    not_implemented();
}
// Each of these bodies holds its slot's behavior. To give a slot a real body, edit it under its
// own name: moving a definition to another name would change which position runs it.
void color_list_interface::reserved_310(void*)
{
    not_implemented();
}
void color_list_interface::reserved_311(void*)
{
    not_implemented();
}
void color_list_interface::reserved_312(void*)
{
    not_implemented();
}
void color_list_interface::reserved_313(void*)
{
    not_implemented();
}
void color_list_interface::reserved_314(void*)
{
    not_implemented();
}
void color_list_interface::reserved_315(void*)
{
    not_implemented();
}
void color_list_interface::reserved_316(void*)
{
    not_implemented();
}
void color_list_interface::reserved_317(void*)
{
    not_implemented();
}
void color_list_interface::reserved_318(void*)
{
    not_implemented();
}
void color_list_interface::reserved_319(void*)
{
    not_implemented();
}
void color_list_interface::reserved_320(void*)
{
    not_implemented();
}
void color_list_interface::reserved_321(void*)
{
    not_implemented();
}
void color_list_interface::reserved_322(void*)
{
    not_implemented();
}
void color_list_interface::reserved_323(void*)
{
    not_implemented();
}
void color_list_interface::reserved_324(void*)
{
    not_implemented();
}
void color_list_interface::reserved_325(void*)
{
    not_implemented();
}
void color_list_interface::reserved_326(void*)
{
    not_implemented();
}
void color_list_interface::reserved_327(void*)
{
    not_implemented();
}
void color_list_interface::reserved_328(void*)
{
    not_implemented();
}
void color_list_interface::reserved_329(void*)
{
    not_implemented();
}
void color_list_interface::reserved_330(void*)
{
    not_implemented();
}
void color_list_interface::reserved_331(void*)
{
    not_implemented();
}
void color_list_interface::reserved_332(void*)
{
    not_implemented();
}
void color_list_interface::reserved_333(void*)
{
    not_implemented();
}
void color_list_interface::reserved_334(void*)
{
    not_implemented();
}
void color_list_interface::reserved_335(void*)
{
    not_implemented();
}
void color_list_interface::reserved_336(void*)
{
    not_implemented();
}
void color_list_interface::reserved_337(void*)
{
    not_implemented();
}
void color_list_interface::reserved_338(void*)
{
    not_implemented();
}
void color_list_interface::reserved_339(void*)
{
    not_implemented();
}
void color_list_interface::reserved_340(void*)
{
    not_implemented();
}
void color_list_interface::reserved_341(void*)
{
    not_implemented();
}
void color_list_interface::reserved_342(void*)
{
    not_implemented();
}
void color_list_interface::reserved_343(void*)
{
    not_implemented();
}
void color_list_interface::reserved_344(void*)
{
    not_implemented();
}
void color_list_interface::reserved_345(void*)
{
    not_implemented();
}
void color_list_interface::reserved_346(void*)
{
    not_implemented();
}
void color_list_interface::reserved_347(void*)
{
    not_implemented();
}
void color_list_interface::reserved_348(void*)
{
    not_implemented();
}
void color_list_interface::reserved_349(void*)
{
    not_implemented();
}
void color_list_interface::reserved_350(void*)
{
    not_implemented();
}
void color_list_interface::reserved_351(void*)
{
    not_implemented();
}
void color_list_interface::reserved_352(void*)
{
    not_implemented();
}
void color_list_interface::reserved_353(void*)
{
    not_implemented();
}
void color_list_interface::reserved_354(void*)
{
    not_implemented();
}
void color_list_interface::reserved_355(void*)
{
    not_implemented();
}
void color_list_interface::reserved_356(void*)
{
    not_implemented();
}
void color_list_interface::reserved_357(void*)
{
    not_implemented();
}
void color_list_interface::reserved_358(void*)
{
    not_implemented();
}
void color_list_interface::reserved_359(void*)
{
    not_implemented();
}
void color_list_interface::reserved_360(void*)
{
    not_implemented();
}
void color_list_interface::reserved_361(void*)
{
    not_implemented();
}
void color_list_interface::reserved_362(void*)
{
    not_implemented();
}
void color_list_interface::reserved_363(void*)
{
    not_implemented();
}
void color_list_interface::reserved_364(void*)
{
    not_implemented();
}
void color_list_interface::reserved_365(void*)
{
    not_implemented();
}
void color_list_interface::reserved_366(void*)
{
    not_implemented();
}
void color_list_interface::reserved_367(void*)
{
    not_implemented();
}
void color_list_interface::reserved_368(void*)
{
    not_implemented();
}
void color_list_interface::reserved_369(void*)
{
    not_implemented();
}
void color_list_interface::reserved_370(void*)
{
    not_implemented();
}
void color_list_interface::reserved_371(void*)
{
    not_implemented();
}
void color_list_interface::reserved_372(void*)
{
    not_implemented();
}
void color_list_interface::reserved_373(void*)
{
    not_implemented();
}
void color_list_interface::reserved_374(void*)
{
    not_implemented();
}
void color_list_interface::reserved_375(void*)
{
    not_implemented();
}
void color_list_interface::reserved_376(void*)
{
    not_implemented();
}
void color_list_interface::reserved_377(void*)
{
    not_implemented();
}
void color_list_interface::reserved_378(void*)
{
    not_implemented();
}
void color_list_interface::reserved_379(void*)
{
    not_implemented();
}
void color_list_interface::reserved_380(void*)
{
    not_implemented();
}
void color_list_interface::reserved_381(void*)
{
    not_implemented();
}
void color_list_interface::reserved_382(void*)
{
    not_implemented();
}
void color_list_interface::reserved_383(void*)
{
    not_implemented();
}
void color_list_interface::reserved_384(void*)
{
    not_implemented();
}
void color_list_interface::reserved_385(void*)
{
    not_implemented();
}
void color_list_interface::reserved_386(void*)
{
    not_implemented();
}
void color_list_interface::reserved_387(void*)
{
    not_implemented();
}
void color_list_interface::reserved_388(void*)
{
    not_implemented();
}
void color_list_interface::reserved_389(void*)
{
    not_implemented();
}
void color_list_interface::reserved_390(void*)
{
    not_implemented();
}
void color_list_interface::reserved_391(void*)
{
    not_implemented();
}
void color_list_interface::reserved_392(void*)
{
    not_implemented();
}
void color_list_interface::reserved_393(void*)
{
    not_implemented();
}
void color_list_interface::reserved_394(void*)
{
    not_implemented();
}
void color_list_interface::reserved_395(void*)
{
    not_implemented();
}
void color_list_interface::reserved_396(void*)
{
    not_implemented();
}
void color_list_interface::reserved_397(void*)
{
    not_implemented();
}
void color_list_interface::reserved_398(void*)
{
    not_implemented();
}
void color_list_interface::reserved_399(void*)
{
    not_implemented();
}
void color_list_interface::reserved_400(void*)
{
    not_implemented();
}
void color_list_interface::reserved_401(void*)
{
    not_implemented();
}
void color_list_interface::reserved_402(void*)
{
    not_implemented();
}
void color_list_interface::reserved_403(void*)
{
    not_implemented();
}
// 404 is the last slot defined here, the same last position the camera interface declares.
void color_list_interface::reserved_404(void*)
{
    not_implemented();
}
