/*
 * Keeps one process-wide set of shape export options and edits it through the modal Shape dialog:
 * the current values go into the dialog and are written back only when it closes with OK.
 */
#include "render/shape_export_options.h"

#include "compat/CWnd.h"
#include "compat/message_box.h"
#include "foundation/preference_values.h"
#include "render/shape_export_dialog_class.h"

bool shape_export_options::extended_output() const
{
    return preference_values.backward_compatible_file != 0;
}

shape_export_options& current_shape_export_options()
{
    static shape_export_options options;
    return options;
}

bool shape_export_options_dialog(window_handle* owner)
{
    shape_export_options& current = current_shape_export_options();
    shape_export_dialog_class dialog;
    dialog.m_pParentWnd = owner ? CWnd::FromHandle(owner) : nullptr;
    // Any nonzero stored output shows as all objects, so a stored -1 opens with all objects
    // chosen.
    dialog.output = current.output != 0 ? 1 : 0;
    dialog.surface_attributes = current.surface_attributes ? 1 : 0;
    if (dialog.DoModal() != IDOK)
        return false;
    current.output = dialog.output;
    current.surface_attributes = dialog.surface_attributes != 0;
    return true;
}
