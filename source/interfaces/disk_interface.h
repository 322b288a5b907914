/*
 * Declares the host's table of virtual functions over one disk shape, wrapping a disk_class
 * pointer given at construction. At positions 404-416 it offers setters and getters for the closed
 * state, start and end angles, centre, radius and transform matrix, plus a route back to the
 * wrapped object. These entries extend shape_interface's table in declaration order. Positions
 * 417-603 are placeholders that fix the table's length. The destructor is protected, so a plug-in
 * ends the object through destroy.
 */
#pragma once
// The host interface over one disk: its angles, centre, radii and matrix. Positions from 404 on; the rest of
// the table is reserved.
//
// Plug-in binary interface header: it includes nothing of ours.

#include <cstdint>

#include "interfaces/shape_interface.h"

// Only pointers to disk_class appear, so this incomplete declaration is enough. vec3 and mat4 are
// used below but not declared in this file, so they must reach it through shape_interface.h.
class disk_class;

// The default visibility attribute exports the class's symbols and virtual table from the shared
// library even under hidden default visibility. With single inheritance from shape_interface, the
// new virtual functions below extend that class's table, starting at 404.
class __attribute__((visibility("default"))) disk_interface : public shape_interface {
public:
    // Explicit, so a disk_class pointer never converts to a disk_interface implicitly. disk_ is
    // the class's only field, of the same pointer type.
    explicit disk_interface(disk_class* shape);

    // A covariant return: the override may narrow the pointer type the base's destroy declares,
    // because disk_interface derives from it.
    disk_interface* destroy(int32_t flags) override;

    // The closed flag's setter and getter take adjacent positions, setter first. As in every entry
    // here, reserved defaults to nullptr only for calls whose static type is disk_interface,
    // because default arguments bind to the static type.
    virtual void set_closed(bool closed, void* reserved = nullptr);         // 404
    virtual bool is_closed(void* reserved = nullptr);                       // 405
    // The start and end angles go in and out as float, each pair at adjacent positions with the
    // setter first: start at 406-407, end at 408-409.
    virtual void set_start_angle(float angle, void* reserved = nullptr);    // 406
    virtual float get_start_angle(void* reserved = nullptr);                // 407
    virtual void set_end_angle(float angle, void* reserved = nullptr);      // 408
    virtual float get_end_angle(void* reserved = nullptr);                  // 409
    // The getter takes caller storage in out and hands back a vec3 reference, so a call can sit
    // inside a larger expression.
    virtual void set_center(const vec3& center, void* reserved = nullptr);  // 410
    virtual vec3& get_center(vec3& out, void* reserved = nullptr);          // 411
    // The setter takes one vec3, while the getter at 413 fills two floats, x and y. Only those two
    // components come back through this pair.
    virtual void set_radius(const vec3& radius, void* reserved = nullptr);  // 412
    virtual void get_radius(float& x, float& y, void* reserved = nullptr);  // 413
    // Here the getter comes before the setter, at 414 and 415, unlike the pairs above. Positions
    // follow declaration order, so swapping these lines would swap their slots.
    virtual mat4& get_matrix(mat4& out, void* reserved = nullptr);          // 414
    virtual void set_matrix(const mat4& matrix, void* reserved = nullptr);  // 415
    // The table route to the wrapped object. The inline disk_object() below reads disk_ without
    // going through any slot.
    virtual disk_class* get_disk_object(void* reserved = nullptr);          // 416
    // 417-503: reserved
    virtual void reserved_417(void* reserved = nullptr);
    virtual void reserved_418(void* reserved = nullptr);
    virtual void reserved_419(void* reserved = nullptr);
    virtual void reserved_420(void* reserved = nullptr);
    virtual void reserved_421(void* reserved = nullptr);
    virtual void reserved_422(void* reserved = nullptr);
    virtual void reserved_423(void* reserved = nullptr);
    virtual void reserved_424(void* reserved = nullptr);
    virtual void reserved_425(void* reserved = nullptr);
    virtual void reserved_426(void* reserved = nullptr);
    virtual void reserved_427(void* reserved = nullptr);
    virtual void reserved_428(void* reserved = nullptr);
    virtual void reserved_429(void* reserved = nullptr);
    virtual void reserved_430(void* reserved = nullptr);
    virtual void reserved_431(void* reserved = nullptr);
    virtual void reserved_432(void* reserved = nullptr);
    virtual void reserved_433(void* reserved = nullptr);
    virtual void reserved_434(void* reserved = nullptr);
    virtual void reserved_435(void* reserved = nullptr);
    virtual void reserved_436(void* reserved = nullptr);
    virtual void reserved_437(void* reserved = nullptr);
    virtual void reserved_438(void* reserved = nullptr);
    virtual void reserved_439(void* reserved = nullptr);
    virtual void reserved_440(void* reserved = nullptr);
    virtual void reserved_441(void* reserved = nullptr);
    virtual void reserved_442(void* reserved = nullptr);
    virtual void reserved_443(void* reserved = nullptr);
    virtual void reserved_444(void* reserved = nullptr);
    virtual void reserved_445(void* reserved = nullptr);
    virtual void reserved_446(void* reserved = nullptr);
    virtual void reserved_447(void* reserved = nullptr);
    virtual void reserved_448(void* reserved = nullptr);
    virtual void reserved_449(void* reserved = nullptr);
    virtual void reserved_450(void* reserved = nullptr);
    virtual void reserved_451(void* reserved = nullptr);
    virtual void reserved_452(void* reserved = nullptr);
    virtual void reserved_453(void* reserved = nullptr);
    virtual void reserved_454(void* reserved = nullptr);
    virtual void reserved_455(void* reserved = nullptr);
    virtual void reserved_456(void* reserved = nullptr);
    virtual void reserved_457(void* reserved = nullptr);
    virtual void reserved_458(void* reserved = nullptr);
    virtual void reserved_459(void* reserved = nullptr);
    virtual void reserved_460(void* reserved = nullptr);
    virtual void reserved_461(void* reserved = nullptr);
    virtual void reserved_462(void* reserved = nullptr);
    virtual void reserved_463(void* reserved = nullptr);
    virtual void reserved_464(void* reserved = nullptr);
    virtual void reserved_465(void* reserved = nullptr);
    virtual void reserved_466(void* reserved = nullptr);
    virtual void reserved_467(void* reserved = nullptr);
    virtual void reserved_468(void* reserved = nullptr);
    virtual void reserved_469(void* reserved = nullptr);
    virtual void reserved_470(void* reserved = nullptr);
    virtual void reserved_471(void* reserved = nullptr);
    virtual void reserved_472(void* reserved = nullptr);
    virtual void reserved_473(void* reserved = nullptr);
    virtual void reserved_474(void* reserved = nullptr);
    virtual void reserved_475(void* reserved = nullptr);
    virtual void reserved_476(void* reserved = nullptr);
    virtual void reserved_477(void* reserved = nullptr);
    virtual void reserved_478(void* reserved = nullptr);
    virtual void reserved_479(void* reserved = nullptr);
    virtual void reserved_480(void* reserved = nullptr);
    virtual void reserved_481(void* reserved = nullptr);
    virtual void reserved_482(void* reserved = nullptr);
    virtual void reserved_483(void* reserved = nullptr);
    virtual void reserved_484(void* reserved = nullptr);
    virtual void reserved_485(void* reserved = nullptr);
    virtual void reserved_486(void* reserved = nullptr);
    virtual void reserved_487(void* reserved = nullptr);
    virtual void reserved_488(void* reserved = nullptr);
    virtual void reserved_489(void* reserved = nullptr);
    virtual void reserved_490(void* reserved = nullptr);
    virtual void reserved_491(void* reserved = nullptr);
    virtual void reserved_492(void* reserved = nullptr);
    virtual void reserved_493(void* reserved = nullptr);
    virtual void reserved_494(void* reserved = nullptr);
    virtual void reserved_495(void* reserved = nullptr);
    virtual void reserved_496(void* reserved = nullptr);
    virtual void reserved_497(void* reserved = nullptr);
    virtual void reserved_498(void* reserved = nullptr);
    virtual void reserved_499(void* reserved = nullptr);
    virtual void reserved_500(void* reserved = nullptr);
    virtual void reserved_501(void* reserved = nullptr);
    virtual void reserved_502(void* reserved = nullptr);
    virtual void reserved_503(void* reserved = nullptr);
    // 504-603: reserved
    virtual void reserved_504(void* reserved = nullptr);
    virtual void reserved_505(void* reserved = nullptr);
    virtual void reserved_506(void* reserved = nullptr);
    virtual void reserved_507(void* reserved = nullptr);
    virtual void reserved_508(void* reserved = nullptr);
    virtual void reserved_509(void* reserved = nullptr);
    virtual void reserved_510(void* reserved = nullptr);
    virtual void reserved_511(void* reserved = nullptr);
    virtual void reserved_512(void* reserved = nullptr);
    virtual void reserved_513(void* reserved = nullptr);
    virtual void reserved_514(void* reserved = nullptr);
    virtual void reserved_515(void* reserved = nullptr);
    virtual void reserved_516(void* reserved = nullptr);
    virtual void reserved_517(void* reserved = nullptr);
    virtual void reserved_518(void* reserved = nullptr);
    virtual void reserved_519(void* reserved = nullptr);
    virtual void reserved_520(void* reserved = nullptr);
    virtual void reserved_521(void* reserved = nullptr);
    virtual void reserved_522(void* reserved = nullptr);
    virtual void reserved_523(void* reserved = nullptr);
    virtual void reserved_524(void* reserved = nullptr);
    virtual void reserved_525(void* reserved = nullptr);
    virtual void reserved_526(void* reserved = nullptr);
    virtual void reserved_527(void* reserved = nullptr);
    virtual void reserved_528(void* reserved = nullptr);
    virtual void reserved_529(void* reserved = nullptr);
    virtual void reserved_530(void* reserved = nullptr);
    virtual void reserved_531(void* reserved = nullptr);
    virtual void reserved_532(void* reserved = nullptr);
    virtual void reserved_533(void* reserved = nullptr);
    virtual void reserved_534(void* reserved = nullptr);
    virtual void reserved_535(void* reserved = nullptr);
    virtual void reserved_536(void* reserved = nullptr);
    virtual void reserved_537(void* reserved = nullptr);
    virtual void reserved_538(void* reserved = nullptr);
    virtual void reserved_539(void* reserved = nullptr);
    virtual void reserved_540(void* reserved = nullptr);
    virtual void reserved_541(void* reserved = nullptr);
    virtual void reserved_542(void* reserved = nullptr);
    virtual void reserved_543(void* reserved = nullptr);
    virtual void reserved_544(void* reserved = nullptr);
    virtual void reserved_545(void* reserved = nullptr);
    virtual void reserved_546(void* reserved = nullptr);
    virtual void reserved_547(void* reserved = nullptr);
    virtual void reserved_548(void* reserved = nullptr);
    virtual void reserved_549(void* reserved = nullptr);
    virtual void reserved_550(void* reserved = nullptr);
    virtual void reserved_551(void* reserved = nullptr);
    virtual void reserved_552(void* reserved = nullptr);
    virtual void reserved_553(void* reserved = nullptr);
    virtual void reserved_554(void* reserved = nullptr);
    virtual void reserved_555(void* reserved = nullptr);
    virtual void reserved_556(void* reserved = nullptr);
    virtual void reserved_557(void* reserved = nullptr);
    virtual void reserved_558(void* reserved = nullptr);
    virtual void reserved_559(void* reserved = nullptr);
    virtual void reserved_560(void* reserved = nullptr);
    virtual void reserved_561(void* reserved = nullptr);
    virtual void reserved_562(void* reserved = nullptr);
    virtual void reserved_563(void* reserved = nullptr);
    virtual void reserved_564(void* reserved = nullptr);
    virtual void reserved_565(void* reserved = nullptr);
    virtual void reserved_566(void* reserved = nullptr);
    virtual void reserved_567(void* reserved = nullptr);
    virtual void reserved_568(void* reserved = nullptr);
    virtual void reserved_569(void* reserved = nullptr);
    virtual void reserved_570(void* reserved = nullptr);
    virtual void reserved_571(void* reserved = nullptr);
    virtual void reserved_572(void* reserved = nullptr);
    virtual void reserved_573(void* reserved = nullptr);
    virtual void reserved_574(void* reserved = nullptr);
    virtual void reserved_575(void* reserved = nullptr);
    virtual void reserved_576(void* reserved = nullptr);
    virtual void reserved_577(void* reserved = nullptr);
    virtual void reserved_578(void* reserved = nullptr);
    virtual void reserved_579(void* reserved = nullptr);
    virtual void reserved_580(void* reserved = nullptr);
    virtual void reserved_581(void* reserved = nullptr);
    virtual void reserved_582(void* reserved = nullptr);
    virtual void reserved_583(void* reserved = nullptr);
    virtual void reserved_584(void* reserved = nullptr);
    virtual void reserved_585(void* reserved = nullptr);
    virtual void reserved_586(void* reserved = nullptr);
    virtual void reserved_587(void* reserved = nullptr);
    virtual void reserved_588(void* reserved = nullptr);
    virtual void reserved_589(void* reserved = nullptr);
    virtual void reserved_590(void* reserved = nullptr);
    virtual void reserved_591(void* reserved = nullptr);
    virtual void reserved_592(void* reserved = nullptr);
    virtual void reserved_593(void* reserved = nullptr);
    virtual void reserved_594(void* reserved = nullptr);
    virtual void reserved_595(void* reserved = nullptr);
    virtual void reserved_596(void* reserved = nullptr);
    virtual void reserved_597(void* reserved = nullptr);
    virtual void reserved_598(void* reserved = nullptr);
    virtual void reserved_599(void* reserved = nullptr);
    virtual void reserved_600(void* reserved = nullptr);
    virtual void reserved_601(void* reserved = nullptr);
    virtual void reserved_602(void* reserved = nullptr);
    virtual void reserved_603(void* reserved = nullptr);

    // Non-virtual and inline, so it adds no table position and is reachable only by code compiled
    // against this header.
    disk_class* disk_object() const { return disk_; }

protected:
    // Protected and defaulted, so outside code cannot apply delete to a disk_interface and must
    // end it through destroy.
    ~disk_interface() = default;

private:
    // The disk_class pointer that both get_disk_object at 416 and the inline disk_object() lead
    // to.
    disk_class* disk_;
};
