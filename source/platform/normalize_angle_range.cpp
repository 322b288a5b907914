#include "platform/normalize_angle_range.h"

#include <cmath>

namespace {

constexpr float two_pi = 2.0f * 3.1415927f;

// Takes whole turns off in one step when a stepwise loop would take long or
// never end (a float so large that subtracting 2 pi leaves it unchanged).
float whole_turns_off(float value)
{
    return static_cast<float>(std::fmod(static_cast<double>(value), static_cast<double>(two_pi)));
}

}  // namespace

bool normalize_angle_range(float& start, float& end)
{
    if (!std::isfinite(start) || !std::isfinite(end))
        return false;
    if (end < start) {
        float t = start;
        start = end;
        end = t;
    }
    if (end - start > 64 * two_pi)
        end = start + whole_turns_off(end - start) + two_pi;
    while (end - start > two_pi + 0.0002f)
        end -= two_pi;
    if (start < -64 * two_pi) {
        float width = end - start;
        start = whole_turns_off(start);
        end = start + width;
    }
    while (start < 0) {
        start += two_pi;
        end += two_pi;
    }
    return end - start > two_pi - 0.0002f;
}
