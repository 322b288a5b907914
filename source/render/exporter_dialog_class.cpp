/*
 * Shows the Export dialog over the remembered export settings. run_export_dialog copies the line
 * end mode, the whole-scene flag, the subdivision, the binary flag and the surfaces flag into the
 * dialog's five ints, then runs it modally. OnInitDialog fills the four lists, lets the base
 * exchange select their indexes, and then disables the controls the caller cannot use. Only OK
 * writes the values back, and only the binary flag depends on which forms were possible.
 */
#include "render/exporter_dialog_class.h"

#include <initializer_list>

#include "compat/controls/combo_box.h"
#include "compat/dialogs/data_exchange.h"
#include "compat/message_box.h"
#include "compat/window_attributes.h"
#include "compat/window_tree.h"
#include "files/chunk_text_form.h"
#include "files/preference_records.h"
#include "foundation/string_table.h"
#include "render/exporter_class.h"

namespace {

constexpr int line_end_list = 1117;
constexpr int output_list = 1126;
constexpr int subdivision_list = 1130;
constexpr int binary_text_list = 1127;
constexpr int surface_check = 1244;

}  // namespace

exporter_dialog_class::exporter_dialog_class() : CDialog(276) {}

void exporter_dialog_class::DoDataExchange(CDataExchange* exchange)
{
    CDialog::DoDataExchange(exchange);
    // Each combo index is the stored value itself, so the order of the strings added in
    // OnInitDialog must match the encodings in the header.
    DDX_CBIndex(exchange, line_end_list, line_end);
    DDX_CBIndex(exchange, output_list, output);
    DDX_CBIndex(exchange, subdivision_list, subdivision);
    DDX_CBIndex(exchange, binary_text_list, binary_text);
    DDX_Check(exchange, surface_check, surface_attributes);
}

BOOL ktexporter_dialog_class::OnInitDialog()
{
    auto fill = [this](int list, std::initializer_list<int32_t> texts) {
        for (int32_t text : texts)
            SendDlgItemMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(resource_text(text)));
    };
    fill(line_end_list, {408, 409, 410});               // "Mac", "DOS", "Unix"
    fill(output_list, {406, 407});                      // "Selected Objects", "All Objects"
    fill(subdivision_list, {401, 402, 403, 404, 405});  // "No Subdivision" ... "Very Fine"
    fill(binary_text_list, {994, 995});                 // "Binary", "Text"
    // The base OnInitDialog performs the first data exchange, so the lists must already hold their
    // strings or the index selections would fall on empty combos.
    const BOOL result = CDialog::OnInitDialog();
    auto enable = [this](int id, bool on) { ::EnableWindow(::GetDlgItem(m_hWnd, id), on ? TRUE : FALSE); };
    enable(line_end_list, line_ends_enabled);
    enable(subdivision_list, subdivision_enabled);
    enable(binary_text_list, binary_text_enabled);
    enable(surface_check, surface_attributes_enabled);
    return result;
}

bool run_export_dialog(bool line_ends_enabled, bool subdivision_enabled, bool binary_possible,
                       bool text_possible, bool surface_attributes_enabled)
{
    ktexporter_dialog_class dialog;
    dialog.line_ends_enabled = line_ends_enabled;
    dialog.subdivision_enabled = subdivision_enabled;
    // The choice between binary and text is offered only when both forms exist; with one form the
    // list stays disabled on the value computed below.
    dialog.binary_text_enabled = binary_possible && text_possible;
    dialog.surface_attributes_enabled = surface_attributes_enabled;
    dialog.line_end = text_line_end_mode();
    dialog.output = export_settings.whole_scene ? 1 : 0;
    dialog.subdivision = export_settings.subdivision;
    dialog.surface_attributes = export_surface_attributes ? 1 : 0;
    // Traced: with no binary form it gives 1 (text); with binary but no text it gives 0; with both
    // it follows the setting, and binary set gives 0.
    dialog.binary_text = !binary_possible || (text_possible && !export_settings.binary) ? 1 : 0;
    if (dialog.DoModal() != IDOK)
        return false;
    // The line end is stored even when its list was disabled, which then returns the value it was
    // given.
    set_text_line_end_mode(dialog.line_end);
    export_settings.whole_scene = dialog.output != 0 ? 1 : 0;
    export_settings.subdivision = dialog.subdivision;
    // With only one form possible the stored binary flag is left as it was.
    if (binary_possible && text_possible)
        export_settings.binary = dialog.binary_text == 0 ? 1 : 0;
    export_surface_attributes = dialog.surface_attributes != 0 ? 1 : 0;
    return true;
}
