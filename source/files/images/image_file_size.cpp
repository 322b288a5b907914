/*
 * Refuses image sizes read from files before any memory is asked for: 417 for a side below 1, 943
 * past the limits.
 */
#include "files/images/image_file_size.h"

#include "foundation/errors.h"

void check_file_image_size(int64_t width, int64_t height, const char* error_file, int32_t line)
{
    if (width < 1 || height < 1)
        throw zolve_error(417, error_file, line);
    if (width > 32767 || height > 32767 || width * height > (int64_t(1) << 28))
        throw zolve_error(943, error_file, line);
}
