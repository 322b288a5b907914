/*
 * Keeps a process-wide list of stub calls that tests read and clear, and shows the printing
 * warning in a message box with an OK button.
 */
#include "compat/framework_stubs.h"

#include "compat/message_box.h"

namespace {

std::vector<std::string>& stub_calls()
{
    static std::vector<std::string> calls;
    return calls;
}

}  // namespace

const std::vector<std::string>& framework_stub_calls()
{
    return stub_calls();
}

void record_framework_stub_call(const char* call)
{
    stub_calls().push_back(call);
}

void clear_framework_stub_calls()
{
    stub_calls().clear();
}

void tell_printing_unavailable()
{
    AfxMessageBox(printing_unavailable_text, MB_OK | MB_ICONWARNING);
}
