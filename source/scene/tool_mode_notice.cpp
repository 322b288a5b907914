/*
 * Holds one installed maker; a figure gets no default tool until one is installed.
 */
#include "scene/tool_mode_notice.h"

namespace {
default_tool_maker installed_maker = nullptr;
}  // namespace

void install_default_tool_maker(default_tool_maker maker)
{
    installed_maker = maker;
}

void make_default_tool(figure_class* figure)
{
    if (installed_maker)
        installed_maker(figure);
}
