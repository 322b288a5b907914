/*
 * Edits spheres and three kinds of disk, plain, extruded and revolved, through dialogs. Disk
 * values travel as disk_values: shown_disk converts the stored disk into display units and
 * degrees, and store_disk converts typed values back. show_disk and typed_disk move those values
 * in and out of the two dialogs that name fields alike, while the revolved dialog is copied by
 * hand. Each edit hands apply_info_dialog lambdas that record undo state, store the typed values
 * and report them, as typed, to the script.
 */
#include "compat/dialogs/control_message_map.h"
#include "foundation/vec3.h"
#include "geometry/extrusion_dialogs.h"
#include "scene/disk_class.h"
#include "scene/shape_modification_class.h"
#include "scene/sphere_class.h"
#include "toolwindows/object_info/line_sphere_dialogs.h"
#include "toolwindows/object_info/shape_info_common.h"
#include "toolwindows/object_info/shape_info_dialogs.h"
#include "toolwindows/parameter_dialogs.h"
#include "toolwindows/revolved_dialogs.h"

namespace {

class ktsphere_dialog_class final : public sphere_dialog_class {};

// A closed full disk.
template <typename Dialog> void set_full_disk(Dialog& dialog, float& from, float& to)
{
    set_dialog_defaults(dialog, [&] {
        dialog.closed = 1;
        from = 0;
        to = 360;
    });
}

class ktdisk_dialog_class final : public disk_dialog_class {
protected:
    void set_default_values() override { set_full_disk(*this, from, to); }
};

class ktextruded_disk_dialog_class final : public extruded_disk_dialog_class {
protected:
    void set_default_values() override { set_full_disk(*this, from, to); }
};

// The layer between the plain dialog and its behaviour; it adds nothing here.
class ktrevolved_disk_dialog_class_ : public revolved_disk_dialog_class {};

class ktrevolved_disk_dialog_class final : public ktrevolved_disk_dialog_class_ {
private:
    // The arc default also closes the disk; the revolve default below leaves closed and the arc
    // alone.
    void on_arc_default() { set_full_disk(*this, arc_from, arc_to); }
    void on_revolve_default()
    {
        set_dialog_defaults(*this, [this] {
            revolve_from = 0;
            revolve_to = 360;
        });
    }
    DECLARE_MESSAGE_MAP()
};

// Button 1074 resets the arc, 1077 the revolve span.
BEGIN_MESSAGE_MAP(ktrevolved_disk_dialog_class, ktrevolved_disk_dialog_class_)
ON_BN_CLICKED(1074, &ktrevolved_disk_dialog_class::on_arc_default)
ON_BN_CLICKED(1077, &ktrevolved_disk_dialog_class::on_revolve_default)
END_MESSAGE_MAP()

vec3 scaled(const vec3& v, double factor)
{
    // Computed in double, then narrowed to float per component: scaled({1, 2, 3}, 10) gives {10,
    // 20, 30}.
    return vec3(static_cast<float>(v.x * factor), static_cast<float>(v.y * factor), static_cast<float>(v.z * factor));
}

// The disk's own values shown: centre and radii in the unit, the arc in degrees.
struct disk_values {
    vec3 centre;
    float radius_x, radius_y;
    int closed;
    float from, to;
};

disk_values shown_disk(const disk_class* disk, double u)
{
    // Value-initialised so every field starts at zero before being filled.
    disk_values v{};
    v.centre = scaled(disk->center(), u);
    // radii writes through its two references; the values are scaled in place afterwards.
    disk->radii(v.radius_x, v.radius_y);
    v.radius_x = static_cast<float>(v.radius_x * u);
    v.radius_y = static_cast<float>(v.radius_y * u);
    v.closed = disk->closed ? 1 : 0;
    v.from = to_degrees(disk->from);
    v.to = to_degrees(disk->to);
    return v;
}

// Radii of 0 or less leave their axis as it is (the setters' rule).
void store_disk(disk_class* disk, const disk_values& typed, double u)
{
    // One division, then multiplications: with u = 10 a typed radius of 25 stores as 2.5.
    const double back = 1.0 / u;
    disk->set_center(scaled(typed.centre, back));
    disk->set_radii(static_cast<float>(typed.radius_x * back), static_cast<float>(typed.radius_y * back));
    disk->closed = typed.closed != 0 ? 1 : 0;
    disk->from = to_radians(typed.from);
    disk->to = to_radians(typed.to);
}

void report_disk_arc(script_interface& script, const disk_class* disk, const disk_values& typed)
{
    script.record("set_disk_closed", disk, nullptr, typed.closed != 0 ? 1.0 : 0.0);
    script.record("set_disk_from", disk, nullptr, typed.from);
    script.record("set_disk_to", disk, nullptr, typed.to);
}

void report_disk_shape(script_interface& script, const disk_class* disk, const disk_values& typed)
{
    // The radii are reported as one point whose z is 0.
    script.record_point("set_disk_center", disk, &typed.centre, 0.0);
    const vec3 radii(typed.radius_x, typed.radius_y, 0.0f);
    script.record_point("set_disk_radius", disk, &radii, 0.0);
}

// The Disk and Extruded Disk dialogs name their fields alike.
template <typename Dialog> void show_disk(Dialog& dialog, const disk_values& shown)
{
    dialog.centre_x = shown.centre.x;
    dialog.centre_y = shown.centre.y;
    dialog.centre_z = shown.centre.z;
    dialog.radius_x = shown.radius_x;
    dialog.radius_y = shown.radius_y;
    dialog.closed = shown.closed;
    dialog.from = shown.from;
    dialog.to = shown.to;
}

template <typename Dialog> disk_values typed_disk(const Dialog& dialog)
{
    // The braces fill disk_values in field order, so they must follow the struct: centre, both
    // radii, closed, from, to.
    return disk_values{vec3(dialog.centre_x, dialog.centre_y, dialog.centre_z),
                       dialog.radius_x,
                       dialog.radius_y,
                       dialog.closed,
                       dialog.from,
                       dialog.to};
}

}  // namespace

bool edit_sphere(sphere_class* sphere)
{
    const double u = sphere->figure->units_per_millimetre();
    ktsphere_dialog_class dialog;
    const vec3 centre = scaled(sphere->center(), u);
    const vec3 radii = scaled(sphere->radii(), u);
    dialog.centre_x = centre.x;
    dialog.centre_y = centre.y;
    dialog.centre_z = centre.z;
    dialog.radius_x = radii.x;
    dialog.radius_y = radii.y;
    dialog.radius_z = radii.z;
    // These read the dialog each time they are called, so the store and report lambdas both see
    // the fields as the dialog left them.
    const auto typed_centre = [&dialog] { return vec3(dialog.centre_x, dialog.centre_y, dialog.centre_z); };
    const auto typed_radii = [&dialog] { return vec3(dialog.radius_x, dialog.radius_y, dialog.radius_z); };
    return apply_info_dialog(
        dialog, sphere, [sphere](undo_manager_class& undo) { undo.record_replace_sphere_info(sphere); },
        [&, sphere, u] {
            sphere->set_center(scaled(typed_centre(), 1.0 / u));
            sphere->set_radii(scaled(typed_radii(), 1.0 / u));
        },
        [&, sphere](script_interface& script) {
            const vec3 c = typed_centre();
            const vec3 r = typed_radii();
            script.record_point("set_sphere_center", sphere, &c, 0.0);
            script.record_point("set_sphere_radius", sphere, &r, 0.0);
        });
}

bool edit_disk(disk_class* disk)
{
    const double u = disk->figure->units_per_millimetre();
    ktdisk_dialog_class dialog;
    show_disk(dialog, shown_disk(disk, u));
    const auto typed = [&dialog] { return typed_disk(dialog); };
    return apply_info_dialog(
        dialog, disk, [disk](undo_manager_class& undo) { undo.record_replace_disk_info(disk); },
        [&, disk, u] { store_disk(disk, typed(), u); },
        [&, disk](script_interface& script) {
            const disk_values t = typed();
            // The plain disk reports closed, the shape, then the arc; the extruded and revolved
            // disks report the whole arc first through report_disk_arc.
            script.record("set_disk_closed", disk, nullptr, t.closed != 0 ? 1.0 : 0.0);
            report_disk_shape(script, disk, t);
            script.record("set_disk_from", disk, nullptr, t.from);
            script.record("set_disk_to", disk, nullptr, t.to);
        });
}

bool edit_extruded_disk(disk_class* disk)
{
    const double u = disk->figure->units_per_millimetre();
    const float* vector = disk->sweep->shape_block;
    ktextruded_disk_dialog_class dialog;
    show_disk(dialog, shown_disk(disk, u));
    dialog.extrusion_x = static_cast<float>(vector[0] * u);
    dialog.extrusion_y = static_cast<float>(vector[1] * u);
    dialog.extrusion_z = static_cast<float>(vector[2] * u);
    const auto typed = [&dialog] { return typed_disk(dialog); };
    const auto typed_vector = [&dialog] { return vec3(dialog.extrusion_x, dialog.extrusion_y, dialog.extrusion_z); };
    return apply_info_dialog(
        dialog, disk, [disk](undo_manager_class& undo) { undo.record_replace_modified_disk_info(disk); },
        [&, disk, u] {
            store_disk(disk, typed(), u);
            // The extrusion vector goes back through u like the other lengths and lands in the
            // first three floats of the sweep's shape block.
            const vec3 v = scaled(typed_vector(), 1.0 / u);
            float* block = disk->sweep->shape_block;
            block[0] = v.x;
            block[1] = v.y;
            block[2] = v.z;
        },
        [&, disk](script_interface& script) {
            const disk_values t = typed();
            report_disk_arc(script, disk, t);
            report_disk_shape(script, disk, t);
            const vec3 v = typed_vector();
            script.record_point("set_extrusion", disk, &v, 0.0);
        });
}

bool edit_revolved_disk(disk_class* disk)
{
    const double u = disk->figure->units_per_millimetre();
    const disk_values shown = shown_disk(disk, u);
    ktrevolved_disk_dialog_class dialog;
    // This dialog spells center and calls the arc arc_from and arc_to, so show_disk and typed_disk
    // cannot serve it and its fields are copied by hand.
    dialog.center_x = shown.centre.x;
    dialog.center_y = shown.centre.y;
    dialog.center_z = shown.centre.z;
    dialog.radius_x = shown.radius_x;
    dialog.radius_y = shown.radius_y;
    dialog.closed = shown.closed;
    dialog.arc_from = shown.from;
    dialog.arc_to = shown.to;
    // Sweep angles are stored in radians and shown in degrees.
    dialog.revolve_from = to_degrees(disk->sweep->start_angle);
    dialog.revolve_to = to_degrees(disk->sweep->end_angle);
    const auto typed = [&dialog] {
        return disk_values{vec3(dialog.center_x, dialog.center_y, dialog.center_z),
                           dialog.radius_x,
                           dialog.radius_y,
                           dialog.closed,
                           dialog.arc_from,
                           dialog.arc_to};
    };
    return apply_info_dialog(
        dialog, disk, [disk](undo_manager_class& undo) { undo.record_replace_modified_disk_info(disk); },
        [&, disk, u] {
            store_disk(disk, typed(), u);
            disk->sweep->start_angle = to_radians(dialog.revolve_from);
            disk->sweep->end_angle = to_radians(dialog.revolve_to);
        },
        [&, disk](script_interface& script) {
            const disk_values t = typed();
            report_disk_arc(script, disk, t);
            report_disk_shape(script, disk, t);
            // The revolve angles are reported in typed degrees.
            script.record("set_revolve_from", disk, nullptr, dialog.revolve_from);
            script.record("set_revolve_to", disk, nullptr, dialog.revolve_to);
        });
}
