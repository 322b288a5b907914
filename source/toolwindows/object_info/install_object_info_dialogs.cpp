/*
 * Routes each Object Info request to the numeric editor for the shape's kind and, for swept
 * shapes, its sweep kind. run_dialog turns the object_info_dialog value into one cast and one
 * editor call, and install_object_info_dialogs puts it into the run_object_info_dialog hook so
 * Object Info can reach it.
 */
#include "scene/disk_class.h"
#include "scene/light_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/shape_modification_class.h"
#include "scene/sphere_class.h"
#include "toolwindows/light_dialog.h"
#include "toolwindows/object_info/shape_info_dialogs.h"
#include "toolwindows/object_info_dialogs.h"

namespace {

// 0 when the shape has no sweep, so an unswept shape sent as a swept line or disk opens nothing.
int32_t sweep_kind(const shape_class* shape)
{
    return shape->sweep ? shape->sweep->kind : 0;
}

// Sweeps of another kind have no dialog.
void run_dialog(object_info_dialog dialog, shape_class* shape)
{
    // Each case casts without a check, so the caller must pass a shape of the class matching the
    // dialog value; a value outside the enum opens nothing.
    switch (dialog) {
    case object_info_transformation: edit_part_transformation(static_cast<part_class*>(shape)); break;
    case object_info_light: edit_light_shape(static_cast<light_class*>(shape)); break;
    case object_info_line: edit_line_object(static_cast<line_class*>(shape)); break;
    case object_info_swept_line:
        if (sweep_kind(shape) == 1)
            edit_extruded_line_object(static_cast<line_class*>(shape));
        else if (sweep_kind(shape) == 2)
            edit_revolved_line_object(static_cast<line_class*>(shape));
        break;
    case object_info_sphere: edit_sphere(static_cast<sphere_class*>(shape)); break;
    case object_info_disk: edit_disk(static_cast<disk_class*>(shape)); break;
    case object_info_swept_disk:
        if (sweep_kind(shape) == 1)
            edit_extruded_disk(static_cast<disk_class*>(shape));
        else if (sweep_kind(shape) == 2)
            edit_revolved_disk(static_cast<disk_class*>(shape));
        break;
    case object_info_polygon_mesh: edit_polygon_mesh(static_cast<polygon_mesh_class*>(shape)); break;
    }
}

}  // namespace

void install_object_info_dialogs()
{
    run_object_info_dialog.install(run_dialog);
}
