#pragma once
// The time-code text of animation frames: sign, minutes, seconds and frames
// ("-00:02:15"), ';' before the frames for drop frame, and hundredths of a
// frame when asked.

#include <cstdint>

// buffer: 13 bytes hold every form. fps outside 1 to 99 counts as 30.
void format_time_code(char* buffer, double frame, int32_t fps, bool drop_frame, bool with_fraction);
// The frames of a time code; the sign is not read.
double parse_time_code(const char* text, int32_t fps);

// Drop-frame counting at 30 frames a second: two labels are skipped at every
// minute but each tenth, so ten minutes hold 17982 frames and 18000 labels.
double frames_to_drop_frame_count(double frames);
double drop_frame_count_to_frames(double count);
