#include "files/counter_stream_class.h"

#include <limits>

#include "foundation/errors.h"

void counter_stream_class::write(int32_t n, const void*)
{
    // A payload beyond int32 cannot be given as one chunk's size.
    if (n < 0 || n > std::numeric_limits<int32_t>::max() - count)
        throw zolve_error(417, "source/fileio_w", __LINE__);
    count += n;
}
