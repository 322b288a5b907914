#include "views/view_command_seams.h"

#include "scene/figure_class.h"
#include "views/figure_window_class.h"
#include "views/view_commands.h"

void install_view_command_seams()
{
    modelling_window_of.install([](figure_class* figure) -> ktwindow_class* {
        auto* modelling = static_cast<figure_window_class*>(figure->figure_window.get());
        return modelling ? modelling->window : nullptr;
    });
}
