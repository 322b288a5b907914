/*
 * Registers the tool makers for the pen and part creation commands. set_tool_maker ties a range of
 * command ids to one maker function. The pen maker creates a drawing tool for each id. The part
 * maker wraps the selection in a part, makes a camera or joint tool, or builds a light, path or
 * morph part at once. Joint kinds come from joint_of.
 */
#include "tools/creation_tools.h"

#include "foundation/vec3.h"
#include "resources/command_ids.h"
#include "scene/figure_class.h"
#include "tools/line_object_maker_class.h"
#include "tools/part_commands.h"
#include "tools/shape_makers.h"
#include "tools/tool_selection.h"

namespace {

void make_pen_tool(figure_class* figure, uint16_t id, bool keep)
{
    // The new tool is not stored here; the subclass installs itself as the figure's current tool.
    switch (id) {
    case command_closed_line: new line_object_maker_class(figure, true, keep); break;
    case command_open_line: new line_object_maker_class(figure, false, keep); break;
    case command_rectangle: new rectangle_maker_class(figure, keep); break;
    case command_disk: new disk_maker_class(figure, keep); break;
    case command_point_light: new point_light_maker_class(figure, keep); break;
    case command_pen_spotlight: new spotlight_maker_class(figure, keep); break;
    case command_sphere: new sphere_maker_class(figure, keep); break;
    // An id in a registered range that has no maker here creates nothing.
    default: break;
    }
}

int32_t joint_of(uint16_t id)
{
    switch (id) {
    case command_rotator: return 10;
    case command_slider: return 2;
    case command_part_scale: return 3;
    case command_part_uni_scale: return 4;
    case command_ball_joint: return 12;
    case command_light: return 5;
    case command_path: return 6;
    case command_morph: return 9;
    // Ids without a joint kind give 0.
    default: return 0;
    }
}

void make_part_tool(figure_class* figure, uint16_t id, bool keep)
{
    switch (id) {
    // Part and Curved Surface create no tool; they wrap the current selection, curved or not.
    case command_part: wrap_selection_in_part(false, keep); return;
    case command_curved_surface: wrap_selection_in_part(true, keep); return;
    case command_part_camera: new camera_maker_class(figure, keep); return;
    case command_light:
    case command_path:
    case command_morph:
        // These three make no interactive tool. The current tool is finished, and the part is
        // built at once at the origin with zero vectors and a zero value.
        finish_current_tool(figure);
        make_joint_part(joint_of(id), vec3(0, 0, 0), vec3(0, 0, 0), 0.0f);
        return;
    // Every other id in the part ranges, such as command_rotator or command_ball_joint, gets a
    // joint tool of the kind joint_of gives.
    default: new joint_maker_class(figure, joint_of(id), keep); return;
    }
}

}  // namespace

void install_creation_tools()
{
    // Each call passes a first and a last id, so every id between them reaches the same maker. The
    // single-id calls cover commands outside those ranges.
    set_tool_maker(command_closed_line, command_rectangle, make_pen_tool);
    set_tool_maker(command_disk, command_sphere, make_pen_tool);
    set_tool_maker(command_part, command_morph, make_part_tool);
    set_tool_maker(command_ball_joint, command_ball_joint, make_part_tool);
    set_tool_maker(command_part_camera, command_part_camera, make_part_tool);
}
