/*
 * Handles the Image Size dialog and the rendering interface's size and scale operations. The
 * dialog edits the current rendering setting's width, height and display scale. Choosing a scale
 * applies it at once, so the image window refits, and a cancel or a size that does not fit
 * restores the remembered scale. Scales are sixteenths of a screen pixel: list index i maps to 1
 * << (8 - i), so 256 (16 times) down to 1 (1/16), with 16 meaning one to one. Sizes are checked in
 * 64 bits against the side limit and 32-bit addressability before set_image_size stores them.
 */
#include "render/image_size_dialog_class.h"

#include <algorithm>

#include "compat/dialogs/control_message_map.h"
#include "compat/dialogs/data_exchange.h"
#include "compat/message_box.h"
#include "foundation/errors.h"
#include "foundation/lock_guard.h"
#include "foundation/string_table.h"
#include "platform/offscreen_class.h"
#include "render/image_view_window_class.h"
#include "render/image_window_class.h"
#include "render/rendering_options_dialog_class.h"
#include "scene/figure_class.h"
#include "scene/rendering_settings_record.h"

namespace {

constexpr const char* location = "source/imagesize";
constexpr int32_t scale_list = 1184;
constexpr int32_t width_field = 1185;
constexpr int32_t height_field = 1186;
constexpr int32_t picture_size_button = 1187;
constexpr int32_t scale_count = 9;
// Screen pixels of a side, in sixteenths.
constexpr int64_t largest_shown_side = 512000;

// The image window shows the same image at the setting's new scale.
void refit_at_scale(figure_class* figure)
{
    image_window_class* window = image_window_of(figure);
    if (!window)
        return;
    // Follow is cleared during the refit, because laid_out copies the view's size into the
    // setting's width and height only when follow is on; the value is restored afterwards.
    const uint8_t saved = window->follow;
    window->follow = 0;
    window->fit_to_last_layout();
    window->follow = saved;
}

void set_display_scale(figure_class* figure, int32_t scale)
{
    figure->current_rendering_settings().image_scale = scale;
    refit_at_scale(figure);
}

}  // namespace

int32_t display_scale_of_index(int32_t index)
{
    if (index < 0 || index >= scale_count)
        throw zolve_error(414, location, __LINE__);
    // Index 0 gives 256, index 4 gives 16 (one to one), and index 8 gives 1.
    return 1 << (8 - index);
}

int32_t index_of_display_scale(int32_t scale)
{
    for (int32_t index = 0; index < scale_count; ++index)
        if (scale == 1 << (8 - index))
            return index;
    throw zolve_error(414, location, 212);
}

bool image_size_addressable(int64_t width, int64_t height)
{
    // At four bytes a pixel, 23170 x 23170 fits, while 32768 x 16384 needs exactly 2^31 bytes and
    // fails.
    return width >= 1 && height >= 1 && width * height * 4 <= int64_t{0x7FFFFFFF};
}

// Example: scale 16 gives 512015 / 16 = 32000; scale 256 gives 2000; scale 1 gives 512015.
int64_t largest_image_side(int32_t scale)
{
    // (scale x side) with its four low bits cleared is at most the limit.
    return (largest_shown_side + 15) / std::max<int64_t>(scale, 1);
}

bool image_size_fits(int64_t width, int64_t height, int32_t scale)
{
    const int64_t largest = largest_image_side(scale);
    // The side limits are tested first, so the product in the addressability test is formed only
    // for sides already within a limit.
    return width <= largest && height <= largest && image_size_addressable(width, height);
}

// ---- The dialogs

image_size_dialog_class::image_size_dialog_class() : CDialog(253) {}

void image_size_dialog_class::DoDataExchange(CDataExchange* exchange)
{
    CDialog::DoDataExchange(exchange);
    DDX_Text(exchange, height_field, height);
    DDX_Text(exchange, width_field, width);
    DDX_CBIndex(exchange, scale_list, scale_index);
}

ktimage_size_dialog_class::ktimage_size_dialog_class(figure_class* figure) : figure(figure) {}

BEGIN_MESSAGE_MAP(ktimage_size_dialog_class, image_size_dialog_class)
ON_CBN_SELCHANGE(scale_list, &ktimage_size_dialog_class::OnScaleChosen)
ON_BN_CLICKED(picture_size_button, &ktimage_size_dialog_class::OnPictureSize)
END_MESSAGE_MAP()

BOOL ktimage_size_dialog_class::OnInitDialog()
{
    static const char* const scales[scale_count] = {"16", "8", "4", "2", "1", "1/2", "1/4", "1/8", "1/16"};
    for (const char* text : scales)
        SendDlgItemMessage(scale_list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    BOOL result = image_size_dialog_class::OnInitDialog();
    initialized = 1;
    return result;
}

void ktimage_size_dialog_class::OnScaleChosen()
{
    // CB_GETCURSEL returns -1 when nothing is selected, and that case is ignored.
    const int32_t index = int32_t(SendDlgItemMessage(scale_list, CB_GETCURSEL));
    if (index < 0 || index >= scale_count)
        return;
    // Applied before OK, so the window previews the scale; the command undoes it on cancel.
    set_display_scale(figure, display_scale_of_index(index));
}

void ktimage_size_dialog_class::OnPictureSize()
{
    // Holding the lock keeps the kept image from being replaced while its size is read.
    lock_guard hold(&figure->kept_image_lock, location, __LINE__);
    const offscreen_class* kept = figure->kept_image.get();
    // UpdateData(TRUE) first pulls the current edits and scale index into the members, so writing
    // back changes only the two sizes; a failed validation leaves the fields alone.
    if (!kept || !UpdateData(TRUE))
        return;
    width = unsigned(kept->width);
    height = unsigned(kept->height);
    UpdateData(FALSE);
}

// ---- The command and the rendering interface's operations

void run_image_size_dialog_for_active_figure()
{
    figure_class* figure = active_figure();
    if (!figure)
        throw zolve_error(414, location, 196);
    // The window is opened first so that scale previews from the dialog have something to refit.
    figure->open_image_window();
    if (image_window_class* window = image_window_of(figure))
        window->show_and_activate();
    ktimage_size_dialog_class dialog(figure);
    {
        const rendering_settings_record& setting = figure->current_rendering_settings();
        dialog.width = unsigned(setting.width);
        dialog.height = unsigned(setting.height);
        // A scale that is not in the list throws 414 here, before the dialog opens.
        dialog.scale_index = index_of_display_scale(setting.image_scale);
    }
    // The scale before any preview; restore_scale refits only when a preview changed it.
    const int32_t remembered = figure->current_rendering_settings().image_scale;
    auto restore_scale = [figure, remembered] {
        if (figure->current_rendering_settings().image_scale != remembered)
            set_display_scale(figure, remembered);
    };
    if (dialog.DoModal() != IDOK) {
        restore_scale();
        return;
    }
    // In 64 bits: a width near 2^32 must not wrap into range.
    if (!image_size_fits(dialog.width, dialog.height, figure->current_rendering_settings().image_scale)) {
        // A size that does not fit is reported and nothing is stored; it was tested against the
        // previewed scale, and that preview is still undone.
        report_error(resource_text(943), nullptr, nullptr);
        restore_scale();
        return;
    }
    // The casts are safe only because the size passed image_size_fits.
    set_image_size(figure, int32_t(dialog.width), int32_t(dialog.height));
    figure->set_modified(false);
}

void set_image_size_from_image(figure_class* figure)
{
    lock_guard hold(&figure->kept_image_lock, location, __LINE__);
    const offscreen_class* kept = figure->kept_image.get();
    if (!kept)
        throw zolve_error(414, location, 234);
    set_image_size(figure, kept->width, kept->height);
    figure->set_modified(false);
}

void set_magnification(figure_class* figure, int32_t n)
{
    // Only powers of two up to 16 are accepted, which keeps the resulting scale among the list's
    // nine values.
    if (n != 1 && n != 2 && n != 4 && n != 8 && n != 16)
        throw zolve_error(414, location, 246);
    // Example: n = 2 gives 32, twice the one-to-one 16.
    set_display_scale(figure, 16 * n);
    figure->set_modified(false);
}

void set_reduction(figure_class* figure, int32_t n)
{
    if (n != 1 && n != 2 && n != 4 && n != 8 && n != 16)
        throw zolve_error(414, location, 262);
    // Example: n = 4 gives 4, a quarter of the one-to-one 16.
    set_display_scale(figure, 16 / n);
    figure->set_modified(false);
}
