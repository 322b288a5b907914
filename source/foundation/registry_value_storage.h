#pragma once
// The storage under the preference and shortcut streams: one binary registry
// value under "Software\<key>\<profile>\Zolve", with an older file in the
// Windows folder as the fallback for reading.

#include <cstdint>

class memory_stream_class;

// Stores the stream's bytes; failures are zolve_error 414 (file `ktpreference`)
// at `create_line` (the key) or `set_line` (the value).
void store_registry_value(memory_stream_class& stream, const char* value_name, int32_t create_line,
                          int32_t set_line);
// Fills the stream from the value; when it cannot be read (or is empty), from
// "<Windows folder>/<fallback_file>". A missing fallback file leaves as the
// platform's file exception; one too large to be a setting file is 417.
void load_registry_value(memory_stream_class& stream, const char* value_name, const char* fallback_file);
