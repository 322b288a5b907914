// The gallery of every control kind, driven as a person would, and saved as
// pictures (ZOLVE_PNG_DIR) at rest, focused, mid-drag and active.

#include <gtest/gtest.h>

#include "compat/controls/button.h"
#include "compat/message_box.h"
#include "compat/message_loop.h"
#include "compat/modal_loop.h"
#include "compat/window_messages.h"
#include "compat/window_tree.h"
#include "platform/focusible_class.h"
#include "platform/system_colors.h"
#include "support/control_gallery.h"
#include "support/snapshot.h"
#include "toolkit_fixture.h"

namespace {

// Sizes the window to the gallery, builds every control and lets them paint before each test; the
// image box is set to take files, since only such a box can become active.
class gallery_test : public toolkit_test {
protected:
    void SetUp() override
    {
        toolkit_test::SetUp();
        place(window, 100, 100, control_gallery::width, control_gallery::height);
        window->set_title("Gallery");
        gallery = std::make_unique<control_gallery>(window);
        gallery->image->set_accepts_files(true);
        window->redraw();
        run_until_idle();
    }
    void TearDown() override
    {
        delete window;
        gallery.reset();
        toolkit_test::TearDown();
    }
    std::unique_ptr<control_gallery> gallery;
};

// Queues a step for the next modal dialog: it saves the dialog as a picture under a copy of name,
// then sends a Cancel click as the button itself would.
void cancel_with_snapshot(const char* name)
{
    std::string saved = name;
    push_modal_step([saved](HWND dialog) {
        save_snapshot(dialog, saved.c_str());
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
        return -1;
    });
}

TEST_F(gallery_test, every_kind_paints_inside_its_bounds)
{
    snapshot("gallery_at_rest");
    // Each control's own rectangle shows something other than the plain face.
    for (control_class* control : window->controls) {
        SCOPED_TRACE(control->id);
        if (control == gallery->image || control == gallery->flasher)
            continue;  // in its own window; a quiet light is plain face
        rectangle r;
        control->bounds(r);
        bool drawn = false;
        // Scans the control's rectangle row by row and stops at the first pixel that differs from
        // the face colour.
        for (int32_t y = r.top; y < r.bottom && !drawn; ++y)
            for (int32_t x = r.left; x < r.right && !drawn; ++x)
                drawn = pixel(x, y) != rgb_bytes(face_color);
        EXPECT_TRUE(drawn);
    }
}

TEST_F(gallery_test, a_focused_slider_a_colour_mid_drag_and_the_active_image_box)
{
    slider_class* slider = gallery->slider;
    const rectangle value = slider->value_box();
    // Five pixels into the slider's value box, so the click focuses the slider and that box takes
    // the selection colour.
    click(value.left + 5, value.top + 5);
    EXPECT_EQ(focused_control(), slider);
    EXPECT_EQ(pixel(value.left + 1, value.top + 1), rgb_bytes(selection_color));
    snapshot("gallery_focused_slider");

    // Press on one colour box and move onto the next, so the second previews the first's colour.
    press(20, 110);
    move(70, 110);
    EXPECT_EQ(gallery->box_b->color(), gallery->box_a->color());
    snapshot("gallery_colour_mid_drag");
    move(20, 110);  // back over the source: the preview goes
    release(20, 110);
    // The release over the source commits nothing, so the checked pixel keeps the colour it had.
    EXPECT_EQ(pixel(60, 104), 0x3366E6u);

    gallery->image->make_active();
    // A manual clock starting at 1000 steps the animation three times by 200 each, so the mark is
    // drawn at a known phase.
    install_manual_clock(1000);
    for (int step = 0; step < 3; ++step) {
        advance_manual_clock(200);
        animate_active_image_box();
    }
    uninstall_manual_clock();
    snapshot("gallery_active_image_box");
    EXPECT_EQ(image_box_class::active(), gallery->image);
    // The mark is dashed black over the picture's edge.
    const pixel_buffer pixels = window_pixels(gallery->image->embedded->host_window());
    int black = 0;
    // Row 1 across 60 columns: some but not all pixels black means the mark is dashed, not solid
    // or missing.
    for (int32_t x = 1; x <= 60; ++x)
        black += (pixels.at(x, 1) & 0xFFFFFF) == 0;
    EXPECT_GT(black, 10);
    EXPECT_LT(black, 60);
}

TEST_F(gallery_test, the_value_dialogs)
{
    cancel_with_snapshot("value_dialog_248");
    gallery->slider->edit_value();
    cancel_with_snapshot("value_dialog_249");
    gallery->markers->edit_value();
    // Cancelling the dialog leaves the markers' value at 0.4.
    EXPECT_EQ(gallery->markers->value(), 0.4f);
}

}  // namespace
