#pragma once
// The framework's stand-ins for printing and OLE note their calls here, so
// tests can see that the program made them; printing also tells the user.

#include <string>
#include <vector>

// "Class::Operation", oldest first.
const std::vector<std::string>& framework_stub_calls();
void record_framework_stub_call(const char* call);
void clear_framework_stub_calls();

// No printer can be reached here: printing and its set-up tell the user so in
// a box instead of failing silently.
inline constexpr const char* printing_unavailable_text =
    "Printing is not available on this system: no printer can be reached.";
void tell_printing_unavailable();
