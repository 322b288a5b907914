/*
 * Wraps one counted reference on a meshes_class grid for plug-ins and turns each call into a
 * checked read, or a change, of that grid. The constructor adds the reference and the destructor
 * drops it; a null grid is accepted, but every accessor that goes through held_grid then raises
 * error 414. Elements are reached by row and column or by a flat row-major index, and the flat
 * index is checked against the grid's size before memory is touched. Parameter and tangent reads
 * copy into a caller's float buffer and return it, and calls on the reserved_ methods raise error
 * 940.
 */
#include "interfaces/meshes_interface.h"

#include <new>
#include <typeinfo>

#include "foundation/errors.h"
#include "geometry/meshes_class.h"
#include "geometry/patch_grid.h"
#include "interfaces/image_interface.h"
#include "interfaces/interface_checks.h"

namespace {

// Source name given to each zolve_error raised in this file and to the require_object checks on
// out; is_same_object passes its own name instead.
constexpr const char* here = "source/meshesinterface";

}  // namespace

// Drops the reference the constructor took; a null grid took none, so there is nothing to release.
meshes_interface::~meshes_interface()
{
    if (grid_)
        grid_->release_reference();
}

// Runs the destructor in every case; only bit 1 of flags decides whether the storage is also given
// back through operator delete, so flags 0 destroys without freeing and flags 1 does both.
meshes_interface* meshes_interface::destroy(int32_t flags)
{
    this->~meshes_interface();
    if (flags & 1)
        ::operator delete(this);
    return this;
}

// Equality is by grid pointer: two distinct interfaces built over the same meshes_class compare
// equal, and so do two null-grid interfaces. The dynamic_cast to a reference raises std::bad_cast
// when other is not a meshes_interface.
bool meshes_interface::is_same_object(zolve_interface* other, void*)
{
    require_object(other, "meshesinterface", __LINE__);
    return grid_ == dynamic_cast<meshes_interface&>(*other).grid_;
}

// A null grid is allowed here; the failure is deferred to the first accessor that asks held_grid
// for it.
meshes_interface::meshes_interface(meshes_class* grid) : grid_(grid)
{
    if (grid_)
        grid_->add_reference();
}

// Gate for the grid accessors here: each one except get_image_interface and is_same_object reaches
// the grid through this call, so a null grid raises 414 at the point of use rather than at
// construction.
meshes_class& meshes_interface::held_grid() const
{
    if (!grid_)
        throw zolve_error(414, here, __LINE__);
    return *grid_;
}

// Takes the caller's line so that the 940 error names the reserved slot that was reached, not this
// helper.
void meshes_interface::reserved_position(int32_t line)
{
    throw zolve_error(940, here, line);
}

// Rows and columns are read straight from the grid with no check beyond held_grid's.
int32_t meshes_interface::get_number_of_rows(void*)
{
    return held_grid().rows;
}

int32_t meshes_interface::get_number_of_columns(void*)
{
    return held_grid().columns;
}

// closed_across is stored as a number; any nonzero value reads as true.
bool meshes_interface::is_closed_across(void*)
{
    return held_grid().closed_across != 0;
}

bool meshes_interface::is_closed_along(void*)
{
    return held_grid().closed_along != 0;
}

// Reports the grid's tessellated field with nonzero read as true; get_fourth_flag does the same
// for subdivided.
bool meshes_interface::get_third_flag(void*)
{
    return held_grid().tessellated != 0;
}

bool meshes_interface::get_fourth_flag(void*)
{
    return held_grid().subdivided != 0;
}

// held_grid is called only for its check: a null grid raises 414 instead of returning the constant
// false.
bool meshes_interface::always_false(void*)
{
    held_grid();
    return false;
}

// A grid with zero or negative rows or columns raises 414 before node is asked for an element, so
// an empty grid never yields a pointer from here.
meshes_element_class* meshes_interface::get_element_at(int32_t row, int32_t column, void*)
{
    meshes_class& grid = held_grid();
    if (grid.rows <= 0 || grid.columns <= 0)
        throw zolve_error(414, here, __LINE__);
    return &grid.node(row, column);
}

// Delegates to get_element_at, so it shares its null and empty-grid checks and returns the same
// element.
meshes_element_class* meshes_interface::get_element_at_2(int32_t row, int32_t column, void*)
{
    return get_element_at(row, column);
}

// The reference that build_meshes hands back is released on both paths, relying on the new
// interface to hold its own: if allocation or construction throws, the release before the rethrow
// keeps the merged grid from leaking. AddRef then gives the caller a reference on the interface
// itself.
meshes_interface* meshes_interface::new_merged_meshes_interface(void*)
{
    meshes_class* merged = patch_grid::build_meshes(held_grid());
    meshes_interface* made;
    try {
        made = new meshes_interface(merged);
    } catch (...) {
        merged->release_reference();
        throw;
    }
    // Dropped only after made exists and has added its reference, so the merged grid is never left
    // without a holder in between.
    merged->release_reference();
    made->AddRef();
    return made;
}

meshes_element_class* meshes_interface::element_at_index(int32_t index) const
{
    // columns must be positive before the division below, and rows * columns is formed in 64 bits
    // so a large grid cannot wrap it; a negative row count makes that product negative, which
    // refuses every index.
    meshes_class& grid = held_grid();
    // A plug-in's index reaches memory directly: outside the grid is refused.
    if (index < 0 || grid.columns <= 0 ||
        static_cast<int64_t>(index) >= static_cast<int64_t>(grid.rows) * grid.columns)
        throw zolve_error(414, here, __LINE__);
    // Flat indices run row-major: with 3 rows and 4 columns, index 9 gives row 9 / 4 = 2 and
    // column 9 % 4 = 1, while index 12 equals rows * columns and was refused above.
    return &grid.node(index / grid.columns, index % grid.columns);
}

// get_element and get_element_2 both go through element_at_index and so share its bounds check.
meshes_element_class* meshes_interface::get_element(int32_t index)
{
    return element_at_index(index);
}

meshes_element_class* meshes_interface::get_element_2(int32_t index)
{
    return element_at_index(index);
}

// Whether a parameter grid exists is the grid's own answer; this adds only the null-grid check.
bool meshes_interface::has_parameters(void*)
{
    return held_grid().has_parameters();
}

// Needs a parameter grid with positive parameter_rows and parameter_columns; the main grid's rows
// and columns are not consulted. These checks run before out is examined, so a missing parameter
// grid reports 414 whatever out is.
float* meshes_interface::get_parameter_at(float* out, int32_t row, int32_t column, void*)
{
    meshes_class& grid = held_grid();
    // Without a parameter grid there is nothing to read.
    if (!grid.has_parameters() || grid.parameter_rows <= 0 || grid.parameter_columns <= 0)
        throw zolve_error(414, here, __LINE__);
    require_object(out, here, __LINE__);
    // out must hold at least two floats: u goes to out[0] and v to out[1], and out is returned so
    // the call can feed another.
    const vec2& uv = grid.parameter(row, column);
    out[0] = uv.x;
    out[1] = uv.y;
    return out;
}

// Attributes here are the grid's tangents; has_attributes and get_attribute_at both test
// has_tangents.
bool meshes_interface::has_attributes(void*)
{
    return held_grid().has_tangents();
}

// Unlike get_parameter_at, the size check here is on the main grid's rows and columns.
float* meshes_interface::get_attribute_at(float* out, int32_t row, int32_t column, void*)
{
    meshes_class& grid = held_grid();
    if (!grid.has_tangents() || grid.rows <= 0 || grid.columns <= 0)
        throw zolve_error(414, here, __LINE__);
    require_object(out, here, __LINE__);
    // Two vec3 records are read from the pointer tangents returns and copied into out as six
    // floats, x, y, z of the first then of the second, so out must hold six; record[1].y lands in
    // out[4], since 3 * 1 + 1 = 4.
    const vec3* record = grid.tangents(row, column);
    for (int32_t k = 0; k < 2; ++k) {
        out[3 * k] = record[k].x;
        out[3 * k + 1] = record[k].y;
        out[3 * k + 2] = record[k].z;
    }
    return out;
}

// Does not go through held_grid: a null grid or an absent image yields nullptr rather than an
// error. A present image gets a fresh image_interface on each call, with one AddRef made for the
// caller.
image_interface* meshes_interface::get_image_interface(void*)
{
    if (!grid_ || !grid_->image.get())
        return nullptr;
    auto* made = new image_interface(grid_->image.get());
    made->AddRef();
    return made;
}

// Requires only a non-empty main grid, not a parameter grid as get_parameter_at does, and copies
// the vec2 that parameter_at returns by value into out[0] and out[1].
float* meshes_interface::get_surface_parameter(float* out, int32_t row, int32_t column, void*)
{
    meshes_class& grid = held_grid();
    if (grid.rows <= 0 || grid.columns <= 0)
        throw zolve_error(414, here, __LINE__);
    require_object(out, here, __LINE__);
    vec2 uv = grid.parameter_at(row, column);
    out[0] = uv.x;
    out[1] = uv.y;
    return out;
}

// Goes through get_element_at, so a null or empty grid raises 414. True only when both
// cell_header_rows and cell_header_columns report nonzero for the element's header; either one
// zero gives false.
bool meshes_interface::is_patch_start(int32_t row, int32_t column, void*)
{
    meshes_element_class* element = get_element_at(row, column);
    return cell_header_rows(element->cell_header) != 0 && cell_header_columns(element->cell_header) != 0;
}

// Calls transform on the held grid itself rather than on a copy, and returns this without adding a
// reference, so the caller gets back the same interface it already holds.
meshes_interface* meshes_interface::transform(const mat4& matrix, void*)
{
    held_grid().transform(matrix);
    return this;
}

// ---- Reserved positions

void meshes_interface::reserved_225(void*)
{
    // Each reserved slot from here on passes its own __LINE__, so the 940 error carries a
    // different line for each slot and tells which one a plug-in called.
    reserved_position(__LINE__);
}

void meshes_interface::reserved_226(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_227(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_228(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_229(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_230(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_231(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_232(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_233(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_234(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_235(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_236(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_237(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_238(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_239(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_240(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_241(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_242(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_243(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_244(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_245(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_246(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_247(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_248(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_249(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_250(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_251(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_252(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_253(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_254(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_255(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_256(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_257(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_258(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_259(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_260(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_261(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_262(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_263(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_264(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_265(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_266(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_267(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_268(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_269(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_270(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_271(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_272(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_273(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_274(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_275(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_276(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_277(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_278(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_279(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_280(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_281(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_282(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_283(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_284(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_285(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_286(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_287(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_288(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_289(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_290(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_291(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_292(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_293(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_294(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_295(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_296(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_297(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_298(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_299(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_300(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_301(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_302(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_303(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_304(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_305(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_306(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_307(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_308(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_309(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_310(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_311(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_312(void*)
{
    reserved_position(__LINE__);
}

// None of the reserved slots reads grid_, so a null grid still yields 940 here rather than 414.
void meshes_interface::reserved_313(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_314(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_315(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_316(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_317(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_318(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_319(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_320(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_321(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_322(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_323(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_324(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_325(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_326(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_327(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_328(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_329(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_330(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_331(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_332(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_333(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_334(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_335(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_336(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_337(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_338(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_339(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_340(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_341(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_342(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_343(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_344(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_345(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_346(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_347(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_348(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_349(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_350(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_351(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_352(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_353(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_354(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_355(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_356(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_357(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_358(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_359(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_360(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_361(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_362(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_363(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_364(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_365(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_366(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_367(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_368(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_369(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_370(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_371(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_372(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_373(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_374(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_375(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_376(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_377(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_378(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_379(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_380(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_381(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_382(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_383(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_384(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_385(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_386(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_387(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_388(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_389(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_390(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_391(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_392(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_393(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_394(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_395(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_396(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_397(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_398(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_399(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_400(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_401(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_402(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_403(void*)
{
    reserved_position(__LINE__);
}

void meshes_interface::reserved_404(void*)
{
    // reserved_404 ends the run that began at reserved_225; like every slot before it, it never
    // returns normally, since reserved_position always throws.
    reserved_position(__LINE__);
}
