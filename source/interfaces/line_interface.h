/*
 * Declares the line-specific table that plug-ins call through, as a class derived from
 * shape_interface. Its virtual entries take slots in declaration order, and the trailing numbers
 * record those slots. The host builds the object around a line_class pointer. Plug-ins then call
 * entries by slot, and each call lands in line_interface.cpp, which forwards it to that line under
 * a scope. The object is released through destroy because its destructor is protected.
 */
#pragma once
// The host interface over one line: its control points and handles, their selection, the line tools
// and its area-light settings. Positions from 404 on; the rest of
// the table is reserved.
//
// Plug-in binary interface header: it includes nothing of ours.

#include <cstdint>

#include "interfaces/shape_interface.h"

// Only declared here, so plug-ins see line_class as an opaque pointer type and need nothing of its
// layout.
class line_class;

// Default visibility keeps this class and its virtual table exported from the shared library even
// when other symbols are hidden.
class __attribute__((visibility("default"))) line_interface : public shape_interface {
public:
    // explicit stops a bare line_class pointer from turning into an interface through an implicit
    // conversion.
    explicit line_interface(line_class* shape);

    // Overrides the base's release entry. The .cpp defines how flags is read and what the returned
    // address means.
    line_interface* destroy(int32_t flags) override;

    // The slot numbers next to these entries follow from declaration order alone. Moving or
    // inserting a line here shifts every later slot, and plug-ins built against the old order
    // would then call the wrong entry.
    virtual int32_t number_of_control_points(void* reserved = nullptr);                               // 404
    // Each trailing void* defaults to nullptr. Defaults on virtual functions bind to the static
    // type used at the call site, and the implementations ignore the value anyway.
    virtual void set_anchor_point(int32_t index, const vec3& point, void* reserved = nullptr);        // 405
    virtual vec3& get_anchor_point(int32_t index, vec3& out, void* reserved = nullptr);               // 406
    virtual void set_in_handle(int32_t index, const vec3& point, void* reserved = nullptr);           // 407
    virtual vec3& get_in_handle(int32_t index, vec3& out, void* reserved = nullptr);                  // 408
    virtual void set_out_handle(int32_t index, const vec3& point, void* reserved = nullptr);          // 409
    virtual vec3& get_out_handle(int32_t index, vec3& out, void* reserved = nullptr);                 // 410
    virtual void set_linked(int32_t index, bool linked, void* reserved = nullptr);                    // 411
    virtual bool is_linked(int32_t index, void* reserved = nullptr);                                  // 412
    virtual void set_lateral_in_handle(int32_t index, const vec3& point, void* reserved = nullptr);   // 413
    virtual vec3& get_lateral_in_handle(int32_t index, vec3& out, void* reserved = nullptr);          // 414
    virtual void set_lateral_out_handle(int32_t index, const vec3& point, void* reserved = nullptr);  // 415
    virtual vec3& get_lateral_out_handle(int32_t index, vec3& out, void* reserved = nullptr);         // 416
    virtual void set_lateral_linked(int32_t index, bool linked, void* reserved = nullptr);            // 417
    virtual bool is_lateral_linked(int32_t index, void* reserved = nullptr);                          // 418
    virtual void set_closed(bool closed, void* reserved = nullptr);                                   // 419
    virtual bool is_closed(void* reserved = nullptr);                                                 // 420
    virtual void set_hole(bool hole, void* reserved = nullptr);                                       // 421
    virtual bool is_hole(void* reserved = nullptr);                                                   // 422
    // Selection queries: use the count, or call first_selected_control_point and then
    // next_selected_control_point repeatedly. Neither call takes a cursor argument.
    virtual int32_t number_of_selected_control_points(void* reserved = nullptr);                      // 423
    virtual int32_t first_selected_control_point(void* reserved = nullptr);                           // 424
    virtual int32_t next_selected_control_point(void* reserved = nullptr);                            // 425
    virtual void select_all_control_points(void* reserved = nullptr);                                 // 426
    virtual void deselect_all_control_points(void* reserved = nullptr);                               // 427
    virtual void select_control_point(int32_t index, void* reserved = nullptr);                       // 428
    virtual void set_skip_joint(int32_t count, void* reserved = nullptr);                             // 429
    // Sits between 429 and 431 in declaration order. Its position, not its name, fixes its slot.
    virtual int32_t inert_430(void* reserved = nullptr);                                              // 430
    virtual void reverse(void* reserved = nullptr);                                                   // 431
    virtual void insert_control_point_at(float x, void* reserved = nullptr);                          // 432
    virtual int32_t remove_control_point(int32_t index, void* reserved = nullptr);                    // 433
    // Returns the same pointer as the inline line_object below, but plug-ins can reach it by slot.
    // Unlike the other entries, it builds no scope before returning.
    virtual line_class* get_line_object(void* reserved = nullptr);                                    // 434
    // indices must point at count entries. The .cpp checks this with require_array before
    // forwarding, and auto_handles and clear_handles have the same contract.
    virtual void smooth_control_points(int32_t count, const int32_t* indices,
                                       void* reserved = nullptr);                                 // 435
    virtual void auto_handles(int32_t count, const int32_t* indices, void* reserved = nullptr);   // 436
    virtual void clear_handles(int32_t count, const int32_t* indices, void* reserved = nullptr);  // 437
    virtual void round_edge(float radius, void* reserved = nullptr);                              // 438
    virtual void bevel_edge(float radius, void* reserved = nullptr);                              // 439
    virtual void collapse_control_points(void* reserved = nullptr);                               // 440
    // The area-light values are stored on the line and only passed through here. Getters return by
    // value, with no out parameter.
    virtual float get_area_light_intensity(void* reserved = nullptr);                             // 441
    virtual void set_area_light_intensity(float intensity, void* reserved = nullptr);             // 442
    virtual float get_area_light_specular(void* reserved = nullptr);                              // 443
    virtual void set_area_light_specular(float specular, void* reserved = nullptr);               // 444
    virtual bool is_area_light_visible(void* reserved = nullptr);                                 // 445
    virtual void set_area_light_visible(bool visible, void* reserved = nullptr);                  // 446
    // The has_* and remove_* entries run in matching order, so 447 pairs with 451, 448 with 452,
    // 449 with 453 and 450 with 454.
    virtual bool has_in_handle(int32_t index, void* reserved = nullptr);                          // 447
    virtual bool has_out_handle(int32_t index, void* reserved = nullptr);                         // 448
    virtual bool has_lateral_in_handle(int32_t index, void* reserved = nullptr);                  // 449
    virtual bool has_lateral_out_handle(int32_t index, void* reserved = nullptr);                 // 450
    virtual void remove_in_handle(int32_t index, void* reserved = nullptr);                       // 451
    virtual void remove_out_handle(int32_t index, void* reserved = nullptr);                      // 452
    virtual void remove_lateral_in_handle(int32_t index, void* reserved = nullptr);               // 453
    virtual void remove_lateral_out_handle(int32_t index, void* reserved = nullptr);              // 454
    // 455-503: reserved
    virtual void reserved_455(void* reserved = nullptr);
    // Each reserved slot takes only the ignored void*. To give one a real use, change it in place
    // so that every slot after it keeps its position.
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
    // Second reserved range. The .cpp gives these entries a different not_implemented code from
    // the first range.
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
    // Final virtual entry. Anything declared after it extends the table beyond 603.
    virtual void reserved_603(void* reserved = nullptr);

    // Non-virtual and inline, so it takes no table slot and compiles into the caller. Host code
    // uses it in place of get_line_object.
    line_class* line_object() const { return line_; }

protected:
    // Protected, so code outside the class hierarchy cannot destroy the object through this type
    // and has to go through destroy.
    ~line_interface() = default;

private:
    // Holds the same address that was given to shape_interface, kept with its line type. Only the
    // constructor sets it.
    line_class* line_;
};
