/*
 * Declares the exported virtual table that a plug-in calls to read and edit one polygon mesh held
 * through a polygon_mesh_class pointer. The table covers a threshold in degrees, rounding and edge
 * display, vertices, edges and faces with their corner lists and per-corner UVs, vertex selection,
 * and a subdivided copy. Each new method is a virtual whose slot number is written beside it, so
 * declaration order is the binary contract: slots 404 to 451 carry methods and 452 to 603 are
 * placeholders. Every one of those methods takes a trailing void* defaulted to nullptr. Removals
 * and updates come as begin_/end_ pairs, and selected vertices are walked with
 * first_selected_vertex and then next_selected_vertex.
 */
#pragma once
// The host interface over one polygon mesh: vertices, edges, faces, their selection and the removal
// and update batches. Positions from 404 on; the rest of
// the table is reserved.
//
// Plug-in binary interface header: it includes nothing of ours.

#include <cstdint>

#include "interfaces/shape_interface.h"

// Only declared here; the class uses it solely through pointers, so plug-ins compile against this
// header without its definition.
class polygon_mesh_class;
// Declared without a definition because vec2 appears only in pointer and reference parameters
// (get_face_parameters, set_uv, get_uv), which need no complete type.
struct vec2;

// The visibility attribute exports the class's symbols, including its virtual table and type
// information, so they stay visible to plug-ins even when a build hides symbols by default.
class __attribute__((visibility("default"))) polygon_mesh_interface : public shape_interface {
public:
    // explicit stops a bare polygon_mesh_class pointer from converting to this interface
    // implicitly.
    explicit polygon_mesh_interface(polygon_mesh_class* shape);

    // Overrides a shape_interface virtual, so it reuses the base's slot rather than adding one.
    // The covariant return type gives callers a polygon_mesh_interface pointer back without a
    // cast. Because the destructor is protected, outside code cannot delete the object and must go
    // through calls such as this one.
    polygon_mesh_interface* destroy(int32_t flags) override;

    // The slot numbers in these trailing comments are the positions that plug-ins index into.
    // Inserting, removing or reordering any virtual above them shifts every later slot and breaks
    // plug-ins built against the old layout. Default arguments on virtuals are bound from the
    // caller's static type, so an override's own defaults never apply through this interface.
    virtual void set_threshold(float degrees, void* reserved = nullptr);                     // 404
    virtual float get_threshold(void* reserved = nullptr);                                   // 405
    virtual void add_vertex(const vec3& point, void* reserved = nullptr);                    // 406
    virtual void connect_vertices(int32_t a, int32_t b, void* reserved = nullptr);           // 407
    virtual void rebuild_edges(void* reserved = nullptr);                                    // 408
    virtual void set_smooth_edges(bool smooth, void* reserved = nullptr);                    // 409
    virtual bool get_smooth_edges(void* reserved = nullptr);                                 // 410
    virtual int32_t number_of_edges(void* reserved = nullptr);                               // 411
    virtual int32_t number_of_faces(void* reserved = nullptr);                               // 412
    // Both endpoints come back through the reference parameters rather than a return value.
    virtual void get_edge(int32_t index, int32_t& a, int32_t& b, void* reserved = nullptr);  // 413
    // Fixed four-corner form of get_face_corners: corners come back through four out-references,
    // so this form cannot report a corner count.
    virtual void get_face_corners4(int32_t index, int32_t& a, int32_t& b, int32_t& c, int32_t& d,
                                   void* reserved = nullptr);                                        // 414
    virtual void set_vertex_position(int32_t index, const vec3& point, void* reserved = nullptr);    // 415
    // The position is written into caller-owned out, and the vec3& return lets the call sit
    // directly inside an expression.
    virtual vec3& get_vertex_position(int32_t index, vec3& out, void* reserved = nullptr);           // 416
    virtual int32_t number_of_selected_vertices(void* reserved = nullptr);                           // 417
    // next_selected_vertex takes no index, so the walk position must live inside the
    // implementation between calls. Begin each walk here, and note that two walks on one object
    // would share that position.
    virtual int32_t first_selected_vertex(void* reserved = nullptr);                                 // 418
    virtual int32_t next_selected_vertex(void* reserved = nullptr);                                  // 419
    virtual void select_all_vertices(void* reserved = nullptr);                                      // 420
    virtual void deselect_all_vertices(void* reserved = nullptr);                                    // 421
    virtual void select_vertex(int32_t index, void* reserved = nullptr);                             // 422
    virtual void remove_vertex(int32_t index, void* reserved = nullptr);                             // 423
    virtual void set_round(float round, void* reserved = nullptr);                                   // 424
    virtual float get_round(void* reserved = nullptr);                                               // 425
    // The caller supplies the corners buffer and its length is not passed, so the caller must make
    // it large enough before calling.
    virtual int32_t get_face_corners(int32_t index, int32_t* corners, void* reserved = nullptr);     // 426
    // Virtual counterpart of the inline polygon_mesh_object() below, which adds no slot because it
    // is not virtual.
    virtual polygon_mesh_class* get_polygon_mesh_object(void* reserved = nullptr);                   // 427
    virtual void set_show_edges(bool show, void* reserved = nullptr);                                // 428
    virtual bool get_show_edges(void* reserved = nullptr);                                           // 429
    // Takes a count plus a pointer to that many corner indices; this is the input side of
    // get_face_corners.
    virtual void add_face(int32_t count, const int32_t* corners, void* reserved = nullptr);          // 430
    virtual void make_subdivided_copy(int32_t level, void* reserved = nullptr);                      // 431
    virtual void drop_subdivided_copy(void* reserved = nullptr);                                     // 432
    virtual void remove_edge(int32_t index, void* reserved = nullptr);                               // 433
    virtual void remove_face(int32_t index, void* reserved = nullptr);                               // 434
    // Same out-buffer pattern as get_face_corners: parameters points to caller storage, and no
    // length is passed.
    virtual int32_t get_face_parameters(int32_t index, vec2* parameters, void* reserved = nullptr);  // 435
    virtual image_interface* get_image_interface(void* reserved = nullptr);                          // 436
    // A UV is addressed by a face index and a corner within that face, and has_uv and clear_uv
    // work per face. get_uv returns a vec2& in the same way that get_vertex_position returns a
    // vec3&.
    virtual void set_uv(int32_t face, int32_t corner, const vec2& uv, void* reserved = nullptr);     // 437
    virtual vec2& get_uv(int32_t face, int32_t corner, vec2& out, void* reserved = nullptr);         // 438
    virtual bool has_uv(int32_t face, void* reserved = nullptr);                                     // 439
    virtual void clear_uv(int32_t face, void* reserved = nullptr);                                   // 440
    virtual void add_edge(int32_t a, int32_t b, void* reserved = nullptr);                           // 441
    virtual void deselect_vertex(int32_t index, void* reserved = nullptr);                           // 442
    // Each begin_ returns a bool and has a matching end_. The pairs cover vertex, face and edge
    // removal plus a general mesh update.
    virtual bool begin_removing_vertices(void* reserved = nullptr);                                  // 443
    virtual void end_removing_vertices(void* reserved = nullptr);                                    // 444
    virtual bool begin_mesh_update(void* reserved = nullptr);                                        // 445
    virtual void end_mesh_update(void* reserved = nullptr);                                          // 446
    virtual bool begin_removing_faces(void* reserved = nullptr);                                     // 447
    virtual void end_removing_faces(void* reserved = nullptr);                                       // 448
    virtual bool begin_removing_edges(void* reserved = nullptr);                                     // 449
    virtual void end_removing_edges(void* reserved = nullptr);                                       // 450
    virtual bool is_vertex_selected(int32_t index, void* reserved = nullptr);                        // 451
    // 452-503: reserved
    virtual void reserved_452(void* reserved = nullptr);
    // The reserved_ placeholders, starting with reserved_452 just above, hold later slots fixed. A
    // new method can take one in place without moving anything after it. Renaming a placeholder
    // keeps the layout, but deleting one shifts every slot that follows.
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
    // Second placeholder block, running from reserved_504 just above through reserved_603, which
    // makes 603 the last slot in the table.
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

    // Plain inline read of the stored pointer. It is not virtual, so it takes no table slot and
    // reads the member directly.
    polygon_mesh_class* polygon_mesh_object() const { return polygon_mesh_; }

protected:
    // Protected, so code outside the class hierarchy cannot delete through this type. Being
    // defaulted, it does nothing with polygon_mesh_.
    ~polygon_mesh_interface() = default;

private:
    // Mesh pointer that polygon_mesh_object() returns as is.
    polygon_mesh_class* polygon_mesh_;
};
