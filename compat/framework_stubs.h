#pragma once
// The framework's stand-ins for printing and OLE do nothing but note their
// calls here, so tests can see that the program made them.

#include <string>
#include <vector>

// "Class::Operation", oldest first.
const std::vector<std::string>& framework_stub_calls();
void record_framework_stub_call(const char* call);
void clear_framework_stub_calls();
