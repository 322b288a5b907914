/*
 * Keeps up to two OSMesa contexts from deleted window contexts in a mutex-guarded list, oldest
 * first, so that a later context on the same window and size can reuse one. keep_gl_context adds
 * an entry and destroys the oldest once the list grows past the limit. take_kept_gl_context moves
 * a matching entry's state into a new context and removes the entry. drop_kept_gl_contexts
 * destroys every entry of a window that is gone. OSMesa contexts are destroyed only after the lock
 * is released.
 */
#include "compat/gl/gl_context_pool.h"

#include "compat/gl/gl_drawable.h"

#include <GL/osmesa.h>

#include <mutex>
#include <vector>

namespace {

struct kept_context {
    osmesa_context* mesa;
    gl_context::resident_pixels resident;
    GLuint highest_list;
    GLuint highest_texture;
    gl_targets targets;
};

// Each holds a colour and a depth buffer of a window's size: a few only.
constexpr size_t most_kept = 2;

std::mutex kept_mutex;
std::vector<kept_context> kept;  // oldest first

}  // namespace

bool keep_gl_context(const gl_context& context)
{
    // A context is kept only if it is double-buffered, was made current, shares no lists and drew
    // on exactly one window that still exists; that single resident record becomes the entry's
    // key.
    if (!context.double_buffered || !context.ever_current || context.shares_lists ||
        context.resident.size() != 1 || !gl_drawable_alive(context.resident[0].drawable_id))
        return false;
    osmesa_context* oldest = nullptr;
    {
        std::lock_guard<std::mutex> lock(kept_mutex);
        kept.push_back(
            {context.mesa, context.resident[0], context.highest_list, context.highest_texture, context.targets});
        // With most_kept at 2, a third keep grows the list to 3, so the front (oldest) entry is
        // removed here and destroyed after unlocking.
        if (kept.size() > most_kept) {
            oldest = kept.front().mesa;
            kept.erase(kept.begin());
        }
    }
    if (oldest != nullptr)
        OSMesaDestroyContext(oldest);
    return true;
}

bool take_kept_gl_context(uint64_t drawable_id, int width, int height, gl_context* context)
{
    std::lock_guard<std::mutex> lock(kept_mutex);
    // The first entry that matches window id, width and height wins. Its OSMesa context passes to
    // `context`, and the entry is erased so no other caller can take it.
    for (auto entry = kept.begin(); entry != kept.end(); ++entry) {
        if (entry->resident.drawable_id == drawable_id && entry->resident.width == width &&
            entry->resident.height == height) {
            context->mesa = entry->mesa;
            context->resident.assign(1, entry->resident);
            context->highest_list = entry->highest_list;
            context->highest_texture = entry->highest_texture;
            context->targets = entry->targets;
            context->reused = true;
            kept.erase(entry);
            return true;
        }
    }
    return false;
}

void drop_kept_gl_contexts(uint64_t drawable_id)
{
    // The matching contexts are collected under the lock and destroyed outside it.
    std::vector<osmesa_context*> dropped;
    {
        std::lock_guard<std::mutex> lock(kept_mutex);
        for (auto entry = kept.begin(); entry != kept.end();) {
            if (entry->resident.drawable_id == drawable_id) {
                dropped.push_back(entry->mesa);
                entry = kept.erase(entry);
            } else {
                ++entry;
            }
        }
    }
    for (osmesa_context* mesa : dropped)
        OSMesaDestroyContext(mesa);
}
