#pragma once
// The screen polygons of one run of the scan-line converter, each in the list
// of the region row where it begins (one list per row plus one). The buckets
// own every polygon and mapping record of the run and free them together, so
// solid group heads stay valid for the whole sweep.

#include <cstdint>
#include <memory>
#include <vector>

#include "render/scanline/screen_polygon.h"
#include "scene/bump_mapping_info_class.h"

// Items handed out one by one from blocks of 256, all freed together.
template <typename T> class scanline_pool {
public:
    T& next()
    {
        if (blocks_.empty() || used_ == block_items) {
            blocks_.push_back(std::make_unique<T[]>(block_items));
            used_ = 0;
        }
        ++count_;
        return blocks_.back()[used_++];
    }
    void clear()
    {
        blocks_.clear();
        used_ = 0;
        count_ = 0;
    }
    int32_t size() const { return count_; }

private:
    static constexpr int32_t block_items = 256;
    std::vector<std::unique_ptr<T[]>> blocks_;
    int32_t used_ = 0;
    int32_t count_ = 0;
};

class scanline_buckets {
public:
    // Frees everything and makes `lists` empty lists.
    void reset(int32_t lists);
    // Frees every polygon and record; no lists are left.
    void clear();

    // A new polygon owned by the buckets, in no list yet.
    screen_polygon& new_polygon();
    // A new mapping record owned by the buckets: the bump form when asked.
    mapping_info_class* new_mapping(bool bump);
    // Appends the polygon to list `index`, clamped to the lists there are.
    void append(int32_t index, screen_polygon* polygon);

    int32_t list_count() const { return static_cast<int32_t>(heads_.size()); }
    // The first polygon of list `index` (its others follow through `next`).
    screen_polygon* first(int32_t index) const;
    // Detaches list `index` and answers its first polygon.
    screen_polygon* take(int32_t index);
    int32_t polygon_count() const { return polygons_.size(); }

private:
    std::vector<screen_polygon*> heads_;
    std::vector<screen_polygon*> tails_;
    scanline_pool<screen_polygon> polygons_;
    scanline_pool<mapping_info_class> mappings_;
    scanline_pool<bump_mapping_info_class> bump_mappings_;
};
