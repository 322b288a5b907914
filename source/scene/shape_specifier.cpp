/*
 * Builds shape paths from shapes or OpenGL hit records, reads element codes out of a path's
 * suffix, and walks a path back down the child rings to a shape. from_shape climbs from the shape
 * towards the root and inserts each 1-based child position at the front, so the path reads root
 * first. resolve_shape_specifier walks the same positions down from the root part and stops at the
 * first negative entry, where a suffix begins. The code readers look for the -2 marker and test
 * the entry two places after it, which holds the element type.
 */
#include "scene/shape_specifier.h"

#include "foundation/errors.h"
#include "foundation/vec3.h"
#include "scene/part_class.h"
#include "scene/sentinel_class.h"
#include "scene/shape_class.h"
#include "scene/child_position.h"
#include "scene/figure_class.h"

shape_specifier shape_specifier::from_shape(const shape_class* shape)
{
    shape_specifier specifier(shape != nullptr ? shape->figure : nullptr);
    // The climb stops at a null parent or at a shape that is its own parent. Example: the second
    // child of the root's third child gives 3, 2.
    for (; shape != nullptr && shape->parent() != nullptr && shape->parent() != shape; shape = shape->parent())
        specifier.insert_at(0, child_index(shape) + 1);
    return specifier;
}

shape_specifier shape_specifier::from_shape(const shape_class* shape, child_index_table& indices)
{
    shape_specifier specifier(shape != nullptr ? shape->figure : nullptr);
    for (; shape != nullptr && shape->parent() != nullptr && shape->parent() != shape; shape = shape->parent())
        specifier.insert_at(0, indices.index_of(shape) + 1);
    return specifier;
}

shape_specifier shape_specifier::from_hit_record(figure_class* figure, const uint32_t* words, int32_t length,
                                                 int32_t* words_read)
{
    shape_specifier specifier(figure);
    if (words_read != nullptr)
        *words_read = 0;
    // A record needs at least its names count and the two depth words.
    if (words == nullptr || length < 3)
        return specifier;
    // A names count beyond the buffer is a truncated record: nothing of it is trusted.
    uint32_t names = words[0];
    if (names > static_cast<uint32_t>(length - 3))
        return specifier;
    // The depths in words[1] and words[2] are skipped, and the names start at words[3].
    for (uint32_t i = 0; i < names; ++i)
        specifier.append(static_cast<int32_t>(words[3 + i]));
    // Lets a caller step to the next record in the buffer. Example: 2 names give 5 words read.
    if (words_read != nullptr)
        *words_read = 3 + static_cast<int32_t>(names);
    return specifier;
}

shape_specifier shape_specifier::suffix() const
{
    shape_specifier result(figure);
    int32_t i = 0;
    // Leading non-negative entries are the path, and copying starts at the first negative one.
    while (i < count && items[i] >= 0)
        ++i;
    for (; i < count; ++i)
        result.append(items[i]);
    return result;
}

int32_t shape_specifier::element_index() const
{
    // The bound i + 1 < count stops a marker in the last slot from reading past the end.
    for (int32_t i = 0; i + 1 < count; ++i)
        if (items[i] == specifier_suffix_marker)
            return items[i + 1];
    return -1;
}

template <typename Test> int32_t shape_specifier::first_code(Test test) const
{
    // The first suffix whose type passes the test wins; 0 means none, so a point (code 0) is
    // reported by addresses_point instead.
    for (int32_t i = 0; i + 2 < count; ++i)
        if (items[i] == specifier_suffix_marker && test(items[i + 2]))
            return items[i + 2];
    return 0;
}

bool shape_specifier::addresses_point() const
{
    for (int32_t i = 0; i + 2 < count; ++i)
        if (items[i] == specifier_suffix_marker && items[i + 2] == element_point)
            return true;
    return false;
}

int32_t shape_specifier::handle_code() const
{
    return first_code([](int32_t c) { return c == element_in_handle || c == element_out_handle; });
}

int32_t shape_specifier::joint_point_code() const
{
    return first_code([](int32_t c) { return c == element_joint_first_point || c == element_joint_second_point; });
}

int32_t shape_specifier::axis_code() const
{
    return first_code([](int32_t c) { return c >= element_first_axis_handle && c <= element_last_axis_handle; });
}

int32_t shape_specifier::light_handle_code() const
{
    return first_code([](int32_t c) {
        return (c >= element_first_light_handle && c <= element_last_light_handle) || c == element_extra_light_handle;
    });
}

int32_t shape_specifier::area_light_code() const
{
    return first_code([](int32_t c) { return c == element_area_light_handle; });
}

int32_t shape_specifier::camera_target_code() const
{
    return first_code([](int32_t c) { return c == element_camera_target; });
}

shape_class* resolve_shape_specifier(const shape_specifier& specifier)
{
    if (specifier.figure == nullptr)
        return nullptr;
    shape_class* shape = specifier.figure->root_part.get();
    // A negative entry ends the path, so a suffix never steers the walk.
    for (int32_t i = 0; i < specifier.count && specifier.items[i] >= 0 && shape != nullptr; ++i) {
        // Paths come from undo steps, plug-ins and hit records: one that
        // no longer fits the tree addresses nothing.
        const part_class* part = as_part(shape);
        int32_t n = specifier.items[i];
        if (part == nullptr || n < 1)
            return nullptr;
        // One walk to the child, ended by the ring's head: counting the
        // children first walked every one of them for each step of each path.
        const shape_class* head = part->child_ring_head();
        // Children form a ring through next_sibling with the head as sentinel; n counts from 1,
        // and arriving back at the head means n is past the last child.
        shape = head->next_sibling();
        for (int32_t k = 1; k < n && shape != head; ++k)
            shape = shape->next_sibling();
        if (shape == head)
            return nullptr;
    }
    return shape;
}

vec3 axis_direction(int32_t code)
{
    switch (code) {
    case 5: return {-1, 0, 0};
    case 6: return {1, 0, 0};
    case 7: return {0, -1, 0};
    case 8: return {0, 1, 0};
    case 9: return {0, 0, -1};
    case 10: return {0, 0, 1};
    // Codes 5 to 10 give -x, +x, -y, +y, -z and +z in that order; any other code throws.
    default: throw zolve_error(414, "shapespecifier", 274);
    }
}
