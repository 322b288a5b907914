#pragma once
// The 15-bit generator of the original platform's C runtime, for results that
// must repeat its sequence (the star field): state x 214013 + 2531011, the
// answer bits 16-30 of the new state, 0 to 32767.

#include <cstdint>

class msvc_rand {
public:
    explicit msvc_rand(uint32_t seed = 1) : state_(seed) {}
    void seed(uint32_t seed) { state_ = seed; }
    int32_t next()
    {
        state_ = state_ * 214013u + 2531011u;
        return int32_t(state_ >> 16 & 0x7FFFu);
    }
    static constexpr int32_t max = 32767;

private:
    uint32_t state_;
};
