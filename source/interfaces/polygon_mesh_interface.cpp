/*
 * Adapts a polygon_mesh_class to the polygon mesh interface table by forwarding each call to the
 * mesh it was built with. Every forwarding method except get_polygon_mesh_object first opens a
 * detached_parent_scope on that mesh. The forwarded call therefore runs while the scope is alive,
 * and the scope's destructor runs after the call and after any return value is computed. The
 * wrapper holds no state beyond the mesh pointer, so ordering rules such as selection walks and
 * begin and end pairs rest with the caller and the mesh. Reserved positions do nothing but call
 * not_implemented.
 */
#include "interfaces/polygon_mesh_interface.h"

#include <new>

#include "foundation/mat4.h"
#include "foundation/vec2.h"
#include "foundation/vec3.h"
#include "interfaces/detached_parent_scope.h"
#include "interfaces/interface_checks.h"
#include "scene/image_interface_query.h"
#include "scene/polygon_mesh_class.h"

// The same mesh pointer goes to the shape_interface base and to polygon_mesh_, which keeps it with
// its full type so the methods below need no cast; the base is initialised first.
polygon_mesh_interface::polygon_mesh_interface(polygon_mesh_class* shape)
    : shape_interface(shape), polygon_mesh_(shape)
{}

// Runs the destructor in place, then frees the storage only when bit 0 of flags is set: flags 1 or
// 3 release it, while flags 0 or 2 leave the memory to whoever owns it. The same address is
// returned either way.
polygon_mesh_interface* polygon_mesh_interface::destroy(int32_t flags)
{
    // The destructor is called explicitly so the object is torn down even when its storage is
    // kept.
    this->~polygon_mesh_interface();
    if (flags & 1)
        ::operator delete(this);
    return this;
}

void polygon_mesh_interface::set_threshold(float degrees, void*)
{
    // Degrees pass through as given, and this wrapper neither clamps nor converts them.
    detached_parent_scope scope(polygon_mesh_);
    polygon_mesh_->set_threshold(degrees);
}

float polygon_mesh_interface::get_threshold(void*)
{
    detached_parent_scope scope(polygon_mesh_);
    // The value is read while the scope is still open, and the scope ends only after the return
    // value has been taken.
    return polygon_mesh_->get_threshold();
}

// Appends one vertex at point; this call does not report the index the new vertex receives.
void polygon_mesh_interface::add_vertex(const vec3& point, void*)
{
    detached_parent_scope scope(polygon_mesh_);
    polygon_mesh_->add_vertex(point);
}

// This wrapper does not check indices a and b; add_edge further down also takes two ints but calls
// a different mesh method.
void polygon_mesh_interface::connect_vertices(int32_t a, int32_t b, void*)
{
    detached_parent_scope scope(polygon_mesh_);
    polygon_mesh_->connect_vertices(a, b);
}

// Takes nothing from the caller, so its only inputs are what the mesh already holds.
void polygon_mesh_interface::rebuild_edges(void*)
{
    detached_parent_scope scope(polygon_mesh_);
    polygon_mesh_->rebuild_edges();
}

void polygon_mesh_interface::set_smooth_edges(bool smooth, void*)
{
    detached_parent_scope scope(polygon_mesh_);
    polygon_mesh_->set_smooth_edges(smooth);
}

bool polygon_mesh_interface::get_smooth_edges(void*)
{
    detached_parent_scope scope(polygon_mesh_);
    return polygon_mesh_->get_smooth_edges();
}

// Counts are read from the mesh on every call and never cached here, so they reflect any additions
// or removals made in between.
int32_t polygon_mesh_interface::number_of_edges(void*)
{
    detached_parent_scope scope(polygon_mesh_);
    return polygon_mesh_->number_of_edges();
}

int32_t polygon_mesh_interface::number_of_faces(void*)
{
    detached_parent_scope scope(polygon_mesh_);
    return polygon_mesh_->number_of_faces();
}

// index is passed on unchecked, and the two endpoint indices come back through a and b.
void polygon_mesh_interface::get_edge(int32_t index, int32_t& a, int32_t& b, void*)
{
    detached_parent_scope scope(polygon_mesh_);
    polygon_mesh_->get_edge(index, a, b);
}

// Reads the corners into a local four-entry array and then copies each one to its reference, so a,
// b, c and d are written only after the mesh call has returned.
void polygon_mesh_interface::get_face_corners4(int32_t index, int32_t& a, int32_t& b, int32_t& c, int32_t& d,
                                               void*)
{
    detached_parent_scope scope(polygon_mesh_);
    int32_t corners[4];
    polygon_mesh_->get_face_corners4(index, corners);
    a = corners[0];
    b = corners[1];
    c = corners[2];
    d = corners[3];
}

// Moves the vertex at index to point; this wrapper performs no range check on index.
void polygon_mesh_interface::set_vertex_position(int32_t index, const vec3& point, void*)
{
    detached_parent_scope scope(polygon_mesh_);
    polygon_mesh_->set_vertex_position(index, point);
}

// Returns the same out reference it filled, so the result can be used directly in an expression.
vec3& polygon_mesh_interface::get_vertex_position(int32_t index, vec3& out, void*)
{
    detached_parent_scope scope(polygon_mesh_);
    polygon_mesh_->get_vertex_position(index, out);
    return out;
}

// The count comes from the mesh at call time, just like the edge and face counts.
int32_t polygon_mesh_interface::number_of_selected_vertices(void*)
{
    detached_parent_scope scope(polygon_mesh_);
    return polygon_mesh_->number_of_selected_vertices();
}

// first_selected_vertex and next_selected_vertex take no position argument and the wrapper stores
// none, so any walk over selected vertices must be kept by the mesh between calls.
int32_t polygon_mesh_interface::first_selected_vertex(void*)
{
    detached_parent_scope scope(polygon_mesh_);
    return polygon_mesh_->first_selected_vertex();
}

int32_t polygon_mesh_interface::next_selected_vertex(void*)
{
    detached_parent_scope scope(polygon_mesh_);
    return polygon_mesh_->next_selected_vertex();
}

// Selection changes go straight to the mesh; this wrapper does nothing extra for a vertex that is
// already selected or a repeated call.
void polygon_mesh_interface::select_all_vertices(void*)
{
    detached_parent_scope scope(polygon_mesh_);
    polygon_mesh_->select_all_vertices();
}

void polygon_mesh_interface::deselect_all_vertices(void*)
{
    detached_parent_scope scope(polygon_mesh_);
    polygon_mesh_->deselect_all_vertices();
}

void polygon_mesh_interface::select_vertex(int32_t index, void*)
{
    detached_parent_scope scope(polygon_mesh_);
    polygon_mesh_->select_vertex(index);
}

// Removes a vertex by index on its own; the begin_removing_vertices and end_removing_vertices
// entries below are separate forwards and are not called from here.
void polygon_mesh_interface::remove_vertex(int32_t index, void*)
{
    detached_parent_scope scope(polygon_mesh_);
    polygon_mesh_->remove_vertex(index);
}

void polygon_mesh_interface::set_round(float round, void*)
{
    detached_parent_scope scope(polygon_mesh_);
    polygon_mesh_->set_round(round);
}

float polygon_mesh_interface::get_round(void*)
{
    detached_parent_scope scope(polygon_mesh_);
    return polygon_mesh_->get_round();
}

// Fills the caller's corners array and returns the mesh's integer answer; because no size is
// passed, the array must already have room for whatever the mesh writes.
int32_t polygon_mesh_interface::get_face_corners(int32_t index, int32_t* corners, void*)
{
    detached_parent_scope scope(polygon_mesh_);
    return polygon_mesh_->get_face_corners(index, corners);
}

// Returns the stored pointer without opening a scope and never dereferences the mesh.
polygon_mesh_class* polygon_mesh_interface::get_polygon_mesh_object(void*)
{
    return polygon_mesh_;
}

void polygon_mesh_interface::set_show_edges(bool show, void*)
{
    detached_parent_scope scope(polygon_mesh_);
    polygon_mesh_->set_show_edges(show);
}

bool polygon_mesh_interface::get_show_edges(void*)
{
    detached_parent_scope scope(polygon_mesh_);
    return polygon_mesh_->get_show_edges();
}

// The scope opens before require_array checks corners against count, so the check itself runs
// inside the scope; the tag string and __LINE__ identify this call site to the check, and the mesh
// is reached only after the check.
void polygon_mesh_interface::add_face(int32_t count, const int32_t* corners, void*)
{
    detached_parent_scope scope(polygon_mesh_);
    require_array(corners, count, "polygonmeshinterface", __LINE__);
    polygon_mesh_->add_face(count, corners);
}

// level is passed on without any range check here.
void polygon_mesh_interface::make_subdivided_copy(int32_t level, void*)
{
    detached_parent_scope scope(polygon_mesh_);
    polygon_mesh_->make_subdivided_copy(level);
}

void polygon_mesh_interface::drop_subdivided_copy(void*)
{
    detached_parent_scope scope(polygon_mesh_);
    polygon_mesh_->drop_subdivided_copy();
}

// Removes a single edge by index; the begin_removing_edges and end_removing_edges entries below
// are separate forwards.
void polygon_mesh_interface::remove_edge(int32_t index, void*)
{
    detached_parent_scope scope(polygon_mesh_);
    polygon_mesh_->remove_edge(index);
}

void polygon_mesh_interface::remove_face(int32_t index, void*)
{
    detached_parent_scope scope(polygon_mesh_);
    polygon_mesh_->remove_face(index);
}

// Works like get_face_corners but fills a caller array of vec2 values; the returned integer is
// whatever the mesh answers.
int32_t polygon_mesh_interface::get_face_parameters(int32_t index, vec2* parameters, void*)
{
    detached_parent_scope scope(polygon_mesh_);
    return polygon_mesh_->get_face_parameters(index, parameters);
}

// Returns null when the mesh's image holder is empty; otherwise it calls new_image_interface
// afresh on each request rather than keeping a result.
image_interface* polygon_mesh_interface::get_image_interface(void*)
{
    detached_parent_scope scope(polygon_mesh_);
    return polygon_mesh_->image.get() ? ::new_image_interface(polygon_mesh_->image.get()) : nullptr;
}

// face and corner are both passed to the mesh unchecked, and the uv is taken by const reference.
void polygon_mesh_interface::set_uv(int32_t face, int32_t corner, const vec2& uv, void*)
{
    detached_parent_scope scope(polygon_mesh_);
    polygon_mesh_->set_uv(face, corner, uv);
}

// Like get_vertex_position, returns the out reference it filled.
vec2& polygon_mesh_interface::get_uv(int32_t face, int32_t corner, vec2& out, void*)
{
    detached_parent_scope scope(polygon_mesh_);
    polygon_mesh_->get_uv(face, corner, out);
    return out;
}

// UV presence and clearing work per face, with no corner argument.
bool polygon_mesh_interface::has_uv(int32_t face, void*)
{
    detached_parent_scope scope(polygon_mesh_);
    return polygon_mesh_->has_uv(face);
}

void polygon_mesh_interface::clear_uv(int32_t face, void*)
{
    detached_parent_scope scope(polygon_mesh_);
    polygon_mesh_->clear_uv(face);
}

// Adds an edge between vertex indices a and b, passed through with no check.
void polygon_mesh_interface::add_edge(int32_t a, int32_t b, void*)
{
    detached_parent_scope scope(polygon_mesh_);
    polygon_mesh_->add_edge(a, b);
}

void polygon_mesh_interface::deselect_vertex(int32_t index, void*)
{
    detached_parent_scope scope(polygon_mesh_);
    polygon_mesh_->deselect_vertex(index);
}

// The bool from begin is handed straight back and nothing here records it, so pairing with
// end_removing_vertices and the meaning of false rest with the caller and the mesh.
bool polygon_mesh_interface::begin_removing_vertices(void*)
{
    detached_parent_scope scope(polygon_mesh_);
    return polygon_mesh_->begin_removing_vertices();
}

void polygon_mesh_interface::end_removing_vertices(void*)
{
    detached_parent_scope scope(polygon_mesh_);
    polygon_mesh_->end_removing_vertices();
}

// Forwards to the mesh's begin_update and end_update, whose names differ from this interface's.
bool polygon_mesh_interface::begin_mesh_update(void*)
{
    detached_parent_scope scope(polygon_mesh_);
    return polygon_mesh_->begin_update();
}

void polygon_mesh_interface::end_mesh_update(void*)
{
    detached_parent_scope scope(polygon_mesh_);
    polygon_mesh_->end_update();
}

// Same pattern as the vertex pair, for faces: the bool comes straight from the mesh and nothing is
// kept here.
bool polygon_mesh_interface::begin_removing_faces(void*)
{
    detached_parent_scope scope(polygon_mesh_);
    return polygon_mesh_->begin_removing_faces();
}

void polygon_mesh_interface::end_removing_faces(void*)
{
    detached_parent_scope scope(polygon_mesh_);
    polygon_mesh_->end_removing_faces();
}

bool polygon_mesh_interface::begin_removing_edges(void*)
{
    detached_parent_scope scope(polygon_mesh_);
    return polygon_mesh_->begin_removing_edges();
}

void polygon_mesh_interface::end_removing_edges(void*)
{
    detached_parent_scope scope(polygon_mesh_);
    polygon_mesh_->end_removing_edges();
}

// The answer is read from the mesh inside the scope, so the scope closes only after the result is
// computed.
bool polygon_mesh_interface::is_vertex_selected(int32_t index, void*)
{
    detached_parent_scope scope(polygon_mesh_);
    return polygon_mesh_->is_vertex_selected(index);
}

// ---- Reserved

void polygon_mesh_interface::reserved_452(void*)
{
    // Each reserved entry ignores its void* and only calls not_implemented with a code: 365 for
    // reserved_452 through reserved_503, and 366 from reserved_504 onward.
    not_implemented(365);
}
void polygon_mesh_interface::reserved_453(void*)
{
    not_implemented(365);
}
void polygon_mesh_interface::reserved_454(void*)
{
    not_implemented(365);
}
void polygon_mesh_interface::reserved_455(void*)
{
    not_implemented(365);
}
void polygon_mesh_interface::reserved_456(void*)
{
    not_implemented(365);
}
void polygon_mesh_interface::reserved_457(void*)
{
    not_implemented(365);
}
void polygon_mesh_interface::reserved_458(void*)
{
    not_implemented(365);
}
void polygon_mesh_interface::reserved_459(void*)
{
    not_implemented(365);
}
void polygon_mesh_interface::reserved_460(void*)
{
    not_implemented(365);
}
void polygon_mesh_interface::reserved_461(void*)
{
    not_implemented(365);
}
void polygon_mesh_interface::reserved_462(void*)
{
    not_implemented(365);
}
void polygon_mesh_interface::reserved_463(void*)
{
    not_implemented(365);
}
void polygon_mesh_interface::reserved_464(void*)
{
    not_implemented(365);
}
void polygon_mesh_interface::reserved_465(void*)
{
    not_implemented(365);
}
void polygon_mesh_interface::reserved_466(void*)
{
    not_implemented(365);
}
void polygon_mesh_interface::reserved_467(void*)
{
    not_implemented(365);
}
void polygon_mesh_interface::reserved_468(void*)
{
    not_implemented(365);
}
void polygon_mesh_interface::reserved_469(void*)
{
    not_implemented(365);
}
void polygon_mesh_interface::reserved_470(void*)
{
    not_implemented(365);
}
void polygon_mesh_interface::reserved_471(void*)
{
    not_implemented(365);
}
void polygon_mesh_interface::reserved_472(void*)
{
    not_implemented(365);
}
void polygon_mesh_interface::reserved_473(void*)
{
    not_implemented(365);
}
void polygon_mesh_interface::reserved_474(void*)
{
    not_implemented(365);
}
void polygon_mesh_interface::reserved_475(void*)
{
    not_implemented(365);
}
void polygon_mesh_interface::reserved_476(void*)
{
    not_implemented(365);
}
void polygon_mesh_interface::reserved_477(void*)
{
    not_implemented(365);
}
void polygon_mesh_interface::reserved_478(void*)
{
    not_implemented(365);
}
void polygon_mesh_interface::reserved_479(void*)
{
    not_implemented(365);
}
void polygon_mesh_interface::reserved_480(void*)
{
    not_implemented(365);
}
void polygon_mesh_interface::reserved_481(void*)
{
    not_implemented(365);
}
void polygon_mesh_interface::reserved_482(void*)
{
    not_implemented(365);
}
void polygon_mesh_interface::reserved_483(void*)
{
    not_implemented(365);
}
void polygon_mesh_interface::reserved_484(void*)
{
    not_implemented(365);
}
void polygon_mesh_interface::reserved_485(void*)
{
    not_implemented(365);
}
void polygon_mesh_interface::reserved_486(void*)
{
    not_implemented(365);
}
void polygon_mesh_interface::reserved_487(void*)
{
    not_implemented(365);
}
void polygon_mesh_interface::reserved_488(void*)
{
    not_implemented(365);
}
void polygon_mesh_interface::reserved_489(void*)
{
    not_implemented(365);
}
void polygon_mesh_interface::reserved_490(void*)
{
    not_implemented(365);
}
void polygon_mesh_interface::reserved_491(void*)
{
    not_implemented(365);
}
void polygon_mesh_interface::reserved_492(void*)
{
    not_implemented(365);
}
void polygon_mesh_interface::reserved_493(void*)
{
    not_implemented(365);
}
void polygon_mesh_interface::reserved_494(void*)
{
    not_implemented(365);
}
void polygon_mesh_interface::reserved_495(void*)
{
    not_implemented(365);
}
void polygon_mesh_interface::reserved_496(void*)
{
    not_implemented(365);
}
void polygon_mesh_interface::reserved_497(void*)
{
    not_implemented(365);
}
void polygon_mesh_interface::reserved_498(void*)
{
    not_implemented(365);
}
void polygon_mesh_interface::reserved_499(void*)
{
    not_implemented(365);
}
void polygon_mesh_interface::reserved_500(void*)
{
    not_implemented(365);
}
void polygon_mesh_interface::reserved_501(void*)
{
    not_implemented(365);
}
void polygon_mesh_interface::reserved_502(void*)
{
    not_implemented(365);
}
void polygon_mesh_interface::reserved_503(void*)
{
    not_implemented(365);
}
// From here through reserved_603 the code passed is 366.
void polygon_mesh_interface::reserved_504(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_505(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_506(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_507(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_508(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_509(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_510(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_511(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_512(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_513(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_514(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_515(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_516(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_517(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_518(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_519(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_520(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_521(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_522(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_523(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_524(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_525(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_526(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_527(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_528(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_529(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_530(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_531(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_532(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_533(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_534(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_535(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_536(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_537(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_538(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_539(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_540(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_541(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_542(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_543(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_544(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_545(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_546(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_547(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_548(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_549(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_550(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_551(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_552(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_553(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_554(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_555(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_556(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_557(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_558(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_559(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_560(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_561(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_562(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_563(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_564(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_565(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_566(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_567(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_568(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_569(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_570(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_571(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_572(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_573(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_574(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_575(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_576(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_577(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_578(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_579(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_580(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_581(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_582(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_583(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_584(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_585(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_586(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_587(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_588(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_589(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_590(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_591(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_592(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_593(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_594(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_595(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_596(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_597(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_598(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_599(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_600(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_601(void*)
{
    not_implemented(366);
}
void polygon_mesh_interface::reserved_602(void*)
{
    not_implemented(366);
}
// Last reserved entry of this table; like the others, it only calls not_implemented.
void polygon_mesh_interface::reserved_603(void*)
{
    not_implemented(366);
}
