/*
 * Exposes one light_class to plug-ins on top of the shape interface: the shape_interface base is
 * built over the same object, and the light operations below reach it through light_. Each light
 * operation puts a detached_parent_scope over the light on the stack, forwards one call with its
 * argument unchanged, and lets the scope end when the function returns, after any result has been
 * read. get_light_object alone skips the scope. Positions 427 to 603 are reserved, and each calls
 * not_implemented with a fixed number.
 */
#include "interfaces/light_interface.h"

#include <new>

#include "foundation/mat4.h"
#include "foundation/vec2.h"
#include "foundation/vec3.h"
#include "interfaces/detached_parent_scope.h"
#include "interfaces/interface_checks.h"
#include "scene/image_interface_query.h"
#include "scene/light_class.h"

// The same pointer goes to the shape_interface base and into light_, so the light operations work
// on it directly, with no cast back from the base's shape.
light_interface::light_interface(light_class* shape) : shape_interface(shape), light_(shape) {}

// Runs the destructor in place first. The storage goes to the global operator delete only when the
// lowest bit of flags is set; with that bit clear, the caller keeps the memory. The same address
// comes back either way, and it must not be used as a light_interface afterwards.
light_interface* light_interface::destroy(int32_t flags)
{
    this->~light_interface();
    if (flags & 1)
        ::operator delete(this);
    return this;
}

// The intensity goes through as given, so any clamping or range rule belongs to light_class. The
// scope is a local that lives until the closing brace, so the setter runs inside it. If the setter
// throws, the scope still ends during unwinding.
void light_interface::set_intensity(float intensity, void*)
{
    detached_parent_scope scope(light_);
    light_->set_intensity(intensity);
}

// The return expression calls get_intensity before the scope's destructor runs, so the value is
// read while the scope is still open, not after it.
float light_interface::get_intensity(void*)
{
    detached_parent_scope scope(light_);
    return light_->get_intensity();
}

// This operation passes the flag and touches nothing else itself. The angle and the softness
// travel through their own operations.
void light_interface::set_spotlight(bool spotlight, void*)
{
    detached_parent_scope scope(light_);
    light_->set_spotlight(spotlight);
}

// Opens the scope even for this read, so reads and writes reach the light the same way. The answer
// is whatever light_class reports.
bool light_interface::is_spotlight(void*)
{
    detached_parent_scope scope(light_);
    return light_->is_spotlight();
}

// Passed as given, like the spotlight flag. Whether it matters for a light that is not a spotlight
// is up to light_class.
void light_interface::set_square(bool square, void*)
{
    detached_parent_scope scope(light_);
    light_->set_square(square);
}

// Read inside its own scope, which closes after the bool has been taken for return.
bool light_interface::is_square(void*)
{
    detached_parent_scope scope(light_);
    return light_->is_square();
}

// The parameter is named degrees and is forwarded without conversion. A plug-in must therefore
// pass the unit light_class::set_angle expects; for example, 30.0f arrives there as 30.0f.
void light_interface::set_angle(float degrees, void*)
{
    detached_parent_scope scope(light_);
    light_->set_angle(degrees);
}

// Returns light_class's value untouched, with no conversion back, so it matches what set_angle was
// handed.
float light_interface::get_angle(void*)
{
    detached_parent_scope scope(light_);
    return light_->get_angle();
}

// This softness is distinct from the shadow softness further down; each reaches its own
// light_class member.
void light_interface::set_softness(float softness, void*)
{
    detached_parent_scope scope(light_);
    light_->set_softness(softness);
}

// The float comes straight from light_class, read while the scope is open.
float light_interface::get_softness(void*)
{
    detached_parent_scope scope(light_);
    return light_->get_softness();
}

// The shadow value is not checked here: a negative or very large float reaches light_class
// unchanged.
void light_interface::set_shadow(float shadow, void*)
{
    detached_parent_scope scope(light_);
    light_->set_shadow(shadow);
}

// Same pattern as the other getters: the scope opens, the call is made, and the result is returned
// before the scope ends.
float light_interface::get_shadow(void*)
{
    detached_parent_scope scope(light_);
    return light_->get_shadow();
}

// Reaches light_class::set_shadow_softness, not set_softness, so setting one softness leaves the
// other as it was, as far as this code goes.
void light_interface::set_shadow_softness(float softness, void*)
{
    detached_parent_scope scope(light_);
    light_->set_shadow_softness(softness);
}

// Pairs with set_shadow_softness above; the scope is opened in the same way.
float light_interface::get_shadow_softness(void*)
{
    detached_parent_scope scope(light_);
    return light_->get_shadow_softness();
}

// Taken by const reference and passed straight on. The vector is not normalised here, so a
// direction such as (0, 0, 2) reaches the light as (0, 0, 2).
void light_interface::set_direction(const vec3& direction, void*)
{
    detached_parent_scope scope(light_);
    light_->set_direction(direction);
}

// Fills the caller's vector and returns that same reference, so a call can sit inside an
// expression such as get_direction(v).x. This object keeps no copy of the direction.
vec3& light_interface::get_direction(vec3& out, void*)
{
    detached_parent_scope scope(light_);
    light_->get_direction(out);
    return out;
}

// Forwarded as given. Any relation between specular and diffuse values is not enforced in this
// file.
void light_interface::set_specular(float specular, void*)
{
    detached_parent_scope scope(light_);
    light_->set_specular(specular);
}

// Read in its own scope, independent of the diffuse value.
float light_interface::get_specular(void*)
{
    detached_parent_scope scope(light_);
    return light_->get_specular();
}

// Passed without clamping, like the other float setters here.
void light_interface::set_diffuse(float diffuse, void*)
{
    detached_parent_scope scope(light_);
    light_->set_diffuse(diffuse);
}

// Returns what light_class reports for the diffuse value.
float light_interface::get_diffuse(void*)
{
    detached_parent_scope scope(light_);
    return light_->get_diffuse();
}

// The interface name differs from the light's: this reaches light_class::set_position, passing the
// caller's vector unchanged.
void light_interface::set_light_position(const vec3& position, void*)
{
    detached_parent_scope scope(light_);
    light_->set_position(position);
}

// Writes the position into the caller's vector through light_class::get_position and returns the
// same reference, as get_direction does.
vec3& light_interface::get_light_position(vec3& out, void*)
{
    detached_parent_scope scope(light_);
    light_->get_position(out);
    return out;
}

// The only light operation here without a detached_parent_scope. It hands back the held pointer as
// it stands and makes no call on the light.
light_class* light_interface::get_light_object(void*)
{
    return light_;
}

// ---- Reserved

void light_interface::reserved_427(void*)
{
    // Positions 427 to 503 all pass 447 to not_implemented. Each slot still needs its own
    // definition so the virtual table keeps every later position in place.
    not_implemented(447);
}
void light_interface::reserved_428(void*)
{
    not_implemented(447);
}
void light_interface::reserved_429(void*)
{
    not_implemented(447);
}
void light_interface::reserved_430(void*)
{
    not_implemented(447);
}
void light_interface::reserved_431(void*)
{
    not_implemented(447);
}
void light_interface::reserved_432(void*)
{
    not_implemented(447);
}
void light_interface::reserved_433(void*)
{
    not_implemented(447);
}
void light_interface::reserved_434(void*)
{
    not_implemented(447);
}
void light_interface::reserved_435(void*)
{
    not_implemented(447);
}
void light_interface::reserved_436(void*)
{
    not_implemented(447);
}
void light_interface::reserved_437(void*)
{
    not_implemented(447);
}
void light_interface::reserved_438(void*)
{
    not_implemented(447);
}
void light_interface::reserved_439(void*)
{
    not_implemented(447);
}
void light_interface::reserved_440(void*)
{
    not_implemented(447);
}
void light_interface::reserved_441(void*)
{
    not_implemented(447);
}
void light_interface::reserved_442(void*)
{
    not_implemented(447);
}
void light_interface::reserved_443(void*)
{
    not_implemented(447);
}
void light_interface::reserved_444(void*)
{
    not_implemented(447);
}
void light_interface::reserved_445(void*)
{
    not_implemented(447);
}
void light_interface::reserved_446(void*)
{
    not_implemented(447);
}
void light_interface::reserved_447(void*)
{
    not_implemented(447);
}
void light_interface::reserved_448(void*)
{
    not_implemented(447);
}
void light_interface::reserved_449(void*)
{
    not_implemented(447);
}
void light_interface::reserved_450(void*)
{
    not_implemented(447);
}
void light_interface::reserved_451(void*)
{
    not_implemented(447);
}
void light_interface::reserved_452(void*)
{
    not_implemented(447);
}
void light_interface::reserved_453(void*)
{
    not_implemented(447);
}
void light_interface::reserved_454(void*)
{
    not_implemented(447);
}
void light_interface::reserved_455(void*)
{
    not_implemented(447);
}
void light_interface::reserved_456(void*)
{
    not_implemented(447);
}
void light_interface::reserved_457(void*)
{
    not_implemented(447);
}
void light_interface::reserved_458(void*)
{
    not_implemented(447);
}
void light_interface::reserved_459(void*)
{
    not_implemented(447);
}
void light_interface::reserved_460(void*)
{
    not_implemented(447);
}
void light_interface::reserved_461(void*)
{
    not_implemented(447);
}
void light_interface::reserved_462(void*)
{
    not_implemented(447);
}
void light_interface::reserved_463(void*)
{
    not_implemented(447);
}
void light_interface::reserved_464(void*)
{
    not_implemented(447);
}
void light_interface::reserved_465(void*)
{
    not_implemented(447);
}
void light_interface::reserved_466(void*)
{
    not_implemented(447);
}
void light_interface::reserved_467(void*)
{
    not_implemented(447);
}
void light_interface::reserved_468(void*)
{
    not_implemented(447);
}
void light_interface::reserved_469(void*)
{
    not_implemented(447);
}
void light_interface::reserved_470(void*)
{
    not_implemented(447);
}
void light_interface::reserved_471(void*)
{
    not_implemented(447);
}
void light_interface::reserved_472(void*)
{
    not_implemented(447);
}
void light_interface::reserved_473(void*)
{
    not_implemented(447);
}
void light_interface::reserved_474(void*)
{
    not_implemented(447);
}
void light_interface::reserved_475(void*)
{
    not_implemented(447);
}
void light_interface::reserved_476(void*)
{
    not_implemented(447);
}
void light_interface::reserved_477(void*)
{
    not_implemented(447);
}
void light_interface::reserved_478(void*)
{
    not_implemented(447);
}
void light_interface::reserved_479(void*)
{
    not_implemented(447);
}
void light_interface::reserved_480(void*)
{
    not_implemented(447);
}
void light_interface::reserved_481(void*)
{
    not_implemented(447);
}
void light_interface::reserved_482(void*)
{
    not_implemented(447);
}
void light_interface::reserved_483(void*)
{
    not_implemented(447);
}
void light_interface::reserved_484(void*)
{
    not_implemented(447);
}
void light_interface::reserved_485(void*)
{
    not_implemented(447);
}
void light_interface::reserved_486(void*)
{
    not_implemented(447);
}
void light_interface::reserved_487(void*)
{
    not_implemented(447);
}
void light_interface::reserved_488(void*)
{
    not_implemented(447);
}
void light_interface::reserved_489(void*)
{
    not_implemented(447);
}
void light_interface::reserved_490(void*)
{
    not_implemented(447);
}
void light_interface::reserved_491(void*)
{
    not_implemented(447);
}
void light_interface::reserved_492(void*)
{
    not_implemented(447);
}
void light_interface::reserved_493(void*)
{
    not_implemented(447);
}
void light_interface::reserved_494(void*)
{
    not_implemented(447);
}
void light_interface::reserved_495(void*)
{
    not_implemented(447);
}
void light_interface::reserved_496(void*)
{
    not_implemented(447);
}
void light_interface::reserved_497(void*)
{
    not_implemented(447);
}
void light_interface::reserved_498(void*)
{
    not_implemented(447);
}
void light_interface::reserved_499(void*)
{
    not_implemented(447);
}
void light_interface::reserved_500(void*)
{
    not_implemented(447);
}
void light_interface::reserved_501(void*)
{
    not_implemented(447);
}
void light_interface::reserved_502(void*)
{
    not_implemented(447);
}
void light_interface::reserved_503(void*)
{
    not_implemented(447);
}
void light_interface::reserved_504(void*)
{
    // From position 504 on, the argument changes to 448 and stays 448 through the last reserved
    // position, 603.
    not_implemented(448);
}
void light_interface::reserved_505(void*)
{
    not_implemented(448);
}
void light_interface::reserved_506(void*)
{
    not_implemented(448);
}
void light_interface::reserved_507(void*)
{
    not_implemented(448);
}
void light_interface::reserved_508(void*)
{
    not_implemented(448);
}
void light_interface::reserved_509(void*)
{
    not_implemented(448);
}
void light_interface::reserved_510(void*)
{
    not_implemented(448);
}
void light_interface::reserved_511(void*)
{
    not_implemented(448);
}
void light_interface::reserved_512(void*)
{
    not_implemented(448);
}
void light_interface::reserved_513(void*)
{
    not_implemented(448);
}
void light_interface::reserved_514(void*)
{
    not_implemented(448);
}
void light_interface::reserved_515(void*)
{
    not_implemented(448);
}
void light_interface::reserved_516(void*)
{
    not_implemented(448);
}
void light_interface::reserved_517(void*)
{
    not_implemented(448);
}
void light_interface::reserved_518(void*)
{
    not_implemented(448);
}
void light_interface::reserved_519(void*)
{
    not_implemented(448);
}
void light_interface::reserved_520(void*)
{
    not_implemented(448);
}
void light_interface::reserved_521(void*)
{
    not_implemented(448);
}
void light_interface::reserved_522(void*)
{
    not_implemented(448);
}
void light_interface::reserved_523(void*)
{
    not_implemented(448);
}
void light_interface::reserved_524(void*)
{
    not_implemented(448);
}
void light_interface::reserved_525(void*)
{
    not_implemented(448);
}
void light_interface::reserved_526(void*)
{
    not_implemented(448);
}
void light_interface::reserved_527(void*)
{
    not_implemented(448);
}
void light_interface::reserved_528(void*)
{
    not_implemented(448);
}
void light_interface::reserved_529(void*)
{
    not_implemented(448);
}
void light_interface::reserved_530(void*)
{
    not_implemented(448);
}
void light_interface::reserved_531(void*)
{
    not_implemented(448);
}
void light_interface::reserved_532(void*)
{
    not_implemented(448);
}
void light_interface::reserved_533(void*)
{
    not_implemented(448);
}
void light_interface::reserved_534(void*)
{
    not_implemented(448);
}
void light_interface::reserved_535(void*)
{
    not_implemented(448);
}
void light_interface::reserved_536(void*)
{
    not_implemented(448);
}
void light_interface::reserved_537(void*)
{
    not_implemented(448);
}
void light_interface::reserved_538(void*)
{
    not_implemented(448);
}
void light_interface::reserved_539(void*)
{
    not_implemented(448);
}
void light_interface::reserved_540(void*)
{
    not_implemented(448);
}
void light_interface::reserved_541(void*)
{
    not_implemented(448);
}
void light_interface::reserved_542(void*)
{
    not_implemented(448);
}
void light_interface::reserved_543(void*)
{
    not_implemented(448);
}
void light_interface::reserved_544(void*)
{
    not_implemented(448);
}
void light_interface::reserved_545(void*)
{
    not_implemented(448);
}
void light_interface::reserved_546(void*)
{
    not_implemented(448);
}
void light_interface::reserved_547(void*)
{
    not_implemented(448);
}
void light_interface::reserved_548(void*)
{
    not_implemented(448);
}
void light_interface::reserved_549(void*)
{
    not_implemented(448);
}
void light_interface::reserved_550(void*)
{
    not_implemented(448);
}
void light_interface::reserved_551(void*)
{
    not_implemented(448);
}
void light_interface::reserved_552(void*)
{
    not_implemented(448);
}
void light_interface::reserved_553(void*)
{
    not_implemented(448);
}
void light_interface::reserved_554(void*)
{
    not_implemented(448);
}
void light_interface::reserved_555(void*)
{
    not_implemented(448);
}
void light_interface::reserved_556(void*)
{
    not_implemented(448);
}
void light_interface::reserved_557(void*)
{
    not_implemented(448);
}
void light_interface::reserved_558(void*)
{
    not_implemented(448);
}
void light_interface::reserved_559(void*)
{
    not_implemented(448);
}
void light_interface::reserved_560(void*)
{
    not_implemented(448);
}
void light_interface::reserved_561(void*)
{
    not_implemented(448);
}
void light_interface::reserved_562(void*)
{
    not_implemented(448);
}
void light_interface::reserved_563(void*)
{
    not_implemented(448);
}
void light_interface::reserved_564(void*)
{
    not_implemented(448);
}
void light_interface::reserved_565(void*)
{
    not_implemented(448);
}
void light_interface::reserved_566(void*)
{
    not_implemented(448);
}
void light_interface::reserved_567(void*)
{
    not_implemented(448);
}
void light_interface::reserved_568(void*)
{
    not_implemented(448);
}
void light_interface::reserved_569(void*)
{
    not_implemented(448);
}
void light_interface::reserved_570(void*)
{
    not_implemented(448);
}
void light_interface::reserved_571(void*)
{
    not_implemented(448);
}
void light_interface::reserved_572(void*)
{
    not_implemented(448);
}
void light_interface::reserved_573(void*)
{
    not_implemented(448);
}
void light_interface::reserved_574(void*)
{
    not_implemented(448);
}
void light_interface::reserved_575(void*)
{
    not_implemented(448);
}
void light_interface::reserved_576(void*)
{
    not_implemented(448);
}
void light_interface::reserved_577(void*)
{
    not_implemented(448);
}
void light_interface::reserved_578(void*)
{
    not_implemented(448);
}
void light_interface::reserved_579(void*)
{
    not_implemented(448);
}
void light_interface::reserved_580(void*)
{
    not_implemented(448);
}
void light_interface::reserved_581(void*)
{
    not_implemented(448);
}
void light_interface::reserved_582(void*)
{
    not_implemented(448);
}
void light_interface::reserved_583(void*)
{
    not_implemented(448);
}
void light_interface::reserved_584(void*)
{
    not_implemented(448);
}
void light_interface::reserved_585(void*)
{
    not_implemented(448);
}
void light_interface::reserved_586(void*)
{
    not_implemented(448);
}
void light_interface::reserved_587(void*)
{
    not_implemented(448);
}
void light_interface::reserved_588(void*)
{
    not_implemented(448);
}
void light_interface::reserved_589(void*)
{
    not_implemented(448);
}
void light_interface::reserved_590(void*)
{
    not_implemented(448);
}
void light_interface::reserved_591(void*)
{
    not_implemented(448);
}
void light_interface::reserved_592(void*)
{
    not_implemented(448);
}
void light_interface::reserved_593(void*)
{
    not_implemented(448);
}
void light_interface::reserved_594(void*)
{
    not_implemented(448);
}
void light_interface::reserved_595(void*)
{
    not_implemented(448);
}
void light_interface::reserved_596(void*)
{
    not_implemented(448);
}
void light_interface::reserved_597(void*)
{
    not_implemented(448);
}
void light_interface::reserved_598(void*)
{
    not_implemented(448);
}
void light_interface::reserved_599(void*)
{
    not_implemented(448);
}
void light_interface::reserved_600(void*)
{
    not_implemented(448);
}
void light_interface::reserved_601(void*)
{
    not_implemented(448);
}
void light_interface::reserved_602(void*)
{
    not_implemented(448);
}
void light_interface::reserved_603(void*)
{
    // The last reserved slot. An operation added in one of these slots must keep its place in the
    // declaration order so positions after it do not shift for plug-ins already built.
    not_implemented(448);
}
