#include "tools/creation_tools.h"

#include "foundation/vec3.h"
#include "scene/figure_class.h"
#include "tools/line_object_maker_class.h"
#include "tools/part_commands.h"
#include "tools/shape_makers.h"
#include "tools/tool_selection.h"

namespace {

void make_pen_tool(figure_class* figure, uint16_t id, bool keep)
{
    switch (id) {
    case 40027: new line_object_maker_class(figure, true, keep); break;
    case 40028: new line_object_maker_class(figure, false, keep); break;
    case 40029: new rectangle_maker_class(figure, keep); break;
    case 40031: new disk_maker_class(figure, keep); break;
    case 40032: new point_light_maker_class(figure, keep); break;
    case 40033: new spotlight_maker_class(figure, keep); break;
    case 40034: new sphere_maker_class(figure, keep); break;
    default: break;
    }
}

int32_t joint_of(uint16_t id)
{
    switch (id) {
    case 40038: return 10;
    case 40039: return 2;
    case 40040: return 3;
    case 40041: return 4;
    case 33387: return 12;
    case 40042: return 5;
    case 40043: return 6;
    case 40044: return 9;
    default: return 0;
    }
}

void make_part_tool(figure_class* figure, uint16_t id, bool keep)
{
    switch (id) {
    case 40036: wrap_selection_in_part(false, keep); return;
    case 40037: wrap_selection_in_part(true, keep); return;
    case 33393: new camera_maker_class(figure, keep); return;
    case 40042:
    case 40043:
    case 40044:
        finish_current_tool(figure);
        make_joint_part(joint_of(id), vec3(0, 0, 0), vec3(0, 0, 0), 0.0f);
        return;
    default: new joint_maker_class(figure, joint_of(id), keep); return;
    }
}

}  // namespace

void install_creation_tools()
{
    set_tool_maker(40027, 40029, make_pen_tool);
    set_tool_maker(40031, 40034, make_pen_tool);
    set_tool_maker(40036, 40044, make_part_tool);
    set_tool_maker(33387, 33387, make_part_tool);
    set_tool_maker(33393, 33393, make_part_tool);
}
