#pragma once
// The program's own string resources, compiled from resources/strings.txt.

#include <cstddef>
#include <cstdint>

struct string_resource {
    uint32_t id;
    const char* text;
};

// Sorted by ascending id.
extern const string_resource program_string_resources[];
extern const std::size_t program_string_resource_count;
