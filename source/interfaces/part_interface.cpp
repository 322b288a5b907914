/*
 * Implements part_interface, which wraps a part_class and forwards each call to it while holding a
 * detached_parent_scope on the part for the whole call, released on return or throw. After a
 * change it redraws, invalidates the display cache, marks the part modified or flags the browser,
 * as each method needs. Points of the part's subtree share one running index, counted depth first
 * over line control points and polygon mesh vertices; find_point with lines_only false,
 * walk_points and selected_point_of_rank all walk that same order, so an index from one helper
 * names the same point in the others. Selected-point iteration keeps its position in the part's
 * selection_cursor, so first_selected_subtree_point must run before next_selected_subtree_point.
 * Camera calls require joint type 13 and throw otherwise, and the reserved slots at the end only
 * report not_implemented.
 */
#include "interfaces/part_interface.h"

#include <cstring>
#include <new>
#include <typeinfo>

#include "foundation/errors.h"
#include "foundation/mat4.h"
#include "foundation/vec3.h"
#include "geometry/mesh_class.h"
#include "geometry/surface_part.h"
#include "interfaces/detached_parent_scope.h"
#include "interfaces/interface_checks.h"
#include "interfaces/mesh_interface.h"
#include "scene/child_range.h"
#include "scene/figure_class.h"
#include "scene/interface_layer_hooks.h"
#include "scene/keyframe_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/quickrendering_object_class.h"
#include "scene/sentinel_class.h"
#include "scene/shape_edits.h"
#include "scene/skin_rest_pose_scope.h"
#include "scene/surface_saver_class.h"
#include "scene/tree_links.h"
#include "scene/world_matrices.h"

namespace {

// Location tag passed with every error this file raises, together with the line number that raised
// it.
constexpr const char* here = "shapeinterface";

// A point of the subtree by running index: every line's control points and,
// unless only lines count, every polygon mesh's vertices, depth first in ring order.
struct subtree_point {
    // The line or polygon mesh that owns the point; it stays null when find_point fails, because
    // out is only written on success.
    shape_class* holder = nullptr;
    // Position of the point within its holder: a control point number for a line, a vertex number
    // for a mesh.
    int32_t index = 0;
};

// The index i is consumed as the walk goes: each line or mesh subtracts its count until i falls
// inside one, and nested parts recurse with the same i so their points are counted in place.
// Example with lines_only false and children line(3 points), mesh(4 vertices): i=5 is not below 3,
// so i becomes 2, and 2 is below 4, giving {mesh, 2}. With lines_only true the mesh counts 0, so i
// stays 2 and the result is false. The caller must pass i of at least 0.
bool find_point(shape_class* shape, int32_t& i, bool lines_only, subtree_point& out)
{
    for (shape_class* child : children(shape)) {
        int32_t n = 0;
        if (child->kind() == shape_kind_line)
            n = static_cast<line_class*>(child)->number_of_control_points();
        else if (child->kind() == shape_kind_polygon_mesh && !lines_only)
            n = static_cast<polygon_mesh_class*>(child)->mesh.vertices.count;
        else if (child->kind() == shape_kind_part && find_point(child, i, lines_only, out))
            return true;
        // For a nested part that found nothing, n is 0, so this test fails; i has already been
        // reduced by that part's points inside the recursion.
        if (i < n) {
            out = {child, i};
            return true;
        }
        // i only drops here when i is at least n, so it never goes negative.
        i -= n;
    }
    return false;
}

// A null flag pointer means local space, and so does a pointer to false.
bool in_world(const bool* world)
{
    return world && *world;
}

// Calls visit(selected) for every point of the walk that 431 and 432 number.
template <class Visit> void walk_points(shape_class* shape, Visit visit)
{
    // Same child order as find_point with lines_only false, so visit number k is the point that
    // find_point returns for i = k.
    for (shape_class* child : children(shape)) {
        if (child->kind() == shape_kind_line) {
            for (const control_point_class& point : static_cast<line_class*>(child)->control_points)
                visit(point.selected != 0);
        } else if (child->kind() == shape_kind_polygon_mesh) {
            // Mesh vertices are always visited; this walk has no lines-only mode.
            const auto& vertices = static_cast<polygon_mesh_class*>(child)->mesh.vertices;
            for (int32_t i = 0; i < vertices.count; ++i)
                visit(vertices[i].selected);
        } else if (child->kind() == shape_kind_part) {
            walk_points(child, visit);
        }
    }
}

// The number of the selected point that has `rank` selected points before it, or -1.
int32_t selected_point_of_rank(part_class* part, int32_t rank)
{
    // Example: with selected flags false, true, true and rank 1, point 1 is passed over as seen
    // goes from 0 to 1, and point 2 matches seen 1, so the result is 2. Rank 0 gives 1 and rank 2
    // gives -1.
    int32_t number = 0;
    int32_t seen = 0;
    int32_t found = -1;
    walk_points(part, [&](bool selected) {
        // Short-circuiting means seen counts only selected points and stops counting once found is
        // set; the walk still runs to the end.
        if (selected && found < 0 && seen++ == rank)
            found = number;
        // number advances for every point, selected or not, so found is a running index rather
        // than a rank.
        ++number;
    });
    return found;
}

// Writes the flag into every line control point and mesh vertex under shape, recursing through
// nested parts; any other kind of child is left alone.
void set_all_subtree_points(shape_class* shape, bool selected)
{
    for (shape_class* child : children(shape)) {
        if (child->kind() == shape_kind_line) {
            for (control_point_class& point : static_cast<line_class*>(child)->control_points)
                point.selected = selected ? 1 : 0;
        } else if (child->kind() == shape_kind_polygon_mesh) {
            auto& vertices = static_cast<polygon_mesh_class*>(child)->mesh.vertices;
            for (int32_t i = 0; i < vertices.count; ++i)
                vertices[i].selected = selected;
        } else if (child->kind() == shape_kind_part) {
            set_all_subtree_points(child, selected);
        }
    }
}

// Unlike the point helpers, this applies to shape itself as well as its children. It recurses into
// every child whatever its kind, and only parts have their flag written.
void set_disclosed_below(shape_class* shape, bool disclosed)
{
    if (part_class* part = as_part(shape))
        part->disclosed = disclosed ? 1 : 0;
    for (shape_class* child : children(shape))
        set_disclosed_below(child, disclosed);
}

// line is the number carried by the error, supplied by the caller.
void require_camera_joint(const part_class* part, int32_t line)
{
    // Any joint type other than 13 throws error 414.
    if (part->joint.type != 13)
        throw zolve_error(414, here, line);
}

// Leading marks of a name: punctuation before its first letter or digit.
bool has_leading_mark(const char* name, char mark)
{
    // Example with mark '|': "|arm" and "-|arm" give true, while "arm|" and " |arm" give false,
    // because the scan stops at the first letter, digit, space or byte of 0x80 or above. An empty
    // name gives false.
    for (const char* c = name; *c; ++c) {
        const bool letter_or_digit =
            (*c >= '0' && *c <= '9') || (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z');
        if (letter_or_digit || *c == ' ' || static_cast<unsigned char>(*c) >= 0x80)
            return false;
        if (*c == mark)
            return true;
    }
    return false;
}

using line_tool = void (line_class::*)(int32_t, const int32_t*);

// Every child of part must be a line. A child of any other kind, nested parts included, throws
// std::bad_cast, and lines met before it have already been changed by tool.
void run_line_tool(part_class* part, int32_t count, const int32_t* indices, line_tool tool)
{
    // The indices array is checked against count before any line is touched.
    require_array(indices, count, here, __LINE__);
    for (shape_class* child : children(part)) {
        if (child->kind() != shape_kind_line)
            throw std::bad_cast();
        (static_cast<line_class*>(child)->*tool)(count, indices);
    }
    // Reached only when no child threw, so a bad_cast leaves the cache untouched.
    part->invalidate_display_cache();
}

}  // namespace

// The base and part_ both get the same pointer; part_ keeps the part_class type, so the methods
// need no cast.
part_interface::part_interface(part_class* shape) : shape_interface(shape), part_(shape) {}

// Runs the destructor in place and frees the storage only when bit 0 of flags is set. With flags 0
// the caller keeps the memory, and the returned pointer is the same address either way.
part_interface* part_interface::destroy(int32_t flags)
{
    this->~part_interface();
    if (flags & 1)
        ::operator delete(this);
    return this;
}

// ---- Overrides of the shape table

void part_interface::freeze_transformation(bool recursive, void*)
{
    detached_parent_scope scope(part_);
    // recursive is passed straight through to the part.
    part_->freeze_transformation(recursive);
}

bool part_interface::get_switched(void*)
{
    detached_parent_scope scope(part_);
    // switched is stored as an integer, and any nonzero value reads as true.
    return part_->switched != 0;
}

void part_interface::align_frame_to_joint(void*)
{
    detached_parent_scope scope(part_);
    part_->align_frame_to_joint();
}

bool part_interface::is_point_selected(int32_t index, void*)
{
    detached_parent_scope scope(part_);
    // 0 is the joint; i above names the key frame of motion point i - 1.
    if (index == 0)
        return part_->joint.selected != 0;
    const int32_t point = index - 1;
    // Example: with 3 motion points, index 3 reads point 2, while index 4 or any negative index
    // throws the index error.
    if (index < 0 || point >= part_->joint.motion.count())
        throw_index_error(here, __LINE__);
    const keyframe_class* key = part_->joint.motion.points[static_cast<size_t>(point)].keyframe;
    // A motion point with no key frame reads as not selected.
    return key && key->selected != 0;
}

// ---- The part's own table

int32_t part_interface::get_part_type(void*)
{
    detached_parent_scope scope(part_);
    // A nonzero part_type overrides the joint: 1 returns 1, and any other nonzero value returns 0.
    if (part_->part_type != 0)
        return part_->part_type == 1 ? 1 : 0;
    switch (part_->joint.type) {
    // Returns 100 only for the part that the figure reports as its master surface part, and only
    // when figure is non-null; the lookup itself runs before the null test.
    case 0: return find_master_surface_part(part_->figure, nullptr) == part_ && part_->figure ? 100 : 0;
    case 1:
    // Joint types 1 and 10 share the result 2.
    case 10: return 2;
    case 2: return 3;
    case 3: return 4;
    case 4: return 5;
    case 5: return 6;
    case 6: return 7;
    case 9: return 8;
    case 11: return 9;
    case 12: return 10;
    case 13: return 11;
    // Joint types 7 and 8, and any type not listed, throw error 414.
    default: throw zolve_error(414, here, __LINE__);
    }
}

bool part_interface::is_surface_closed_2(void*)
{
    detached_parent_scope scope(part_);
    // Gives the same answer as is_surface_closed, because it reaches the flag through that method.
    return is_surface_closed();
}

bool part_interface::is_surface_switched_2(void*)
{
    detached_parent_scope scope(part_);
    return is_surface_switched();
}

bool part_interface::is_master_surface_part(void*)
{
    detached_parent_scope scope(part_);
    // Reads the part's own master_surface flag, unlike get_part_type, which asks the figure for
    // its master surface part.
    return part_->master_surface != 0;
}

int32_t part_interface::number_of_children(void*)
{
    detached_parent_scope scope(part_);
    return part_->child_count();
}

bool part_interface::inert_409(void*)
{
    detached_parent_scope scope(part_);
    // Always false; the scope is still opened and closed.
    return false;
}

bool part_interface::is_bar_marked(void*)
{
    detached_parent_scope scope(part_);
    // A part without a joint answers false whatever its name is.
    return part_->has_joint() && has_leading_mark(part_->name.c_str(), '|');
}

void part_interface::set_matrix(const mat4& matrix, void*)
{
    detached_parent_scope scope(part_);
    // Replaces the whole transformation, then redraws the figure window and marks the part
    // modified; get_matrix reads back the same field.
    part_->transformation = matrix;
    part_->redraw_figure_window();
    part_->set_modified();
}

mat4& part_interface::get_matrix(mat4& out, void*)
{
    detached_parent_scope scope(part_);
    // The result is written into the caller's out, which is also returned.
    out = part_->transformation;
    return out;
}

void part_interface::transpose(void*)
{
    detached_parent_scope scope(part_);
    part_->transpose_surface();
    // Redraw and modified mark follow the surface change, in the same order as set_matrix.
    part_->redraw_figure_window();
    part_->set_modified();
}

namespace {

// The shape holding point i of the running index, for its redraw.
void redraw_holder(part_class* part, int32_t index, bool lines_only)
{
    subtree_point p;
    // index is a copy, so find_point consuming it leaves the caller's value untouched; a negative
    // or out-of-range index redraws nothing.
    if (index >= 0 && find_point(part, index, lines_only, p))
        p.holder->invalidate_display_cache();
}

}  // namespace

void part_interface::set_subtree_point_position(int32_t index, const vec3& point, const bool* world)
{
    detached_parent_scope scope(part_);
    // in_world turns a null pointer or a pointer to false into local space.
    part_->set_point_position(index, point, in_world(world));
    // The holder is found over lines and meshes alike, in the numbering that walk_points uses.
    redraw_holder(part_, index, false);
}

vec3 part_interface::get_subtree_point_position(int32_t index, const bool* world)
{
    detached_parent_scope scope(part_);
    vec3 out;
    // out starts default-constructed and is filled by the part before it is returned by value.
    part_->get_point_position(index, out, in_world(world));
    return out;
}

void part_interface::set_subtree_in_handle(int32_t index, const vec3& point, const bool* world)
{
    detached_parent_scope scope(part_);
    part_->set_point_in_handle(index, point, in_world(world));
    // The holder is found counting line control points only, so an index that reaches past all the
    // lines redraws nothing.
    redraw_holder(part_, index, true);
}

vec3 part_interface::get_subtree_in_handle(int32_t index, const bool* world)
{
    detached_parent_scope scope(part_);
    vec3 out;
    part_->get_point_in_handle(index, out, in_world(world));
    return out;
}

void part_interface::set_subtree_out_handle(int32_t index, const vec3& point, const bool* world)
{
    detached_parent_scope scope(part_);
    part_->set_point_out_handle(index, point, in_world(world));
    redraw_holder(part_, index, true);
}

vec3 part_interface::get_subtree_out_handle(int32_t index, const bool* world)
{
    detached_parent_scope scope(part_);
    vec3 out;
    part_->get_point_out_handle(index, out, in_world(world));
    return out;
}

void part_interface::set_subtree_linked(int32_t index, bool linked, void*)
{
    detached_parent_scope scope(part_);
    part_->set_point_linked(index, linked);
    // The same lines-only lookup as the handle setters picks the shape to redraw.
    redraw_holder(part_, index, true);
}

bool part_interface::is_subtree_linked(int32_t index, void*)
{
    detached_parent_scope scope(part_);
    return part_->point_is_linked(index);
}

void part_interface::set_subtree_lateral_in_handle(int32_t index, const vec3& point, const bool* world)
{
    detached_parent_scope scope(part_);
    part_->set_point_lateral_in_handle(index, point, in_world(world));
    redraw_holder(part_, index, true);
}

vec3 part_interface::get_subtree_lateral_in_handle(int32_t index, const bool* world)
{
    detached_parent_scope scope(part_);
    // This one alone takes the pointer's presence as the flag.
    vec3 out;
    // Example: a pointer to false reads world space here, while get_subtree_lateral_out_handle
    // reads the same pointer as local space.
    part_->get_point_lateral_in_handle(index, out, world != nullptr);
    return out;
}

void part_interface::set_subtree_lateral_out_handle(int32_t index, const vec3& point, const bool* world)
{
    detached_parent_scope scope(part_);
    part_->set_point_lateral_out_handle(index, point, in_world(world));
    redraw_holder(part_, index, true);
}

vec3 part_interface::get_subtree_lateral_out_handle(int32_t index, const bool* world)
{
    detached_parent_scope scope(part_);
    vec3 out;
    part_->get_point_lateral_out_handle(index, out, in_world(world));
    return out;
}

void part_interface::set_subtree_lateral_linked(int32_t index, bool linked, void*)
{
    detached_parent_scope scope(part_);
    part_->set_point_lateral_linked(index, linked);
    redraw_holder(part_, index, true);
}

bool part_interface::is_subtree_lateral_linked(int32_t index, void*)
{
    detached_parent_scope scope(part_);
    return part_->point_is_lateral_linked(index);
}

void part_interface::set_closed(bool closed, void*)
{
    detached_parent_scope scope(part_);
    // Every line's closed state is set by the part, and the display cache is then dropped;
    // is_closed reads back all_lines_closed.
    part_->set_lines_closed(closed);
    part_->invalidate_display_cache();
}

bool part_interface::is_closed(void*)
{
    detached_parent_scope scope(part_);
    return part_->all_lines_closed();
}

int32_t part_interface::number_of_selected_subtree_points(void*)
{
    detached_parent_scope scope(part_);
    int32_t count = 0;
    // Counts selected points over lines and meshes both, in walk_points order.
    walk_points(part_, [&](bool selected) { count += selected ? 1 : 0; });
    return count;
}

int32_t part_interface::first_selected_subtree_point(void*)
{
    detached_parent_scope scope(part_);
    // Resets the cursor that next_selected_subtree_point advances, so each pass over the selection
    // must start here.
    part_->selection_cursor = 0;
    return selected_point_of_rank(part_, 0);
}

int32_t part_interface::next_selected_subtree_point(void*)
{
    detached_parent_scope scope(part_);
    const int32_t n = part_->selection_cursor;
    part_->selection_cursor = n + 1;
    // Each call walks the whole subtree again. Example: with selected points 4 and 9, first gives
    // 4, next gives 9, and the call after that gives -1 while the cursor keeps growing. Changing
    // the selection between calls shifts the ranks.
    return selected_point_of_rank(part_, n + 1);
}

void part_interface::select_all_subtree_points(void*)
{
    detached_parent_scope scope(part_);
    set_all_subtree_points(part_, true);
    // The skin window is told of the change only after every flag has been written.
    skin_window_selection_changed(part_->figure);
}

void part_interface::deselect_all_subtree_points(void*)
{
    detached_parent_scope scope(part_);
    set_all_subtree_points(part_, false);
    skin_window_selection_changed(part_->figure);
}

void part_interface::select_subtree_point(int32_t index, void*)
{
    detached_parent_scope scope(part_);
    // The views are refreshed only when set_point_selected returns true.
    if (set_point_selected(index, true))
        part_->refresh_views();
}

void part_interface::remove_subtree_point(int32_t index, void*)
{
    detached_parent_scope scope(part_);
    subtree_point p;
    int32_t i = index;
    // i is a working copy for find_point; a negative or past-end index removes nothing.
    if (index >= 0 && find_point(part_, i, false, p)) {
        // find_point with lines_only false only returns lines or polygon meshes, so a holder that
        // is not a line is a mesh.
        if (p.holder->kind() == shape_kind_line) {
            static_cast<line_class*>(p.holder)->remove_control_point(p.index);
        } else {
            // The kind's own removal renumbers the edges and faces under the scene lock.
            static_cast<polygon_mesh_class*>(p.holder)->remove_vertex(p.index);
        }
    }
    // Runs even when nothing was removed.
    part_->invalidate_display_cache();
}

bool part_interface::is_surface_closed(void*)
{
    detached_parent_scope scope(part_);
    return part_->surface_closed != 0;
}

void part_interface::set_surface_closed(bool closed, void*)
{
    detached_parent_scope scope(part_);
    // Closing the surface drops the display cache, while set_surface_switched marks the part
    // modified instead.
    part_->surface_closed = closed ? 1 : 0;
    part_->invalidate_display_cache();
}

bool part_interface::is_surface_switched(void*)
{
    detached_parent_scope scope(part_);
    return part_->switched != 0;
}

void part_interface::set_surface_switched(bool switched, void*)
{
    detached_parent_scope scope(part_);
    part_->switched = switched ? 1 : 0;
    part_->set_modified();
}

part_class* part_interface::get_part_object(void*)
{
    // No scope is opened; the wrapped pointer is returned as it is.
    return part_;
}

mat4& part_interface::get_joint_matrix(mat4& out, void*)
{
    detached_parent_scope scope(part_);
    out = part_joint_matrix(part_, 1.0f);
    return out;
}

bool part_interface::is_flat_joint(void*)
{
    detached_parent_scope scope(part_);
    // flat_joint is an integer flag, and any nonzero value reads as true.
    return part_->joint.flat_joint != 0;
}

void part_interface::set_flat_joint(bool flat, void*)
{
    detached_parent_scope scope(part_);
    part_->joint.flat_joint = flat ? 1 : 0;
    part_->invalidate_display_cache();
}

void part_interface::flip_and_redraw(void*)
{
    detached_parent_scope scope(part_);
    // Any nonzero flipped becomes 0, and 0 becomes 1.
    part_->flipped = part_->flipped ? 0 : 1;
    part_->invalidate_display_cache();
}

void part_interface::smooth_control_points(int32_t count, const int32_t* indices, void*)
{
    detached_parent_scope scope(part_);
    // All three line tools share run_line_tool, so each needs every child of the part to be a
    // line.
    run_line_tool(part_, count, indices, &line_class::smooth_control_points);
}

void part_interface::auto_handles(int32_t count, const int32_t* indices, void*)
{
    detached_parent_scope scope(part_);
    run_line_tool(part_, count, indices, &line_class::auto_handles);
}

void part_interface::clear_handles(int32_t count, const int32_t* indices, void*)
{
    detached_parent_scope scope(part_);
    run_line_tool(part_, count, indices, &line_class::clear_handles);
}

bool part_interface::is_part_disclosed(void*)
{
    detached_parent_scope scope(part_);
    return part_->disclosed != 0;
}

void part_interface::set_part_disclosed(bool disclosed, void*)
{
    detached_parent_scope scope(part_);
    part_->disclosed = disclosed ? 1 : 0;
    // Only this part's flag changes; disclose_all and close_all walk every part below it as well.
    flag_browser_for_refresh(part_->figure);
}

void part_interface::disclose_all(void*)
{
    detached_parent_scope scope(part_);
    // Opens this part and every part below it, then flags the figure's browser once.
    set_disclosed_below(part_, true);
    flag_browser_for_refresh(part_->figure);
}

void part_interface::close_all(void*)
{
    detached_parent_scope scope(part_);
    set_disclosed_below(part_, false);
    flag_browser_for_refresh(part_->figure);
}

bool part_interface::has_subtree_in_handle(int32_t index, void*)
{
    detached_parent_scope scope(part_);
    return part_->point_has_in_handle(index);
}

bool part_interface::has_subtree_out_handle(int32_t index, void*)
{
    detached_parent_scope scope(part_);
    return part_->point_has_out_handle(index);
}

bool part_interface::has_subtree_lateral_in_handle(int32_t index, void*)
{
    detached_parent_scope scope(part_);
    return part_->point_has_lateral_in_handle(index);
}

bool part_interface::has_subtree_lateral_out_handle(int32_t index, void*)
{
    detached_parent_scope scope(part_);
    return part_->point_has_lateral_out_handle(index);
}

void part_interface::remove_subtree_in_handle(int32_t index, void*)
{
    detached_parent_scope scope(part_);
    // Removal goes through the part, and the holder is then found with the lines-only lookup for
    // the redraw.
    part_->remove_point_in_handle(index);
    redraw_holder(part_, index, true);
}

void part_interface::remove_subtree_out_handle(int32_t index, void*)
{
    detached_parent_scope scope(part_);
    part_->remove_point_out_handle(index);
    redraw_holder(part_, index, true);
}

void part_interface::remove_subtree_lateral_in_handle(int32_t index, void*)
{
    detached_parent_scope scope(part_);
    part_->remove_point_lateral_in_handle(index);
    redraw_holder(part_, index, true);
}

void part_interface::remove_subtree_lateral_out_handle(int32_t index, void*)
{
    detached_parent_scope scope(part_);
    part_->remove_point_lateral_out_handle(index);
    redraw_holder(part_, index, true);
}

mesh_interface* part_interface::get_control_net_interface(void*)
{
    detached_parent_scope scope(part_);
    // Only surface parts fill it; the grid lives as long as the interface.
    auto* grid = new mesh_class;
    // made wraps the grid even when the part is not a surface part, so such a part gets an
    // interface over an empty grid.
    auto* made = new mesh_interface(grid);
    // The reference taken here is the one handed to the caller on return.
    made->AddRef();
    if (part_->is_surface_part()) {
        try {
            // The saver puts the lines back as they were when it goes.
            surface_saver_class saver(part_);
            // Declared after the saver, so the rest pose ends before the saver puts the lines
            // back.
            skin_rest_pose_scope rest(part_, true, false);
            surface_part_control_net(part_, *grid);
        } catch (...) {
            // Drops the only reference taken above before the exception goes on to the caller.
            made->Release();
            throw;
        }
    }
    return made;
}

float part_interface::get_blend_factor(void*)
{
    detached_parent_scope scope(part_);
    return part_->joint.blend_factor;
}

void part_interface::set_blend_factor(float factor, void*)
{
    detached_parent_scope scope(part_);
    // Stored as given, with no range check here, and the part is marked modified.
    part_->joint.blend_factor = factor;
    part_->set_modified();
}

void part_interface::look_through_camera(void*)
{
    detached_parent_scope scope(part_);
    // The fixed number 4040 goes into the error in place of __LINE__.
    require_camera_joint(part_, 4040);
    // With a null figure no camera is set, but the part is still marked modified and redrawn.
    if (part_->figure)
        part_->figure->camera_joint = part_;
    part_->set_modified();
    part_->redraw_figure_window();  // the views follow the camera
}

int32_t part_interface::get_camera_anchor_mode(void*)
{
    detached_parent_scope scope(part_);
    require_camera_joint(part_, 4080);
    // Only the camera's anchor_mode is read; nothing changes.
    return part_->camera.anchor_mode;
}

void part_interface::set_camera_anchor_mode(int32_t mode, void*)
{
    detached_parent_scope scope(part_);
    require_camera_joint(part_, 4119);
    // An unchanged mode skips rebase_motion and only redraws, while a new mode goes through
    // rebase_motion together with the joint's motion points.
    if (mode != part_->camera.anchor_mode)
        part_->camera.rebase_motion(mode, part_->joint.motion.points);
    part_->redraw_figure_window();
}

void part_interface::make_active_camera_object(void*)
{
    detached_parent_scope scope(part_);
    // The same joint type 13 test as require_camera_joint, done inline, so the error carries
    // __LINE__.
    if (part_->joint.type != 13)
        throw zolve_error(414, here, __LINE__);
    if (part_->figure)
        part_->figure->camera_joint = part_;
    part_->set_modified();
    part_->redraw_figure_window();  // the views follow the camera
}

// ---- Reserved

void part_interface::reserved_468(void*)
{
    // Every slot from reserved_468 through reserved_503 passes 236 to not_implemented.
    not_implemented(236);
}
void part_interface::reserved_469(void*)
{
    not_implemented(236);
}
void part_interface::reserved_470(void*)
{
    not_implemented(236);
}
void part_interface::reserved_471(void*)
{
    not_implemented(236);
}
void part_interface::reserved_472(void*)
{
    not_implemented(236);
}
void part_interface::reserved_473(void*)
{
    not_implemented(236);
}
void part_interface::reserved_474(void*)
{
    not_implemented(236);
}
void part_interface::reserved_475(void*)
{
    not_implemented(236);
}
void part_interface::reserved_476(void*)
{
    not_implemented(236);
}
void part_interface::reserved_477(void*)
{
    not_implemented(236);
}
void part_interface::reserved_478(void*)
{
    not_implemented(236);
}
void part_interface::reserved_479(void*)
{
    not_implemented(236);
}
void part_interface::reserved_480(void*)
{
    not_implemented(236);
}
void part_interface::reserved_481(void*)
{
    not_implemented(236);
}
void part_interface::reserved_482(void*)
{
    not_implemented(236);
}
void part_interface::reserved_483(void*)
{
    not_implemented(236);
}
void part_interface::reserved_484(void*)
{
    not_implemented(236);
}
void part_interface::reserved_485(void*)
{
    not_implemented(236);
}
void part_interface::reserved_486(void*)
{
    not_implemented(236);
}
void part_interface::reserved_487(void*)
{
    not_implemented(236);
}
void part_interface::reserved_488(void*)
{
    not_implemented(236);
}
void part_interface::reserved_489(void*)
{
    not_implemented(236);
}
void part_interface::reserved_490(void*)
{
    not_implemented(236);
}
void part_interface::reserved_491(void*)
{
    not_implemented(236);
}
void part_interface::reserved_492(void*)
{
    not_implemented(236);
}
void part_interface::reserved_493(void*)
{
    not_implemented(236);
}
void part_interface::reserved_494(void*)
{
    not_implemented(236);
}
void part_interface::reserved_495(void*)
{
    not_implemented(236);
}
void part_interface::reserved_496(void*)
{
    not_implemented(236);
}
void part_interface::reserved_497(void*)
{
    not_implemented(236);
}
void part_interface::reserved_498(void*)
{
    not_implemented(236);
}
void part_interface::reserved_499(void*)
{
    not_implemented(236);
}
void part_interface::reserved_500(void*)
{
    not_implemented(236);
}
void part_interface::reserved_501(void*)
{
    not_implemented(236);
}
void part_interface::reserved_502(void*)
{
    not_implemented(236);
}
void part_interface::reserved_503(void*)
{
    not_implemented(236);
}
void part_interface::reserved_504(void*)
{
    // From reserved_504 on, every slot passes 237 instead of 236.
    not_implemented(237);
}
void part_interface::reserved_505(void*)
{
    not_implemented(237);
}
void part_interface::reserved_506(void*)
{
    not_implemented(237);
}
void part_interface::reserved_507(void*)
{
    not_implemented(237);
}
void part_interface::reserved_508(void*)
{
    not_implemented(237);
}
void part_interface::reserved_509(void*)
{
    not_implemented(237);
}
void part_interface::reserved_510(void*)
{
    not_implemented(237);
}
void part_interface::reserved_511(void*)
{
    not_implemented(237);
}
void part_interface::reserved_512(void*)
{
    not_implemented(237);
}
void part_interface::reserved_513(void*)
{
    not_implemented(237);
}
void part_interface::reserved_514(void*)
{
    not_implemented(237);
}
void part_interface::reserved_515(void*)
{
    not_implemented(237);
}
void part_interface::reserved_516(void*)
{
    not_implemented(237);
}
void part_interface::reserved_517(void*)
{
    not_implemented(237);
}
void part_interface::reserved_518(void*)
{
    not_implemented(237);
}
void part_interface::reserved_519(void*)
{
    not_implemented(237);
}
void part_interface::reserved_520(void*)
{
    not_implemented(237);
}
void part_interface::reserved_521(void*)
{
    not_implemented(237);
}
void part_interface::reserved_522(void*)
{
    not_implemented(237);
}
void part_interface::reserved_523(void*)
{
    not_implemented(237);
}
void part_interface::reserved_524(void*)
{
    not_implemented(237);
}
void part_interface::reserved_525(void*)
{
    not_implemented(237);
}
void part_interface::reserved_526(void*)
{
    not_implemented(237);
}
void part_interface::reserved_527(void*)
{
    not_implemented(237);
}
void part_interface::reserved_528(void*)
{
    not_implemented(237);
}
void part_interface::reserved_529(void*)
{
    not_implemented(237);
}
void part_interface::reserved_530(void*)
{
    not_implemented(237);
}
void part_interface::reserved_531(void*)
{
    not_implemented(237);
}
void part_interface::reserved_532(void*)
{
    not_implemented(237);
}
void part_interface::reserved_533(void*)
{
    not_implemented(237);
}
void part_interface::reserved_534(void*)
{
    not_implemented(237);
}
void part_interface::reserved_535(void*)
{
    not_implemented(237);
}
void part_interface::reserved_536(void*)
{
    not_implemented(237);
}
void part_interface::reserved_537(void*)
{
    not_implemented(237);
}
void part_interface::reserved_538(void*)
{
    not_implemented(237);
}
void part_interface::reserved_539(void*)
{
    not_implemented(237);
}
void part_interface::reserved_540(void*)
{
    not_implemented(237);
}
void part_interface::reserved_541(void*)
{
    not_implemented(237);
}
void part_interface::reserved_542(void*)
{
    not_implemented(237);
}
void part_interface::reserved_543(void*)
{
    not_implemented(237);
}
void part_interface::reserved_544(void*)
{
    not_implemented(237);
}
void part_interface::reserved_545(void*)
{
    not_implemented(237);
}
void part_interface::reserved_546(void*)
{
    not_implemented(237);
}
void part_interface::reserved_547(void*)
{
    not_implemented(237);
}
void part_interface::reserved_548(void*)
{
    not_implemented(237);
}
void part_interface::reserved_549(void*)
{
    not_implemented(237);
}
void part_interface::reserved_550(void*)
{
    not_implemented(237);
}
void part_interface::reserved_551(void*)
{
    not_implemented(237);
}
void part_interface::reserved_552(void*)
{
    not_implemented(237);
}
void part_interface::reserved_553(void*)
{
    not_implemented(237);
}
void part_interface::reserved_554(void*)
{
    not_implemented(237);
}
void part_interface::reserved_555(void*)
{
    not_implemented(237);
}
void part_interface::reserved_556(void*)
{
    not_implemented(237);
}
void part_interface::reserved_557(void*)
{
    not_implemented(237);
}
void part_interface::reserved_558(void*)
{
    not_implemented(237);
}
void part_interface::reserved_559(void*)
{
    not_implemented(237);
}
void part_interface::reserved_560(void*)
{
    not_implemented(237);
}
void part_interface::reserved_561(void*)
{
    not_implemented(237);
}
void part_interface::reserved_562(void*)
{
    not_implemented(237);
}
void part_interface::reserved_563(void*)
{
    not_implemented(237);
}
void part_interface::reserved_564(void*)
{
    not_implemented(237);
}
void part_interface::reserved_565(void*)
{
    not_implemented(237);
}
void part_interface::reserved_566(void*)
{
    not_implemented(237);
}
void part_interface::reserved_567(void*)
{
    not_implemented(237);
}
void part_interface::reserved_568(void*)
{
    not_implemented(237);
}
void part_interface::reserved_569(void*)
{
    not_implemented(237);
}
void part_interface::reserved_570(void*)
{
    not_implemented(237);
}
void part_interface::reserved_571(void*)
{
    not_implemented(237);
}
void part_interface::reserved_572(void*)
{
    not_implemented(237);
}
void part_interface::reserved_573(void*)
{
    not_implemented(237);
}
void part_interface::reserved_574(void*)
{
    not_implemented(237);
}
void part_interface::reserved_575(void*)
{
    not_implemented(237);
}
void part_interface::reserved_576(void*)
{
    not_implemented(237);
}
void part_interface::reserved_577(void*)
{
    not_implemented(237);
}
void part_interface::reserved_578(void*)
{
    not_implemented(237);
}
void part_interface::reserved_579(void*)
{
    not_implemented(237);
}
void part_interface::reserved_580(void*)
{
    not_implemented(237);
}
void part_interface::reserved_581(void*)
{
    not_implemented(237);
}
void part_interface::reserved_582(void*)
{
    not_implemented(237);
}
void part_interface::reserved_583(void*)
{
    not_implemented(237);
}
void part_interface::reserved_584(void*)
{
    not_implemented(237);
}
void part_interface::reserved_585(void*)
{
    not_implemented(237);
}
void part_interface::reserved_586(void*)
{
    not_implemented(237);
}
void part_interface::reserved_587(void*)
{
    not_implemented(237);
}
void part_interface::reserved_588(void*)
{
    not_implemented(237);
}
void part_interface::reserved_589(void*)
{
    not_implemented(237);
}
void part_interface::reserved_590(void*)
{
    not_implemented(237);
}
void part_interface::reserved_591(void*)
{
    not_implemented(237);
}
void part_interface::reserved_592(void*)
{
    not_implemented(237);
}
void part_interface::reserved_593(void*)
{
    not_implemented(237);
}
void part_interface::reserved_594(void*)
{
    not_implemented(237);
}
void part_interface::reserved_595(void*)
{
    not_implemented(237);
}
void part_interface::reserved_596(void*)
{
    not_implemented(237);
}
void part_interface::reserved_597(void*)
{
    not_implemented(237);
}
void part_interface::reserved_598(void*)
{
    not_implemented(237);
}
void part_interface::reserved_599(void*)
{
    not_implemented(237);
}
void part_interface::reserved_600(void*)
{
    not_implemented(237);
}
void part_interface::reserved_601(void*)
{
    not_implemented(237);
}
void part_interface::reserved_602(void*)
{
    not_implemented(237);
}
void part_interface::reserved_603(void*)
{
    // reserved_603 is the last slot, and like every slot from reserved_504 on it passes 237.
    not_implemented(237);
}
