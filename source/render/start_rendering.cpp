/*
 * Starts renderings of a figure and draws its images. start_rendering checks the figure and shows
 * its image window. Under the tile lock it then creates a renderer and publishes it on the figure,
 * and only after that resumes the renderer's thread. render_image and the installed commands all
 * go through start_rendering with the default parameters. draw_rendered_images paints the client
 * area first, then the kept image, then the rendered image, each under its own lock.
 */
#include "render/start_rendering.h"

#include <cmath>

#include "foundation/lock_guard.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/offscreen_class.h"
#include "render/render_commands.h"
#include "render/renderer_class.h"
#include "render/rendering_window_notice.h"
#include "scene/animation_settings_record.h"
#include "scene/figure_class.h"

rendering_window_notice* rendering_window_of(const figure_class* figure)
{
    // dynamic_cast gives null when the image window is not a rendering_window_notice, and then no
    // window is shown.
    return figure ? dynamic_cast<rendering_window_notice*>(figure->image_window.get()) : nullptr;
}

animation_settings_record default_rendering_parameters()
{
    return animation_settings_record{};
}

bool start_rendering(figure_class* figure, bool resume_requested, const rectangle& area, bool render_all,
                     const animation_settings_record& parameters, bool quiet)
{
    if (!figure || figure->is_rendering() || !figure->ready)
        return false;
    if (rendering_window_notice* window = rendering_window_of(figure))
        window->show_and_activate();
    renderer_class* renderer = nullptr;
    {
        // Two quick starts would both see no renderer until the first thread
        // ran: the figure names its renderer before the thread starts.
        lock_guard tiles(&figure->tile_lock, "source/Draw", __LINE__);
        if (figure->is_rendering())
            return false;
        renderer = new renderer_class(figure, area, resume_requested, render_all, parameters, quiet);
        // Stored with release ordering, so the renderer's construction is ordered before the
        // pointer becomes visible.
        figure->running_renderer.store(renderer, std::memory_order_release);
    }
    // Resumed only after the lock is left, so the new thread never starts while this starter still
    // holds the tile lock.
    renderer->resume();
    return true;
}

void render_image(figure_class* figure)
{
    if (figure && !figure->is_rendering())
        start_rendering(figure, true, rectangle{}, false, default_rendering_parameters(), false);
}

void draw_rendered_images(ktgraphic_context_class& context, figure_class& figure, const rectangle& client)
{
    clip_scope_class clip(context, client);
    // The client rectangle in the context's content coordinates.
    const point origin = context.origin();
    // For client (10, 20, 110, 220) and origin (10, 20), the outline is (0, 0, 100, 200).
    const rectangle outline{client.left - origin.x, client.top - origin.y, client.right - origin.x,
                            client.bottom - origin.y};
    context.frame_rect(outline);
    {
        color_scope_class grey(context, rgb{0.85f, 0.85f, 0.85f});
        context.fill_rect({outline.left + 1, outline.top + 1, outline.right - 1, outline.bottom - 1});
    }
    const int32_t scale = figure.current_rendering_settings().image_scale;
    const offscreen_class* kept = nullptr;
    {
        lock_guard hold(&figure.kept_image_lock, "source/image_", __LINE__);
        // Only the pointer outlives this hold, and it is used just to compare against the rendered
        // image below.
        kept = figure.kept_image.get();
        if (kept)
            context.draw_offscreen_zoomed(*kept, scale);
    }
    lock_guard hold(&figure.image_lock, "source/image_", __LINE__);
    // A resumed rendering draws into the kept image itself: drawn once.
    const offscreen_class* image = figure.rendered_image.get();
    if (image && image != kept)
        context.draw_offscreen_zoomed(*image, scale);
}

rectangle fit_aspect(const rectangle& r, int32_t c)
{
    const float w = float(r.right - r.left), h = float(r.bottom - r.top);
    // No aspect at all: a square.
    if (w == 0.0f && h == 0.0f)
        return {0, 0, c, c};
    // For a 200 x 100 rectangle and c = 64, w is not below h, so the result is (0, 0, 64, 32). For
    // 100 x 200 it is (0, 0, 32, 64). Equal sides give a c by c square.
    if (w < h)
        return {0, 0, int32_t(std::lround(w / h * float(c))), c};
    return {0, 0, c, int32_t(std::lround(float(c) * h / w))};
}

void install_rendering_commands()
{
    start_figure_rendering.install([](figure_class* figure, bool render_all) {
        start_rendering(figure, false, rectangle{}, render_all, default_rendering_parameters(), false);
    });
    render_image_command.install(render_image);
    abort_rendering_command.install([](figure_class* figure) { figure->abort_rendering(); });
}
