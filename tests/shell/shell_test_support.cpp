/*
 * Gives each shell test a freshly started program and takes it down again. SetUp clears the
 * automation, the message boxes, the file-dialog script, the program state and any abort request;
 * start builds a new CPravelApp and runs its InitInstance; stop closes the main frame and ends the
 * application. TearDown calls stop again, so a test that stops early or not at all leaves nothing
 * running.
 */
#include "shell_test_support.h"

#include "support/child_process.h"

#include "compat/CCommandLineInfo.h"
#include "compat/CDocTemplate.h"
#include "compat/CFileDialog.h"
#include "compat/CWnd.h"
#include "compat/automation.h"
#include "compat/keyboard.h"
#include "compat/message_loop.h"
#include "foundation/abort_request.h"
#include "platform/program_state.h"
#include "shell/CPravelApp.h"
#include "windows/CPravelDoc.h"

void started_program::SetUp()
{
    reset_automation();
    boxes().clear();
    // Boxes are quiet during a test; TearDown turns their echo back on.
    boxes().set_echo(false);
    clear_file_dialog_script();
    // Every test is a fresh run of the program.
    program_state = program_state_bytes{};
    clear_abort_request();
}

void started_program::TearDown()
{
    // Covers tests that end on a failed ASSERT before their own stop; stop returns at once when no
    // application is left, so a second call does nothing.
    stop();
    clear_file_dialog_script();
    reset_automation();
    boxes().clear();
    boxes().set_echo(true);
}

bool started_program::start(const std::vector<std::string>& arguments)
{
    set_program_arguments(arguments);
    application = std::make_unique<CPravelApp>(unique_name("layout").c_str());
    const bool started = application->InitInstance() != FALSE;
    // Messages posted during start-up, such as the first paint, are handled before the caller
    // looks at the program.
    run_until_idle();
    return started;
}

void started_program::stop()
{
    if (!application)
        return;
    // Cleared first so that closing the frame is not held up by asking to save the document.
    if (CPravelDoc* open = document())
        open->SetModifiedFlag(FALSE);
    if (application->m_pMainWnd)
        application->m_pMainWnd->SendMessage(WM_CLOSE);
    run_until_idle();
    application->ExitInstance();
    application.reset();
    // Cleared so that the next start without arguments does not inherit this run's arguments.
    set_program_arguments({});
}

CPravelDoc* started_program::document() const
{
    // Null when no application or no document template exists; the static_cast takes the only
    // document to be a CPravelDoc.
    CDocTemplate* document_template = application ? application->first_doc_template() : nullptr;
    return document_template ? static_cast<CPravelDoc*>(document_template->only_document()) : nullptr;
}

figure_class* started_program::figure() const
{
    return document() ? document()->figure : nullptr;
}

void started_program::command(unsigned id)
{
    // An ASSERT in a void function leaves only this function, not the calling test.
    ASSERT_NE(application->m_pMainWnd, nullptr);
    application->m_pMainWnd->SendMessage(WM_COMMAND, id, 0);
    run_until_idle();
}
