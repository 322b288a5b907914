// Pose files: the joint states of a skeleton by part name.

#include "files/pose_files.h"

#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/part_records.h"
#include "files/shape_record_common.h"
#include "foundation/errors.h"
#include "scene/browser_refresh_notice.h"
#include "scene/figure_class.h"
#include "scene/interface_layer_hooks.h"
#include "scene/joint_class.h"
#include "scene/motion_keying.h"
#include "scene/pane_repaint_notice.h"
#include "scene/part_class.h"
#include "scene/shape_list.h"
#include "scene/shape_walk.h"
#include "scene/undo/undo_lock_class.h"

#include <optional>

namespace {

// Joint types match when they are equal; a rotator and a handed rotator also match either way
// round.
bool types_match(int32_t a, int32_t b)
{
    const bool rotators = (a == joint_rotator && b == joint_handed_rotator) ||
                          (a == joint_handed_rotator && b == joint_rotator);
    return a == b || rotators;
}

// What one open part record has shown so far.
struct open_part {
    explicit open_part(size_t place) : slot(place) {}
    // The slot is reserved when the part's begin chunk is seen. A parent's pair therefore comes
    // before its children's in the output, even though it is complete only at its end chunk.
    size_t slot;  // its place among the pairs, in file order
    string_class name;
    bool has_name = false;
    bool has_joint = false;
    pose_pair pair;
};

}  // namespace

// The first open_part stands for the record whose begin chunk the caller already read. Each loop
// reads one header and applies it to the innermost open part, and the loop ends when the outermost
// part's end chunk pops it.
void read_pose_part(chunk_reader& reader, std::vector<pose_pair>& pairs)
{
    // Nested parts are walked with a stack of their own: files may nest them without bound.
    std::vector<std::optional<pose_pair>> slots;
    std::vector<open_part> open;
    open.emplace_back(slots.size());
    slots.emplace_back();
    while (!open.empty()) {
        reader.read_header();
        open_part& part = open.back();
        // A part missing its name or its joint leaves its slot empty and adds no pair.
        if (reader.kind == chunk_end && reader.tag == record_part) {
            if (part.has_name && part.has_joint) {
                part.pair.name.assign(part.name.c_str());
                slots[part.slot] = std::move(part.pair);
            }
            open.pop_back();
        } else if (reader.kind == chunk_end) {
            // An end chunk of any other record cannot close a part here and is 417.
            throw zolve_error(417, chunk_read_location, __LINE__);
        } else if (reader.kind == chunk_end_of_stream) {
            throw eof_error();
        } else if (reader.kind == chunk_begin && reader.tag == record_part) {
            open.emplace_back(slots.size());
            slots.emplace_back();
        } else if (reader.kind == chunk_string && reader.tag == 0) {
            reader.read_string(part.name);
            part.has_name = true;
        } else if (reader.kind == chunk_begin && reader.tag == record_joint) {
            // A joint with no owner serves only to take the joint record's value and type.
            joint_class joint(nullptr);
            read_joint_record(reader, joint);
            part.pair.state = joint.value;
            part.pair.joint_type = joint.type;
            part.has_joint = true;
        } else {
            reader.skip();
        }
    }
    // Slots keep file order: for a parent P with child C, P's slot is taken first, so P's pair
    // precedes C's.
    for (auto& slot : slots)
        if (slot)
            pairs.push_back(std::move(*slot));
}

// Duplicates are skipped, so a part reached from two selected shapes, one inside the other, is
// listed once.
void find_pose_parts(shape_list& list, shape_class* shape, const pose_pair& pair)
{
    walk_subtree(shape, [&](shape_class* s) {
        part_class* part = as_part(s);
        if (!part || part->joint.type == joint_none || !types_match(part->joint.type, pair.joint_type))
            return;
        if (part->name.equals(pair.name.c_str()) && !list.contains(part))
            list.append(part);
    });
}

shape_class* common_ancestor(const shape_list& shapes)
{
    if (shapes.count == 0)
        return nullptr;
    // Climbs from the first shape, and the first candidate that is each shape or one of its
    // ancestors is the nearest common one. For shapes A/B/C and A/B/D, C fails for D and B passes,
    // so B is answered.
    for (shape_class* candidate = shapes[0]; candidate; candidate = candidate->parent()) {
        bool above_all = true;
        for (shape_class* shape : shapes) {
            bool found = false;
            for (shape_class* s = shape; s && !found; s = s->parent())
                found = s == candidate;
            if (!found) {
                above_all = false;
                break;
            }
        }
        if (above_all)
            return candidate;
    }
    return nullptr;
}

void import_pose(figure_class* figure, stream_class& stream)
{
    undo_lock_class lock(nullptr, false);
    chunk_reader reader(&stream);
    std::vector<pose_pair> pairs;
    // Reading starts at the stream's beginning, whatever its position, with the file head first.
    stream.seek(0);
    reader.read_file_head();
    try {
        for (;;) {
            reader.read_header();
            if (reader.kind == chunk_end_of_stream)
                break;
            // Only top-level part records are read; everything else at the top level is skipped.
            if (reader.kind == chunk_begin && reader.tag == record_part)
                read_pose_part(reader, pairs);
            else if (reader.kind != chunk_end)  // stray end chunks are ignored
                reader.skip();
        }
    } catch (const eof_error&) {
        // The end of the file ends the pose like its end chunk.
    }

    // Which selected parts each pair poses: a pose that matches none changes nothing.
    std::vector<shape_list> matches(pairs.size());
    // all gathers every matched part once, across all pairs. It decides whether anything changes
    // and supplies the common ancestor.
    shape_list all;
    for (size_t i = 0; i < pairs.size(); ++i) {
        for (shape_class* selected : figure->selection)
            find_pose_parts(matches[i], selected, pairs[i]);
        for (shape_class* part : matches[i])
            if (!all.contains(part))
                all.append(part);
    }
    // Returning here leaves the undo history and the figure untouched.
    if (all.count == 0)
        return;

    figure->undo_manager.clear();
    // With a good current frame the change is keyed. The common ancestor of all matched parts gets
    // a motion point at that time first, then each part gets one after its new state is set. No
    // part ancestor is 414.
    const bool animating = figure->settings.current_frame_is_good != 0;
    const double time = figure->settings.current_frame;
    if (animating) {
        part_class* ancestor = as_part(common_ancestor(all));
        if (!ancestor)
            throw zolve_error(414, chunk_read_location, __LINE__);
        set_motion_point_at_time(ancestor, time, 1);
    }
    shape_list changed;
    for (size_t i = 0; i < pairs.size(); ++i) {
        for (shape_class* shape : matches[i]) {
            part_class* part = as_part(shape);
            // A part matched by several pairs ends with the state of the last of them.
            part->joint.value = pairs[i].state;
            if (animating)
                set_motion_point_at_time(part, time, 1);
            if (!changed.contains(part))
                changed.append(part);
        }
    }
    // Each changed part is reported once, then the panes, the browser and the modified state are
    // updated.
    notify_plugins_shapes_changed(changed);
    if (figure->figure_window)
        figure->figure_window->invalidate_panes(-1);
    mark_browser_for_refresh();
    figure->set_modified(false);
}
