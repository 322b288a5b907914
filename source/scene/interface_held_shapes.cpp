/*
 * Counts interface holds per figure and shape under one mutex, beside the shape's own reference
 * count. Holding adds a reference and, for a shape with a figure, raises its count; releasing
 * lowers the count, drops the entry at zero and the figure's map once empty, then drops the
 * reference. A closing figure's map is taken out under the lock, and each listed shape's subtree
 * then forgets the figure outside it.
 */
#include "scene/interface_held_shapes.h"

#include <mutex>
#include <unordered_map>

#include "scene/sentinel_class.h"
#include "scene/shape_class.h"
#include "scene/shape_walk.h"

namespace {

// Interfaces are made and released on plug-in threads too.
std::mutex held_lock;

// Per figure: each held shape with its number of holds.
std::unordered_map<const figure_class*, std::unordered_map<shape_class*, int>>& held_by_figure()
{
    static std::unordered_map<const figure_class*, std::unordered_map<shape_class*, int>> held;
    return held;
}

}  // namespace

void hold_shape_for_interface(shape_class* shape)
{
    if (shape == nullptr)
        return;
    shape->add_reference();
    if (shape->figure == nullptr)
        return;
    std::lock_guard<std::mutex> hold(held_lock);
    ++held_by_figure()[shape->figure][shape];
}

void release_shape_for_interface(shape_class* shape)
{
    if (shape == nullptr)
        return;
    if (shape->figure != nullptr) {
        std::lock_guard<std::mutex> hold(held_lock);
        auto figure = held_by_figure().find(shape->figure);
        if (figure != held_by_figure().end()) {
            auto at = figure->second.find(shape);
            // A shape not found in the map only loses its reference below.
            if (at != figure->second.end() && --at->second == 0)
                figure->second.erase(at);
            if (figure->second.empty())
                held_by_figure().erase(figure);
        }
    }
    // The reference goes last, after the lock is released, since the shape may be freed with it.
    shape->release_reference();
}

void forget_interface_held_shapes(const figure_class* figure)
{
    std::unordered_map<shape_class*, int> shapes;
    {
        std::lock_guard<std::mutex> hold(held_lock);
        auto at = held_by_figure().find(figure);
        if (at == held_by_figure().end())
            return;
        // Swapping the map out keeps the subtree walks outside the mutex; the counts no longer
        // matter, only which shapes were held.
        shapes.swap(at->second);
        held_by_figure().erase(at);
    }
    for (const auto& [shape, holds] : shapes)
        forget_figure_in_subtree(shape);
}

void forget_figure_in_subtree(shape_class* shape)
{
    // The ring heads too: a part's sentinel goes with the part.
    walk_subtree(shape, [](shape_class* s) {
        s->figure = nullptr;
        if (s->ring_head.get() != nullptr)
            s->ring_head.get()->figure = nullptr;
    });
}
