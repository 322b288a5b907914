/*
 * Checks three things: how the program arguments set with set_program_arguments are parsed into
 * CCommandLineInfo, what ProcessShellCommand does with that result when opening or printing a
 * file, and the OLE functions that only record their calls. The shell command tests run in
 * framework_test, which provides application, document(), write_file, files and boxes().
 */
#include "framework_test_support.h"

#include "compat/CCommandLineInfo.h"
#include "compat/COleDocument.h"
#include "compat/COleTemplateServer.h"
#include "compat/framework_stubs.h"

TEST(command_line, switches_and_the_file_to_open_are_read)
{
    struct row {
        std::vector<std::string> arguments;
        int command;
        const char* file;
        bool embedded;
        bool automated;
        bool splash;
    };
    // A path starting with '/' is read as a file, not a switch; '-Embedding' and '/automation'
    // both turn off the splash, and after '/p' only the first file is kept.
    const row rows[] = {
        {{}, CCommandLineInfo::FileNew, "", false, false, true},
        {{"scene.zlv"}, CCommandLineInfo::FileOpen, "scene.zlv", false, false, true},
        {{"/home/me/scene.zlv"}, CCommandLineInfo::FileOpen, "/home/me/scene.zlv", false, false, true},
        {{"-Embedding"}, CCommandLineInfo::FileNew, "", true, false, false},
        {{"/automation"}, CCommandLineInfo::FileNew, "", false, true, false},
        {{"/p", "a.zlv", "b.zlv"}, CCommandLineInfo::FilePrint, "a.zlv", false, false, true},
        {{"/dde"}, CCommandLineInfo::FileDDE, "", false, false, true},
    };
    test_application application;
    for (const row& r : rows) {
        SCOPED_TRACE(r.arguments.size() ? r.arguments[0] : "(none)");
        set_program_arguments(r.arguments);
        CCommandLineInfo info;
        application.ParseCommandLine(info);
        EXPECT_EQ(info.m_nShellCommand, r.command);
        EXPECT_EQ(info.m_strFileName, r.file);
        EXPECT_EQ(info.m_bRunEmbedded != FALSE, r.embedded);
        EXPECT_EQ(info.m_bRunAutomated != FALSE, r.automated);
        EXPECT_EQ(info.m_bShowSplash != FALSE, r.splash);
    }
    // Restores an empty command line for the tests that follow.
    set_program_arguments({});
}

using shell_command = framework_test;

TEST_F(shell_command, a_file_on_the_command_line_is_opened_and_a_missing_one_fails)
{
    CCommandLineInfo info;
    info.m_nShellCommand = CCommandLineInfo::FileOpen;
    info.m_strFileName = write_file("start.zlv", "started");
    // ProcessShellCommand returns TRUE once the file is read into the document and FALSE when the
    // file does not exist.
    EXPECT_TRUE(application->ProcessShellCommand(info));
    EXPECT_EQ(document()->contents, "started");
    info.m_strFileName = files.file("missing.zlv");
    EXPECT_FALSE(application->ProcessShellCommand(info));
}

TEST_F(shell_command, a_document_to_print_is_opened_and_the_user_told_that_printing_is_unavailable)
{
    boxes().clear();
    CCommandLineInfo info;
    info.m_nShellCommand = CCommandLineInfo::FilePrint;
    info.m_strFileName = write_file("print.zlv", "to print");
    EXPECT_TRUE(application->ProcessShellCommand(info));
    EXPECT_EQ(document()->contents, "to print");
    // Once the document is open, printing ends in exactly one message box with
    // printing_unavailable_text.
    ASSERT_EQ(boxes().shown().size(), 1u);
    EXPECT_EQ(boxes().shown()[0].text, printing_unavailable_text);
    // A document that cannot be opened fails before any box.
    boxes().clear();
    info.m_strFileName = files.file("missing.zlv");
    EXPECT_FALSE(application->ProcessShellCommand(info));
    for (const shown_message_box& box : boxes().shown())
        EXPECT_NE(box.text, printing_unavailable_text);
    boxes().clear();
}

TEST(ole_stand_ins, note_their_calls_and_never_embed)
{
    clear_framework_stub_calls();
    // AfxOleInit reports success.
    EXPECT_TRUE(AfxOleInit());
    COleTemplateServer server;
    server.ConnectTemplate(GUID{}, nullptr, FALSE);
    server.UpdateRegistry(OAT_INPLACE_SERVER);
    EXPECT_TRUE(COleTemplateServer::RegisterAll());
    COleServerDoc document;
    document.EnableAutomation();
    // IsEmbedded answers FALSE and is not among the recorded calls, so only the five calls above
    // appear, in call order.
    EXPECT_FALSE(document.IsEmbedded());
    EXPECT_EQ(framework_stub_calls(),
              (std::vector<std::string>{
                  "AfxOleInit", "COleTemplateServer::ConnectTemplate", "COleTemplateServer::UpdateRegistry",
                  "COleTemplateServer::RegisterAll", "COleServerDoc::EnableAutomation"}));
    AfxOleLockApp();
    EXPECT_EQ(afx_ole_lock_count(), 1);
    AfxOleUnlockApp();
    // Unlocking more often than locking leaves the count at 0 rather than below it.
    AfxOleUnlockApp();
    EXPECT_EQ(afx_ole_lock_count(), 0);
    // Clearing again keeps this test's calls out of later checks.
    clear_framework_stub_calls();
}
