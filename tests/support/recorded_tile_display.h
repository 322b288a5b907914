#pragma once
// A tile display that keeps what a rendering showed: tiles started (with the
// worker colour) and updated rectangles.

#include <mutex>
#include <vector>

#include "render/tiles/tile_display_sink.h"

struct recorded_tile_display : tile_display_sink {
    struct entry {
        rectangle window_rect;
        rgb color;
        bool written;
    };

    void tile_started(const rectangle& window_rect, const rgb& color) override
    {
        std::lock_guard<std::mutex> hold(mutex);
        entries.push_back({window_rect, color, false});
    }
    void update(const rectangle& window_rect) override
    {
        std::lock_guard<std::mutex> hold(mutex);
        entries.push_back({window_rect, rgb_black, true});
    }

    std::mutex mutex;
    std::vector<entry> entries;
};
