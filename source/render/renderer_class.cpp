#include "render/renderer_class.h"

#include "compat/tick_count.h"
#include "foundation/errors.h"
#include "render/raytrace/raytracing_grid_class.h"
#include "render/render_utilities.h"
#include "scene/figure_class.h"

namespace {

// True when more than the interval has passed since then, or the clock went
// back (a wrapped or reset tick count).
bool interval_passed(uint32_t now, uint32_t then)
{
    const int32_t elapsed = static_cast<int32_t>(now - then);
    return elapsed < 0 || elapsed > renderer_class::poll_interval;
}

}  // namespace

renderer_class::renderer_class(figure_class* figure_)
    : figure(figure_), setting(figure_->current_rendering_settings()), context(&setting)
{}

renderer_class::~renderer_class()
{
    release_node(grid_root);
}

int32_t renderer_class::tick()
{
    const uint32_t now = GetTickCount();
    if (interval_passed(now, last_tick_time))
        last_tick_time = now;
    return poll_interval;
}

void renderer_class::check()
{
    tick();
    if (figure->stop_flag.is_set())
        throw abort_error();
    if (!post_processing && (setting.method == 0 || setting.method == 1) && !figure->rendering_active.is_set())
        throw no_error();
    last_check_time = GetTickCount();
}

void renderer_class::check_when_due()
{
    if (interval_passed(GetTickCount(), last_check_time))
        check();
}

int32_t renderer_class::thread_count() const
{
    return render_thread_count(setting);
}
