#pragma once
// What the program was started to do, read from its command line: a new
// document, a file to open or print, or to serve another program.

#include <string>
#include <vector>

#include "compat/win_types.h"

class CCommandLineInfo {
public:
    enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppRegister, AppUnregister, FileNothing };

    // One argument: a switch ("/name" or "-name", given without its mark) or a parameter.
    virtual void ParseParam(const char* param, BOOL flag, BOOL last);
    virtual ~CCommandLineInfo() = default;

    int m_nShellCommand = FileNew;
    std::string m_strFileName;
    BOOL m_bShowSplash = TRUE;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
};

// The arguments the program was started with (without the program's name),
// for CWinApp::ParseCommandLine.
void set_program_arguments(std::vector<std::string> arguments);
const std::vector<std::string>& program_arguments();
