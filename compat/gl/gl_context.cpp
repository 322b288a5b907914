/*
 * Creates, binds and deletes contexts and tracks which thread each is current on. thread_context
 * holds the calling thread's context, while owner, guarded by contexts_mutex, shows other threads
 * that a context is taken. Making current claims owner under the lock, attaches the program's draw
 * buffer and sets up state on first use; releasing settles pixels, unbinds OSMesa and clears
 * owner, and a thread-exit object releases a context left current. Since a window's back may live
 * only in one context's texture, deletion and save_back_pixels briefly borrow the holding context
 * to copy it to memory.
 */
#include "compat/gl/gl_context.h"

#include "compat/gl/gl_binding.h"
#include "compat/gl/gl_context_pool.h"
#include "compat/gl/gl_drawable.h"
#include "compat/gl/gl_errors.h"
#include "compat/gl/gl_upload.h"

#include <GL/osmesa.h>
#include <malloc.h>

#include <mutex>

namespace {

// Guards the owners of contexts.
std::mutex contexts_mutex;

// The context current on this thread; a context's owner field is the same fact seen from other
// threads.
thread_local gl_context* thread_context = nullptr;

OSMesaContext make_osmesa(gl_context* share)
{
    keep_freed_heap_for_gl();
    // BGRA colour, 24-bit depth, 8-bit stencil, no accumulation; list sharing is fixed here, which
    // is why share_gl_lists makes the context again.
    return OSMesaCreateContextExt(OSMESA_BGRA, 24, 8, 0, share ? share->mesa : nullptr);
}

}  // namespace

void keep_freed_heap_for_gl()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // 128 MB covers the four panes of a 200,000-triangle mesh; blocks
        // below 32 MB (glibc's own ceiling for its moving threshold) come
        // from the heap, so that they too are kept.
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
    });
}

namespace {

// Stops the calling thread's context: its pixels reach their memory first,
// unless the drawable is half gone.
void release_thread_context(bool settle = true)
{
    gl_context* context = thread_context;
    if (context == nullptr)
        return;
    if (settle)
        settle_gl_buffer(*context);
    // Drawing not swapped before release marks the drawable, so its next swap copies the whole
    // back instead of hints.
    if (context->drawable != nullptr && context->drawable->double_buffered && !context->swapped)
        context->drawable->back_unswapped = true;
    // OSMesa is unbound before owner is cleared, so no other thread takes the context while it is
    // still bound here.
    OSMesaMakeCurrent(nullptr, nullptr, 0, 0, 0);
    std::lock_guard<std::mutex> lock(contexts_mutex);
    context->owner = std::thread::id();
    context->drawable = nullptr;
    context->attached = gl_buffer::none;
    thread_context = nullptr;
}

// A thread that ends lets its context go, so another thread can take it.
struct release_at_thread_exit {
    bool armed = false;
    ~release_at_thread_exit()
    {
        // armed is set at the first make-current; a thread that never made one current does
        // nothing at exit.
        if (armed)
            release_thread_context();
    }
};
thread_local release_at_thread_exit thread_exit;

}  // namespace

gl_context* create_gl_context(int pixel_format)
{
    if (pixel_format < 1 || pixel_format > gl_pixel_format_count) {
        SetLastError(ERROR_INVALID_PIXEL_FORMAT);
        return nullptr;
    }
    warm_up_gl();
    auto* context = new gl_context;
    // Only window-format contexts try the warm-up's context; others, or a window context once it
    // is taken, get a fresh one.
    if (pixel_format != gl_window_pixel_format || !take_warmed_gl_context(*context))
        context->mesa = make_osmesa(nullptr);
    if (context->mesa == nullptr) {
        delete context;
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    context->pixel_format = pixel_format;
    context->double_buffered = pixel_format == gl_window_pixel_format;
    // The program sees GL_BACK for the double-buffered format and GL_FRONT otherwise.
    context->draw_buffer = context->read_buffer = context->double_buffered ? GL_BACK : GL_FRONT;
    return context;
}

bool delete_gl_context(gl_context* context)
{
    if (context == nullptr)
        return true;
    // The calling thread's own context is released first; one current on another thread fails
    // below.
    if (context == thread_context)
        release_thread_context();
    {
        std::lock_guard<std::mutex> lock(contexts_mutex);
        if (context->owner != std::thread::id()) {
            SetLastError(ERROR_BUSY);
            return false;
        }
    }
    // The only copy of a window's back pixels may be in this context.
    gl_drawable* held = context->targets.back_drawable;
    // Only while the drawable exists and this context still holds its back.
    if (held != nullptr && gl_drawable_alive(context->targets.back_of) && held->back_holder == context) {
        save_back_pixels(*held);
        // The hold goes with the context even when save_back_pixels could not copy it.
        if (held->back_holder == context)
            held->back_holder = nullptr;
    }
    // keep_gl_context may keep the OSMesa context for create_gl_context_on; otherwise it is
    // destroyed.
    if (!keep_gl_context(*context))
        OSMesaDestroyContext(context->mesa);
    delete context;
    return true;
}

bool make_gl_context_current(gl_drawable* drawable, gl_context* context)
{
    if (context == nullptr) {
        release_thread_context();
        return true;
    }
    if (drawable == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    if (drawable->pixel_format != context->pixel_format) {
        SetLastError(ERROR_INVALID_PIXEL_FORMAT);
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(contexts_mutex);
        // A first check only; owner is claimed again under the lock after releasing, as another
        // thread can take the context in between.
        if (context->owner != std::thread::id() && context->owner != std::this_thread::get_id()) {
            SetLastError(ERROR_BUSY);
            return false;
        }
    }
    // Already current here on this drawable: swapped and the attached buffer stay as they are.
    if (thread_context == context && context->drawable == drawable)
        return true;
    // The thread's previous context, possibly this one on another drawable, is settled and let go
    // first.
    release_thread_context();
    {
        std::lock_guard<std::mutex> lock(contexts_mutex);
        if (context->owner != std::thread::id()) {  // another thread was faster
            SetLastError(ERROR_BUSY);
            return false;
        }
        context->owner = std::this_thread::get_id();
    }
    context->drawable = drawable;
    context->swapped = false;
    thread_context = context;
    thread_exit.armed = true;
    bool first = !context->ever_current;
    // Attaches the buffer the program last named with glDrawBuffer; on failure the claim is
    // undone, leaving the context free.
    if (!attach_gl_buffer(*context, named_gl_buffer(*context, context->draw_buffer))) {
        context->drawable = nullptr;
        thread_context = nullptr;
        std::lock_guard<std::mutex> lock(contexts_mutex);
        context->owner = std::thread::id();
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    // On first use a reused OSMesa context is reset to look new; a fresh one gets the format's
    // draw and read buffers and push_gl_baseline is called.
    if (first) {
        context->ever_current = true;
        if (context->reused) {
            reset_gl_state(*context);
        } else {
            // OSMesa starts with its single buffer; the program sees the format's.
            glDrawBuffer(gl_colour_buffer_name());
            glReadBuffer(gl_colour_buffer_name());
            if (context->targets.framebuffer != 0) {
                // OSMesa sized them to its own buffer, which window contexts leave alone.
                glViewport(0, 0, context->targets.width, context->targets.height);
                glScissor(0, 0, context->targets.width, context->targets.height);
            }
            push_gl_baseline();
        }
    }
    return true;
}

gl_context* create_gl_context_on(gl_drawable& drawable)
{
    if (drawable.pixel_format != gl_window_pixel_format)
        return create_gl_context(drawable.pixel_format);
    auto* context = new gl_context;
    pixel_surface front = drawable.front_pixels();
    // Reuses an OSMesa context kept for this window at this size; otherwise a fresh one through
    // create_gl_context.
    if (!take_kept_gl_context(drawable.id, front.width, front.height, context)) {
        delete context;
        return create_gl_context(drawable.pixel_format);
    }
    context->pixel_format = gl_window_pixel_format;
    context->double_buffered = true;
    context->draw_buffer = context->read_buffer = GL_BACK;
    return context;
}

gl_context* current_gl_context()
{
    return thread_context;
}

gl_drawable* current_gl_drawable()
{
    return thread_context ? thread_context->drawable : nullptr;
}

bool share_gl_lists(gl_context* source, gl_context* share)
{
    if (source == nullptr || share == nullptr || source == share) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    // OSMesa shares only at creation: the sharing context is made again,
    // which is sound while it has drawn nothing.
    if (share->ever_current || share->owner != std::thread::id()) {
        SetLastError(ERROR_BUSY);
        return false;
    }
    // The old OSMesa context is destroyed only once the new one exists, so a failure leaves share
    // unchanged.
    OSMesaContext mesa = make_osmesa(source);
    if (mesa == nullptr) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return false;
    }
    OSMesaDestroyContext(share->mesa);
    share->mesa = mesa;
    // The new OSMesa context has no framebuffer, textures or loaded pixels and is not one to
    // reset, so all of those records start over.
    share->reused = false;
    share->resident.clear();
    share->targets = gl_targets();
    // Both are marked, so neither is kept for reuse.
    source->shares_lists = share->shares_lists = true;
    return true;
}

void save_back_pixels(gl_drawable& drawable)
{
    gl_context* holder = drawable.back_holder;
    if (holder == nullptr)
        return;
    // The holder is current here with its OSMesa bound, so it is read directly.
    if (holder == thread_context) {
        read_held_back_pixels(*holder, drawable);
        return;
    }
    {
        // Drawing on another thread: its pixels are not finished.
        std::lock_guard<std::mutex> lock(contexts_mutex);
        if (holder->owner != std::thread::id())
            return;
        // Claims the idle holder so no thread makes it current while this one borrows its OSMesa.
        holder->owner = std::this_thread::get_id();
    }
    rebind_gl_context(*holder);
    read_held_back_pixels(*holder, drawable);
    // Rebinds whatever this thread had current, or unbinds, so the borrow leaves the thread as it
    // was.
    if (thread_context != nullptr)
        rebind_gl_context(*thread_context);
    else
        OSMesaMakeCurrent(nullptr, nullptr, 0, 0, 0);
    std::lock_guard<std::mutex> lock(contexts_mutex);
    holder->owner = std::thread::id();
}

void forget_gl_drawable(gl_drawable* drawable, bool settle)
{
    // Only this thread's context is stopped; a context on another thread drawing on the drawable
    // is left as it is.
    if (thread_context != nullptr && thread_context->drawable == drawable)
        release_thread_context(settle);
}
