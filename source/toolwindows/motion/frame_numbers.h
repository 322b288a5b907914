#pragma once
// Frame numbers as the animation settings show them: plain numbers (display
// 0) or time code (display 1), and the rescaling of key times when the
// number of frames changes.

#include <cstdint>
#include <string>

class figure_class;
struct animation_settings_record;

// Empty for a negative value or an unknown display.
std::string format_frame_number(int32_t value, int32_t display, int32_t rate, bool drop);
// -1 for an empty or unreadable text or an unknown display.
int32_t parse_frame_number(const char* text, int32_t display, int32_t rate, bool drop);

// Drop frame counts only at exactly 30 frames a second.
bool effective_drop_frame(const animation_settings_record& settings);
std::string format_frame(const animation_settings_record& settings, int32_t value);
int32_t parse_frame(const animation_settings_record& settings, const char* text);

// Every key time and the sequence time times (new - 1) / (old - 1); nothing
// for an old total below 2.
void rescale_motion_times(figure_class* figure, int32_t old_total, int32_t new_total);
