/*
 * Builds shape specifier lists from a shape list or from the hit records of a selection buffer,
 * and turns such lists back into shapes. Both directions work item by item for fewer than eight
 * entries. From eight up they share a table across items, so each parent's children are gathered
 * only once. resolve_shape_specifiers feeds shape_list::from_specifiers, which drops the entries
 * that resolve to null.
 */
#include "scene/shape_specifier_list.h"

#include <unordered_map>

#include "scene/child_position.h"
#include "scene/child_range.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/shape_class.h"
#include "scene/shape_list.h"

shape_specifier_list shape_specifier_list::from_shapes(const shape_list& shapes)
{
    shape_specifier_list list;
    if (shapes.count < 8) {
        for (int32_t i = 0; i < shapes.count; ++i)
            list.append(shape_specifier::from_shape(shapes.items[i]));
        return list;
    }
    // Each parent's children are numbered once: a selection of many siblings
    // would otherwise walk their ring once per shape.
    child_index_table indices;
    for (int32_t i = 0; i < shapes.count; ++i)
        list.append(shape_specifier::from_shape(shapes.items[i], indices));
    return list;
}

// Each record reports the words it consumed through used. A record that consumes none stops the
// loop, so a malformed tail cannot repeat forever, and at never passes length.
shape_specifier_list shape_specifier_list::from_hit_records(figure_class* figure, int32_t record_count,
                                                            const uint32_t* words, int32_t length)
{
    shape_specifier_list list;
    int32_t at = 0;
    for (int32_t i = 0; i < record_count && at < length; ++i) {
        int32_t used = 0;
        shape_specifier specifier = shape_specifier::from_hit_record(figure, words + at, length - at, &used);
        if (used == 0)
            break;
        list.append(static_cast<shape_specifier&&>(specifier));
        at += used;
    }
    return list;
}

std::vector<shape_class*> resolve_shape_specifiers(const shape_specifier_list& specifiers)
{
    // Sized to the input so each result keeps its specifier's index; unresolved slots stay null.
    std::vector<shape_class*> out(static_cast<size_t>(specifiers.count), nullptr);
    if (specifiers.count < 8) {
        for (int32_t i = 0; i < specifiers.count; ++i)
            out[static_cast<size_t>(i)] = resolve_shape_specifier(specifiers.items[i]);
        return out;
    }
    // Each part's children listed once: a path would otherwise walk its ring.
    std::unordered_map<const shape_class*, std::vector<shape_class*>> kids;
    for (int32_t i = 0; i < specifiers.count; ++i) {
        const shape_specifier& specifier = specifiers.items[i];
        if (specifier.figure == nullptr)
            continue;
        // A path starts at the figure's root part, and its items are 1-based child numbers; a
        // negative item ends the path early. For example, items {2, 3, -1} lead to the third child
        // of the root's second child, while an item of 0 yields null.
        shape_class* shape = specifier.figure->root_part.get();
        for (int32_t k = 0; k < specifier.count && specifier.items[k] >= 0 && shape != nullptr; ++k) {
            // Only parts have children to step into, so a path that goes on below a non-part
            // addresses nothing.
            if (as_part(shape) == nullptr) {
                shape = nullptr;
                break;
            }
            auto found = kids.find(shape);
            if (found == kids.end()) {
                std::vector<shape_class*> list;
                for (shape_class* child : children(shape))
                    list.push_back(child);
                found = kids.emplace(shape, std::move(list)).first;
            }
            const int32_t n = specifier.items[k];
            // A path that no longer fits the tree addresses nothing.
            shape = n >= 1 && static_cast<size_t>(n) <= found->second.size() ? found->second[static_cast<size_t>(n - 1)]
                                                                              : nullptr;
        }
        out[static_cast<size_t>(i)] = shape;
    }
    return out;
}

shape_list shape_list::from_specifiers(const shape_specifier_list& specifiers)
{
    shape_list list;
    for (shape_class* shape : resolve_shape_specifiers(specifiers))
        if (shape != nullptr)
            list.append(shape);
    return list;
}
