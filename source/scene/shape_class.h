#pragma once
// A node of the shape tree. Parts hold their children in a ring headed by a
// sentinel; every shape in a ring holds one counted reference to each of its
// two neighbours, so a linked shape is kept alive by its ring alone. Parent
// pointers, link targets, clone marks and shape lists hold no reference.

#include <cstdint>
#include <vector>

#include "foundation/list_template.h"
#include "foundation/mat4.h"
#include "foundation/owner_pointer_template.h"
#include "foundation/rectangle.h"
#include "foundation/rgb.h"
#include "foundation/shared_object_class.h"
#include "foundation/shared_pointer_template.h"
#include "foundation/string_class.h"
#include "foundation/vec3.h"
#include "scene/plugin_attribute_entry.h"
#include "scene/scene_forward.h"
#include "scene/shape_kind.h"

class joint_handle;
class line_batch;
class mesh_class;
class meshes_class;
class stream_class;

// The default base colour, for a shape without a colour of its own up to
// the root: white at value 1.0 (the word holds the value's float bits). With
// value 0 every shape that a tool makes renders black.
inline constexpr uint32_t default_base_color_word = 0x3F800000u;

class shape_class : public shared_object_class {
public:
    // The name: its text carries the marks that set the render flags and
    // the boolean code, so every change of the text recomputes them.
    class shape_name_class : public string_class {
    public:
        explicit shape_name_class(shape_class* owner) : shape(owner) {}
        shape_name_class(const shape_name_class&) = delete;
        shape_name_class& operator=(const shape_name_class&) = delete;
        using string_class::operator=;
        void changed() override;

        shape_class* shape;
    };

    explicit shape_class(figure_class* figure);
    shape_class(const shape_class& source);
    shape_class& operator=(const shape_class&) = delete;
    ~shape_class() override;

    // Process-wide count of live shapes.
    static int32_t live_count();

    // Kind and copies.
    virtual shape_kind kind() const = 0;
    virtual shape_class* clone() const = 0;

    // Links (changing them is the tree link operations' business).
    shape_class* next_sibling() const { return next_link.get(); }
    shape_class* previous_sibling() const { return previous_link.get(); }
    shape_class* parent() const { return parent_link; }
    sentinel_class* child_ring_head() const { return ring_head.get(); }
    shape_class* self() { return this; }
    // The sentinel's next sibling (the sentinel itself for an empty part),
    // null for a shape without a child ring.
    void first_child(shape_class** out) const;
    shape_class* first_child() const;
    void child_ring_head_out(sentinel_class** out) const;
    int32_t depth() const;

    // Takes the shape out of its ring under the figure's scene lock. The shape
    // keeps its parent and its own sibling references; it is destroyed here
    // when nothing else holds it.
    void unlink();
    // Links this right after the given shape.
    void insert_after(shape_class* shape);
    // The ring head's kept counts as the shape joins its parent's ring
    // (linked, parent set) and leaves it.
    void count_in_ring();
    void uncount_from_ring();
    // A copy of the shape and its subtree linked right after it (for the root
    // part: beside it under a new root), transformed in the view frame by the
    // matrix when one is given.
    shape_class* clone_beside(const mat4* matrix, int32_t* out_index);
    // Clears the clone mark of the shape and of its whole subtree.
    void clear_clone_marks();
    // True when the shape or one of its ancestors is in the list.
    bool is_within_any(const shape_list& list) const;
    // True when other is the shape or one of its ancestors.
    bool is_within(const shape_class* other) const;
    // True when other moves the shape: it is the shape, an ancestor, or a
    // flat joint before the shape or an ancestor in a ring.
    bool is_moved_by(const shape_class* other) const;
    // False for a line that is the path of the path joint right after it.
    bool is_not_path_curve() const;
    // The pre-order number from the figure's root part; 414 outside its tree.
    int32_t tree_index() const;
    // True when the shape or an ancestor keeps the left value of a boolean
    // combination (code 9 or 10).
    bool is_within_keep_operand() const;

    // Names and attributes.
    void update_name_attributes();
    void update_boolean_code();
    static uint32_t inherited_render_flags(const shape_class* shape);
    void apply_own_flags(uint32_t inherited);
    // The flags apply_own_flags would store, without storing them.
    uint32_t own_render_flags(uint32_t inherited) const;
    bool effective_switch1() const;
    bool effective_switch3() const;
    void rename(const char* text);

    // Parts.
    virtual bool accepts_child(const shape_class* shape) const;
    bool is_surface_part() const;
    bool is_in_surface_part() const;

    // Kind queries.
    virtual bool is_object() const;
    virtual bool is_leaf_object() const;
    virtual bool is_line() const;
    virtual bool is_master_surface() const;

    // The number of the master surface whose surface this shape holds, -1
    // when there is none (or this is a master surface itself).
    int32_t master_surface_index() const;
    // The child of the master-surface part that holds this shape's surface;
    // null where the index is -1.
    master_surface_class* find_master_surface() const;
    // The same, but a master surface finds itself; a matching child that is
    // not a master surface gives null.
    master_surface_class* get_master_surface();
    // A new default surface in place of the one held, its layers measured in
    // the figure's unit (a new layer is 2 units wide).
    texture_class* new_surface();

    // Multiplies the geometry by the matrix; nothing for kinds without geometry.
    virtual void apply_transform(const mat4& m);
    // Writes the shape's record (for a part, with its subtree).
    virtual void write(stream_class& stream, int32_t options);

    // The shape as a Bezier control grid, a tessellated grid and a polygon
    // mesh: a new object with one reference for the caller, or null for the
    // kinds without one (shape_mesh_conversions.cpp).
    virtual mesh_class* make_mesh_grid(int32_t a, int32_t b);
    virtual meshes_class* make_meshes(int32_t level, bool with_surface);
    virtual polygon_mesh_class* make_polygon_mesh(int32_t level, bool with_surface);
    // The selected flag of editable point i; false for kinds without points
    // and for indices outside the kind's points (point_selection_queries.cpp).
    virtual bool is_point_selected(int32_t i) const;

    // Link target := the target's clone mark (after a subtree copy); the
    // kinds also move their skin bindings onto the clones of their joints.
    virtual void remap_to_clones();
    // The blended form between the shape's morph targets at t (lines,
    // spheres, disks, polygon meshes); nothing without two targets.
    virtual void morph_to(float t);
    // For every joint of the shape's bindings not yet in seen: appends it to
    // seen, and the shape to bound when the joint lies within joint_set.
    // Shapes within bound are skipped; parts pass the call to their children.
    virtual void collect_skin_joints(shape_list& bound, const shape_list& joint_set, shape_list& seen);
    // Applies W^-1 (W the world matrix with skin) and gives it.
    void apply_inverse_world_matrix(mat4& out);
    // Removes every skin binding to the joint part, each removal moving the
    // bound geometry so that it keeps its deformed look (lights keep theirs).
    virtual void remove_joint_bindings(part_class* joint);
    // Drops every binding to the joint part as it stands (the part is going).
    virtual void forget_joint_bindings(part_class* joint);
    // After loading or pasting: the joints that the shape's records store as
    // paths below root become joint parts (reference_resolution.cpp).
    virtual void resolve_references(shape_class* root);
    // Draws the shape's wireframe in the panes of the flags (wireframe_flags.h)
    // with its world matrix, inside the enclosing joint part; line objects
    // may join the line batch of their part instead.
    virtual void draw_wireframe(mat4 matrix, int32_t flags, part_class* joint_part = nullptr,
                                line_batch* batch = nullptr);
    uint8_t selected_mark = 0;  // rewritten by every figure pass
    // The gizmo of the current mapping layer of the shape's surface.
    void draw_mapping_gizmo(int32_t flags);
    // The first element index under the pointer (windows 1, 3, 5) that is
    // neither excluded index; -1 when none.
    int32_t pick_vertex(int32_t pane, int32_t x, int32_t y, int32_t excluded_1, int32_t excluded_2);
    // Point selection by index; the kinds without points refuse it.
    virtual void select_point(int32_t index, bool value);
    // Editable points: a line's anchors and handles, a mesh's vertices, the
    // sum over a part's children. Access outside gives false.
    virtual int32_t point_count() const;
    virtual bool get_point(int32_t index, vec3& out) const;
    virtual bool set_point(int32_t index, const vec3& v);
    // Point access for plug-ins and scripts: lines and meshes read and write
    // in the skin rest pose; writing marks the figure modified and redraws.
    bool get_point_checked(int32_t index, vec3& out);
    bool set_point_checked(int32_t index, const vec3& v);
    virtual bool has_segments() const;
    virtual bool has_handles() const;
    // Reverses a line's points (a part's lines) and toggles the flipped byte.
    virtual void flip();
    virtual bool is_switched() const;
    virtual bool has_line_parameter() const;
    virtual float line_parameter() const;
    // True when a transform moves the shape as a whole.
    virtual bool moves_rigidly() const;
    // The points a selection addresses (a swept line is one point) and their
    // selected flags, one byte each.
    virtual int32_t selectable_point_count() const;
    virtual void get_point_selection(list_template<uint8_t>& out) const;
    // Point selection and editing (views, tools, undo and plug-ins address
    // points by index). Changes of selection leave a non-editable shape as
    // it is, except a line's select-all.
    virtual void set_point_selection(const list_template<uint8_t>& flags);
    virtual void select_all_points(bool value, bool recursive);
    // The point in the world, skin-deformed.
    virtual vec3 world_point(int32_t index) const;
    virtual bool has_point_selection() const;
    // Saved records: a 32-bit index each, -1 ends the shape's records. A
    // terminator other than -1 raises 414 at SHAPEOP with the kind's line; an
    // index outside the kind's points raises 414 and writes nothing.
    virtual void save_points(stream_class& stream, bool selected_only, bool recursive) const;
    virtual void load_points(stream_class& stream, bool selected_only, bool recursive);
    // m is given in view space.
    virtual void move_selected_points(const mat4& m, bool recursive);
    // Adds the selected points' view-space positions.
    virtual void accumulate_selected_points(int32_t& count, vec3& sum) const;
    // Places the selected points at the view-space position.
    virtual void edit_selected_points(const vec3& position);
    virtual void edit_selected_handles();
    virtual void edit_selected_points_by_type(int32_t type);
    virtual void delete_selected_points();
    virtual void unlink_selected_handles();
    // Irons, smooths or unsmooths the selected points of lines.
    virtual void iron_selected_points();
    virtual void smooth_selected_points(bool smooth);
    // The point cursor (shape, index) walked over the tree by the caller.
    virtual void find_next_selected_point(shape_class*& shape, int32_t& index);
    virtual void find_previous_selected_point(shape_class*& shape, int32_t& index);
    virtual void first_point(shape_class*& shape, int32_t& index);
    virtual void last_point(shape_class*& shape, int32_t& index);
    // The point of an element code (0 the point itself, 1 and 2 a line's
    // handles, 3 and 4 joint axis points, 5-10 sphere and disk axis handles,
    // 11-16 light intensity handles, 17 a line's area-light handle, 18 a
    // spotlight's tip, 19 a camera joint's target); other codes leave out.
    virtual void point_by_type(vec3& out, int32_t index, int32_t type) const;
    // Turns (rotation) and scales (value) the selected handles of a type.
    virtual void transform_selected_points(bool recursive, int32_t type, const quaternion& rotation, float value);
    // A selected camera joint keys its current value at the figure's time.
    virtual void update_camera_joint(bool recursive);
    // A line of a curved surface transposes the surface and selects its point
    // there; gives the part (null for other shapes).
    virtual part_class* switch_surface_keeping_selection();
    // A new buffer of the flags (delete[] by the caller), null for other kinds.
    virtual uint8_t* copy_point_selection() const;
    virtual void restore_point_selection(const uint8_t* buffer);
    // The centre of spheres, disks (translation row) and lights (position);
    // the zero vector for the other kinds.
    virtual vec3 center() const;
    // The translation row := the vector.
    void set_center(const vec3& v);
    // The identity scaled by the radius, placed at the centre.
    void set_sphere_geometry(const vec3& centre, float radius);

    // Skin bindings per selectable point (the whole shape's list for the kinds
    // that move as one); null for a point without a list. An index outside the
    // kind's points raises 414.
    virtual bool has_skin_bindings() const;
    virtual skin_binding_list* point_skin_bindings(int32_t index);
    // The bound point in the shape's coordinates (the centre for whole shapes).
    virtual vec3 point_position(int32_t index) const;

    // The shadow settings pairs of lights and lines. Every setter marks the
    // figure modified; the shadow type setter stores nothing (the document
    // reader and the dialogs set the field). Other kinds answer 0 and ignore
    // the setters.
    virtual const shadow_settings* shadow_group() const;  // null for the other kinds
    void set_shadow_map_size_enabled(uint8_t enabled);
    uint8_t get_shadow_map_size_enabled() const;
    void set_shadow_map_size(int32_t size);
    int32_t get_shadow_map_size() const;
    void set_shadow_map_bias_enabled(uint8_t enabled);
    uint8_t get_shadow_map_bias_enabled() const;
    void set_shadow_map_bias(float bias);
    float get_shadow_map_bias() const;
    void set_shadow_map_blur_enabled(uint8_t enabled);
    uint8_t get_shadow_map_blur_enabled() const;
    void set_shadow_map_blur(float blur);
    float get_shadow_map_blur() const;
    void set_shadow_type(int32_t type);
    // The plug-ins' setter: stores the type as well, so that it reads back.
    void store_shadow_type(int32_t type);
    int32_t get_shadow_type() const;

    // An operation that this kind does not implement (reserved slots 128 to
    // 138, and the kind slots 201 to 400): raises error 940 at its location.
    [[noreturn]] virtual void unimplemented_operation(int32_t slot) const;

    // The three notices a change ends with.
    void invalidate_display_cache();  // redraw
    void set_modified();              // modified
    void refresh_views();             // refresh views
    void redraw_figure_window();

    // Fields, in the record's order.
    figure_class* figure;
    int32_t preorder_number;
    shape_class* parent_link;
    shared_pointer_template<shape_class> previous_link;
    shared_pointer_template<shape_class> next_link;
    shared_pointer_template<sentinel_class> ring_head;
    shape_name_class name;
    uint32_t render_flags;
    int32_t boolean_code;
    int32_t switch1;
    int32_t switch2;
    int32_t switch3;
    uint8_t flipped;
    uint8_t own_base_color;
    uint8_t update_batch_open;
    uint8_t changed_in_batch;
    uint8_t light_source;
    rgb base_color;
    uint32_t base_color_word;
    shared_pointer_template<texture_class> surface;
    int32_t master_surface_number;
    shared_pointer_template<shape_modification_class> sweep;
    mat4 transformation;
    list_template<plugin_attribute_entry> plugin_attributes;
    uint8_t editable;
    part_class* link_target;
    shape_class* clone_mark;
    uint8_t listed;
    uint8_t hidden;
    rectangle browser_row;  // the scene browser's row of the shape
    owner_pointer_template<quickrendering_object_class> quickrendering_object;
    list_template<int32_t> stored_values;
    // The attached joint's path as read from a file, until references resolve.
    std::vector<int32_t> stored_link_path;
    // The skin scope: the part below which the skin window offers and
    // searches joints; null when the shape has none of its own (or the part went).
    part_class* skin_scope() const;
    void set_skin_scope(part_class* part);
    joint_handle* skin_scope_handle = nullptr;  // one reference
    // The shape's entry in the frame's boolean-part state list (or its
    // nearest ancestor's); rebuilt every frame, never stored or copied.
    int32_t boolean_index = -1;
    // The ring head whose counts include this shape while it is linked
    // (set and cleared by the link operations; copies start unlinked).
    sentinel_class* counted_in = nullptr;

protected:
    // True while a destruction further out takes this shape along (its
    // children are then released by that outermost destruction).
    static bool taken_along();

    // Location of the kind's unimplemented slots (file "shapeclass").
    virtual int32_t unimplemented_line(bool second_range) const;

private:
    void release_children();
};

// The name text, or the kind's display name when the name is empty.
const char* shape_display_name(const shape_class* shape);
