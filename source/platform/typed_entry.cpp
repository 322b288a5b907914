/*
 * Turns single key presses into changes of a stored number, with a state that says where the next
 * digit goes. typed_entry_step works on the magnitude: a negative value is flipped before the key
 * is applied and flipped back after. So '+' and '-' only change the sign, and the digit steps see
 * non-negative numbers. Escape returns to state 0, so the next digit starts a new number.
 */
#include "platform/typed_entry.h"

#include <cmath>
#include <cstdio>

#include "platform/time_code.h"

namespace {

bool counts_drop_frames(const typed_entry& entry)
{
    // Drop-frame counting applies only at exactly 30 fps.
    return entry.drop_frame && entry.frames_per_second == 30;
}

void format_time_entry(const typed_entry& entry, char* buffer)
{
    const double frames = counts_drop_frames(entry) ? frames_to_drop_frame_count(entry.value) : entry.value;
    format_time_code(buffer, frames, entry.frames_per_second, entry.drop_frame != 0, true);
}

void integer_step(typed_entry& entry, int32_t digit)
{
    // The first digit replaces the value and later ones append, keeping the last five digits:
    // 12345 then 6 gives 23456.
    if (entry.state == 0) {
        entry.value = digit;
        entry.state = 1;
    } else {
        const auto whole = static_cast<int64_t>(entry.value);
        entry.value = static_cast<double>((whole * 10 + digit) % 100000);
    }
}

void decimal_step(typed_entry& entry, char c)
{
    const bool digit = c >= '0' && c <= '9';
    const int32_t d = c - '0';
    // Hundredths mode ignores everything but digits, and each digit shifts the value left: 1, 2, 3
    // give 0.01, 0.12, 1.23.
    if (entry.hundredths) {
        if (!digit)
            return;
        if (entry.state == 0) {
            entry.value = d * 0.01;
            entry.state = 1;
        } else {
            entry.value = entry.value * 10 + d * 0.01;
        }
        return;
    }
    // The value is non-negative here, so floor splits it into whole part and fraction.
    const double i = std::floor(entry.value);
    const double f = entry.value - i;
    // Keys 1, 2, '.', 5, 7 give 1, 12, 12, 12.5, 12.57 and then state 0 again, so a following
    // digit starts anew. A second '.' in the fraction also returns to state 0.
    switch (entry.state) {
    case 0:
        if (c == '.') {
            entry.value = 0;
            entry.sign = 1;
            // A leading '.' also clears a minus sign.
            entry.state = 100;
        } else if (digit) {
            entry.value = d;
            entry.state = 1;
        }
        break;
    case 1:
        if (c == '.') {
            entry.value = i;
            entry.state = 100;
        } else if (digit) {
            entry.value = i * 10 + d + f;
        }
        break;
    case 100:
        if (c == '.') {
            entry.state = 0;
        } else if (digit) {
            entry.value = i + d * 0.1 + f;
            entry.state = 101;
        }
        break;
    case 101:
        if (c == '.') {
            entry.state = 0;
        } else if (digit) {
            entry.value = i + f + d * 0.01;
            entry.state = 0;
        }
        break;
    default: break;
    }
}

void time_code_step(typed_entry& entry, char c)
{
    // A '.' jumps to state 6 whatever the current state.
    if (c == '.') {
        entry.state = 6;
        return;
    }
    if (c < '0' || c > '9' || entry.state < 0 || entry.state > 7)
        return;
    // The text holds two digits of minutes: whole hundreds of minutes are
    // kept aside, else a digit typed into a long time would drop them.
    const bool drop = counts_drop_frames(entry);
    const double labels = drop ? frames_to_drop_frame_count(entry.value) : entry.value;
    // Rates outside 1 to 99 are worked as 30 in this step only.
    const int32_t rate =
        entry.frames_per_second >= 1 && entry.frames_per_second <= 99 ? entry.frames_per_second : 30;
    const double hundred_minutes = rate * 6000.0;
    const double kept = std::floor(labels / hundred_minutes) * hundred_minutes;
    char text[16];
    format_time_code(text, labels - kept, rate, entry.drop_frame != 0, true);
    // The field of each state pair: minutes at 1, seconds at 4, frames at 7, hundredths at 10.
    static constexpr int32_t field[] = {1, 4, 7, 10};
    const int32_t at = field[entry.state / 2];
    // Even states start a field as '0' plus the digit, and odd states shift the field's last digit
    // left: 05 then 3 gives 03, then 7 gives 37.
    text[at] = entry.state % 2 ? text[at + 1] : '0';
    text[at + 1] = c;
    double frames = kept + parse_time_code(text, rate);
    if (drop)
        frames = drop_frame_count_to_frames(frames);
    entry.value = frames;
    // After the last position, the next digit goes to the minutes again.
    entry.state = (entry.state + 1) % 8;
}

}  // namespace

void format_entry_value(const typed_entry& entry, char* buffer)
{
    switch (entry.kind) {
    case entry_decimal: std::snprintf(buffer, 16, "%9.2lf", entry.value); break;
    case entry_integer: std::snprintf(buffer, 16, "%9d", static_cast<int32_t>(entry.value)); break;
    default: format_time_entry(entry, buffer); break;
    }
}

void typed_entry_step(typed_entry& entry, char c)
{
    if (entry.sign == -1)
        entry.value = -entry.value;
    if (c == '+') {
        entry.sign = 1;
    } else if (c == '-') {
        entry.sign = -1;
    } else if (c == 27) {
        entry.state = 0;
    } else if (entry.kind == entry_integer) {
        if (c >= '0' && c <= '9')
            integer_step(entry, c - '0');
    } else if (entry.kind == entry_decimal) {
        decimal_step(entry, c);
    } else {
        time_code_step(entry, c);
    }
    if (entry.sign == -1)
        entry.value = -entry.value;
}
