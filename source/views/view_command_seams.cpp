#include "views/view_command_seams.h"

#include "scene/figure_class.h"
#include "views/figure_window_class.h"
#include "views/view_commands.h"

void install_view_command_seams()
{
    modelling_window_of.install([](figure_class* figure) -> ktwindow_class* {
        return dynamic_cast<figure_window_class*>(figure->figure_window.get());
    });
    figure_view.set_view_layout.install([](figure_class* figure, int32_t layout) { figure->set_view_layout(layout); });
    figure_view.view_layout.install([](const figure_class* figure) { return figure->view_layout(); });
}
