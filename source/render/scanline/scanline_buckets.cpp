/*
 * Keeps numbered lists of screen polygons as singly linked lists with head and tail pointers; the
 * polygons and mapping records come from pools the buckets own. reset sizes the lists and clears
 * everything, append links a polygon onto a list's tail, and take hands a whole list over.
 */
#include "render/scanline/scanline_buckets.h"

void scanline_buckets::reset(int32_t lists)
{
    clear();
    const size_t n = static_cast<size_t>(lists > 0 ? lists : 0);
    heads_.assign(n, nullptr);
    tails_.assign(n, nullptr);
}

void scanline_buckets::clear()
{
    heads_.clear();
    tails_.clear();
    polygons_.clear();
    mappings_.clear();
    bump_mappings_.clear();
}

screen_polygon& scanline_buckets::new_polygon()
{
    return polygons_.next();
}

mapping_info_class* scanline_buckets::new_mapping(bool bump)
{
    if (bump)
        return &bump_mappings_.next();
    return &mappings_.next();
}

void scanline_buckets::append(int32_t index, screen_polygon* polygon)
{
    if (heads_.empty())
        return;
    const int32_t last = list_count() - 1;
    // An index outside the range is clamped to the first or last list rather than dropped.
    const size_t at = static_cast<size_t>(index < 0 ? 0 : (index > last ? last : index));
    polygon->next = nullptr;
    if (tails_[at])
        tails_[at]->next = polygon;
    else
        heads_[at] = polygon;
    tails_[at] = polygon;
}

screen_polygon* scanline_buckets::first(int32_t index) const
{
    if (index < 0 || index >= list_count())
        return nullptr;
    return heads_[static_cast<size_t>(index)];
}

screen_polygon* scanline_buckets::take(int32_t index)
{
    if (index < 0 || index >= list_count())
        return nullptr;
    screen_polygon* list = heads_[static_cast<size_t>(index)];
    // Emptying both ends lets later appends start a new list without relinking the one returned.
    heads_[static_cast<size_t>(index)] = nullptr;
    tails_[static_cast<size_t>(index)] = nullptr;
    return list;
}
