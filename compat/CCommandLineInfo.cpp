/*
 * Keeps the program's arguments in one static list and reads them a parameter at a time: switches,
 * matched without regard to case, set flags or the shell command, and the first plain parameter
 * becomes the file name.
 */
#include "compat/CCommandLineInfo.h"

#include <strings.h>

namespace {

std::vector<std::string>& arguments_store()
{
    // A function-local static is made on first use, whatever the order of static initialisation.
    static std::vector<std::string> arguments;
    return arguments;
}

bool named(const char* param, const char* name)
{
    // Case is ignored, so "EMBEDDING" matches "Embedding".
    return strcasecmp(param, name) == 0;
}

}  // namespace

void set_program_arguments(std::vector<std::string> arguments)
{
    arguments_store() = std::move(arguments);
}

const std::vector<std::string>& program_arguments()
{
    return arguments_store();
}

void CCommandLineInfo::ParseParam(const char* param, BOOL flag, BOOL)
{
    if (flag) {
        if (named(param, "Embedding")) {
            m_bRunEmbedded = TRUE;
            m_bShowSplash = FALSE;
        } else if (named(param, "Automation")) {
            m_bRunAutomated = TRUE;
            m_bShowSplash = FALSE;
        } else if (named(param, "dde")) {
            m_nShellCommand = FileDDE;
        } else if (named(param, "p")) {
            m_nShellCommand = FilePrint;
        } else if (named(param, "pt")) {
            m_nShellCommand = FilePrintTo;
        } else if (named(param, "Register") || named(param, "Regserver")) {
            m_nShellCommand = AppRegister;
        } else if (named(param, "Unregister") || named(param, "Unregserver")) {
            m_nShellCommand = AppUnregister;
        }
        // Unknown switches are ignored.
        return;
    }
    // Only the first plain parameter is kept; later ones are ignored.
    if (m_strFileName.empty()) {
        m_strFileName = param;
        // Only FileNew becomes FileOpen, so a print switch stays in force whatever its place: "p"
        // then a file keeps FilePrint, and a file then "p" turns FileOpen into FilePrint.
        if (m_nShellCommand == FileNew)
            m_nShellCommand = FileOpen;
    }
}
