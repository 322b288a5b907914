#pragma once
// One call as the record hook receives it: the key (the command's name) and
// the values it was given.

#include <cstdint>

#include "foundation/vec3.h"

class shape_class;
struct rectangle;

struct script_record {
    const char* operation;     // the command's name
    const shape_class* shape;  // the shape the command acts on, or null
    const shape_class* other;  // a second shape (the new one of a tree walk), or null
    double value;              // the command's number, 0 when it has none
    int32_t mode;              // the mode word during the call
    const char* text = nullptr;  // a name the command carries, or null
    vec3 points[3] = {};         // the command's vectors (line point: anchor, in, out handle)
    uint8_t point_count = 0;
    uint8_t missing_points = 0;  // bit n: point n was not given (a null handle)
    int32_t index = 0;           // the command's whole number (an axis index), 0 when it has none
    uint8_t has_matrix = 0;
    float matrix[4][4] = {};     // a matrix command's rows (the fourth the translation)
    const rectangle* area = nullptr;  // a command's rectangle (the mapping area), or null
};

// The record hook: does nothing with the call but hand it to the test seam
// (script_interface::recorder) when one is installed.
void script_record_hook(const script_record& record);
