/*
 * Lets plug-ins and scripts edit one figure through a scene_interface that checks, on every call,
 * that the figure it was made for is still open. Creation runs as a session on the figure:
 * begin_session picks an insertion point, and link_created links each new shape after it, lists it
 * and moves the point onto it. The begin and end part calls move the point into a new part's child
 * ring and back out to the part. end_creating records the listed shapes that are still in the tree
 * as one undo step. The one-call creators wrap this in end_creating_guard, which opens and closes
 * a session only when none is open.
 */
#include "interfaces/scene_interface.h"

#include <new>
#include <typeinfo>
#include <unordered_set>
#include <utility>
#include <vector>

#include "files/part_records.h"
#include "foundation/errors.h"
#include "foundation/list_template.h"
#include "foundation/lock_guard.h"
#include "foundation/shared_pointer_template.h"
#include "interfaces/interface_checks.h"
#include "interfaces/interface_factories.h"
#include "interfaces/scene_service_hooks.h"
#include "interfaces/shape_interface.h"
#include "platform/window_hooks.h"
#include "scene/creation_session_discard.h"
#include "scene/disk_class.h"
#include "scene/figure_class.h"
#include "scene/interface_held_shapes.h"
#include "scene/interface_layer_hooks.h"
#include "scene/light_class.h"
#include "scene/master_surface_class.h"
#include "scene/master_surfaces.h"
#include "scene/pane_repaint_notice.h"
#include "scene/part_class.h"
#include "scene/sentinel_class.h"
#include "scene/shape_walk.h"
#include "scene/sphere_class.h"
#include "scene/tree_links.h"

namespace {

constexpr const char* here = "source/sceneinterface";

// Chooses how begin_session finds the insertion point when no shape is given; begin_creating_at
// passes 0 because its given shape decides instead.
enum placement_rule : int32_t {
    as_last_child = 1,             // begin_creating_as_last_child
    into_empty_part_or_after = 2,  // begin_creating
};

// The part's last child, or its sentinel when it has none.
shape_class* last_child_or_sentinel(shape_class* part)
{
    // The child ring runs through the sentinel, so inserting after the value returned here appends
    // at the end of the part.
    return part->child_ring_head()->previous_sibling();
}

// One shape of the session, held by reference and listed with its figure:
// taken out of the tree and still held when the figure closes, it forgets
// the figure instead of reaching the freed one when it goes.
class held_created_shape {
public:
    // Each element takes its own hold on its shape and gives it back when destroyed.
    explicit held_created_shape(shape_class* shape) : shape_(shape) { hold_shape_for_interface(shape_); }
    // The moved-from element is left with null, so the hold passes to the new element when the
    // vector grows.
    held_created_shape(held_created_shape&& other) noexcept : shape_(std::exchange(other.shape_, nullptr)) {}
    // Copies and assignments are refused so that one hold is never given back twice.
    held_created_shape(const held_created_shape&) = delete;
    held_created_shape& operator=(const held_created_shape&) = delete;
    held_created_shape& operator=(held_created_shape&&) = delete;
    ~held_created_shape() { release_shape_for_interface(shape_); }
    shape_class* get() const { return shape_; }

private:
    shape_class* shape_;
};

}  // namespace

// The shapes of the session are held by reference: end_creating then looks
// at each of them instead of walking the whole tree to find them.
struct scene_interface::created_shape_list {
    std::vector<held_created_shape> shapes;
};

namespace {

// Linked into the figure's tree: each level still in its parent's ring, up
// to the root part.
bool linked_in_tree(const figure_class& figure, const shape_class* shape)
{
    // Each level must have a parent, and both of its ring neighbours must point back at it.
    // Meeting the root part proves the chain; running out of parents first means the shape is not
    // in this figure's tree.
    for (const shape_class* s = shape; s != nullptr; s = s->parent()) {
        if (s == figure.root_part.get())
            return true;
        const shape_class* previous = s->previous_sibling();
        const shape_class* next = s->next_sibling();
        if (s->parent() == nullptr || previous == nullptr || next == nullptr || previous->next_sibling() != s ||
            next->previous_sibling() != s)
            return false;
    }
    return false;
}

// True when any ancestor was itself listed, so that the shape is recorded only as part of that
// ancestor.
bool within_another(const shape_class* shape, const std::unordered_set<const shape_class*>& listed)
{
    for (const shape_class* s = shape->parent(); s != nullptr; s = s->parent())
        if (listed.count(s) != 0)
            return true;
    return false;
}

// Consecutive siblings in ring order (the usual outcome of linking each new
// shape after the previous one) are already in tree order.
bool consecutive_siblings(const list_template<shape_class*>& shapes)
{
    // For example A, B, C pass when A's next sibling is B and B's next is C; an empty or one-shape
    // list passes because the loop never runs.
    for (int32_t i = 1; i < shapes.count; ++i)
        if (shapes[i - 1]->next_sibling() != shapes[i])
            return false;
    return true;
}

}  // namespace

// Closes the session that an automatic creation opened, also when the
// creation fails part-way (the listed shapes are still recorded).
class scene_interface::end_creating_guard {
public:
    // A session the caller already opened is left alone; this guard then does nothing at either
    // end.
    explicit end_creating_guard(scene_interface& scene) : scene_(scene)
    {
        if (!scene.open_figure().creation_session.is_open()) {
            scene.begin_creating();
            opened_ = true;
        }
    }
    end_creating_guard(const end_creating_guard&) = delete;
    end_creating_guard& operator=(const end_creating_guard&) = delete;
    // Reached with opened_ still set only when close was not called, that is, when the creation
    // threw. Throwing again here during unwinding would end the program, so end_creating's error
    // is swallowed.
    ~end_creating_guard()
    {
        if (!opened_)
            return;
        try {
            scene_.end_creating();
        } catch (...) {
            // The creation's own error travels on.
        }
    }
    // The flag is cleared before end_creating, so a throw from it is not followed by a second
    // end_creating in the destructor.
    void close()
    {
        if (!opened_)
            return;
        opened_ = false;
        scene_.end_creating();
    }

private:
    scene_interface& scene_;
    bool opened_ = false;
};

// The generation taken here lets figure() and open_figure() tell whether the figure this interface
// was made for is still open.
scene_interface::scene_interface(figure_class* figure)
    : figure_(figure), figure_generation_(figure ? figure->generation : 0)
{}

// Frees the created-shape list, which gives back its holds, then runs the destructor. The memory
// itself is freed only when bit 0 of flags is set.
scene_interface* scene_interface::destroy(int32_t flags)
{
    delete created_shapes_;
    created_shapes_ = nullptr;
    this->~scene_interface();
    if (flags & 1)
        ::operator delete(this);
    return this;
}

figure_class* scene_interface::figure() const
{
    // Null rather than an error, so callers can test whether the figure is still open.
    return figure_ && figure_class::is_open(figure_, figure_generation_) ? figure_ : nullptr;
}

figure_class& scene_interface::open_figure() const
{
    // Every operation goes through this check, so once the figure is no longer open it raises 414
    // instead of using the pointer.
    if (!figure_ || !figure_class::is_open(figure_, figure_generation_))
        throw zolve_error(414, here, __LINE__);
    return *figure_;
}

void scene_interface::reserved_position(const char* file, int32_t line)
{
    throw zolve_error(940, file, line);
}

bool scene_interface::is_same_object(zolve_interface* other, void*)
{
    require_object(other, here, __LINE__);
    figure_class& figure = open_figure();
    // The other interface's stored pointer is compared as it is; a reference dynamic_cast throws
    // std::bad_cast when other is not a scene_interface.
    return &figure == dynamic_cast<scene_interface&>(*other).figure_;
}

scene_interface* make_scene_interface(figure_class* figure)
{
    // The caller owns the one reference and must Release it.
    auto* made = new scene_interface(figure);
    made->AddRef();
    return made;
}

// ---- Factories, clipboard and selection (205-216, 443)

shape_interface* scene_interface::get_root_part_interface(void*)
{
    return get_shape_interface(get_root_part());
}

shape_class* scene_interface::get_root_part(void*)
{
    return open_figure().root_part.get();
}

void scene_interface::new_scene(bool ask, void*)
{
    figure_class& figure = open_figure();
    // ask only decides whether the modified mark survives into new_document; when it is false the
    // mark is cleared first.
    if (!ask)
        figure.clear_modified();
    new_document();
}

bool scene_interface::cut(void*)
{
    return cut_selection_to_clipboard(&open_figure());
}

void scene_interface::copy(void*)
{
    copy_shapes_to_clipboard(open_figure().selection);
}

void scene_interface::paste(void*)
{
    figure_class& figure = open_figure();
    // first_selected() may be null when nothing is selected.
    paste_shapes_from_clipboard(figure.first_selected());
}

void scene_interface::delete_selection(void*)
{
    open_figure().delete_selection();
}

void scene_interface::select_all(void*)
{
    select_all_shapes(&open_figure());
}

// ---- The session (217, 218, 389, 426)

void scene_interface::begin_creating(void*)
{
    begin_session(into_empty_part_or_after, nullptr);
}

void scene_interface::begin_creating_as_last_child(void*)
{
    begin_session(as_last_child, nullptr);
}

void scene_interface::begin_creating_at(shape_class* shape, void*)
{
    // A shape outside the tree, a sentinel or the root part would have the
    // next created shape linked into a ring that is not (or cannot be) there.
    figure_class& figure = open_figure();
    if (!figure.contains_shape(shape) || shape->kind() == shape_kind_sentinel || shape->parent() == nullptr)
        throw zolve_error(414, here, __LINE__);
    // With a shape given, begin_session ignores the rule and sets select to false, so shapes made
    // here leave the selection alone.
    begin_session(0, shape);
}

void scene_interface::begin_session(int32_t rule, shape_class* given)
{
    figure_class& figure = open_figure();
    creation_session_record& session = figure.creation_session;
    // A second begin would overwrite the first session's insertion point.
    if (session.is_open())
        throw zolve_error(414, here, __LINE__, 0, "begin_creating has been called twice.");
    // Shapes this interface listed before must not go into this session's undo step.
    if (created_shapes_)
        created_shapes_->shapes.clear();

    undo_manager_class& undo = figure.undo_manager;
    // The undo manager keeps the selection as it was before the session made anything.
    undo.saved_selection = figure.selection;
    if (undo.suspended_here())
        undo.changed_while_suspended = true;

    shape_class* point = given;
    if (!point) {
        part_class* root = figure.root_part.get();
        // With nothing selected the shapes go to the end of the root part.
        shape_class* active = figure.first_selected() ? figure.first_selected() : root;
        // For example, with a sphere selected inside part P, part becomes P and shapes are
        // appended at the end of P. With P itself selected the result is the same.
        if (rule == as_last_child) {
            shape_class* part = as_part(active) ? active : active->parent();
            point = last_child_or_sentinel(part ? part : root);
        } else if (active == root || is_empty_part(active)) {
            point = last_child_or_sentinel(active);
        } else {
            point = active;
        }
        // Shapes are never placed directly inside a master surface part; the point moves up to
        // that part, so they follow it.
        if (point->parent() && is_master_surface_part(point->parent()))
            point = point->parent();
    }
    session.insertion_point = point;
    // Automatic placement selects each new shape; an explicit place does not.
    session.select = given == nullptr;
}

void scene_interface::end_creating(void*)
{
    figure_class& figure = open_figure();
    creation_session_record& session = figure.creation_session;
    if (!session.is_open())
        throw zolve_error(414, here, __LINE__);
    session.insertion_point = nullptr;

    if (created_shapes_ && !created_shapes_->shapes.empty()) {
        // The list holds no references: only what is still in the tree is
        // recorded, in tree order (each action finds its shape by path, and
        // undo runs them backwards), and a shape inside a listed part once,
        // with its part.
        std::unordered_set<const shape_class*> listed;
        // Every listed shape goes in this set, whether or not it is still in the tree, so
        // within_another also sees parts that were taken out.
        for (const held_created_shape& shape : created_shapes_->shapes)
            listed.insert(shape.get());
        list_template<shape_class*> in_tree_order;
        for (const held_created_shape& shape : created_shapes_->shapes)
            if (linked_in_tree(figure, shape.get()) && !within_another(shape.get(), listed))
                in_tree_order.append(shape.get());
        // For example, part P listing sphere S inside it, then sphere T after P: S is dropped as
        // within P, P and T are consecutive, and no walk is needed. Shapes linked at points moved
        // by set_insertion_point can be out of order, and then the walk below puts them back in
        // tree order.
        if (!consecutive_siblings(in_tree_order)) {
            const std::unordered_set<const shape_class*> wanted(in_tree_order.begin(), in_tree_order.end());
            in_tree_order.clear();
            // Wanted shapes are appended in the order the walk meets them; since none lies inside
            // another, nothing below a wanted shape is needed.
            walk_subtree(figure.root_part.get(), [&](shape_class* s) {
                if (wanted.count(s) == 0)
                    return true;
                in_tree_order.append(s);
                return false;
            });
        }
        if (in_tree_order.count > 0) {
            // All the session's recorded shapes go into one new undo step.
            figure.undo_manager.start_new_step(true).record_create_shapes(in_tree_order, false);
        }
        // Clearing gives back the holds and leaves the list empty for the next session.
        created_shapes_->shapes.clear();
    }
    // What is still under construction is dropped unlinked (after the walk,
    // which compares listed addresses), so that a later session can begin anew.
    discard_under_construction(session);
    mark_browser_for_refresh();
    if (figure.figure_window)
        figure.figure_window->redraw();
}

shape_class* scene_interface::get_insertion_point(void*)
{
    return open_figure().creation_session.insertion_point;
}

shape_interface* scene_interface::get_insertion_point_interface(void*)
{
    shape_class* point = open_figure().creation_session.insertion_point;
    // With no insertion point there is no shape to wrap, so this raises 414.
    if (!point)
        throw zolve_error(414, here, __LINE__);
    return get_shape_interface(point);
}

shape_class* scene_interface::set_insertion_point(shape_interface* shape, void*)
{
    figure_class& figure = open_figure();
    // Moving the point needs an open session and a shape.
    if (!figure.creation_session.is_open() || !shape)
        throw zolve_error(414, here, __LINE__);
    shape_class* point = shape->get_object();
    // A shape of another figure, or one taken out of the tree, would have
    // the next shape linked outside this tree.
    if (!figure.contains_shape(point) || point->kind() == shape_kind_sentinel || point->parent() == nullptr ||
        is_master_surface_part(point->parent()))
        throw zolve_error(414, here, __LINE__);
    figure.creation_session.insertion_point = point;
    return point;
}

void scene_interface::leave_special_parts(bool leave_surface_parts)
{
    creation_session_record& session = open_figure().creation_session;
    if (!session.is_open())
        throw zolve_error(414, here, __LINE__);
    // The parent is read again from the new point at each step. For example, with the point on
    // sphere S inside surface part SP inside the root, and surface parts to be left, the point
    // becomes SP and stops because the root is neither kind.
    for (shape_class* parent = session.insertion_point->parent(); parent != nullptr;
         parent = session.insertion_point->parent()) {
        if (!(leave_surface_parts && parent->is_surface_part()) && !is_master_surface_part(parent))
            break;
        session.insertion_point = parent;
    }
}

int32_t scene_interface::list_created(shape_class* shape)
{
    // The list is made on first use and lives until destroy.
    if (!created_shapes_)
        created_shapes_ = new created_shape_list;
    created_shapes_->shapes.emplace_back(shape);
    // The count after adding, so the first shape listed in a session gives 1.
    return static_cast<int32_t>(created_shapes_->shapes.size());
}

void scene_interface::link_created(shape_class* shape, bool list)
{
    figure_class& figure = open_figure();
    creation_session_record& session = figure.creation_session;
    {
        // A rendering walking the tree never meets a half-linked ring.
        lock_guard guard(&figure.scene_lock, "sceneinterface", __LINE__);
        shape->insert_after(session.insertion_point);
    }
    // Listed for undo whatever its kind: an unrecorded shape would leave the
    // older actions' paths pointing at the wrong shapes.
    if (list)
        list_created(shape);
    // The next shape follows this one, so shapes made in a row end up as consecutive siblings,
    // which is the order end_creating checks for first.
    session.insertion_point = shape;
    if (session.select) {
        shape_list selected;
        selected.append(shape);
        // With select set, each new shape replaces the selection, so the last one made stays
        // selected.
        set_selection(&figure, selected, true);
    }
    figure.set_modified(false);
}

// ---- Spheres, disks, lights and master surfaces (219-223)

shape_class* scene_interface::create_sphere(const char* name, const vec3& centre, float radius, void*)
{
    // Opens a session when none is open; otherwise the sphere joins the caller's session.
    end_creating_guard session(*this);
    // A sphere made while the point is inside a surface or master surface part is linked after
    // that part instead.
    leave_special_parts(true);
    shared_pointer_template<sphere_class> sphere(new sphere_class(&open_figure()));
    if (name)
        sphere->rename(name);
    sphere->set_geometry(centre, radius);
    link_created(sphere.get());
    // Closing here lets end_creating's errors reach the caller; when an exception skips this, the
    // guard's destructor closes the session.
    session.close();
    return sphere.get();
}

shape_class* scene_interface::create_disk(const char* name, const vec3& centre, float radius,
                                          int32_t orientation, void*)
{
    end_creating_guard session(*this);
    leave_special_parts(true);
    shared_pointer_template<disk_class> disk(new disk_class(&open_figure()));
    if (name)
        disk->rename(name);
    disk->set_geometry(centre, radius, orientation);
    link_created(disk.get());
    session.close();
    return disk.get();
}

shape_class* scene_interface::create_point_light(const char* name, const vec3& position, float intensity,
                                                 void*)
{
    end_creating_guard session(*this);
    leave_special_parts(true);
    shared_pointer_template<light_class> light(new light_class(&open_figure()));
    if (name)
        light->rename(name);
    light->set_spotlight(false);
    light->set_position(position);
    light->set_intensity(intensity);
    link_created(light.get());
    session.close();
    return light.get();
}

shape_class* scene_interface::create_spotlight(const char* name, const vec3& position, const vec3& target,
                                               float intensity, void*)
{
    end_creating_guard session(*this);
    leave_special_parts(true);
    shared_pointer_template<light_class> light(new light_class(&open_figure()));
    if (name)
        light->rename(name);
    light->set_spotlight(true);
    light->set_position(position);
    // As given: the renderer and the wireframe use only its direction.
    light->direction = target - position;
    light->set_intensity(intensity);
    link_created(light.get());
    session.close();
    return light.get();
}

shape_class* scene_interface::create_master_surface(const char* name, void*)
{
    // On this interface's figure, active or not.
    figure_class& figure = open_figure();
    // No creation session is used: the master surface is neither linked at the insertion point nor
    // listed for the session's undo step.
    figure.set_modified(false);
    return make_master_surface(&figure, nullptr, false, rgb(1.0f, 1.0f, 1.0f), 0, false, name);
}

// ---- Parts and joints (230-247, 431, 432, 446, 447, 456, 457)

shape_class* scene_interface::begin_part_of_kind(int32_t part_type, int32_t joint_kind, const vec3* first,
                                                 const vec3* second, const char* name)
{
    // This raises 414 when no session is open, so every begin except begin_part needs a session
    // already opened by the caller.
    leave_special_parts(true);
    figure_class& figure = open_figure();
    shared_pointer_template<part_class> part(new part_class(&figure));
    part->part_type = part_type;
    if (joint_kind != 0) {
        // Only joints set a joint type and points; a null point keeps the joint's existing value.
        part->joint.set_type(figure.settings.current_frame_is_good != 0, joint_kind);
        if (first)
            part->joint.points[0] = *first;
        if (second)
            part->joint.points[1] = *second;
    }
    if (name)
        part->rename(name);
    link_created(part.get());
    // link_created left the point on the part itself; moving it to the child ring head makes the
    // next shapes its first children.
    figure.creation_session.insertion_point = part->child_ring_head();
    if (joint_kind != 0)
        add_keyframe_row(part.get());
    return part.get();
}

void scene_interface::end_part_checked()
{
    figure_class& figure = open_figure();
    creation_session_record& session = figure.creation_session;
    if (!session.is_open())
        throw zolve_error(414, here, __LINE__);
    // While a part is open, the point lies in its child ring, so the point's parent is the part
    // being ended.
    shape_class* part = session.insertion_point->parent();
    // One end too many would move the insertion point to the root part,
    // after which shapes would be linked beside the root.
    if (part == nullptr || part == figure.root_part.get())
        throw zolve_error(414, here, __LINE__);
    session.insertion_point = part;
    // With select set, the finished part becomes the selection.
    if (session.select) {
        shape_list selected;
        selected.append(part);
        set_selection(&figure, selected, true);
    }
    figure.set_modified(false);
}

shape_class* scene_interface::begin_part(const char* name, void*)
{
    // This is the only begin that opens a session by itself; the session stays open until the
    // caller's end_creating.
    if (!open_figure().creation_session.is_open())
        begin_creating();
    return begin_part_of_kind(0, 0, nullptr, nullptr, name);
}

void scene_interface::end_part(void*)
{
    end_part_checked();
}

shape_class* scene_interface::begin_surface_part(const char* name, void*)
{
    return begin_part_of_kind(1, 0, nullptr, nullptr, name);
}

void scene_interface::end_surface_part(void*)
{
    end_part_checked();
}

shape_class* scene_interface::begin_rotator_joint(const vec3& first, const vec3& second, const char* name,
                                                  void*)
{
    return begin_part_of_kind(0, joint_handed_rotator, &first, &second, name);
}

void scene_interface::end_rotator_joint(void*)
{
    end_part_checked();
}

shape_class* scene_interface::begin_slider_joint(const vec3& first, const vec3& second, const char* name,
                                                 void*)
{
    return begin_part_of_kind(0, joint_slider, &first, &second, name);
}

void scene_interface::end_slider_joint(void*)
{
    end_part_checked();
}

shape_class* scene_interface::begin_scale_joint(const vec3& first, const vec3& second, const char* name,
                                                void*)
{
    return begin_part_of_kind(0, joint_scale, &first, &second, name);
}

void scene_interface::end_scale_joint(void*)
{
    end_part_checked();
}

shape_class* scene_interface::begin_uniscale_joint(const vec3& centre, float length, const char* name, void*)
{
    // The length travels as the x of the second point, so a length of 2 gives (2, 0, 0).
    const vec3 second{length, 0.0f, 0.0f};
    return begin_part_of_kind(0, joint_uni_scale, &centre, &second, name);
}

void scene_interface::end_uniscale_joint(void*)
{
    end_part_checked();
}

shape_class* scene_interface::begin_light_joint(const char* name, void*)
{
    return begin_part_of_kind(0, joint_light, nullptr, nullptr, name);
}

void scene_interface::end_light_joint(void*)
{
    end_part_checked();
}

shape_class* scene_interface::begin_path_joint(const char* name, void*)
{
    return begin_part_of_kind(0, joint_along_path, nullptr, nullptr, name);
}

void scene_interface::end_path_joint(void*)
{
    end_part_checked();
}

shape_class* scene_interface::begin_morph_joint(const char* name, void*)
{
    return begin_part_of_kind(0, joint_morph, nullptr, nullptr, name);
}

void scene_interface::end_morph_joint(void*)
{
    end_part_checked();
}

shape_class* scene_interface::begin_custom_joint(const char* name, void*)
{
    return begin_part_of_kind(0, joint_custom, nullptr, nullptr, name);
}

void scene_interface::end_custom_joint(void*)
{
    end_part_checked();
}

shape_class* scene_interface::begin_ball_joint(const vec3& centre, float length, const char* name, void*)
{
    const vec3 second{length, 0.0f, 0.0f};
    return begin_part_of_kind(0, joint_ball, &centre, &second, name);
}

void scene_interface::end_ball_joint(void*)
{
    end_part_checked();
}

shape_class* scene_interface::begin_camera_joint(const vec3& eye, const vec3& target, const char* name, void*)
{
    // The cast holds because begin_part_of_kind always makes a part_class.
    auto* part = static_cast<part_class*>(begin_part_of_kind(0, joint_camera, nullptr, nullptr, name));
    part->make_camera_joint();
    camera_class& camera = part->camera;
    camera.show_volume = camera.show_sight = camera.show_path = 1;
    *camera.offset = eye - *camera.position;
    camera.look_at(target, true);
    return part;
}

void scene_interface::end_camera_joint(void*)
{
    end_part_checked();
}

// ---- One-call creators (463-474, 480): the begin and end operations in a
// session of their own when none is open.

template <typename Begin>
shape_class* scene_interface::create_in_session(Begin begin, void (scene_interface::*end)(void*))
{
    end_creating_guard session(*this);
    shape_class* made = begin();
    (this->*end)(nullptr);
    // Closing before the return makes end_creating record the new part and its contents as this
    // call's own undo step.
    session.close();
    return made;
}

shape_class* scene_interface::create_part(const char* name, void*)
{
    return create_in_session([&] { return begin_part(name); }, &scene_interface::end_part);
}

shape_class* scene_interface::create_surface_part(const char* name, void*)
{
    return create_in_session([&] { return begin_surface_part(name); }, &scene_interface::end_surface_part);
}

shape_class* scene_interface::create_rotator_joint(const vec3& first, const vec3& second, const char* name, void*)
{
    return create_in_session([&] { return begin_rotator_joint(first, second, name); },
                             &scene_interface::end_rotator_joint);
}

shape_class* scene_interface::create_slider_joint(const vec3& first, const vec3& second, const char* name, void*)
{
    return create_in_session([&] { return begin_slider_joint(first, second, name); },
                             &scene_interface::end_slider_joint);
}

shape_class* scene_interface::create_scale_joint(const vec3& first, const vec3& second, const char* name, void*)
{
    return create_in_session([&] { return begin_scale_joint(first, second, name); },
                             &scene_interface::end_scale_joint);
}

shape_class* scene_interface::create_uniscale_joint(const vec3& centre, float length, const char* name, void*)
{
    return create_in_session([&] { return begin_uniscale_joint(centre, length, name); },
                             &scene_interface::end_uniscale_joint);
}

shape_class* scene_interface::create_light_joint(const char* name, void*)
{
    return create_in_session([&] { return begin_light_joint(name); }, &scene_interface::end_light_joint);
}

shape_class* scene_interface::create_path_joint(const char* name, void*)
{
    return create_in_session([&] { return begin_path_joint(name); }, &scene_interface::end_path_joint);
}

shape_class* scene_interface::create_morph_joint(const char* name, void*)
{
    return create_in_session([&] { return begin_morph_joint(name); }, &scene_interface::end_morph_joint);
}

shape_class* scene_interface::create_ball_joint(const vec3& centre, float length, const char* name, void*)
{
    return create_in_session([&] { return begin_ball_joint(centre, length, name); },
                             &scene_interface::end_ball_joint);
}

shape_class* scene_interface::create_camera_joint(const vec3& eye, const vec3& target, const char* name, void*)
{
    return create_in_session([&] { return begin_camera_joint(eye, target, name); },
                             &scene_interface::end_camera_joint);
}

shape_class* scene_interface::create_custom_joint(const char* name, void*)
{
    return create_in_session([&] { return begin_custom_joint(name); }, &scene_interface::end_custom_joint);
}

// The points are consecutive vec3s without handles; a negative count or a
// missing array for points is refused before anything is made.
shape_class* scene_interface::create_line_object(const char* name, int32_t count, const vec3* points, bool closed,
                                                 void*)
{
    // A count of 0 with a null array is accepted and makes a line with no points.
    if (count < 0 || (count > 0 && points == nullptr))
        throw zolve_error(414, here, __LINE__);
    return create_in_session(
        [&] {
            shape_class* line = begin_line(name, closed);
            // Each point is added with null handles.
            for (int32_t i = 0; i < count; ++i)
                append_control_point(points[i], nullptr, nullptr, nullptr, nullptr);
            return line;
        },
        &scene_interface::end_line);
}
