#pragma once
// Constants shared by the whole vector and geometry library.

// Lengths, determinants and parameters near 0 or 1 are compared with this.
inline constexpr float geometric_zero = 0.0002f;

inline constexpr float pi_float = 3.1415927f;
inline constexpr float pi_over_4 = pi_float * 0.25f;

// A constant empty NUL-terminated text.
inline constexpr char empty_text[] = "";
