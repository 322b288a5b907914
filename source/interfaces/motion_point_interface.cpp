/*
 * Implements the handle a plug-in gets for a single motion point. The handle stores a
 * motion_interface and an index and turns each of its named calls into the matching indexed call
 * on that interface, so any checking, refreshing and update bracketing happens there. It holds a
 * reference on the motion interface from construction until its destructor, which destroy runs
 * explicitly before optionally freeing the storage. Every reserved entry throws the same error
 * from one shared function.
 */
#include "interfaces/motion_point_interface.h"

#include <new>

#include "foundation/errors.h"
#include "interfaces/motion_interface.h"

// The index is stored as given and is never checked or changed here. It stays the same position in
// the motion's point list for the handle's whole life, whatever happens to that list afterwards.
motion_point_interface::motion_point_interface(motion_interface* motion, int32_t index)
    : motion_(motion), index_(index)
{
    // A null motion takes no reference. The destructor tests the same condition, so each AddRef is
    // matched by exactly one Release.
    if (motion_)
        motion_->AddRef();
}

// Gives back the one reference the constructor took, which is the only reference this class takes.
motion_point_interface::~motion_point_interface()
{
    if (motion_)
        motion_->Release();
}

// Runs the destructor in place, then frees the storage only when bit 0 of flags is set. For
// example, flags 1 or 3 free it, while flags 0 or 2 leave the memory to the caller. The returned
// pointer is this in either case, and after a freeing call it must not be used.
motion_point_interface* motion_point_interface::destroy(int32_t flags)
{
    this->~motion_point_interface();
    // Only the low bit is tested here; any other bits have no effect in this method.
    if (flags & 1)
        ::operator delete(this);
    return this;
}

// The shared target of every reserved entry. __LINE__ expands to this throw's own line, so the
// error carries the same code, text and line whichever reserved entry was called, and a caller
// cannot tell from the error which one it hit.
void motion_point_interface::reserved_position()
{
    throw zolve_error(940, "source/motioninterface", __LINE__);
}

// This writes the stored value of the handle's point, not the joint's current value, which
// motion_interface::set_value handles.
void motion_point_interface::set_value(float value, void*)
{
    motion_->set_point_value(index_, value);
}

// Reads that same point value back through get_point_value with the fixed index.
float motion_point_interface::get_value(void*)
{
    return motion_->get_point_value(index_);
}

// The corner flag is a per-point setting, and changing it goes through the interface's point
// refresh rather than its motion refresh.
void motion_point_interface::set_corner(bool on, void*)
{
    motion_->set_point_corner(index_, on);
}

bool motion_point_interface::get_corner(void*)
{
    return motion_->get_point_corner(index_);
}

// Selection goes through the interface's select_point, so it joins the same selection that
// get_first_selected_point walks.
void motion_point_interface::select(void*)
{
    motion_->select_point(index_);
}

// The setter takes float frames and the getter returns a double, matching the two motion_interface
// calls they forward to.
void motion_point_interface::set_time(float frames, void*)
{
    motion_->set_point_time(index_, frames);
}

double motion_point_interface::get_time(void*)
{
    return motion_->get_point_time(index_);
}

// The slow-in and slow-out weights are per-point settings, each forwarded with this handle's
// index.
void motion_point_interface::set_slow_in(float weight, void*)
{
    motion_->set_point_slow_in(index_, weight);
}

float motion_point_interface::get_slow_in(void*)
{
    return motion_->get_point_slow_in(index_);
}

void motion_point_interface::set_slow_out(float weight, void*)
{
    motion_->set_point_slow_out(index_, weight);
}

float motion_point_interface::get_slow_out(void*)
{
    return motion_->get_point_slow_out(index_);
}

// Deletes this handle's point and passes delete_point's answer on unchanged. The handle keeps its
// index afterwards, so later calls on it address whatever the interface then finds at that index.
bool motion_point_interface::remove(void*)
{
    return motion_->delete_point(index_);
}

// Sets the rotation of this point, not the joint's current or default rotation.
void motion_point_interface::set_rotation(const quaternion& rotation, void*)
{
    motion_->set_point_rotation(index_, rotation);
}

// The caller supplies out, and what get_point_rotation returns is passed back as a reference
// without a copy.
quaternion& motion_point_interface::get_rotation(quaternion& out, void*)
{
    return motion_->get_point_rotation(index_, out);
}

void motion_point_interface::set_offset(const vec3& offset, void*)
{
    motion_->set_point_offset(index_, offset);
}

// Works like get_rotation: the caller supplies the vec3, and the reference from get_point_offset
// is returned unchanged.
vec3& motion_point_interface::get_offset(vec3& out, void*)
{
    return motion_->get_point_offset(index_, out);
}

// First of the reserved entries. Like all of them it never returns, because reserved_position
// always throws, and none of them reads its argument.
void motion_point_interface::reserved_221(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_222(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_223(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_224(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_225(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_226(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_227(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_228(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_229(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_230(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_231(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_232(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_233(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_234(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_235(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_236(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_237(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_238(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_239(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_240(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_241(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_242(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_243(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_244(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_245(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_246(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_247(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_248(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_249(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_250(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_251(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_252(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_253(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_254(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_255(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_256(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_257(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_258(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_259(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_260(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_261(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_262(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_263(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_264(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_265(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_266(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_267(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_268(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_269(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_270(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_271(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_272(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_273(void*)
{
    reserved_position();
}

// Each reserved entry keeps its place in the virtual table, so a binary that calls any later
// position still lands on the function meant for it.
void motion_point_interface::reserved_274(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_275(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_276(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_277(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_278(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_279(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_280(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_281(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_282(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_283(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_284(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_285(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_286(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_287(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_288(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_289(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_290(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_291(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_292(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_293(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_294(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_295(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_296(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_297(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_298(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_299(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_300(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_301(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_302(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_303(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_304(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_305(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_306(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_307(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_308(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_309(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_310(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_311(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_312(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_313(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_314(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_315(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_316(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_317(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_318(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_319(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_320(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_321(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_322(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_323(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_324(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_325(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_326(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_327(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_328(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_329(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_330(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_331(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_332(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_333(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_334(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_335(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_336(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_337(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_338(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_339(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_340(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_341(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_342(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_343(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_344(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_345(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_346(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_347(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_348(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_349(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_350(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_351(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_352(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_353(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_354(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_355(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_356(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_357(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_358(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_359(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_360(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_361(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_362(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_363(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_364(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_365(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_366(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_367(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_368(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_369(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_370(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_371(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_372(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_373(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_374(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_375(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_376(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_377(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_378(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_379(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_380(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_381(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_382(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_383(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_384(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_385(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_386(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_387(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_388(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_389(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_390(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_391(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_392(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_393(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_394(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_395(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_396(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_397(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_398(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_399(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_400(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_401(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_402(void*)
{
    reserved_position();
}

void motion_point_interface::reserved_403(void*)
{
    reserved_position();
}

// Last reserved entry, ending in the same throw as all the others.
void motion_point_interface::reserved_404(void*)
{
    reserved_position();
}
