/*
 * Converts between frame numbers and time-code text, and between real frames and drop-frame label
 * numbers. The formatter and the parser work on whole labels at a fixed rate. The drop_frame flag
 * of the formatter only changes the separator; the mapping of frames to labels and back is done by
 * the separate pair at the end.
 */
#include "platform/time_code.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

void two_digits(char* at, int64_t value)
{
    at[0] = static_cast<char>('0' + (value / 10) % 10);
    at[1] = static_cast<char>('0' + value % 10);
}

// A digit at a position of the text; 0 for anything else or past its end.
int32_t digit_at(const char* text, size_t length, size_t index)
{
    if (index >= length)
        return 0;
    char c = text[index];
    return (c >= '0' && c <= '9') ? c - '0' : 0;
}

int32_t two_digits_at(const char* text, size_t length, size_t index)
{
    return digit_at(text, length, index) * 10 + digit_at(text, length, index + 1);
}

constexpr int64_t frames_per_ten_minutes = 17982;
constexpr int64_t labels_per_ten_minutes = 18000;
constexpr int64_t labels_per_minute = 1800;
constexpr int64_t frames_per_dropped_minute = 1798;

}  // namespace

void format_time_code(char* buffer, double frame, int32_t fps, bool drop_frame, bool with_fraction)
{
    // This also keeps the divisions below from dividing by zero.
    if (fps < 1 || fps > 99)
        fps = 30;
    // The digits come from the magnitude, and the sign is only the leading character. Frame 75 at
    // 30 fps gives " 00:02:15", and minutes wrap at 100.
    double n = std::fabs(frame);
    double whole = std::floor(n);
    auto f = static_cast<int64_t>(whole);
    int64_t frames = f % fps;
    int64_t seconds = (f / fps) % 60;
    int64_t minutes = (f / fps / 60) % 100;
    buffer[0] = frame < 0 ? '-' : ' ';
    two_digits(buffer + 1, minutes);
    buffer[3] = ':';
    two_digits(buffer + 4, seconds);
    buffer[6] = drop_frame ? ';' : ':';
    two_digits(buffer + 7, frames);
    buffer[9] = '\0';
    if (with_fraction) {
        // Truncated, not rounded: 75.256 adds ".25".
        auto hundredths = static_cast<int32_t>((n - whole) * 100);
        buffer[9] = '.';
        two_digits(buffer + 10, hundredths);
        buffer[12] = '\0';
    }
}

double parse_time_code(const char* text, int32_t fps)
{
    // Only what the text holds is read: a short entry ends early.
    size_t length = std::strlen(text);
    // Reads fixed positions 1, 4 and 7, so the text must keep the formatter's layout. At 30 fps, "
    // 00:02:15" gives 30 x 2 + 15 = 75.
    double frames = fps * (two_digits_at(text, length, 1) * 60.0 + two_digits_at(text, length, 4)) +
                    two_digits_at(text, length, 7);
    if (length > 9 && text[9] == '.')
        frames += digit_at(text, length, 10) * 0.1 + digit_at(text, length, 11) * 0.01;
    return frames;
}

// Both ways by whole ten-minute blocks of 17982 frames: counting minutes of
// 1800 labels alone goes wrong from the tenth minute on.
double frames_to_drop_frame_count(double frames)
{
    double m = std::fabs(frames);
    auto whole = static_cast<int64_t>(m);
    int64_t blocks = whole / frames_per_ten_minutes;
    int64_t rest = whole % frames_per_ten_minutes;
    // Frame 1799 stays 1799 (00:59;29), frame 1800 becomes 1802 (01:00;02), and frame 17982
    // becomes 18000.
    int64_t skipped = 18 * blocks + (rest >= 2 ? 2 * ((rest - 2) / frames_per_dropped_minute) : 0);
    double count = m + static_cast<double>(skipped);
    return frames < 0 ? -count : count;
}

double drop_frame_count_to_frames(double count)
{
    double m = std::fabs(count);
    auto whole = static_cast<int64_t>(m);
    int64_t blocks = whole / labels_per_ten_minutes;
    int64_t rest = whole % labels_per_ten_minutes;
    // Label 1802 gives 1800 and label 18000 gives 17982, undoing the mapping above.
    int64_t skipped = 18 * blocks + 2 * (rest / labels_per_minute);
    double frames = m - static_cast<double>(skipped);
    return count < 0 ? -frames : frames;
}
