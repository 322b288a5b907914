/*
 * Forwards each line-specific entry of the host table to the line_class object held in line_, and
 * changes nothing in the values passed in either direction. Every method that calls into the line
 * first builds a detached_parent_scope on that line and keeps it alive until the line call has
 * returned, so whatever the scope sets up covers exactly that call. The three methods that take
 * index arrays also run require_array before the line sees the array. Getters fill a vec3 the
 * caller owns and return that same reference. Reserved entries only call not_implemented, with one
 * code for 455 to 503 and another for 504 to 603.
 */
#include "interfaces/line_interface.h"

#include <new>

#include "foundation/vec3.h"
#include "interfaces/detached_parent_scope.h"
#include "interfaces/interface_checks.h"
#include "scene/line_class.h"

// Hands the same pointer to shape_interface and also keeps it as line_ with its line_class type,
// so the line calls below need no cast from the base type. Precondition: shape must be non-null
// before any forwarding method runs, because each of them dereferences line_ with no check.
line_interface::line_interface(line_class* shape) : shape_interface(shape), line_(shape) {}

// This is the way out for the object, since the destructor is protected and outside code cannot
// delete through this type. Bit 0 of flags decides whether the storage is freed as well, and other
// bits are not read. Example: destroy(1) runs the destructor and then frees the memory, while
// destroy(3) does the same because only bit 0 counts. destroy(0) runs only the destructor and
// leaves the storage to whoever allocated it.
line_interface* line_interface::destroy(int32_t flags)
{
    // Runs the full destructor chain down through shape_interface. The defaulted destructor of
    // line_interface itself does not delete line_, so this step alone leaves the line object
    // alive.
    this->~line_interface();
    if (flags & 1)
        ::operator delete(this);
    // The returned address equals this and no longer refers to a live object, whichever way the
    // flag went. Callers can only compare it or discard it.
    return this;
}

// Returns the raw line pointer and builds no scope, unlike every entry that calls into the line.
// Ownership does not move, and the pointer is only usable while the line itself exists.
line_class* line_interface::get_line_object(void*)
{
    return line_;
}

// Fills slot 430 and passes straight through to unused_operation under the same scope as the other
// entries. Its result is exactly that call's int.
int32_t line_interface::inert_430(void*)
{
    // The scope is built before the line is touched. It is destroyed when the function returns,
    // after the return value has been computed, or during unwinding if the line call throws. Each
    // entry below keeps this order, so a new entry should also build the scope first.
    detached_parent_scope scope(line_);
    return line_->unused_operation();
}

// The count comes straight from the line, and this layer keeps no copy of it. It therefore already
// reflects any insert or remove made through this interface.
int32_t line_interface::number_of_control_points(void*)
{
    detached_parent_scope scope(line_);
    return line_->number_of_control_points();
}

// index and point are passed on without any check, so any range rule is the one line_class
// applies. The trailing void* is unnamed and ignored here, as it is in every entry of this file.
void line_interface::set_anchor_point(int32_t index, const vec3& point, void*)
{
    detached_parent_scope scope(line_);
    line_->set_anchor_point(index, point);
}

// Fills the caller's out and returns that same reference. For example, vec3 p; get_anchor_point(2,
// p) writes p and can also be used inline as an expression. The reference lives as long as p does,
// not as long as this object.
vec3& line_interface::get_anchor_point(int32_t index, vec3& out, void*)
{
    detached_parent_scope scope(line_);
    line_->get_anchor_point(index, out);
    return out;
}

// The in, out, lateral in and lateral out handle entries below repeat the anchor's setter and
// getter shape. Each one is keyed by the control point index and forwards to its own line_class
// method.
void line_interface::set_in_handle(int32_t index, const vec3& point, void*)
{
    detached_parent_scope scope(line_);
    line_->set_in_handle(index, point);
}

vec3& line_interface::get_in_handle(int32_t index, vec3& out, void*)
{
    detached_parent_scope scope(line_);
    line_->get_in_handle(index, out);
    return out;
}

void line_interface::set_out_handle(int32_t index, const vec3& point, void*)
{
    detached_parent_scope scope(line_);
    line_->set_out_handle(index, point);
}

vec3& line_interface::get_out_handle(int32_t index, vec3& out, void*)
{
    detached_parent_scope scope(line_);
    line_->get_out_handle(index, out);
    return out;
}

// Stores the linked flag for one point on the line. How that flag constrains the handles is
// decided inside line_class, not in this layer.
void line_interface::set_linked(int32_t index, bool linked, void*)
{
    detached_parent_scope scope(line_);
    line_->set_linked(index, linked);
}

bool line_interface::is_linked(int32_t index, void*)
{
    detached_parent_scope scope(line_);
    return line_->is_linked(index);
}

// The lateral handles have their own pair of methods and their own linked flag,
// set_lateral_linked. At this layer they are forwarded separately from the in and out handles and
// from set_linked.
void line_interface::set_lateral_in_handle(int32_t index, const vec3& point, void*)
{
    detached_parent_scope scope(line_);
    line_->set_lateral_in_handle(index, point);
}

vec3& line_interface::get_lateral_in_handle(int32_t index, vec3& out, void*)
{
    detached_parent_scope scope(line_);
    line_->get_lateral_in_handle(index, out);
    return out;
}

void line_interface::set_lateral_out_handle(int32_t index, const vec3& point, void*)
{
    detached_parent_scope scope(line_);
    line_->set_lateral_out_handle(index, point);
}

vec3& line_interface::get_lateral_out_handle(int32_t index, vec3& out, void*)
{
    detached_parent_scope scope(line_);
    line_->get_lateral_out_handle(index, out);
    return out;
}

// This is a separate flag from set_linked and goes to a different line method. Setting one leaves
// the other as it was, as far as this layer is concerned.
void line_interface::set_lateral_linked(int32_t index, bool linked, void*)
{
    detached_parent_scope scope(line_);
    line_->set_lateral_linked(index, linked);
}

bool line_interface::is_lateral_linked(int32_t index, void*)
{
    detached_parent_scope scope(line_);
    return line_->is_lateral_linked(index);
}

// closed and hole are independent booleans forwarded to separate line methods. Setting one does
// nothing to the other here.
void line_interface::set_closed(bool closed, void*)
{
    detached_parent_scope scope(line_);
    line_->set_closed(closed);
}

bool line_interface::is_closed(void*)
{
    detached_parent_scope scope(line_);
    return line_->is_closed();
}

void line_interface::set_hole(bool hole, void*)
{
    detached_parent_scope scope(line_);
    line_->set_hole(hole);
}

bool line_interface::is_hole(void*)
{
    detached_parent_scope scope(line_);
    return line_->is_hole();
}

// Reads the selection count live from the line, so it follows any select, deselect, insert or
// remove calls made before it.
int32_t line_interface::number_of_selected_control_points(void*)
{
    detached_parent_scope scope(line_);
    return line_->number_of_selected_control_points();
}

// Starts a walk over the selected points, and the index it returns is whatever the line reports.
int32_t line_interface::first_selected_control_point(void*)
{
    detached_parent_scope scope(line_);
    return line_->first_selected_control_point();
}

// This call takes no position argument, so its answer can depend only on state held by the line.
// Call first_selected_control_point before a run of these calls, because this layer supplies no
// starting index of its own.
int32_t line_interface::next_selected_control_point(void*)
{
    detached_parent_scope scope(line_);
    return line_->next_selected_control_point();
}

void line_interface::select_all_control_points(void*)
{
    detached_parent_scope scope(line_);
    line_->select_all_control_points();
}

void line_interface::deselect_all_control_points(void*)
{
    detached_parent_scope scope(line_);
    line_->deselect_all_control_points();
}

void line_interface::select_control_point(int32_t index, void*)
{
    detached_parent_scope scope(line_);
    line_->select_control_point(index);
}

// count is forwarded as given, and this layer filters out no zero or negative values.
void line_interface::set_skip_joint(int32_t count, void*)
{
    detached_parent_scope scope(line_);
    line_->set_skip_joint(count);
}

// Any reordering happens on the line itself. Indices the caller saved earlier are not adjusted by
// this layer.
void line_interface::reverse(void*)
{
    detached_parent_scope scope(line_);
    line_->reverse();
}

// x is forwarded untouched, and its meaning and range are set by line_class.
void line_interface::insert_control_point_at(float x, void*)
{
    detached_parent_scope scope(line_);
    line_->insert_control_point_at(x);
}

// The int result comes from the line and is passed back unchanged.
int32_t line_interface::remove_control_point(int32_t index, void*)
{
    detached_parent_scope scope(line_);
    return line_->remove_control_point(index);
}

// The order matters here. The scope opens first, then require_array checks indices against count,
// and only after that does the line receive the array.
void line_interface::smooth_control_points(int32_t count, const int32_t* indices, void*)
{
    detached_parent_scope scope(line_);
    // The check is tagged with a fixed name and the source position. Whatever it does happens
    // before the line is touched for this request.
    require_array(indices, count, "lineinterface", __LINE__);
    line_->smooth_control_points(count, indices);
}

// Has the same guard-then-forward shape as smooth_control_points, with the check placed before the
// line call.
void line_interface::auto_handles(int32_t count, const int32_t* indices, void*)
{
    detached_parent_scope scope(line_);
    require_array(indices, count, "lineinterface", __LINE__);
    line_->auto_handles(count, indices);
}

// Follows the same order again: the scope opens, then the array check runs, then the call is
// forwarded.
void line_interface::clear_handles(int32_t count, const int32_t* indices, void*)
{
    detached_parent_scope scope(line_);
    require_array(indices, count, "lineinterface", __LINE__);
    line_->clear_handles(count, indices);
}

// radius is passed as it is, with no sign or zero check at this layer. The same holds for
// bevel_edge below.
void line_interface::round_edge(float radius, void*)
{
    detached_parent_scope scope(line_);
    line_->round_edge(radius);
}

void line_interface::bevel_edge(float radius, void*)
{
    detached_parent_scope scope(line_);
    line_->bevel_edge(radius);
}

// Takes no arguments and acts on the line's current state. Which points are affected is decided in
// line_class.
void line_interface::collapse_control_points(void*)
{
    detached_parent_scope scope(line_);
    line_->collapse_control_points();
}

// The area-light getters and setters read and write values held by the line, and this class caches
// none of them. A get that follows a set therefore returns whatever the line now holds.
float line_interface::get_area_light_intensity(void*)
{
    detached_parent_scope scope(line_);
    return line_->get_area_light_intensity();
}

void line_interface::set_area_light_intensity(float intensity, void*)
{
    detached_parent_scope scope(line_);
    line_->set_area_light_intensity(intensity);
}

float line_interface::get_area_light_specular(void*)
{
    detached_parent_scope scope(line_);
    return line_->get_area_light_specular();
}

void line_interface::set_area_light_specular(float specular, void*)
{
    detached_parent_scope scope(line_);
    line_->set_area_light_specular(specular);
}

bool line_interface::is_area_light_visible(void*)
{
    detached_parent_scope scope(line_);
    return line_->is_area_light_visible();
}

void line_interface::set_area_light_visible(bool visible, void*)
{
    detached_parent_scope scope(line_);
    line_->set_area_light_visible(visible);
}

// The four has_* queries each answer for one index and follow the same order as the remove_* calls
// below: in, out, lateral in, lateral out.
bool line_interface::has_in_handle(int32_t index, void*)
{
    detached_parent_scope scope(line_);
    return line_->has_in_handle(index);
}

bool line_interface::has_out_handle(int32_t index, void*)
{
    detached_parent_scope scope(line_);
    return line_->has_out_handle(index);
}

bool line_interface::has_lateral_in_handle(int32_t index, void*)
{
    detached_parent_scope scope(line_);
    return line_->has_lateral_in_handle(index);
}

bool line_interface::has_lateral_out_handle(int32_t index, void*)
{
    detached_parent_scope scope(line_);
    return line_->has_lateral_out_handle(index);
}

// Each remove_* call forwards the index for one handle kind. Every effect of the call is inside
// line_class.
void line_interface::remove_in_handle(int32_t index, void*)
{
    detached_parent_scope scope(line_);
    line_->remove_in_handle(index);
}

void line_interface::remove_out_handle(int32_t index, void*)
{
    detached_parent_scope scope(line_);
    line_->remove_out_handle(index);
}

void line_interface::remove_lateral_in_handle(int32_t index, void*)
{
    detached_parent_scope scope(line_);
    line_->remove_lateral_in_handle(index);
}

void line_interface::remove_lateral_out_handle(int32_t index, void*)
{
    detached_parent_scope scope(line_);
    line_->remove_lateral_out_handle(index);
}

// ---- Reserved

void line_interface::reserved_455(void*)
{
    // Every reserved entry from 455 through 503 makes this single call, not_implemented(302), and
    // returns nothing. Giving each slot a body keeps its place in the table filled.
    not_implemented(302);
}
void line_interface::reserved_456(void*)
{
    not_implemented(302);
}
void line_interface::reserved_457(void*)
{
    not_implemented(302);
}
void line_interface::reserved_458(void*)
{
    not_implemented(302);
}
void line_interface::reserved_459(void*)
{
    not_implemented(302);
}
void line_interface::reserved_460(void*)
{
    not_implemented(302);
}
void line_interface::reserved_461(void*)
{
    not_implemented(302);
}
void line_interface::reserved_462(void*)
{
    not_implemented(302);
}
void line_interface::reserved_463(void*)
{
    not_implemented(302);
}
void line_interface::reserved_464(void*)
{
    not_implemented(302);
}
void line_interface::reserved_465(void*)
{
    not_implemented(302);
}
void line_interface::reserved_466(void*)
{
    not_implemented(302);
}
void line_interface::reserved_467(void*)
{
    not_implemented(302);
}
void line_interface::reserved_468(void*)
{
    not_implemented(302);
}
void line_interface::reserved_469(void*)
{
    not_implemented(302);
}
void line_interface::reserved_470(void*)
{
    not_implemented(302);
}
void line_interface::reserved_471(void*)
{
    not_implemented(302);
}
void line_interface::reserved_472(void*)
{
    not_implemented(302);
}
void line_interface::reserved_473(void*)
{
    not_implemented(302);
}
void line_interface::reserved_474(void*)
{
    not_implemented(302);
}
void line_interface::reserved_475(void*)
{
    not_implemented(302);
}
void line_interface::reserved_476(void*)
{
    not_implemented(302);
}
void line_interface::reserved_477(void*)
{
    not_implemented(302);
}
void line_interface::reserved_478(void*)
{
    not_implemented(302);
}
void line_interface::reserved_479(void*)
{
    not_implemented(302);
}
void line_interface::reserved_480(void*)
{
    not_implemented(302);
}
void line_interface::reserved_481(void*)
{
    not_implemented(302);
}
void line_interface::reserved_482(void*)
{
    not_implemented(302);
}
void line_interface::reserved_483(void*)
{
    not_implemented(302);
}
void line_interface::reserved_484(void*)
{
    not_implemented(302);
}
void line_interface::reserved_485(void*)
{
    not_implemented(302);
}
void line_interface::reserved_486(void*)
{
    not_implemented(302);
}
void line_interface::reserved_487(void*)
{
    not_implemented(302);
}
void line_interface::reserved_488(void*)
{
    not_implemented(302);
}
void line_interface::reserved_489(void*)
{
    not_implemented(302);
}
void line_interface::reserved_490(void*)
{
    not_implemented(302);
}
void line_interface::reserved_491(void*)
{
    not_implemented(302);
}
void line_interface::reserved_492(void*)
{
    not_implemented(302);
}
void line_interface::reserved_493(void*)
{
    not_implemented(302);
}
void line_interface::reserved_494(void*)
{
    not_implemented(302);
}
void line_interface::reserved_495(void*)
{
    not_implemented(302);
}
void line_interface::reserved_496(void*)
{
    not_implemented(302);
}
void line_interface::reserved_497(void*)
{
    not_implemented(302);
}
void line_interface::reserved_498(void*)
{
    not_implemented(302);
}
void line_interface::reserved_499(void*)
{
    not_implemented(302);
}
void line_interface::reserved_500(void*)
{
    not_implemented(302);
}
void line_interface::reserved_501(void*)
{
    not_implemented(302);
}
void line_interface::reserved_502(void*)
{
    not_implemented(302);
}
void line_interface::reserved_503(void*)
{
    not_implemented(302);
}
// From 504 on, the reserved entries pass 303 instead of 302. The split matches the two reserved
// ranges marked in the header.
void line_interface::reserved_504(void*)
{
    not_implemented(303);
}
void line_interface::reserved_505(void*)
{
    not_implemented(303);
}
void line_interface::reserved_506(void*)
{
    not_implemented(303);
}
void line_interface::reserved_507(void*)
{
    not_implemented(303);
}
void line_interface::reserved_508(void*)
{
    not_implemented(303);
}
void line_interface::reserved_509(void*)
{
    not_implemented(303);
}
void line_interface::reserved_510(void*)
{
    not_implemented(303);
}
void line_interface::reserved_511(void*)
{
    not_implemented(303);
}
void line_interface::reserved_512(void*)
{
    not_implemented(303);
}
void line_interface::reserved_513(void*)
{
    not_implemented(303);
}
void line_interface::reserved_514(void*)
{
    not_implemented(303);
}
void line_interface::reserved_515(void*)
{
    not_implemented(303);
}
void line_interface::reserved_516(void*)
{
    not_implemented(303);
}
void line_interface::reserved_517(void*)
{
    not_implemented(303);
}
void line_interface::reserved_518(void*)
{
    not_implemented(303);
}
void line_interface::reserved_519(void*)
{
    not_implemented(303);
}
void line_interface::reserved_520(void*)
{
    not_implemented(303);
}
void line_interface::reserved_521(void*)
{
    not_implemented(303);
}
void line_interface::reserved_522(void*)
{
    not_implemented(303);
}
void line_interface::reserved_523(void*)
{
    not_implemented(303);
}
void line_interface::reserved_524(void*)
{
    not_implemented(303);
}
void line_interface::reserved_525(void*)
{
    not_implemented(303);
}
void line_interface::reserved_526(void*)
{
    not_implemented(303);
}
void line_interface::reserved_527(void*)
{
    not_implemented(303);
}
void line_interface::reserved_528(void*)
{
    not_implemented(303);
}
void line_interface::reserved_529(void*)
{
    not_implemented(303);
}
void line_interface::reserved_530(void*)
{
    not_implemented(303);
}
void line_interface::reserved_531(void*)
{
    not_implemented(303);
}
void line_interface::reserved_532(void*)
{
    not_implemented(303);
}
void line_interface::reserved_533(void*)
{
    not_implemented(303);
}
void line_interface::reserved_534(void*)
{
    not_implemented(303);
}
void line_interface::reserved_535(void*)
{
    not_implemented(303);
}
void line_interface::reserved_536(void*)
{
    not_implemented(303);
}
void line_interface::reserved_537(void*)
{
    not_implemented(303);
}
void line_interface::reserved_538(void*)
{
    not_implemented(303);
}
void line_interface::reserved_539(void*)
{
    not_implemented(303);
}
void line_interface::reserved_540(void*)
{
    not_implemented(303);
}
void line_interface::reserved_541(void*)
{
    not_implemented(303);
}
void line_interface::reserved_542(void*)
{
    not_implemented(303);
}
void line_interface::reserved_543(void*)
{
    not_implemented(303);
}
void line_interface::reserved_544(void*)
{
    not_implemented(303);
}
void line_interface::reserved_545(void*)
{
    not_implemented(303);
}
void line_interface::reserved_546(void*)
{
    not_implemented(303);
}
void line_interface::reserved_547(void*)
{
    not_implemented(303);
}
void line_interface::reserved_548(void*)
{
    not_implemented(303);
}
void line_interface::reserved_549(void*)
{
    not_implemented(303);
}
void line_interface::reserved_550(void*)
{
    not_implemented(303);
}
void line_interface::reserved_551(void*)
{
    not_implemented(303);
}
void line_interface::reserved_552(void*)
{
    not_implemented(303);
}
void line_interface::reserved_553(void*)
{
    not_implemented(303);
}
void line_interface::reserved_554(void*)
{
    not_implemented(303);
}
void line_interface::reserved_555(void*)
{
    not_implemented(303);
}
void line_interface::reserved_556(void*)
{
    not_implemented(303);
}
void line_interface::reserved_557(void*)
{
    not_implemented(303);
}
void line_interface::reserved_558(void*)
{
    not_implemented(303);
}
void line_interface::reserved_559(void*)
{
    not_implemented(303);
}
void line_interface::reserved_560(void*)
{
    not_implemented(303);
}
void line_interface::reserved_561(void*)
{
    not_implemented(303);
}
void line_interface::reserved_562(void*)
{
    not_implemented(303);
}
void line_interface::reserved_563(void*)
{
    not_implemented(303);
}
void line_interface::reserved_564(void*)
{
    not_implemented(303);
}
void line_interface::reserved_565(void*)
{
    not_implemented(303);
}
void line_interface::reserved_566(void*)
{
    not_implemented(303);
}
void line_interface::reserved_567(void*)
{
    not_implemented(303);
}
void line_interface::reserved_568(void*)
{
    not_implemented(303);
}
void line_interface::reserved_569(void*)
{
    not_implemented(303);
}
void line_interface::reserved_570(void*)
{
    not_implemented(303);
}
void line_interface::reserved_571(void*)
{
    not_implemented(303);
}
void line_interface::reserved_572(void*)
{
    not_implemented(303);
}
void line_interface::reserved_573(void*)
{
    not_implemented(303);
}
void line_interface::reserved_574(void*)
{
    not_implemented(303);
}
void line_interface::reserved_575(void*)
{
    not_implemented(303);
}
void line_interface::reserved_576(void*)
{
    not_implemented(303);
}
void line_interface::reserved_577(void*)
{
    not_implemented(303);
}
void line_interface::reserved_578(void*)
{
    not_implemented(303);
}
void line_interface::reserved_579(void*)
{
    not_implemented(303);
}
void line_interface::reserved_580(void*)
{
    not_implemented(303);
}
void line_interface::reserved_581(void*)
{
    not_implemented(303);
}
void line_interface::reserved_582(void*)
{
    not_implemented(303);
}
void line_interface::reserved_583(void*)
{
    not_implemented(303);
}
void line_interface::reserved_584(void*)
{
    not_implemented(303);
}
void line_interface::reserved_585(void*)
{
    not_implemented(303);
}
void line_interface::reserved_586(void*)
{
    not_implemented(303);
}
void line_interface::reserved_587(void*)
{
    not_implemented(303);
}
void line_interface::reserved_588(void*)
{
    not_implemented(303);
}
void line_interface::reserved_589(void*)
{
    not_implemented(303);
}
void line_interface::reserved_590(void*)
{
    not_implemented(303);
}
void line_interface::reserved_591(void*)
{
    not_implemented(303);
}
void line_interface::reserved_592(void*)
{
    not_implemented(303);
}
void line_interface::reserved_593(void*)
{
    not_implemented(303);
}
void line_interface::reserved_594(void*)
{
    not_implemented(303);
}
void line_interface::reserved_595(void*)
{
    not_implemented(303);
}
void line_interface::reserved_596(void*)
{
    not_implemented(303);
}
void line_interface::reserved_597(void*)
{
    not_implemented(303);
}
void line_interface::reserved_598(void*)
{
    not_implemented(303);
}
void line_interface::reserved_599(void*)
{
    not_implemented(303);
}
void line_interface::reserved_600(void*)
{
    not_implemented(303);
}
void line_interface::reserved_601(void*)
{
    not_implemented(303);
}
void line_interface::reserved_602(void*)
{
    not_implemented(303);
}
void line_interface::reserved_603(void*)
{
    // This is the last table entry. The order of definitions in this file has no effect on slot
    // positions, so a new entry must go into the header's declaration order.
    not_implemented(303);
}
