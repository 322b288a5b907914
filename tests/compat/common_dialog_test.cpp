/*
 * Tests the common dialogs in two ways: through the CFileDialog and ChooseColorA entry points,
 * answered from queued scripts, and through the program's own colour and file dialogs. The own
 * dialogs are driven by push_modal_step callbacks that set item texts, type and press keys inside
 * the running modal loop. The fixture silences the headless message box sink's echo and clears
 * leftover file dialog scripts after each test, so queued answers cannot carry over. File dialog
 * tests build temporary folders with mkdtemp, list or choose files inside them, and remove them
 * afterwards. Message boxes raised by the dialogs are answered from the sink's queue and recorded
 * for checks.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "compat/CFileDialog.h"
#include "compat/automation.h"
#include "compat/choose_colour.h"
#include "compat/controls/list_box.h"
#include "compat/controls/trackbar.h"
#include "compat/dialogs/colour_dialog.h"
#include "compat/dialogs/dialog_items.h"
#include "compat/dialogs/file_dialog.h"
#include "compat/headless_message_box_sink.h"
#include "compat/input_focus.h"
#include "compat/keyboard.h"
#include "compat/message_box.h"
#include "compat/modal_loop.h"
#include "window_test_support.h"

namespace {

// Turns off the message box echo for each test, then restores it and drops any unused file dialog
// scripts on the way out, so a script a test left behind cannot answer the next test's dialog.
class common_dialog_test : public window_test {
protected:
    void SetUp() override
    {
        window_test::SetUp();
        headless_message_box_sink::instance().set_echo(false);
    }
    void TearDown() override
    {
        headless_message_box_sink::instance().set_echo(true);
        clear_file_dialog_script();
        window_test::TearDown();
    }
};

}  // namespace

TEST_F(common_dialog_test, the_choosers_answer_from_their_scripts)
{
    // Scripts are consumed in order: the answer goes to the Open dialog, the cancel to the Save
    // dialog, and the colour to ChooseColorA.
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
    // CC_RGBINIT with a starting white; the scripted answer replaces it.
    request.rgbResult = 0x00FFFFFF;
    request.lpCustColors = custom;
    request.Flags = CC_RGBINIT;
    EXPECT_TRUE(ChooseColorA(&request));
    EXPECT_EQ(request.rgbResult, 0x00336699u);
    // Scripted answers leave nothing in the modal log.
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
    // Unscripted, ChooseColorA fails and leaves rgbResult as it was.
    EXPECT_FALSE(ChooseColorA(&request));
    EXPECT_EQ(request.rgbResult, 0x00123456u);
    // Each unscripted chooser logs a Cancel entry with its title.
    EXPECT_EQ(modal_log(), (std::vector<std::string>{"Cancel: Open", "Cancel: Save As", "Cancel: colour"}));
}

TEST_F(common_dialog_test, the_own_colour_dialog_exchanges_the_three_parts)
{
    CHOOSECOLORA request;
    // In 0x00BBGGRR order, 0x00204060 is red 0x60 = 96, green 0x40 = 64 and blue 0x20.
    request.rgbResult = 0x00204060;
    request.Flags = CC_RGBINIT;
    push_modal_step([](HWND window) {
        char text[16];
        GetDlgItemTextA(window, 1001, text, sizeof text);
        EXPECT_STREQ(text, "96");  // red of 0x00BBGGRR
        // Item 1012 is the green slider, at 64 from the starting colour.
        EXPECT_EQ(SendDlgItemMessageA(window, 1012, TBM_GETPOS, 0, 0), 64);
        // A refused number keeps the dialog open.
        SetDlgItemTextA(window, 1003, "300");
        inject_key(VK_RETURN);
        run_until_idle();
        EXPECT_TRUE(IsWindow(window));
        // Writing 255 in item 1003 moves slider 1013 along with it.
        SetDlgItemTextA(window, 1003, "255");
        EXPECT_EQ(SendDlgItemMessageA(window, 1013, TBM_GETPOS, 0, 0), 255);
        // The green slider moved by key writes its number.
        SetFocus(GetDlgItem(window, 1012));
        // Home takes the focused green slider to 0, which its number in item 1002 echoes.
        inject_key(VK_HOME);
        run_until_idle();
        GetDlgItemTextA(window, 1002, text, sizeof text);
        EXPECT_STREQ(text, "0");
        inject_key(VK_RETURN);
        run_until_idle();
        return -1;
    });
    DWORD chosen = 0;
    ASSERT_TRUE(run_colour_dialog(request, chosen));
    // Red 0x60 kept, green 0 and blue 255 give 0x00FF0060.
    EXPECT_EQ(chosen, 0x00FF0060u);
}

TEST_F(common_dialog_test, the_own_file_dialog_walks_folders_and_takes_a_name)
{
    // mkdtemp replaces the X characters in place, so pattern then holds the new folder's path.
    char pattern[] = "/tmp/zolve_file_dialog_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::string root = pattern;
    mkdir((root + "/scenes").c_str(), 0700);
    for (const char* name : {"/scenes/a.zol", "/scenes/b.txt", "/top.zol"})
        std::fclose(std::fopen((root + name).c_str(), "w"));

    // An open request starting in root, with only the zol filter offered.
    file_dialog_request request{true, "zol", root + "/", 0, "Scenes (*.zol)|*.zol||"};
    push_modal_step([&](HWND window) {
        // b.txt matches no offered kind and is left out of the list.
        EXPECT_EQ(SendDlgItemMessageA(window, 1021, LB_GETCOUNT, 0, 0), 3);  // "../", "scenes/", "top.zol"
        // Returning a folder name enters that folder instead of choosing it.
        SetDlgItemTextA(window, 1022, "scenes");
        inject_key(VK_RETURN);
        run_until_idle();
        char folder[512];
        // Item 1020 shows the current folder without a trailing slash.
        GetDlgItemTextA(window, 1020, folder, sizeof folder);
        EXPECT_EQ(std::string(folder), root + "/scenes");
        EXPECT_EQ(SendDlgItemMessageA(window, 1021, LB_GETCOUNT, 0, 0), 2);  // "../", "a.zol"
        // A missing file is refused with a box; the dialog stays.
        SetDlgItemTextA(window, 1022, "missing.zol");
        inject_key(VK_RETURN);
        run_until_idle();
        EXPECT_TRUE(IsWindow(window));
        SetDlgItemTextA(window, 1022, "a.zol");
        inject_key(VK_RETURN);
        run_until_idle();
        return -1;
    });
    std::string path;
    ASSERT_TRUE(run_file_dialog(request, path));
    EXPECT_EQ(path, root + "/scenes/a.zol");
    for (const char* name : {"/scenes/a.zol", "/scenes/b.txt", "/top.zol"})
        std::remove((root + name).c_str());
    rmdir((root + "/scenes").c_str());
    rmdir(root.c_str());
}

// A request for several kinds (pictures: bitmap, Targa...) lists the files
// of every kind it offers, not only of the first.
TEST_F(common_dialog_test, the_own_file_dialog_lists_the_files_of_every_offered_kind)
{
    char pattern[] = "/tmp/zolve_file_dialog_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string root = pattern;
    const char* names[] = {"/a.bmp", "/b.TGA", "/c.avi", "/d.txt"};
    for (const char* name : names)
        std::fclose(std::fopen((root + name).c_str(), "w"));

    // Three kinds are offered: d.txt matches none and is left out, while b.TGA is listed under
    // *.tga despite its case.
    file_dialog_request request{true, "bmp", root + "/", 0,
                                "Bitmap (*.bmp)|*.bmp|Targa (*.tga)|*.tga|AVI (*.avi)|*.avi||"};
    std::vector<std::string> listed;
    push_modal_step([&](HWND window) {
        const int count = static_cast<int>(SendDlgItemMessageA(window, 1021, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char text[256] = {};
            SendDlgItemMessageA(window, 1021, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
            listed.push_back(text);
        }
        // Escape cancels; only the captured listing is checked, so the result of run_file_dialog
        // is ignored.
        inject_key(VK_ESCAPE);
        run_until_idle();
        return -1;
    });
    std::string path;
    run_file_dialog(request, path);
    EXPECT_EQ(listed, (std::vector<std::string>{"../", "a.bmp", "b.TGA", "c.avi"}));
    for (const char* name : names)
        std::remove((root + name).c_str());
    rmdir(root.c_str());
}

TEST_F(common_dialog_test, typing_in_the_own_save_dialog_replaces_the_offered_name)
{
    char pattern[] = "/tmp/zolve_save_dialog_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string root = pattern;
    // A save request that offers Untitled.tga in root.
    file_dialog_request request{false, "tga", root + "/Untitled.tga", 0, "Targa (*.tga)|*.tga||"};
    push_modal_step([&](HWND window) {
        // The name field has the focus as the dialog opens, so typed characters go there.
        EXPECT_EQ(GetFocus(), GetDlgItem(window, 1022));
        for (char c : std::string("out.tga"))
            inject_character(static_cast<UINT>(c));
        inject_key(VK_RETURN);
        run_until_idle();
        return -1;
    });
    std::string path;
    ASSERT_TRUE(run_file_dialog(request, path));
    // The typed name replaced the offered one instead of being added to it.
    EXPECT_EQ(path, root + "/out.tga");
    rmdir(root.c_str());
}

// A Save dialog asks before it gives an existing file: No goes back to the
// dialog at the chosen name, Yes takes it; an Open dialog, a new name and a
// request without the prompt flag ask nothing.
TEST_F(common_dialog_test, a_save_dialog_asks_before_it_gives_an_existing_file)
{
    char pattern[] = "/tmp/zolve_replace_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string root = pattern, existing = root + "/scene.zol";
    std::fclose(std::fopen(existing.c_str(), "w"));
    headless_message_box_sink& boxes = headless_message_box_sink::instance();

    // Scripted: No, then Cancel in the dialog that comes back.
    boxes.clear();
    boxes.push_answer(IDNO);
    // The answer has no extension; the default zol turns it into root/scene.zol, which exists, so
    // the box asks.
    script_file_dialog_answer((root + "/scene").c_str());
    script_file_dialog_cancel();
    CFileDialog refused(FALSE, "zol", "Untitled", OFN_OVERWRITEPROMPT);
    // No sends the dialog back, and it takes the queued cancel.
    EXPECT_EQ(refused.DoModal(), IDCANCEL);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, existing + " already exists.\nReplace it?");
    EXPECT_EQ(boxes.shown()[0].type, MB_YESNO | MB_ICONWARNING);

    boxes.clear();
    boxes.push_answer(IDYES);
    script_file_dialog_answer(existing.c_str());
    // Yes accepts the existing file as the answer.
    CFileDialog replaced(FALSE, "zol", "Untitled", OFN_OVERWRITEPROMPT);
    EXPECT_EQ(replaced.DoModal(), IDOK);
    EXPECT_EQ(replaced.GetPathName(), existing);
    EXPECT_EQ(boxes.shown().size(), 1u);

    boxes.clear();
    // An Open dialog, a Save without OFN_OVERWRITEPROMPT and a Save to a new name each return IDOK
    // and show no box.
    for (const auto& [open, flags, path] :
         {std::tuple<BOOL, DWORD, std::string>{TRUE, OFN_OVERWRITEPROMPT, existing},
          {FALSE, 0u, existing},
          {FALSE, OFN_OVERWRITEPROMPT, root + "/new.zol"}}) {
        script_file_dialog_answer(path.c_str());
        CFileDialog quiet(open, "zol", nullptr, flags);
        EXPECT_EQ(quiet.DoModal(), IDOK);
    }
    EXPECT_TRUE(boxes.shown().empty());

    // The own dialog: No keeps it open for another name.
    boxes.push_answer(IDNO);
    // In the own dialog, "scene" becomes scene.zol, which exists, so the queued No keeps the
    // dialog open; "other" does not exist and is taken as typed.
    file_dialog_request request{false, "zol", root + "/Untitled", OFN_OVERWRITEPROMPT, "Scenes (*.zol)|*.zol||"};
    push_modal_step([&](HWND window) {
        SetDlgItemTextA(window, 1022, "scene");
        inject_key(VK_RETURN);
        run_until_idle();
        EXPECT_TRUE(IsWindow(window));
        SetDlgItemTextA(window, 1022, "other");
        inject_key(VK_RETURN);
        run_until_idle();
        return -1;
    });
    std::string path;
    ASSERT_TRUE(run_file_dialog(request, path));
    EXPECT_EQ(path, root + "/other");
    ASSERT_EQ(boxes.shown().size(), 1u);
    // The one box names the existing file.
    EXPECT_EQ(boxes.shown()[0].text, existing + " already exists.\nReplace it?");

    // Removes the test file and then the folder, which must be empty before rmdir succeeds.
    std::remove(existing.c_str());
    rmdir(root.c_str());
}
