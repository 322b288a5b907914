#pragma once
// The program's one stream of 16-bit random numbers. Its state starts at 1
// when the program is loaded; the noise lattice is filled from it first, so
// every run draws the same textures.

#include <cstdint>

#include "foundation/vec2.h"
#include "foundation/vec3.h"

// state = 879872821 x state + 1 (modulo 2^32); the high 16 bits of the new state.
// Threads share the state (each draw one atomic update of it), except a
// thread that holds its own stream below.
uint16_t random16();
// Starts the stream again from the given state (1 is the program's start).
void reset_random16(uint32_t state = 1);

// While it lives, random16 on the thread that made it draws from a state of
// its own: the same recurrence, started from two draws of the shared stream.
// Ray-tracer workers hold one, so that their many draws do not serialise on
// the shared state.
class thread_random_stream {
public:
    thread_random_stream();
    ~thread_random_stream();
    thread_random_stream(const thread_random_stream&) = delete;
    thread_random_stream& operator=(const thread_random_stream&) = delete;

    uint32_t state;

private:
    uint32_t* previous_;
};

// Two draws (x first), each a signed 16-bit value shifted right by 3 and
// divided by 4096. With inside the draws repeat until the point lies in the
// unit disc (compared in the integer units, <= 4096^2); without, the point
// lies in [-1, 1)^2.
vec2 random_in_disc(bool inside);
// The same with three draws, x first, and the unit ball.
vec3 random_in_ball(bool inside);
