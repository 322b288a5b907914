/*
 * Gives plug-ins read and write access to one figure's radiosity settings. Each get and set method
 * reads or writes a field of figure_->radiosity directly, so a value set here is what the figure
 * holds and what any other reader of that figure sees. Mesh spacings are multiplied by 0.001 on
 * the way in and by 1000 on the way out, and every other value passes through unchanged with no
 * range check. The inert methods do nothing (inert_209 answers false), while every reserved method
 * throws zolve_error 940 through reserved_position. Two interfaces count as the same object when
 * they wrap the same figure.
 */
#include "interfaces/radiosity_interface.h"

#include <new>
#include <typeinfo>

#include "foundation/errors.h"
#include "interfaces/interface_checks.h"
#include "scene/figure_class.h"
#include "scene/radiosity_settings.h"

namespace {

// This location string is passed to require_object and to the error thrown for reserved slots, so
// failures raised in this file carry this label.
constexpr const char* here = "source/radiosityinterface";

// Mesh spacings are stored in metres and handed out in millimetres.
constexpr float stored_per_given = 0.001f;
// The two factors are reciprocals. For example, setting 250 stores 0.25, and getting it back gives
// 0.25 × 1000 = 250. Because 0.001f is not exact in binary, a value can come back differing in its
// last bits from the one that was set.
constexpr float given_per_stored = 1000.0f;

}  // namespace

// The figure pointer is stored as given, with no null check. Every accessor dereferences it, so it
// must point at a live figure whenever a method is called.
radiosity_interface::radiosity_interface(figure_class* figure) : figure_(figure) {}

// Works as in progress_dialog_interface: bit 0 of flags decides whether the storage is freed after
// the destructor runs, and flags 0 leaves the storage to whoever allocated it. The returned
// pointer refers to a destroyed object.
radiosity_interface* radiosity_interface::destroy(int32_t flags)
{
    this->~radiosity_interface();
    if (flags & 1)
        ::operator delete(this);
    return this;
}

// Identity goes by figure, not by interface object, so two separate radiosity_interface objects
// built over one figure compare equal. The argument first goes to require_object along with this
// file's location. After that, the reference dynamic_cast throws std::bad_cast if other is not a
// radiosity_interface, rather than returning false.
bool radiosity_interface::is_same_object(zolve_interface* other, void*)
{
    require_object(other, here, __LINE__);
    // Only the two figure addresses are compared, not the settings they hold, so two figures with
    // equal settings still count as different objects.
    return figure_ == dynamic_cast<radiosity_interface&>(*other).figure_;
}

// Every reserved slot shares this function, so the reported line belongs to it and does not say
// which slot was called.
void radiosity_interface::reserved_position()
{
    throw zolve_error(940, here, __LINE__);
}

// ---- Without a solver these have nothing to do.

void radiosity_interface::inert_205(void*) {}

// These empty bodies accept the call and return at once, leaving figure_ untouched.
void radiosity_interface::inert_206(void*) {}

void radiosity_interface::inert_207(void*) {}

void radiosity_interface::inert_208(void*) {}

// Answers false for any argument, with no side effects.
bool radiosity_interface::inert_209(void*)
{
    return false;
}

// This method is also empty and neither reads nor writes the figure's settings.
void radiosity_interface::inert_238(void*) {}

void radiosity_interface::inert_239(void*) {}

// ---- Values

void radiosity_interface::set_solution_convergence(float value, void*)
{
    // Stored exactly as given, with no range check, and get_solution_convergence returns this same
    // float.
    figure_->radiosity.convergence = value;
}

// Returns the field as the figure currently holds it, including any value written there by other
// code.
float radiosity_interface::get_solution_convergence(void*)
{
    return figure_->radiosity.convergence;
}

// A plain float field like convergence, with no scaling and no validation, so negative or NaN
// values are kept as they are.
void radiosity_interface::set_solution_diffuse(float value, void*)
{
    figure_->radiosity.diffuse = value;
}

float radiosity_interface::get_solution_diffuse(void*)
{
    return figure_->radiosity.diffuse;
}

// The caller gives millimetres, so 500 becomes 0.5 in the stored field. Zero and negative values
// are scaled like any other.
void radiosity_interface::set_initial_mesh_spacing(float value, void*)
{
    figure_->radiosity.initial_mesh_spacing = value * stored_per_given;
}

// Scales back up by 1000, so a stored 0.02 is reported as 20.
float radiosity_interface::get_initial_mesh_spacing(void*)
{
    return figure_->radiosity.initial_mesh_spacing * given_per_stored;
}

// Scaled the same way as the initial spacing but independently of it, so the two can be set in
// either order.
void radiosity_interface::set_minimum_mesh_spacing(float value, void*)
{
    figure_->radiosity.minimum_mesh_spacing = value * stored_per_given;
}

// Reports millimetres, so a stored 0.005 comes back as 5.
float radiosity_interface::get_minimum_mesh_spacing(void*)
{
    return figure_->radiosity.minimum_mesh_spacing * given_per_stored;
}

// Passed through unscaled, unlike the mesh spacings.
void radiosity_interface::set_direct_radiation_sensitivity(float value, void*)
{
    figure_->radiosity.direct_radiation_sensitivity = value;
}

float radiosity_interface::get_direct_radiation_sensitivity(void*)
{
    return figure_->radiosity.direct_radiation_sensitivity;
}

// Kept apart from the direct sensitivity, so setting one leaves the other unchanged.
void radiosity_interface::set_indirect_radiation_sensitivity(float value, void*)
{
    figure_->radiosity.indirect_radiation_sensitivity = value;
}

float radiosity_interface::get_indirect_radiation_sensitivity(void*)
{
    return figure_->radiosity.indirect_radiation_sensitivity;
}

// An integer setting, stored and returned with no conversion or clamping.
void radiosity_interface::set_source_subdivision_sensitivity(int32_t value, void*)
{
    figure_->radiosity.source_subdivision_sensitivity = value;
}

int32_t radiosity_interface::get_source_subdivision_sensitivity(void*)
{
    return figure_->radiosity.source_subdivision_sensitivity;
}

// The int32_t goes straight into the field, so any value, including a negative one, is kept.
void radiosity_interface::set_sky_light_accuracy(int32_t value, void*)
{
    figure_->radiosity.sky_light_accuracy = value;
}

int32_t radiosity_interface::get_sky_light_accuracy(void*)
{
    return figure_->radiosity.sky_light_accuracy;
}

// Each display flag maps one bool to one field, so setting one never changes the others.
void radiosity_interface::set_display_mesh(bool on, void*)
{
    figure_->radiosity.display_mesh = on;
}

bool radiosity_interface::get_display_mesh(void*)
{
    return figure_->radiosity.display_mesh;
}

void radiosity_interface::set_display_solid(bool on, void*)
{
    figure_->radiosity.display_solid = on;
}

bool radiosity_interface::get_display_solid(void*)
{
    return figure_->radiosity.display_solid;
}

void radiosity_interface::set_display_cull_face(bool on, void*)
{
    figure_->radiosity.display_cull_face = on;
}

bool radiosity_interface::get_display_cull_face(void*)
{
    return figure_->radiosity.display_cull_face;
}

void radiosity_interface::set_display_blend(bool on, void*)
{
    figure_->radiosity.display_blend = on;
}

bool radiosity_interface::get_display_blend(void*)
{
    return figure_->radiosity.display_blend;
}

void radiosity_interface::set_display_radiator(bool on, void*)
{
    figure_->radiosity.display_radiator = on;
}

bool radiosity_interface::get_display_radiator(void*)
{
    return figure_->radiosity.display_radiator;
}

// Unlike the other display settings, this one is an integer, and it is passed through unchanged.
void radiosity_interface::set_display_updates(int32_t value, void*)
{
    figure_->radiosity.display_updates = value;
}

int32_t radiosity_interface::get_display_updates(void*)
{
    return figure_->radiosity.display_updates;
}

// ---- Reserved positions

void radiosity_interface::reserved_240(void*)
{
    reserved_position();
}

// Every method from reserved_240 to the end of this file only calls reserved_position, so each
// call ends in the 940 error and none returns normally.
void radiosity_interface::reserved_241(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_242(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_243(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_244(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_245(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_246(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_247(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_248(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_249(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_250(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_251(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_252(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_253(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_254(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_255(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_256(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_257(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_258(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_259(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_260(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_261(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_262(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_263(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_264(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_265(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_266(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_267(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_268(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_269(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_270(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_271(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_272(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_273(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_274(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_275(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_276(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_277(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_278(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_279(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_280(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_281(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_282(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_283(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_284(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_285(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_286(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_287(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_288(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_289(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_290(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_291(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_292(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_293(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_294(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_295(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_296(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_297(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_298(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_299(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_300(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_301(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_302(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_303(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_304(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_305(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_306(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_307(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_308(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_309(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_310(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_311(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_312(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_313(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_314(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_315(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_316(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_317(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_318(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_319(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_320(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_321(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_322(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_323(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_324(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_325(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_326(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_327(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_328(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_329(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_330(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_331(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_332(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_333(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_334(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_335(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_336(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_337(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_338(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_339(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_340(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_341(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_342(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_343(void*)
{
    reserved_position();
}

// No reserved method reads or writes the settings, so calling one leaves the figure exactly as it
// was before the error.
void radiosity_interface::reserved_344(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_345(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_346(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_347(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_348(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_349(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_350(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_351(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_352(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_353(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_354(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_355(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_356(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_357(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_358(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_359(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_360(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_361(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_362(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_363(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_364(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_365(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_366(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_367(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_368(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_369(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_370(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_371(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_372(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_373(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_374(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_375(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_376(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_377(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_378(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_379(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_380(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_381(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_382(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_383(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_384(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_385(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_386(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_387(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_388(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_389(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_390(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_391(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_392(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_393(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_394(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_395(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_396(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_397(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_398(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_399(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_400(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_401(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_402(void*)
{
    reserved_position();
}

void radiosity_interface::reserved_403(void*)
{
    reserved_position();
}

// The highest reserved slot, which like the rest ignores its pointer argument and never touches
// figure_.
void radiosity_interface::reserved_404(void*)
{
    reserved_position();
}
