#include <gtest/gtest.h>

#include "compat/automation.h"
#include "compat/choose_colour.h"
#include "compat/display.h"
#include "compat/keyboard.h"
#include "compat/modal_loop.h"

namespace {

class x11_dialogs : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(connect_display()) << "no X display"; }
    void TearDown() override
    {
        reset_automation();
        disconnect_display();
    }
};

}  // namespace

TEST_F(x11_dialogs, with_a_display_the_colour_chooser_is_a_real_dialog)
{
    ASSERT_FALSE(modal_loops_scripted());
    // The key waits in the queue: the dialog's own loop takes it, and Enter presses OK.
    inject_key(VK_RETURN);
    CHOOSECOLORA request;
    request.rgbResult = 0x00102030;
    request.Flags = CC_RGBINIT;
    EXPECT_TRUE(ChooseColorA(&request));
    EXPECT_EQ(request.rgbResult, 0x00102030u);
    EXPECT_TRUE(modal_log().empty());

    inject_key(VK_ESCAPE);
    EXPECT_FALSE(ChooseColorA(&request));
}
