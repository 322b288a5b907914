/*
 * Declares the exported C++ class through which plug-ins work on one part_class object, whose
 * pointer it holds in part_ and returns from part_object. Plug-ins compiled separately call these
 * methods through the virtual table, so each declaration's place in that table, shown by its
 * trailing number, is part of the binary contract. Those places follow from declaration order
 * after the base shape_interface entries. The reserved_ entries hold positions up to 603 so that
 * later methods can take their places without moving anything. Objects are ended through destroy
 * rather than delete, since the destructor is protected.
 */
#pragma once
// The host interface over one part: its flags, transformation and joint, the control points of every line
// and polygon mesh below it by one running index, and its camera. Positions from 404 on; the rest of
// the table is reserved.
//
// Plug-in binary interface header: it includes nothing of ours.

#include <cstdint>

#include "interfaces/shape_interface.h"

// Only pointers to part_class appear in this header, so the forward declaration is enough and
// callers need not see the part's definition.
class part_class;

// Default visibility exports the class's symbols from the shared object even when the build hides
// symbols by default, so plug-ins can link against these methods. Public derivation lets a
// part_interface* be passed wherever a shape_interface* is expected.
class __attribute__((visibility("default"))) part_interface : public shape_interface {
public:
    // Explicit, so a bare part_class pointer never turns into a part_interface through an implicit
    // conversion.
    explicit part_interface(part_class* shape);

    // Overrides the base entry, so a call through a shape_interface* reaches this version. It is
    // the only public way to end a part_interface, since the destructor is protected.
    part_interface* destroy(int32_t flags) override;
    // These overrides keep the positions their trailing numbers give, which belong to
    // shape_interface's part of the table. Overriding replaces an entry and never adds one.
    void freeze_transformation(bool recursive, void* reserved = nullptr) override;  // 293
    bool get_switched(void* reserved = nullptr) override;                           // 296
    void align_frame_to_joint(void* reserved = nullptr) override;                   // 297
    bool is_point_selected(int32_t index, void* reserved = nullptr) override;       // 310

    // New virtuals start here and take positions in declaration order after the base's entries. So
    // 404 holds only while shape_interface keeps its current number of virtuals, and adding one to
    // the base moves every position below.
    virtual int32_t get_part_type(void* reserved = nullptr);                // 404
    virtual bool is_surface_closed_2(void* reserved = nullptr);             // 405
    virtual bool is_surface_switched_2(void* reserved = nullptr);           // 406
    virtual bool is_master_surface_part(void* reserved = nullptr);          // 407
    virtual int32_t number_of_children(void* reserved = nullptr);           // 408
    virtual bool inert_409(void* reserved = nullptr);                       // 409
    virtual bool is_bar_marked(void* reserved = nullptr);                   // 410
    // Matrices pass by reference. set_matrix reads the caller's mat4, and get_matrix is handed the
    // caller's storage as out, with a reference as its result.
    virtual void set_matrix(const mat4& matrix, void* reserved = nullptr);  // 411
    virtual mat4& get_matrix(mat4& out, void* reserved = nullptr);          // 412
    virtual void transpose(void* reserved = nullptr);                       // 413
    // world is a pointer to a flag rather than a bool, so it fits the optional last argument that
    // the other entries give to reserved. Passing nullptr leaves the choice to the
    // implementation's default.
    virtual void set_subtree_point_position(int32_t index, const vec3& point,
                                            const bool* world = nullptr);                               // 414
    // Point and handle getters return vec3 by value, unlike the matrix getters that take caller
    // storage.
    virtual vec3 get_subtree_point_position(int32_t index, const bool* world = nullptr);                // 415
    virtual void set_subtree_in_handle(int32_t index, const vec3& point, const bool* world = nullptr);  // 416
    virtual vec3 get_subtree_in_handle(int32_t index, const bool* world = nullptr);                     // 417
    virtual void set_subtree_out_handle(int32_t index, const vec3& point,
                                        const bool* world = nullptr);                       // 418
    virtual vec3 get_subtree_out_handle(int32_t index, const bool* world = nullptr);        // 419
    // Each in and out handle pair has a linked flag, and the lateral handles below repeat the same
    // set of entries under a separate lateral linked flag.
    virtual void set_subtree_linked(int32_t index, bool linked, void* reserved = nullptr);  // 420
    virtual bool is_subtree_linked(int32_t index, void* reserved = nullptr);                // 421
    virtual void set_subtree_lateral_in_handle(int32_t index, const vec3& point,
                                               const bool* world = nullptr);                 // 422
    virtual vec3 get_subtree_lateral_in_handle(int32_t index, const bool* world = nullptr);  // 423
    virtual void set_subtree_lateral_out_handle(int32_t index, const vec3& point,
                                                const bool* world = nullptr);                       // 424
    virtual vec3 get_subtree_lateral_out_handle(int32_t index, const bool* world = nullptr);        // 425
    virtual void set_subtree_lateral_linked(int32_t index, bool linked, void* reserved = nullptr);  // 426
    virtual bool is_subtree_lateral_linked(int32_t index, void* reserved = nullptr);                // 427
    virtual void set_closed(bool closed, void* reserved = nullptr);                                 // 428
    virtual bool is_closed(void* reserved = nullptr);                                               // 429
    // number_of_selected_subtree_points counts, while first_ and next_ walk the selected indices.
    // next_ takes no index, so the walk's position is kept between calls outside the arguments;
    // call first_ before the next_ calls.
    virtual int32_t number_of_selected_subtree_points(void* reserved = nullptr);                    // 430
    virtual int32_t first_selected_subtree_point(void* reserved = nullptr);                         // 431
    virtual int32_t next_selected_subtree_point(void* reserved = nullptr);                          // 432
    virtual void select_all_subtree_points(void* reserved = nullptr);                               // 433
    virtual void deselect_all_subtree_points(void* reserved = nullptr);                             // 434
    virtual void select_subtree_point(int32_t index, void* reserved = nullptr);                     // 435
    virtual void remove_subtree_point(int32_t index, void* reserved = nullptr);                     // 436
    // Closing and switching of the surface each have two separate table entries:
    // is_surface_closed_2 and is_surface_switched_2 at 405 and 406, and these at 437 to 440. They
    // are distinct methods with separate positions, and either may be overridden on its own.
    virtual bool is_surface_closed(void* reserved = nullptr);                                       // 437
    virtual void set_surface_closed(bool closed, void* reserved = nullptr);                         // 438
    virtual bool is_surface_switched(void* reserved = nullptr);                                     // 439
    virtual void set_surface_switched(bool switched, void* reserved = nullptr);                     // 440
    // Virtual and in the table, unlike the inline part_object below, which reads part_ directly
    // without a call through the table. An override can make the two give different results.
    virtual part_class* get_part_object(void* reserved = nullptr);                                  // 441
    // Same out-parameter pattern as get_matrix.
    virtual mat4& get_joint_matrix(mat4& out, void* reserved = nullptr);                            // 442
    virtual bool is_flat_joint(void* reserved = nullptr);                                           // 443
    virtual void set_flat_joint(bool flat, void* reserved = nullptr);                               // 444
    virtual void flip_and_redraw(void* reserved = nullptr);                                         // 445
    // The three batch edits take a count and a pointer to int32_t indices, in the same order of
    // arguments, unlike the single-point entries that take one index.
    virtual void smooth_control_points(int32_t count, const int32_t* indices,
                                       void* reserved = nullptr);                                 // 446
    virtual void auto_handles(int32_t count, const int32_t* indices, void* reserved = nullptr);   // 447
    virtual void clear_handles(int32_t count, const int32_t* indices, void* reserved = nullptr);  // 448
    virtual bool is_part_disclosed(void* reserved = nullptr);                                     // 449
    virtual void set_part_disclosed(bool disclosed, void* reserved = nullptr);                    // 450
    virtual void disclose_all(void* reserved = nullptr);                                          // 451
    virtual void close_all(void* reserved = nullptr);                                             // 452
    // has_ entries ask about one handle at a point, and the remove_ entries below take it away.
    // The four kinds are in, out, lateral in and lateral out, in the same order in both groups.
    virtual bool has_subtree_in_handle(int32_t index, void* reserved = nullptr);                  // 453
    virtual bool has_subtree_out_handle(int32_t index, void* reserved = nullptr);                 // 454
    virtual bool has_subtree_lateral_in_handle(int32_t index, void* reserved = nullptr);          // 455
    virtual bool has_subtree_lateral_out_handle(int32_t index, void* reserved = nullptr);         // 456
    virtual void remove_subtree_in_handle(int32_t index, void* reserved = nullptr);               // 457
    virtual void remove_subtree_out_handle(int32_t index, void* reserved = nullptr);              // 458
    virtual void remove_subtree_lateral_in_handle(int32_t index, void* reserved = nullptr);       // 459
    virtual void remove_subtree_lateral_out_handle(int32_t index, void* reserved = nullptr);      // 460
    virtual mesh_interface* get_control_net_interface(void* reserved = nullptr);                  // 461
    virtual float get_blend_factor(void* reserved = nullptr);                                     // 462
    virtual void set_blend_factor(float factor, void* reserved = nullptr);                        // 463
    virtual void look_through_camera(void* reserved = nullptr);                                   // 464
    virtual int32_t get_camera_anchor_mode(void* reserved = nullptr);                             // 465
    virtual void set_camera_anchor_mode(int32_t mode, void* reserved = nullptr);                  // 466
    virtual void make_active_camera_object(void* reserved = nullptr);                             // 467
    // 468-503: reserved
    virtual void reserved_468(void* reserved = nullptr);
    // To add a method, rename and re-sign the lowest reserved entry in place instead of inserting
    // a new declaration. The entries after it then keep their positions, and plug-ins built
    // earlier keep their table layout.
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
    // The second reserved block follows with no gap, so positions 468 through 603 are all taken by
    // reserved_ entries in numeric order.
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
    // Last virtual. Any new virtual declared after it extends the table at 604, and a derived
    // class's own virtuals start after it.
    virtual void reserved_603(void* reserved = nullptr);

    // Non-virtual and inline, so it takes no table position and is compiled into the caller. It
    // returns part_ as held, without a call into the implementation.
    part_class* part_object() const { return part_; }

protected:
    // Protected: code outside the class and its descendants can neither delete a part_interface
    // through this type nor create one as a local, which leaves destroy as the public way to end
    // one.
    ~part_interface() = default;

private:
    // The part this interface was built over. Only its pointer is stored, and nothing in this
    // header deletes it.
    part_class* part_;
};
