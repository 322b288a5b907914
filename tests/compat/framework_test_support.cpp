/*
 * Builds a small framework program for command routing tests. The document, view, frame and
 * application each map a range of command ids to a handler that appends its name and the id to one
 * shared list, and some update handlers grey, check or retitle an item. The fixture resets the
 * message box sink, the dialog and menu scripts, that list and the view's grey flag. It then
 * starts a fresh application with one single-document template and a new document, and teardown
 * closes that document first.
 */
#include "framework_test_support.h"

#include <fstream>
#include <sstream>

#include "compat/CArchive.h"
#include "compat/CFile.h"
#include "compat/CFileDialog.h"
#include "compat/popup_menu_tracking.h"

// A function-local static shared by every handler; SetUp clears it so a test sees only its own
// entries.
std::vector<std::string>& handled_commands()
{
    static std::vector<std::string> commands;
    return commands;
}

namespace {

void record(const char* who, UINT id)
{
    // For example, record("view", 150) appends "view 150".
    handled_commands().push_back(std::string(who) + " " + std::to_string(id));
}

}  // namespace

IMPLEMENT_DYNCREATE(test_document, CDocument)
BEGIN_MESSAGE_MAP(test_document, CDocument)
ON_COMMAND_RANGE(100, 299, &test_document::on_command)
ON_UPDATE_COMMAND_UI(250, &test_document::on_update_250)
END_MESSAGE_MAP()

void test_document::Serialize(CArchive& archive)
{
    CFile* file = archive.GetFile();
    if (archive.IsStoring()) {
        // Storing writes the raw contents with no length or terminator, so loading reads until the
        // end of the file.
        file->Write(contents.data(), static_cast<unsigned>(contents.size()));
        return;
    }
    char buffer[256];
    // The string is cleared first because the loop only appends. A 600-byte file arrives as 256,
    // 256 and 88 bytes, and a Read that returns 0 ends the loop.
    contents.clear();
    while (unsigned count = file->Read(buffer, sizeof buffer))
        contents.append(buffer, count);
    // A file the program cannot read, reported already.
    if (contents == "unreadable")
        AfxThrowUserException();
}

void test_document::on_command(UINT id)
{
    record("document", id);
}

void test_document::on_update_250(CCmdUI* item)
{
    item->SetCheck(1);
}

IMPLEMENT_DYNCREATE(test_view, CView)
BEGIN_MESSAGE_MAP(test_view, CView)
ON_COMMAND_RANGE(100, 199, &test_view::on_command)
ON_COMMAND(57634, &test_view::on_copy)
ON_UPDATE_COMMAND_UI(150, &test_view::on_update_150)
ON_UPDATE_COMMAND_UI(57634, &test_view::on_update_copy)
END_MESSAGE_MAP()

void test_view::on_command(UINT id)
{
    record("view", id);
}

void test_view::on_copy()
{
    record("view", 57634);
}

void test_view::on_update_150(CCmdUI* item)
{
    item->Enable(FALSE);
}

void test_view::on_update_copy(CCmdUI* item)
{
    item->Enable(!grey_copy);
}

IMPLEMENT_DYNCREATE(test_frame, CFrameWnd)
BEGIN_MESSAGE_MAP(test_frame, CFrameWnd)
ON_COMMAND_RANGE(100, 399, &test_frame::on_command)
ON_UPDATE_COMMAND_UI(350, &test_frame::on_update_350)
END_MESSAGE_MAP()

void test_frame::on_command(UINT id)
{
    record("frame", id);
}

void test_frame::on_update_350(CCmdUI* item)
{
    item->SetText("Renamed");
}

BEGIN_MESSAGE_MAP(test_application, CWinApp)
ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
ON_COMMAND(ID_FILE_OPEN, &CWinApp::OnFileOpen)
ON_COMMAND_RANGE(100, 499, &test_application::on_command)
END_MESSAGE_MAP()

void test_application::on_command(UINT id)
{
    record("application", id);
}

void framework_test::SetUp()
{
    window_test::SetUp();
    boxes().clear();
    boxes().set_echo(false);
    clear_file_dialog_script();
    clear_menu_script();
    handled_commands().clear();
    test_view::grey_copy = false;
    restart_application();
}

void framework_test::restart_application()
{
    if (application) {
        // The old document is closed before ExitInstance runs, and the object is destroyed only
        // after both.
        close_document();
        application->ExitInstance();
        application.reset();
    }
    application = std::make_unique<test_application>();
    application->LoadStdProfileSettings(4);
    application->AddDocTemplate(new CSingleDocTemplate(128, RUNTIME_CLASS(test_document),
                                                       RUNTIME_CLASS(test_frame), RUNTIME_CLASS(test_view)));
    application->OnFileNew();
}

void framework_test::close_document()
{
    // With no template or no open document, only the idle run below happens. The modified flag is
    // cleared first so the document closes as unmodified.
    if (CDocument* open = doc_template() ? doc_template()->only_document() : nullptr) {
        open->SetModifiedFlag(FALSE);
        open->OnCloseDocument();
    }
    run_until_idle();
}

void framework_test::TearDown()
{
    // The document is closed while the application and the window base still exist; the
    // application is released only after the base teardown.
    close_document();
    window_test::TearDown();
    application.reset();
    clear_file_dialog_script();
    clear_menu_script();
    boxes().clear();
    boxes().set_echo(true);
}

std::string framework_test::write_file(const std::string& name, const std::string& text)
{
    std::string path = files.file(name);
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before its path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}
