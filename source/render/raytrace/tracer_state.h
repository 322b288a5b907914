#pragma once
// What an element needs of the ray-tracer thread that asks it: the thread
// index, the id of the ray being traced (incremented before every ray, so
// that thread and id name one ray) and the thread's cache block.

#include <cstdint>

struct element_cache_block;

struct tracer_state {
    int32_t thread_index = 0;
    int32_t ray_id = 0;
    const element_cache_block* cache = nullptr;

    // The id of the next ray; 0 is never handed out (new records hold it).
    int32_t next_ray() { return ray_id = ray_id == INT32_MAX ? 1 : ray_id + 1; }
};
