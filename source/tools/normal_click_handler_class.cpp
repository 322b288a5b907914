#include "tools/normal_click_handler_class.h"

normal_click_handler_class::normal_click_handler_class(figure_class* owner) : click_handler_class(owner)
{
    install();
}

void install_default_tool()
{
    default_tool_maker.install([](figure_class* figure) { new normal_click_handler_class(figure); });
}
