/*
 * Edits a part's transformation matrix and its joint's flat mode and blend factor through a dialog
 * whose joint controls are enabled only for a part with a joint. Only the first three columns of
 * the 4×4 matrix travel to and from the dialog. After the change, the part's children are
 * reapplied only when the flat mode flips.
 */
#include "compat/window_attributes.h"
#include "compat/window_tree.h"
#include "foundation/scalar_functions.h"
#include "scene/part_class.h"
#include "scene/reapply_part_transform_to_children.h"
#include "toolwindows/object_info/shape_info_common.h"
#include "toolwindows/object_info/shape_info_dialogs.h"
#include "toolwindows/parameter_dialogs.h"

namespace {

// The joint's list, trackbar and their labels only for a part with a joint.
class kttransformation_dialog_class final : public transformation_dialog_class {
public:
    explicit kttransformation_dialog_class(bool with_joint) : with_joint_(with_joint) {}

protected:
    BOOL init_hook() override
    {
        // All four joint controls are enabled or disabled together by with_joint_.
        for (int id : {1210, 1236, 1250, 1251})
            ::EnableWindow(::GetDlgItem(m_hWnd, id), with_joint_);
        return TRUE;
    }
    // The first three columns of the identity; the joint mode and blend stay.
    void reset_values() override
    {
        // Row 3 becomes all zeros along with the off-diagonal entries.
        set_dialog_defaults(*this, [this] {
            for (int row = 0; row < 4; ++row)
                for (int column = 0; column < 3; ++column)
                    matrix[row][column] = row == column ? 1.0f : 0.0f;
        });
    }

private:
    bool with_joint_;
};

}  // namespace

bool edit_part_transformation(part_class* part)
{
    kttransformation_dialog_class dialog(part->has_joint());
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 3; ++column)
            dialog.matrix[row][column] = part->transformation.m[row][column];
    dialog.joint = part->joint.flat_joint ? 1 : 0;
    // A blend of 0 to 1 is shown as a whole percentage rounded half away from zero: 0.375 shows as
    // 38 and is stored back as 0.38.
    dialog.blend = round_half_away(part->joint.blend_factor * 100.0);
    return apply_info_dialog(
        dialog, part,
        // Recorded before the joint mode and blend change, so that undo
        // gives them back with the matrix.
        [part](undo_manager_class& undo) { undo.record_replace_part_info(part); },
        [&dialog, part] {
            const uint8_t flat = dialog.joint != 0 ? 1 : 0;
            // The comparison must come before the store, since it needs the old mode.
            const bool mode_changed = flat != part->joint.flat_joint;
            part->joint.flat_joint = flat;
            part->joint.blend_factor = static_cast<float>(dialog.blend) * 0.01f;
            // m starts as a default mat4, so its fourth column comes from that default, not from
            // the old transformation.
            mat4 m;
            for (int row = 0; row < 4; ++row)
                for (int column = 0; column < 3; ++column)
                    m.m[row][column] = dialog.matrix[row][column];
            part->transformation = m;
            if (mode_changed)
                reapply_part_transform_to_children(part);
        },
        [part](script_interface& script) {
            script.record_matrix("set_part_transformation", part, part->transformation.m);
            script.record("set_joint_flat", part, nullptr, part->joint.flat_joint);
            script.record("set_joint_blend", part, nullptr, part->joint.blend_factor);
        });
}
