#pragma once
// The table of the program's texts: entry k is string resource 1000 + k.

#include <cstdint>

constexpr int32_t string_table_size = 1035;

// Loads the table from the current resources (a language module first, then
// the program's own) once; later calls do nothing. Throws zolve_error 414
// when the resource version is not the program's.
void load_string_table();

// The text of entry k; before loading, or for an entry without text,
// "Out of memory." for 415 and "Error." for any other k. Valid until exit.
const char* resource_text(int32_t k);

// The text without a leading tag between two dots (".mapping.Reset" gives "Reset").
const char* strip_string_tag(const char* text);
