#include "foundation/inverse_table_class.h"

#include <cstring>

void inverse_table_class::build()
{
    const float at_zero = forward(0.0f);
    const float at_one = forward(1.0f);
    for (int32_t i = 0; i < 256; ++i) {
        float target = static_cast<float>(i) / 255.0f;
        if (target > 0.9998f)
            target = 0.9998f;
        if (target < 0.0002f)
            target = 0.0002f;
        if (target <= at_zero) {
            table[i] = 0.0f;
            continue;
        }
        if (at_one <= target) {
            table[i] = 1.0f;
            continue;
        }
        float low = 0.0f;
        float high = 1.0f;
        for (int32_t step = 0; step < 20; ++step) {
            const float middle = (low + high) / 2.0f;
            const float value = forward(middle);
            if (value < target)
                low = middle;
            else if (value > target)
                high = middle;
            else
                break;
        }
        table[i] = (low + high) / 2.0f;
    }
}

void counted_to_c_string(uint8_t* buffer)
{
    const uint8_t length = buffer[0];
    std::memmove(buffer, buffer + 1, length);
    buffer[length] = 0;
}
