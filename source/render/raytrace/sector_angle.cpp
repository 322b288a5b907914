#include "render/raytrace/sector_angle.h"

bool angle_in_sector(float start, float angle, float end)
{
    // Angles read from files may be huge or not finite: stepping by whole
    // turns would then never arrive (a hang on every ray). Far-off angles
    // jump most of the way first; what cannot arrive fails.
    if (!std::isfinite(start) || !std::isfinite(angle) || !std::isfinite(end))
        return false;
    constexpr float far_off = 64.0f * sector_two_pi;
    if (angle < start) {
        if (start - angle > far_off)
            angle += std::floor((start - angle) / sector_two_pi - 1.0f) * sector_two_pi;
        while (angle < start) {
            float next = angle + sector_two_pi;
            if (next == angle)
                return false;
            angle = next;
        }
    } else {
        if (angle - end > far_off)
            angle -= std::floor((angle - end) / sector_two_pi - 1.0f) * sector_two_pi;
        while (angle > end) {
            float next = angle - sector_two_pi;
            if (next == angle)
                return false;
            angle = next;
        }
        if (angle < start)
            return false;
    }
    return angle <= end;
}
