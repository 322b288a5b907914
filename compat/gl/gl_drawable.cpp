/*
 * Gives each drawable a fresh id from an atomic counter and records it in a mutex-guarded set of
 * live ids, which gl_drawable_alive consults; destruction removes the id and destroys the window's
 * kept contexts.
 */
#include "compat/gl/gl_drawable.h"

#include "compat/gl/gl_context.h"
#include "compat/gl/gl_context_pool.h"

#include <atomic>
#include <mutex>
#include <set>

namespace {

std::atomic<uint64_t> next_drawable_id{1};
std::mutex live_mutex;
std::set<uint64_t> live_ids;

uint64_t new_live_id()
{
    // Ids start at 1 and never repeat, so a kept context cannot match a new drawable at an old
    // address.
    uint64_t id = next_drawable_id.fetch_add(1);
    std::lock_guard<std::mutex> lock(live_mutex);
    live_ids.insert(id);
    return id;
}

}  // namespace

bool gl_drawable_alive(uint64_t id)
{
    std::lock_guard<std::mutex> lock(live_mutex);
    return live_ids.count(id) != 0;
}

gl_drawable::gl_drawable(bool double_buffered) : id(new_live_id()), double_buffered(double_buffered) {}

gl_drawable::~gl_drawable()
{
    forget_gl_drawable(this, false);
    {
        std::lock_guard<std::mutex> lock(live_mutex);
        // The id is erased before the drop, so keep_gl_context's liveness check refuses any entry
        // that would otherwise be added after the drop.
        live_ids.erase(id);
    }
    drop_kept_gl_contexts(id);
}

void gl_drawable::fit_back_to_front(int width, int height)
{
    // At the same size the pixels are kept. Otherwise the buffer is zero-filled and marked
    // invalid, any holder is released, and the version bump makes contexts' copies stale.
    if (width == back_width && height == back_height)
        return;
    back.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    back_width = width;
    back_height = height;
    back_valid = false;
    back_holder = nullptr;
    ++back_version;
}
