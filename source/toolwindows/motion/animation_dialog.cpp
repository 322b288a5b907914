/*
 * Runs the animation settings dialog and the two joint-reset commands. The base dialog fills its
 * two lists, disables the interlace controls and moves its fields to and from the controls. The
 * derived class reacts to the sequence list, drop frame, rate and object controls once initialize
 * has run, rewriting the five frame texts so they keep naming the same frames when the display,
 * rate or drop frame changes. run_animation_settings_dialog copies a figure's settings in as
 * texts, runs the dialog modally and on OK parses them back with the new settings. The reset
 * commands gather jointed parts from the selection and restore their saved values in one undo
 * step.
 */
#include "toolwindows/motion/animation_dialog.h"

#include <algorithm>

#include "compat/controls/combo_box.h"
#include "compat/dialogs/control_message_map.h"
#include "compat/dialogs/data_exchange.h"
#include "compat/message_box.h"
#include "compat/window_attributes.h"
#include "compat/window_tree.h"
#include "platform/capture_saver.h"
#include "scene/change_notice.h"
#include "scene/figure_class.h"
#include "scene/interface_layer_hooks.h"
#include "scene/joint_class.h"
#include "scene/part_class.h"
#include "scene/sentinel_class.h"
#include "scene/shape_list.h"
#include "scene/undo/undo_manager_class.h"
#include "toolwindows/motion/frame_numbers.h"
#include "toolwindows/motion/motion_operations.h"

namespace {

// Control ids of dialog 246; the message map below uses the same numbers as literals, so a change
// here must be made there too.
constexpr int sequence_list = 1168;
constexpr int total_edit = 1169;
constexpr int from_edit = 1170;
constexpr int to_edit = 1171;
constexpr int rate_edit = 1172;
constexpr int rows_edit = 1173;
constexpr int auto_scaling_check = 1174;
constexpr int object_check = 1175;
constexpr int leading_edit = 1176;
constexpr int trailing_edit = 1177;
constexpr int drop_frame_check = 1178;
constexpr int step_edit = 1179;
constexpr int interlace_list = 1180;
constexpr int interlace_label = 1242;

// Texts 997 to 1001 of the original tables; ids 1000 and 1001 of ours hold
// the version marks, so they are kept here.
const char* const sequence_texts[] = {"Frame", "Time Code"};
const char* const interlace_texts[] = {"None", "Upper Field First", "Lower Field First"};

// Rates 1 to 99 stand; any other, such as 0 or 120, becomes 30, the same fallback that
// format_frame_number and parse_frame_number apply.
int32_t rate_or_30(int32_t rate)
{
    return rate >= 1 && rate <= 99 ? rate : 30;
}

}  // namespace

animation_dialog_class::animation_dialog_class(CWnd* parent) : CDialog(246, parent) {}

// The drop frame check shares the handler of the sequence list, since both change how the frame
// texts read; the rate edit reports each keystroke through on_edit_changed with its own id.
BEGIN_MESSAGE_MAP(animation_dialog_class, CDialog)
ON_CBN_SELCHANGE(1168, &animation_dialog_class::format_changed)
ON_BN_CLICKED(1178, &animation_dialog_class::format_changed)
ON_EN_CHANGE(1172, &animation_dialog_class::rate_changed)
ON_BN_CLICKED(1175, &animation_dialog_class::object_clicked)
END_MESSAGE_MAP()

BOOL animation_dialog_class::OnInitDialog()
{
    return release_capture_on_throw([this] {
        // The lists are filled before CDialog::OnInitDialog because its data exchange selects the
        // stored indexes in them; with empty lists DDX_CBIndex would have nothing to select.
        for (const char* text : sequence_texts)
            SendDlgItemMessage(sequence_list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        for (const char* text : interlace_texts)
            SendDlgItemMessage(interlace_list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        CDialog::OnInitDialog();
        // initialize runs last, so the derived class starts reacting to notifications only once
        // the controls hold their first values.
        initialize();
        return TRUE;
    });
}

// Interlacing cannot be chosen here: the label and list stay disabled, while the interlace index
// still passes through the data exchange unchanged.
void animation_dialog_class::initialize()
{
    ::EnableWindow(::GetDlgItem(m_hWnd, interlace_label), FALSE);
    ::EnableWindow(::GetDlgItem(m_hWnd, interlace_list), FALSE);
}

void animation_dialog_class::DoDataExchange(CDataExchange* exchange)
{
    CDialog::DoDataExchange(exchange);
    DDX_Text(exchange, from_edit, from_text);
    DDX_Text(exchange, to_edit, to_text);
    // Each integer field goes through a local of the type the DDX call takes and is copied back
    // after it, whichever way the exchange runs; with UpdateData(TRUE) the controls land in the
    // fields, with FALSE the fields fill the controls.
    int rate = frame_rate;
    DDX_Text(exchange, rate_edit, rate);
    frame_rate = rate;
    int index = sequence;
    DDX_CBIndex(exchange, sequence_list, index);
    sequence = index;
    DDX_Text(exchange, total_edit, total_text);
    int check = auto_scaling;
    DDX_Check(exchange, auto_scaling_check, check);
    auto_scaling = check;
    check = object;
    DDX_Check(exchange, object_check, check);
    object = check;
    unsigned int row_count = rows;
    DDX_Text(exchange, rows_edit, row_count);
    rows = row_count;
    DDX_Text(exchange, trailing_edit, trailing_text);
    DDX_Text(exchange, leading_edit, leading_text);
    check = drop_frame;
    DDX_Check(exchange, drop_frame_check, check);
    drop_frame = check;
    index = interlace;
    DDX_CBIndex(exchange, interlace_list, index);
    interlace = index;
    // The step is a float and is exchanged in place.
    DDX_Text(exchange, step_edit, step);
}

void ktanimation_dialog_class::initialize()
{
    animation_dialog_class::initialize();
    // The flag is set only after the base has disabled its controls; until then each handler below
    // returns at once.
    initialised_ = true;
}

void ktanimation_dialog_class::on_object_clicked()
{
    // UpdateData(TRUE) reads every control into the fields; when validation fails nothing changes.
    if (!initialised_ || !UpdateData(TRUE))
        return;
    ::EnableWindow(::GetDlgItem(m_hWnd, rows_edit), object ? TRUE : FALSE);
}

void ktanimation_dialog_class::convert_frame_texts(int32_t old_display, int32_t old_rate, bool old_drop,
                                                   int32_t new_display, int32_t new_rate, bool new_drop)
{
    // Each text is parsed with the old display, rate and drop and formatted with the new ones, so
    // it keeps naming the same frame: at 30 fps, display 0 to 1 turns "45" into the time code of
    // frame 45. An unreadable text parses to -1 and comes back empty.
    for (std::string* text : {&leading_text, &total_text, &trailing_text, &from_text, &to_text}) {
        const int32_t frames = parse_frame_number(text->c_str(), old_display, old_rate, old_drop);
        *text = format_frame_number(frames, new_display, new_rate, new_drop);
    }
}

void ktanimation_dialog_class::on_format_changed()
{
    if (!initialised_)
        return;
    // The old format is captured before UpdateData overwrites the fields; drop frame counts only
    // at 30 fps, as in effective_drop_frame.
    const int32_t old_display = sequence;
    const int32_t old_rate = rate_or_30(frame_rate);
    const bool old_drop = drop_frame && old_rate == 30;
    if (!UpdateData(TRUE))
        return;
    const int32_t new_rate = rate_or_30(frame_rate);
    // The texts were just read from the controls, so what the user typed is what gets converted.
    convert_frame_texts(old_display, old_rate, old_drop, sequence, new_rate, drop_frame && new_rate == 30);
    // Writes the converted texts back into their edits.
    UpdateData(FALSE);
}

void ktanimation_dialog_class::on_edit_changed(int32_t id)
{
    // Only the rate edit converts texts.
    if (!initialised_ || id != rate_edit)
        return;
    const int32_t old_rate = rate_or_30(frame_rate);
    const bool old_drop = drop_frame && old_rate == 30;
    // While the rate is being typed it may not read as a number yet.
    BOOL read = FALSE;
    // Read as a signed integer straight from the edit; while it is empty or holds no number, read
    // stays false and the texts are left alone.
    const int typed = static_cast<int>(GetDlgItemInt(rate_edit, &read, TRUE));
    if (!read)
        return;
    const int32_t new_rate = rate_or_30(typed);
    // Only the five frame texts are taken from their edits, without UpdateData, so the other
    // fields keep the values last exchanged.
    for (std::string* text : {&leading_text, &total_text, &trailing_text, &from_text, &to_text})
        *text = GetDlgItemText(text == &leading_text    ? leading_edit
                               : text == &total_text    ? total_edit
                               : text == &trailing_text ? trailing_edit
                               : text == &from_text     ? from_edit
                                                        : to_edit);
    // The display stays and only rate and drop change: in time code at 30 fps "00:01:00" parses as
    // frame 30 and, after typing 25, shows frame 30 in 25 fps time code.
    convert_frame_texts(sequence, old_rate, old_drop, sequence, new_rate, drop_frame && new_rate == 30);
    // The typed value is kept unclamped; the next change reads it back through rate_or_30 as the
    // old rate.
    frame_rate = typed;
    SetDlgItemText(leading_edit, leading_text.c_str());
    SetDlgItemText(total_edit, total_text.c_str());
    SetDlgItemText(trailing_edit, trailing_text.c_str());
    SetDlgItemText(from_edit, from_text.c_str());
    SetDlgItemText(to_edit, to_text.c_str());
}

bool run_animation_settings_dialog(figure_class* figure)
{
    if (!figure)
        return false;
    // The dialog works on copies; s is written only after OK, so Cancel leaves the figure
    // untouched.
    animation_settings_record& s = figure->animation_settings;
    ktanimation_dialog_class dialog;
    // Frame values become texts with the settings' current display, rate and drop frame.
    dialog.leading_text = format_frame(s, s.leading_frames);
    dialog.total_text = format_frame(s, s.total_frames);
    dialog.trailing_text = format_frame(s, s.trailing_frames);
    dialog.from_text = format_frame(s, s.start_frame);
    dialog.to_text = format_frame(s, s.end_frame);
    dialog.frame_rate = s.frame_rate;
    dialog.sequence = s.sequence;
    dialog.auto_scaling = s.auto_scaling;
    dialog.object = s.object_movie;
    dialog.rows = s.rows;
    dialog.drop_frame = s.drop_frame;
    dialog.interlace = s.interlace;
    dialog.step = s.step_frames;
    if (dialog.DoModal() != IDOK)
        return false;
    // Kept to decide on rescaling once the new total is stored.
    const int32_t old_total = s.total_frames;
    // Display, rate and drop are stored before any text is parsed, because parse_frame reads them
    // from s and the texts are in the format the dialog last showed.
    s.sequence = dialog.sequence;
    s.interlace = dialog.interlace;
    // A step of zero or less falls back to one frame.
    s.step_frames = dialog.step > 0 ? dialog.step : 1.0f;
    s.frame_rate = rate_or_30(dialog.frame_rate);
    s.rows = dialog.rows;
    s.object_movie = dialog.object ? 1 : 0;
    s.drop_frame = dialog.drop_frame ? 1 : 0;
    s.leading_frames = parse_frame(s, dialog.leading_text.c_str());
    // At least two frames, so a later rescale always has a positive (total - 1) divisor; an
    // unreadable total (-1) gives 2.
    s.total_frames = std::max(parse_frame(s, dialog.total_text.c_str()), 2);
    s.trailing_frames = parse_frame(s, dialog.trailing_text.c_str());
    s.start_frame = parse_frame(s, dialog.from_text.c_str());
    s.end_frame = parse_frame(s, dialog.to_text.c_str());
    s.auto_scaling = dialog.auto_scaling ? 1 : 0;
    figure->set_modified(true);
    // Needs both Auto Scaling and a changed total; for example 31 to 61 frames doubles every key
    // time.
    if (s.auto_scaling && s.total_frames != old_total)
        rescale_motion_times(figure, old_total, s.total_frames);
    notify_animation_settings_changed(figure);
    return true;
}

void collect_joint_parts(shape_list& list, part_class* part)
{
    if (!part)
        return;
    // The part is listed before its descendants; a null or non-part child ends that branch, since
    // the recursion returns on null.
    if (part->has_joint())
        list.append(part);
    // Children form a ring closed by a sentinel head: the walk starts at the head's next link and
    // stops on coming back to the head or on a null link; no head means no children.
    const sentinel_class* head = part->child_ring_head();
    for (shape_class* child = head ? head->next_link.get() : nullptr; child && child != head;
         child = child->next_link.get())
        collect_joint_parts(list, as_part(child));
}

namespace {

void reset_joints(bool within)
{
    figure_class* figure = active_figure();
    // Nothing happens in sequence mode, where joint values follow the timeline, or without an
    // active figure.
    if (!figure || figure->settings.current_frame_is_good)
        return;
    shape_list parts;
    for (shape_class* shape : figure->selection) {
        part_class* part = as_part(shape);
        // Within: every jointed part under each selected part, the part itself included; else only
        // the selected parts that have a joint.
        if (within)
            collect_joint_parts(parts, part);
        else if (part && part->has_joint())
            parts.append(part);
    }
    // The joint states are recorded in a new undo step before any value changes, so one undo puts
    // them all back.
    figure->undo_manager.start_new_step(true);
    figure->undo_manager.record_modify_joints(parts, false);
    for (shape_class* shape : parts) {
        part_class* part = as_part(shape);
        joint_class& joint = part->joint;
        // The saved value comes back first.
        joint.value = joint.saved_value;
        // The limits are taken in either order, so min 90 with max -90 still clamps the scalar to
        // -90..90.
        const float low = std::min(joint.min_value, joint.max_value);
        const float high = std::max(joint.min_value, joint.max_value);
        if (joint.has_value())
            joint.set_scalar(std::clamp(joint.scalar(), low, high));
        flag_motion_window(figure);
    }
    figure->redraw();
    notify_plugins_shapes_changed(parts);
}

}  // namespace

void reset_selected_joints()
{
    reset_joints(false);
}

void reset_joints_in_selection()
{
    reset_joints(true);
}
