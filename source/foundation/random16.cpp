/*
 * Implements the shared 16-bit generator: one linear congruential state in a process-wide atomic,
 * advanced by a compare-and-swap loop so each concurrent draw gets its own step. A thread holding
 * a thread_random_stream has random16 advance that stream's state instead, without atomics. Each
 * stream seeds itself from two draws of whatever stream was current and restores it on
 * destruction, so streams nest. The disc and ball samplers draw through random16 and so follow the
 * current stream.
 */
#include "foundation/random16.h"

#include <atomic>

namespace {

// Atomic so that renderer threads sharing the stream never tear the state;
// one thread alone draws exactly the sequence of the plain recurrence.
std::atomic<uint32_t> random_state{1};
// The calling thread's own state while it holds a thread_random_stream.
thread_local uint32_t* thread_state = nullptr;

constexpr uint32_t next_state(uint32_t state)
{
    return 879872821u * state + 1u;
}

int32_t draw_unit_coordinate()
{
    // The cast reads the 16 bits as signed, -32768 to 32767, and the arithmetic shift gives -4096
    // to 4095; 0xFFFF gives -1.
    return static_cast<int16_t>(random16()) >> 3;
}

}  // namespace

uint16_t random16()
{
    if (uint32_t* own = thread_state) {
        *own = next_state(*own);
        return static_cast<uint16_t>(*own >> 16);
    }
    // compare_exchange_weak reloads old_state on failure, so the loop retries from the latest
    // state until its step wins.
    uint32_t old_state = random_state.load(std::memory_order_relaxed);
    uint32_t new_state;
    do
        new_state = next_state(old_state);
    while (!random_state.compare_exchange_weak(old_state, new_state, std::memory_order_relaxed));
    return static_cast<uint16_t>(new_state >> 16);
}

void reset_random16(uint32_t state)
{
    // Only the shared state restarts; a live thread_random_stream keeps its own state.
    random_state.store(state, std::memory_order_relaxed);
}

thread_random_stream::thread_random_stream()
    : previous_(thread_state)
{
    // The high half is drawn in its own statement first, so the order of the two draws is fixed.
    // thread_state still points at any enclosing stream, so a nested stream seeds from it.
    const uint32_t high = random16();
    state = high << 16 | random16();
    thread_state = &state;
}

thread_random_stream::~thread_random_stream()
{
    // Streams on one thread must end in reverse order of creation for this restore to be right.
    thread_state = previous_;
}

vec2 random_in_disc(bool inside)
{
    for (;;) {
        const int32_t x = draw_unit_coordinate();
        const int32_t y = draw_unit_coordinate();
        // Rejection sampling: x = 2048, y = -4096 gives 2048^2 + 4096^2 > 4096^2, so both are
        // drawn again. The squares cannot overflow 32 bits.
        if (!inside || x * x + y * y <= 4096 * 4096)
            return vec2(static_cast<float>(x), static_cast<float>(y)).scaled(1.0f / 4096.0f);
    }
}

vec3 random_in_ball(bool inside)
{
    for (;;) {
        const int32_t x = draw_unit_coordinate();
        const int32_t y = draw_unit_coordinate();
        const int32_t z = draw_unit_coordinate();
        // Three squares reach at most about 50 million, well inside int32.
        if (!inside || x * x + y * y + z * z <= 4096 * 4096)
            return vec3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)).scaled(1.0f / 4096.0f);
    }
}
