/*
 * Names a joint part by its place among joint parts rather than by pointer, and finds it again. A
 * path holds one number per nesting level of joint parts, each counting the joint parts met so far
 * at that level. Shapes that are not joints are passed through, as if their children were their
 * parent's. Searching and resolving share one depth-first walk, so a path built in one tree
 * resolves to the joint at the same place in a tree of the same shape. A lone -1 names the root
 * itself, and with several roots the first number picks the root.
 */
#include "scene/joint_path.h"

#include "scene/child_range.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/shape_list.h"

namespace {

bool is_joint_part(const shape_class* shape)
{
    const part_class* part = as_part(shape);
    return part != nullptr && part->has_joint();
}

// The numbering walk shared by the search and the lookup: at each joint part
// the current path names it; its inner joints count one level deeper.
template <typename Visit> bool walk_joints(shape_class* shape, list_template<int32_t>& current, Visit& visit)
{
    bool joint = is_joint_part(shape);
    if (joint) {
        // A match returns at once without popping, so current holds the found joint's numbers.
        if (visit(shape, current))
            return true;
        // Inner joints count from 0 one level down; afterwards the level is dropped and the parent
        // level's counter moves on. From [0], a non-joint root with joint children A and B, where
        // B holds joint C, numbers A as [0], B as [1] and C as [1,0].
        current.append(0);
    }
    for (shape_class* child : children(shape))
        if (walk_joints(child, current, visit))
            return true;
    if (joint) {
        current.remove_last();
        if (current.count > 0)
            ++current.last();
    }
    return false;
}

shape_class* root_or_figure_root(const shape_class* root, const shape_class* joint)
{
    if (root != nullptr)
        return const_cast<shape_class*>(root);
    // Without a root, the joint's figure's root part is used; the result is null when neither is
    // there.
    return joint != nullptr && joint->figure != nullptr ? joint->figure->root_part.get() : nullptr;
}

// Appends the search from the root to path; false when the joint is not found.
bool search(const part_class* joint, shape_class* root, joint_path& path)
{
    auto found = [joint](shape_class* shape, const list_template<int32_t>&) { return shape == joint; };
    return root != nullptr && walk_joints(root, path, found);
}

// start is taken by value, so the walk's changes stay in this copy.
part_class* lookup(const list_template<int32_t>& wanted, shape_class* root, joint_path start)
{
    part_class* match = nullptr;
    auto same = [&](shape_class* shape, const list_template<int32_t>& current) {
        if (current.count != wanted.count)
            return false;
        for (int32_t i = 0; i < current.count; ++i)
            if (current.items[i] != wanted.items[i])
                return false;
        match = as_part(shape);
        return true;
    };
    if (root != nullptr)
        walk_joints(root, start, same);
    return match;
}

}  // namespace

joint_path::joint_path(const part_class* joint, const shape_class* root)
{
    shape_class* from = root_or_figure_root(root, joint);
    // The root itself gets the single number -1, which resolve maps back to the root.
    if (joint != nullptr && joint == from) {
        append(-1);
        return;
    }
    append(0);
    // A joint not found under the root, or a null joint, gives an empty path.
    if (!search(joint, from, *this))
        count = 0;
}

joint_path joint_path::from_root(const part_class* joint, const shape_class* root)
{
    joint_path path;
    // Unlike the constructor, this has no -1 case: a joint root is visited first and gets [0].
    path.append(0);
    if (!search(joint, root_or_figure_root(root, joint), path))
        path.count = 0;
    return path;
}

joint_path joint_path::from_roots(const part_class* joint, const shape_list& roots)
{
    joint_path path;
    for (int32_t i = 0; i < roots.count; ++i) {
        // Only the first root containing the joint is searched; the loop ends there even if the
        // search fails.
        if (joint == nullptr || !joint->is_within(roots.items[i]))
            continue;
        // The root index leads the path only when there is more than one root, as resolve_in_roots
        // expects.
        if (roots.count > 1)
            path.append(i);
        path.append(0);
        if (!search(joint, roots.items[i], path))
            path.count = 0;
        break;
    }
    return path;
}

part_class* joint_path::resolve(figure_class* figure, shape_class* root) const
{
    if (root == nullptr && figure != nullptr)
        root = figure->root_part.get();
    if (count == 0 || root == nullptr)
        return nullptr;
    if (count == 1 && items[0] == -1)
        return as_part(root);
    joint_path start;
    start.append(0);
    // The walk restarts from [0] and returns the first joint whose numbers equal the path exactly.
    return lookup(*this, root, start);
}

part_class* joint_path::resolve_in_roots(const shape_list& roots) const
{
    // With one root the path holds no root index.
    int32_t root = roots.count > 1 && count > 0 ? items[0] : 0;
    // An empty path, or a root index outside the list, gives null.
    if (count == 0 || root < 0 || root >= roots.count)
        return nullptr;
    joint_path start;
    if (roots.count > 1)
        start.append(root);
    start.append(0);
    return lookup(*this, roots.items[root], start);
}
