#pragma once
// The figure's key frames (one reference each), their selection anchor, the
// motion groups and the current one, and the operations that keep key frames
// and the motion points pinned to them consistent.

#include <cstdint>
#include <vector>

#include "foundation/list_template.h"
#include "foundation/string_class.h"

class figure_class;
class keyframe_class;
class part_class;
class shape_class;
class shape_list;

// A named group of key frames, by index.
struct motion_group {
    std::vector<int32_t> indices;
    string_class name;
};

class keyframe_list_class {
public:
    list_template<keyframe_class*> keyframes;  // references
    std::vector<motion_group> motion_groups;
    figure_class* figure;
    keyframe_class* anchor = nullptr;
    int32_t current_motion_group = -1;

    explicit keyframe_list_class(figure_class* owner) : figure(owner) {}
    keyframe_list_class(const keyframe_list_class&) = delete;
    keyframe_list_class& operator=(const keyframe_list_class&) = delete;
    ~keyframe_list_class();

    int32_t count() const { return keyframes.count; }
    int32_t index_of(const keyframe_class* keyframe) const;
    // Take a reference on the key frame.
    void append(keyframe_class* keyframe);
    void insert_at(int32_t index, keyframe_class* keyframe);
    // Releases every key frame; no anchor, no groups and no current group remain.
    void clear();

    void set_keyframe_time(int32_t index, double time);
    void select_all(bool on);
    // Outside the list: no anchor.
    void set_anchor(int32_t index);
    // Range selection from the anchor to the clicked key frame; without an
    // anchor the selection only grows towards the nearest selected neighbours.
    void extend_selection(keyframe_class* clicked);
    void renumber();
    // Clears the anchor when it is that key frame, then releases it (inside the list).
    void remove_at(int32_t index);
    // Each selected key frame, last first, with one motion point per part
    // pinned to it; recorded for undo.
    void delete_selected();
    // Each selected key frame gets a selected copy with copies of its motion
    // points; the sources are deselected. Recorded for undo.
    void copy_selected();
    // The steps of the two without recording: the key frame at the index with
    // its points, and a copy of it (appended, selected) with copies of its
    // points while the source is deselected.
    void delete_keyframe_at(int32_t index);
    keyframe_class* duplicate_keyframe_at(int32_t index);

    // After reading: owners from their stored paths, then key frames for the
    // motion points that have none.
    void resolve_owners();
    // The same for pasted shapes.
    void attach_pasted(const shape_list& shapes);
    // Stream form: owners from their joint paths relative to the shapes read,
    // then key frames for the shapes' motion points that have none.
    void resolve_keyframe_joints_of_list(const shape_list& shapes);
    // Appends the other list's key frames (references taken).
    void append_all(const keyframe_list_class& other);
    // Each motion point's stored index becomes its key frame (none outside the list).
    void resolve_motion_references(shape_class* shape);
    void resolve_motion_references(const shape_list& shapes);
    // Removes the key frames that have no owner and no motion point of the shapes refers to.
    void prune_unreferenced(const shape_list& shapes);
    // While a subtree is duplicated: copies of the key frames owned by cloned
    // parts, and the clones' points moved onto them.
    void copy_for_clones(const shape_list& clones);

    void get_selection_flags(std::vector<uint8_t>& flags) const;
    bool selection_differs(const std::vector<uint8_t>& flags) const;
    // +infinity and -infinity when nothing is selected.
    void selected_time_range(double& min_time, double& max_time) const;
    void for_selected_times(void (*collect)(double time, void* context), void* context) const;

    // Motion group commands: a group of the selected key frames becomes current;
    // selecting a group selects exactly its key frames; removing leaves none current.
    void add_motion_group(const char* name);
    void select_motion_group(int32_t group);
    void remove_current_motion_group();

    // Every part below root whose motion points lack a key frame gets one: an
    // existing key frame at the point's time owned by the part or an ancestor,
    // else a new one owned by the part.
    void attach_keyframes(shape_class* root);

private:
    shape_class* root() const;
};
