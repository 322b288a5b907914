/*
 * Converts frame numbers to and from the texts the animation settings show, either plain decimal
 * or time code, optionally counted as drop frame, and rescales a figure's key times when its frame
 * total changes. The record-based pair takes display, rate and drop from
 * animation_settings_record, so what the dialog shows and what it stores agree.
 */
#include "toolwindows/motion/frame_numbers.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/platform_services.h"
#include "platform/time_code.h"
#include "scene/figure_class.h"
#include "scene/keyframe_class.h"
#include "scene/part_class.h"
#include "scene/shape_walk.h"

std::string format_frame_number(int32_t value, int32_t display, int32_t rate, bool drop)
{
    // A rate outside 1..99 is read as 30.
    if (rate < 1 || rate > 99)
        rate = 30;
    if (value < 0)
        return {};
    if (display == 0)
        return std::to_string(value);
    if (display != 1)
        return {};
    double frames = value;
    // With drop frame the frame number is first turned into a drop-frame count cut to whole
    // frames, and that count is what the time code shows.
    if (drop)
        frames = std::trunc(frames_to_drop_frame_count(frames));
    char buffer[16];
    format_time_code(buffer, frames, rate, drop, false);
    return buffer;
}

int32_t parse_frame_number(const char* text, int32_t display, int32_t rate, bool drop)
{
    if (rate <= 0 || rate >= 100)
        rate = 30;
    if (!text || !*text)
        return -1;
    // Full-width digits are converted in a copy, leaving the caller's text as it was.
    std::vector<char> copy(text, text + std::strlen(text) + 1);
    full_width_to_ascii(copy.data());
    if (display == 0) {
        int value = 0;
        // sscanf reads the leading integer, so "12abc" gives 12 and "abc" gives -1.
        return std::sscanf(copy.data(), "%d", &value) == 1 ? value : -1;
    }
    if (display != 1)
        return -1;
    // Weights of the digits read from the right: frames, ten frames, seconds, ten seconds,
    // minutes, ten minutes. At 30 fps "01:02:03" gives 3 + 2×30 + 1×1800 = 1863.
    const int64_t weights[6] = {1, 10, rate, 10LL * rate, 60LL * rate, 600LL * rate};
    int64_t sum = 0;
    int32_t digits = 0;
    for (size_t i = std::strlen(copy.data()); i-- > 0;) {
        char c = copy[i];
        // Separators of any kind are skipped, and digits past the sixth add nothing.
        if (c < '0' || c > '9')
            continue;
        if (digits < 6)
            sum += (c - '0') * weights[digits];
        ++digits;
    }
    if (digits == 0)
        return -1;
    if (drop)
        return static_cast<int32_t>(std::trunc(drop_frame_count_to_frames(static_cast<double>(sum))));
    return static_cast<int32_t>(sum);
}

bool effective_drop_frame(const animation_settings_record& settings)
{
    return settings.drop_frame != 0 && settings.frame_rate == 30;
}

std::string format_frame(const animation_settings_record& settings, int32_t value)
{
    return format_frame_number(value, settings.sequence, settings.frame_rate, effective_drop_frame(settings));
}

int32_t parse_frame(const animation_settings_record& settings, const char* text)
{
    return parse_frame_number(text, settings.sequence, settings.frame_rate, effective_drop_frame(settings));
}

void rescale_motion_times(figure_class* figure, int32_t old_total, int32_t new_total)
{
    // Below two frames the factor has no divisor (or turns negative).
    if (!figure || old_total < 2)
        return;
    // Maps first frame to first and last to last: 31 frames to 61 gives factor 2, so a key at 30
    // moves to 60.
    const double factor = static_cast<double>(new_total - 1) / static_cast<double>(old_total - 1);
    for (keyframe_class* key : figure->keyframes.keyframes)
        key->time *= factor;
    figure->settings.current_frame = static_cast<float>(figure->settings.current_frame * factor);
    // Every part's motion is flagged dirty after the times move.
    walk_subtree(figure->root_part.get(), [](shape_class* shape) {
        if (part_class* part = as_part(shape))
            part->joint.motion.dirty = 1;
    });
}
