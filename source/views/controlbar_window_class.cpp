#include "views/controlbar_window_class.h"

#include "foundation/rgb.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/ktwindow_class.h"
#include "platform/tool_window_table.h"

namespace {

class controlbar_window_class : public ktwindow_class {
public:
    controlbar_window_class(ktwindow_class* parent, figure_class* owner) : ktwindow_class(0, parent), figure(owner) {}

    // The face grey of the controls it will hold.
    void draw(ktgraphic_context_class* context, const rectangle&) override
    {
        color_scope_class face(*context, rgb{0.75f, 0.75f, 0.75f}, true);
        context->fill_rect(client_rect());
    }

    figure_class* figure;
};

}  // namespace

ktwindow_class* controlbar_window(ktwindow_class* parent, figure_class* figure)
{
    if (!program_controlbar && parent)
        program_controlbar = new controlbar_window_class(parent, figure);
    return program_controlbar;
}

ktwindow_class* current_controlbar_window()
{
    return program_controlbar;
}

void lay_out_controlbar(int32_t width)
{
    ktwindow_class* bar = program_controlbar;
    if (!bar || !bar->has_host_window())
        return;
    bar->move_to(0, 0);
    bar->set_window_size(width, controlbar_height);
}

void delete_controlbar_window()
{
    ktwindow_class* bar = program_controlbar;
    program_controlbar = nullptr;
    delete bar;
}
