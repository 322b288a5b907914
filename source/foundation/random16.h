#pragma once
// The program's one stream of 16-bit random numbers. Its state starts at 1
// when the program is loaded; the noise lattice is filled from it first, so
// every run draws the same textures.

#include <cstdint>

#include "foundation/vec3.h"

// state = 879872821 x state + 1 (modulo 2^32); the high 16 bits of the new state.
uint16_t random16();

// Three draws (x first), each a signed 16-bit value shifted right by 3 and
// divided by 4096. With in_ball the draws repeat until the point lies in the
// unit ball (compared in the integer units, <= 4096^2).
vec3 random_unit_point(bool in_ball);
