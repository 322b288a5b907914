/*
 * Keeps the round box and slider 1206 in step, the slider holding round in hundredths; updating_
 * stops each handler's own control writes from re-entering the other handler.
 */
#include "toolwindows/ktpolygon_mesh_dialog_class.h"

#include "compat/controls/trackbar.h"
#include "foundation/restorer_template.h"

void ktpolygon_mesh_dialog_class::set_slider_from_round()
{
    // Rounds to the nearest hundredth: round 0.257 gives 25.7 + 0.5, truncated to 26.
    SendDlgItemMessage(1206, TBM_SETPOS, TRUE, static_cast<LPARAM>(static_cast<int>(round * 100.0f + 0.5f)));
}

void ktpolygon_mesh_dialog_class::init_controls()
{
    set_slider_from_round();
}

void ktpolygon_mesh_dialog_class::on_slider_changed(int id, int position)
{
    if (updating_ || id != 1206)
        return;
    UpdateData(TRUE);
    round = static_cast<float>(position) * 0.01f;
    restorer_template<uint8_t> updating(updating_, 1);
    UpdateData(FALSE);
}

void ktpolygon_mesh_dialog_class::on_round_text_changed()
{
    if (updating_)
        return;
    UpdateData(TRUE);
    restorer_template<uint8_t> updating(updating_, 1);
    set_slider_from_round();
}
