/*
 * Maps a shape to the display text of its kind by switching on its kind code, then narrowing by
 * the subtype's own state. A part is named by its master surface or joint type, a light by whether
 * it is a spot, a line by whether it is closed and by its sweep, and a disk by its sweep. Texts
 * are string-table entries reached through text, except that a NURBS polygon mesh gets a literal.
 * An unhandled kind, joint type or sweep kind throws a zolve_error.
 */
#include "scene/shape_kind_name.h"

#include "foundation/errors.h"
#include "foundation/string_table.h"
#include "scene/disk_class.h"
#include "scene/light_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/shape_modification_class.h"

namespace {

// Entry of the string table: the texts are strings 1000 + entry.
const char* text(int32_t string_number)
{
    // Callers pass numbers from 1000 up, and the offset is taken off here; for example, 1040 reads
    // resource entry 40.
    return resource_text(string_number - 1000);
}

int32_t sweep_kind(const shape_class* shape)
{
    // A shape with no sweep record counts as sweep kind 0, the plain case.
    return shape->sweep.get() ? shape->sweep->kind : 0;
}

// plain, extruded, revolved
const char* by_sweep(const shape_class* shape, int32_t first)
{
    const int32_t kind = sweep_kind(shape);
    // Only sweep kinds 0 to 2 have texts, and the text is first + kind; for example, a closed line
    // (first 1052) that is extruded (kind 1) reads text 1053.
    if (kind < 0 || kind > 2)
        throw zolve_error(414, "SHAPE", __LINE__);
    return text(first + kind);
}

const char* part_kind_name(const part_class* part)
{
    // The master surface is checked before the joint, so such a part reads the same text as
    // shape_kind_master_surface whatever joint it has.
    if (part->master_surface)
        return text(1040);
    switch (part->joint.type) {
    // Without a joint, part_type 1 has a text of its own and every other part type shares one.
    case joint_none: return text(part->part_type == 1 ? 1051 : 1041);
    case joint_rotator:
    case joint_handed_rotator: return text(1042);
    case joint_slider: return text(1043);
    case joint_scale: return text(1044);
    case joint_uni_scale: return text(1045);
    case joint_light: return text(1047);
    case joint_along_path: return text(1048);
    case joint_morph: return text(1049);
    case joint_custom: return text(1050);
    case joint_ball: return text(1046);
    case joint_camera: return text(1065);
    default: throw zolve_error(414, "SHAPE", __LINE__);
    }
}

}  // namespace

const char* shape_kind_name(const shape_class* shape)
{
    switch (shape->kind()) {
    case shape_kind_part: return part_kind_name(as_part(shape));
    case shape_kind_master_surface: return text(1040);
    case shape_kind_light: return text(static_cast<const light_class*>(shape)->spotlight ? 1063 : 1064);
    case shape_kind_line:
        return by_sweep(shape, static_cast<const line_class*>(shape)->control_points.closed() ? 1052 : 1055);
    case shape_kind_sphere: return text(1059);
    case shape_kind_disk: return by_sweep(shape, 1060);
    case shape_kind_polygon_mesh:
        return static_cast<const polygon_mesh_class*>(shape)->mesh.nurbs.is_nurbs ? "NURB" : text(1058);
    default: throw zolve_error(414, "SHAPE", __LINE__);
    }
}
