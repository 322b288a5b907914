#pragma once
// The folder of the committed test files: $ZOLVE_TEST_DATA when set, else the
// source tree's tests/data, so that a program run by hand from any folder
// finds them.

#include <cstdlib>
#include <string>

inline std::string test_data_folder()
{
    const char* folder = std::getenv("ZOLVE_TEST_DATA");
    return folder && *folder ? folder : ZOLVE_TEST_DATA_DEFAULT;
}
