#pragma once
// The joints (with weights) that a control point, a vertex or a shape is bound to.

#include <cstdint>

class figure_class;
class joint_handle;
class part_class;
class shape_class;
class shape_list;
class stored_joint_paths;
struct mat4;

// One (joint, weight) pair. The joint is named through its handle (one
// reference held by the list), which reads as no joint once the part went.
struct skin_binding {
    joint_handle* handle;
    float weight;

    part_class* joint() const;
};

class skin_binding_list {
public:
    skin_binding_list() = default;
    // Takes the entries and the stored joint paths; the other is left empty.
    skin_binding_list(skin_binding_list&& other) noexcept;
    skin_binding_list& operator=(skin_binding_list&& other) noexcept;
    // No plain copies: the stored joint paths have one owner, and a copy of a
    // point or shape takes them over (copy_taking_stored_paths says so where it happens).
    skin_binding_list(const skin_binding_list&) = delete;
    skin_binding_list& operator=(const skin_binding_list&) = delete;
    ~skin_binding_list();

    // A copy of the entries that takes the stored joint paths over: this list
    // keeps its entries and loses its paths. Copies of shapes are made from
    // const sources, hence the mutable paths.
    skin_binding_list copy_taking_stored_paths() const;

    int32_t count() const { return count_; }
    skin_binding& entry(int32_t index);
    const skin_binding& entry(int32_t index) const;
    void append(part_class* joint, float weight);
    void set_joint(int32_t index, part_class* joint);
    void clear();
    void remove_at(int32_t index);
    // Removes every entry that names the joint (the later ones move down);
    // gives how many went.
    int32_t remove_joint(const part_class* joint);

    // Without a shape list: true when some entry has a joint; with one, when
    // some entry's joint is neither a listed shape nor inside one.
    bool binds_outside(const shape_list* shapes = nullptr) const;
    // Every joint := its clone mark, while a subtree is duplicated (joints
    // outside the copied subtree have none and stay).
    void remap_to_clones();
    // The matrix that carries a bound point from its rest pose into the world under
    // the joints' poses; the fallback when no entry has a joint.
    mat4 blend_transform(const mat4& fallback) const;

    // Removes the entries without a joint, keeping the order.
    void remove_empty();
    // Names every joint by its path of child positions from the root part.
    void store_paths();
    // Looks the stored paths up from root (an unresolvable path gives no joint),
    // drops the empty entries and frees the paths; false when there were none.
    bool resolve_paths(figure_class* figure, shape_class* root);

    stored_joint_paths* stored_paths() const { return stored_paths_; }
    void set_stored_paths(stored_joint_paths* paths);  // takes ownership
    void free_stored_paths();

private:
    skin_binding* items() { return heap_ ? heap_ : inline_; }
    const skin_binding* items() const { return heap_ ? heap_ : inline_; }
    void copy_entries(const skin_binding_list& other);
    void release_entries();

    int32_t count_ = 0;
    skin_binding inline_[2] = {};
    skin_binding* heap_ = nullptr;  // from the third entry on all entries live here
    mutable stored_joint_paths* stored_paths_ = nullptr;
};

// The bindings of a point made between a (at t = 0) and b (at t = 1): a's joints
// with (1 - t) wa + t wb (t wb only where b has the joint), then b's other joints
// with t wb. out must be neither a nor b.
void interpolate_skin_bindings(const skin_binding_list& a, const skin_binding_list& b, float t,
                               skin_binding_list& out);
