// The inverse of a correction's tone curve undoes the curve.

#include <gtest/gtest.h>

#include "scene/color_correction.h"
#include "scene/the_inverse_table_class.h"

// For three curves, led by gamma, gain and contrast in turn, the table built from the updated
// correction must map tone(x) back to x within 5e-3.
TEST(inverse_tone_table, undoes_the_tone_curve_of_the_setting)
{
    struct tone_case {
        float gamma, gain, contrast;
    };
    const tone_case cases[] = {{2.2f, 1.0f, 1.0f}, {0.8f, 1.2f, 1.0f}, {1.0f, 1.0f, 1.3f}};
    for (const tone_case& c : cases) {
        SCOPED_TRACE(c.gamma);
        color_correction correction;
        correction.gamma = c.gamma;
        correction.gain = c.gain;
        correction.contrast = c.contrast;
        correction.update();
        the_inverse_table_class inverse(correction);
        inverse.build();
        for (float x : {0.2f, 0.5f, 0.7f}) {
            const float corrected = correction.tone(x);
            // Only outputs strictly inside 0.01..0.99 are checked; near the ends clamping can send
            // several inputs to one output, where no single inverse exists.
            if (corrected > 0.01f && corrected < 0.99f) {
                EXPECT_NEAR(inverse.lookup(corrected), x, 5e-3) << x;
            }
        }
    }
}
