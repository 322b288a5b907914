/*
 * Drives the application's document handling through menu commands and direct calls, with message
 * box answers and file dialog answers queued beforehand. boxes() queues answers and records every
 * box shown, and script_file_dialog_answer queues chooser replies that are used in order. Each
 * test then checks the document's contents, modified flag, path and title, the files written to
 * disk, and the recent file list with the File menu built from it.
 */
#include "framework_test_support.h"

#include <fstream>
#include <sstream>

#include "compat/CFileDialog.h"
#include "compat/CMenu.h"
#include "compat/CRecentFileList.h"
#include "compat/dialogs/file_dialog.h"
#include "compat/input_focus.h"
#include "compat/menu_bar.h"
#include "compat/menus.h"
#include "compat/message_box.h"
#include "compat/message_box_sink.h"
#include "compat/modal_loop.h"
#include "compat/popup_menu_tracking.h"

namespace {

// A file that was never written reads back as an empty string, because the unopened stream yields
// no characters. The save-question test relies on this to show that no save happened.
std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

using documents = framework_test;

TEST_F(documents, opening_over_a_modified_document_asks_to_save_it_first)
{
    // One answer to the save question, paired with what should follow from it.
    struct row {
        int answer;
        bool opened;  // the other file is open afterwards
        bool saved;   // the edit reached a file
    };
    // Yes saves the edit and then opens the other file, No drops the edit and opens, and Cancel
    // aborts the whole open.
    const row rows[] = {{IDYES, true, true}, {IDNO, true, false}, {IDCANCEL, false, false}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.answer);
        // Each pass starts from a fresh untitled document, so a file opened in an earlier pass
        // cannot carry over.
        application->OnFileNew();
        ASSERT_FALSE(document()->IsModified());
        document()->contents = "edited";
        document()->SetModifiedFlag();
        std::string other = write_file("other.zlv", "other contents");
        // The name holds the answer, so a save in one pass cannot make another pass's read_file
        // non-empty.
        std::string saved_as = files.file("saved-" + std::to_string(r.answer) + ".zlv");
        boxes().clear();
        boxes().push_answer(r.answer);
        script_file_dialog_answer(other.c_str());     // File > Open asks first
        script_file_dialog_answer(saved_as.c_str());  // then Save As for the untitled edit
        frame()->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(ID_FILE_OPEN), 0), 0);

        // Exactly one box is shown: the question itself, with no error box after it.
        ASSERT_EQ(boxes().shown().size(), 1u);
        EXPECT_EQ(boxes().shown()[0].text, "Save changes to Untitled?");
        // The mask strips icon and default-button bits and keeps only the button set.
        EXPECT_EQ(boxes().shown()[0].type & MB_TYPEMASK, MB_YESNOCANCEL);
        EXPECT_EQ(document()->contents, r.opened ? "other contents" : "edited");
        EXPECT_EQ(read_file(saved_as), r.saved ? "edited" : "");
        // The edit stays pending only on Cancel, where the document keeps "edited".
        EXPECT_EQ(document()->IsModified(), !r.opened);
        clear_file_dialog_script();
    }
}

// File > New reuses the same document and frame objects and only resets their state.
TEST_F(documents, new_renews_the_same_document_and_frame)
{
    CDocument* first = document();
    CWnd* first_frame = frame();
    document()->contents = "x";
    application->OnFileNew();
    EXPECT_EQ(document(), first);
    EXPECT_EQ(frame(), first_frame);
    EXPECT_EQ(document()->contents, "");
    EXPECT_EQ(document()->GetTitle(), "Untitled");
    EXPECT_TRUE(document()->GetPathName().empty());
}

// Both failures return null but differ. A missing file gets one box and the document stays as it
// was. A file the document rejects gets no further box and leaves a fresh untitled document.
TEST_F(documents, a_failed_open_keeps_or_renews_the_document_and_says_why_once)
{
    document()->contents = "kept";
    // A missing file is reported and the document is untouched.
    EXPECT_EQ(application->OpenDocumentFile(files.file("missing.zlv").c_str()), nullptr);
    EXPECT_EQ(boxes().shown().size(), 1u);
    EXPECT_EQ(document()->contents, "kept");
    // A file the document refuses quietly (already reported) leaves a new, empty document.
    boxes().clear();
    std::string bad = write_file("bad.zlv", "unreadable");
    EXPECT_EQ(application->OpenDocumentFile(bad.c_str()), nullptr);
    EXPECT_TRUE(boxes().shown().empty());
    EXPECT_EQ(document()->contents, "");
    EXPECT_EQ(document()->GetTitle(), "Untitled");
    EXPECT_FALSE(document()->IsModified());
}

TEST_F(documents, save_writes_the_path_and_save_as_asks_for_one)
{
    document()->contents = "first";
    document()->SetModifiedFlag();
    std::string path = files.file("one.zlv");
    // An untitled document has no path, so Save falls through to the chooser, which takes this
    // answer.
    script_file_dialog_answer(path.c_str());
    frame()->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(ID_FILE_SAVE), 0), 0);
    EXPECT_EQ(read_file(path), "first");
    EXPECT_EQ(document()->GetPathName(), path);
    EXPECT_FALSE(document()->IsModified());
    // The frame caption shows the file name only, not the full path, followed by the application
    // name.
    EXPECT_EQ(frame()->GetWindowText(), "one.zlv - Zolve");
    // Saved again under its path, without a dialog.
    document()->contents = "second";
    // No chooser answer is queued here, so this write can only use the stored path.
    frame()->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(ID_FILE_SAVE), 0), 0);
    EXPECT_EQ(read_file(path), "second");
    // Save As with a cancelled dialog changes nothing.
    script_file_dialog_cancel();
    frame()->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(ID_FILE_SAVE_AS), 0), 0);
    EXPECT_EQ(document()->GetPathName(), path);
    // Even a cancelled request carries "zlv" as the extension to append.
    EXPECT_EQ(last_file_dialog_request().default_extension, "zlv");
}

TEST_F(documents, four_recent_files_survive_a_restart_and_fill_the_file_menu)
{
    std::vector<std::string> paths;
    for (int i = 0; i < 5; ++i) {
        paths.push_back(write_file("scene" + std::to_string(i) + ".zlv", "scene " + std::to_string(i)));
        ASSERT_NE(application->OpenDocumentFile(paths.back().c_str()), nullptr);
    }
    // Reopening one moves it to the front.
    ASSERT_NE(application->OpenDocumentFile(paths[2].c_str()), nullptr);
    // The list checked below must come from what the previous instance stored.
    restart_application();

    CRecentFileList* recent = application->recent_file_list();
    ASSERT_NE(recent, nullptr);
    ASSERT_EQ(recent->count(), 4);
    EXPECT_EQ((*recent)[0], paths[2]);
    EXPECT_EQ((*recent)[1], paths[4]);
    EXPECT_EQ((*recent)[2], paths[3]);
    EXPECT_EQ((*recent)[3], paths[1]);

    // The File pop-up shows them in place of "Recent File" when it opens.
    HMENU bar = ::GetMenu(frame()->m_hWnd);
    HMENU file = GetSubMenu(bar, 0);
    int count_before = GetMenuItemCount(file);
    // Picks the second entry, which after the reorder is paths[4].
    push_menu_choice(ID_FILE_MRU_FILE1 + 1);
    EXPECT_EQ(track_menu_bar(frame()->m_hWnd, 0), ID_FILE_MRU_FILE1 + 1);
    // One placeholder item gives way to four file entries, a net gain of three.
    EXPECT_EQ(GetMenuItemCount(file), count_before + 3);
    char text[256];
    GetMenuStringA(file, ID_FILE_MRU_FILE1, text, sizeof text, MF_BYCOMMAND);
    // Entries are numbered from 1 with an ampersand mnemonic, followed by the full path.
    EXPECT_EQ(std::string(text), "&1 " + paths[2]);
    EXPECT_EQ(GetMenuState(file, ID_FILE_MRU_FILE1 + 3, MF_BYCOMMAND) & MF_GRAYED, 0u);
    // The chosen entry opens its file.
    run_until_idle();
    EXPECT_EQ(document()->contents, "scene 4");

    // Opened again, the pop-up keeps one item per file.
    push_menu_choice(0);
    track_menu_bar(frame()->m_hWnd, 0);
    EXPECT_EQ(GetMenuItemCount(file), count_before + 3);
}

TEST_F(documents, a_recent_file_that_is_gone_leaves_the_list)
{
    std::string path = write_file("gone.zlv", "x");
    ASSERT_NE(application->OpenDocumentFile(path.c_str()), nullptr);
    application->OnFileNew();
    std::remove(path.c_str());
    // The list held only this file, so choosing its now-missing entry empties the list.
    frame()->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(ID_FILE_MRU_FILE1), 0), 0);
    EXPECT_EQ(application->recent_file_list()->count(), 0);
}

TEST_F(documents, closing_the_main_frame_asks_first_and_cancel_keeps_it)
{
    document()->SetModifiedFlag();
    // Cancel keeps the frame alive. No on the second close destroys the frame and releases the
    // only document.
    boxes().push_answer(IDCANCEL);
    frame()->SendMessage(WM_CLOSE);
    ASSERT_NE(frame(), nullptr);
    EXPECT_TRUE(IsWindow(frame()->m_hWnd));
    boxes().push_answer(IDNO);
    frame()->SendMessage(WM_CLOSE);
    EXPECT_EQ(application->m_pMainWnd, nullptr);
    EXPECT_EQ(doc_template()->only_document(), nullptr);
}

// "Save changes?" and the Save As chooser are the document's: centred on the
// main frame, whichever tool window was used last.
TEST_F(documents, the_save_question_and_chooser_centre_on_the_main_frame_not_the_last_tool_window)
{
    HWND main = frame()->m_hWnd;
    HWND tool = make_top(1500, 700, 300, 300, WS_POPUP | WS_VISIBLE, class_name, main);
    SetActiveWindow(tool);
    ASSERT_EQ(GetActiveWindow(), tool);
    message_box_sink* previous = install_message_box_sink(nullptr);
    // Switches to the real chooser window instead of scripted answers, so that its placement can
    // be measured too.
    set_file_chooser([](const file_dialog_request& request, std::string& path) {
        return run_file_dialog(request, path);
    });
    struct shown {
        HWND owner;
        RECT rect;
    };
    std::vector<shown> windows;
    // Each modal step records the window's owner and rectangle, then closes it with the given
    // answer.
    auto note = [&](int answer) {
        return [&windows, answer](HWND window) {
            shown seen{GetWindow(window, GW_OWNER), {}};
            GetWindowRect(window, &seen.rect);
            windows.push_back(seen);
            return answer;
        };
    };
    push_modal_step(note(IDYES));     // Save changes to Untitled?
    push_modal_step(note(IDCANCEL));  // the Save As chooser
    document()->SetModifiedFlag();
    frame()->SendMessage(WM_CLOSE);
    set_file_chooser({});
    install_message_box_sink(previous);

    ASSERT_EQ(windows.size(), 2u);
    RECT frame_rect{};
    GetWindowRect(main, &frame_rect);
    for (const shown& seen : windows) {
        EXPECT_EQ(seen.owner, main);
        // Doubled centres are compared to avoid halving. For example, a frame spanning 0..800 and
        // a box spanning 250..550 both sum to 800. A tolerance of 1 absorbs odd-size rounding.
        EXPECT_LE(std::abs(seen.rect.left + seen.rect.right - frame_rect.left - frame_rect.right), 1);
        EXPECT_LE(std::abs(seen.rect.top + seen.rect.bottom - frame_rect.top - frame_rect.bottom), 1);
    }
    // The chooser was cancelled: the frame stays.
    EXPECT_TRUE(IsWindow(main));
    document()->SetModifiedFlag(FALSE);
}
