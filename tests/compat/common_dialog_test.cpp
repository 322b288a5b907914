#include <gtest/gtest.h>

#include <string>

#include "compat/CFileDialog.h"
#include "compat/choose_colour.h"
#include "compat/message_box.h"
#include "compat/modal_loop.h"
#include "window_test_support.h"

namespace {

class common_dialog_test : public window_test {
protected:
    void TearDown() override
    {
        clear_file_dialog_script();
        window_test::TearDown();
    }
};

}  // namespace

TEST_F(common_dialog_test, the_choosers_answer_from_their_scripts)
{
    script_file_dialog_answer("/tmp/scene.zol");
    script_file_dialog_cancel();
    script_colour_answer(0x00336699);

    CFileDialog open(TRUE, "zol");
    EXPECT_EQ(open.DoModal(), IDOK);
    EXPECT_EQ(open.GetPathName(), "/tmp/scene.zol");
    CFileDialog save(FALSE, "zol");
    EXPECT_EQ(save.DoModal(), IDCANCEL);

    DWORD custom[16] = {};
    CHOOSECOLORA request;
    request.rgbResult = 0x00FFFFFF;
    request.lpCustColors = custom;
    request.Flags = CC_RGBINIT;
    EXPECT_TRUE(ChooseColorA(&request));
    EXPECT_EQ(request.rgbResult, 0x00336699u);
    EXPECT_TRUE(modal_log().empty());
}

TEST_F(common_dialog_test, unscripted_choosers_answer_cancel_and_are_logged)
{
    CFileDialog open(TRUE, "zol");
    EXPECT_EQ(open.DoModal(), IDCANCEL);
    CFileDialog save(FALSE, "zol");
    EXPECT_EQ(save.DoModal(), IDCANCEL);
    CHOOSECOLORA request;
    request.rgbResult = 0x00123456;
    EXPECT_FALSE(ChooseColorA(&request));
    EXPECT_EQ(request.rgbResult, 0x00123456u);
    EXPECT_EQ(modal_log(), (std::vector<std::string>{"Cancel: Open", "Cancel: Save As", "Cancel: colour"}));
}
