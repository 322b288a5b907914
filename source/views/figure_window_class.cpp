#include "views/figure_window_class.h"

#include "foundation/rgb.h"
#include "platform/hidden_tool_windows_scope.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/ktwindow_class.h"
#include "platform/platform_hooks.h"
#include "platform/window_hooks.h"
#include "scene/figure_class.h"

namespace {

// The white drawing area. Its first paint ends the hiding of the tool
// windows that start-up began, so they appear with the modelling window.
class modelling_surface : public ktwindow_class {
public:
    explicit modelling_surface(ktwindow_class* parent) : ktwindow_class(0, parent) {}

    void draw(ktgraphic_context_class* context, const rectangle& clip) override
    {
        if (!painted_) {
            painted_ = true;
            end_current_hidden_tool_windows();
        }
        color_scope_class white(*context, rgb{1.0f, 1.0f, 1.0f}, true);
        context->fill_rect(client_rect());
        (void)clip;
    }

private:
    bool painted_ = false;
};

}  // namespace

figure_window_class::figure_window_class(figure_class* owner, ktwindow_class* parent) : figure(owner)
{
    if (parent)
        window = new modelling_surface(parent);
}

figure_window_class::~figure_window_class()
{
    delete window;
}

void figure_window_class::invalidate_panes(int32_t mask)
{
    dirty_pane_mask |= mask;
    if (window)
        window->invalidate_all();
}

bool figure_window_class::has_window() const
{
    return window && window->has_host_window();
}

void figure_window_class::lay_out(int32_t width, int32_t height, int32_t top)
{
    if (!has_window())
        return;
    window->move_to(0, top);
    window->set_window_size(width, height > top ? height - top : 0);
}

void figure_window_class::show()
{
    if (window)
        window->show();
}

namespace {

ktwindow_class* modelling_window(const figure_class* figure)
{
    auto* window = static_cast<figure_window_class*>(figure->figure_window.get());
    return window ? window->window : nullptr;
}

}  // namespace

void install_figure_window_hooks()
{
    refresh_figure_windows.install([] {
        for (int32_t i = 0; i < open_figure_list.count; ++i)
            if (ktwindow_class* window = modelling_window(open_figure_list.unchecked(i)))
                window->refresh_pending = 1;
    });
    is_active_modelling_window.install([](ktwindow_class* window) {
        figure_class* figure = active_figure();
        return window && figure && modelling_window(figure) == window;
    });
}
