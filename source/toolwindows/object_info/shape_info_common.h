#pragma once
// What every Object Info launcher shares: the unit and angle conversions and
// the steps after OK.

#include <cstdint>

#include "compat/message_box.h"
#include "scene/drop_cached_objects.h"
#include "scene/figure_class.h"
#include "scene/shape_class.h"
#include "scene/undo/undo_manager_class.h"
#include "script/script_interface.h"

// Radians shown in degrees, and degrees typed stored in radians.
inline float to_degrees(float radians)
{
    return static_cast<float>(radians * (180.0 / 3.1415927));
}
inline float to_radians(float degrees)
{
    return static_cast<float>(degrees * 3.1415927 * 0.005555555555555556);
}

// On OK: a new undo step with the shape's record before anything changes,
// then the values stored, the cached renderings dropped, the window redrawn
// and the values reported in record-only mode. False on Cancel.
template <typename Dialog, typename Record, typename Store, typename Report>
bool apply_info_dialog(Dialog& dialog, shape_class* shape, Record record, Store store, Report report)
{
    if (dialog.DoModal() != IDOK)
        return false;
    record(shape->figure->undo_manager.start_new_step(true));
    store();
    drop_cached_objects(shape);
    shape->redraw_figure_window();
    script_mode_scope recording(script_mode_record);
    report(global_script_interface());
    return true;
}

// A dialog's "&Default": the controls read, the values set, written back.
template <typename Dialog, typename Set> void set_dialog_defaults(Dialog& dialog, Set set)
{
    if (!dialog.UpdateData(TRUE))
        return;
    set();
    dialog.UpdateData(FALSE);
}
