/*
 * Writes a PICT file as eight blocks of 64 zero bytes, 512 in all, then the bare picture from
 * write_pict_header; an image wider or taller than 32767 throws 943 before any byte goes out.
 */
#include "files/images/pict_exporter_class.h"

#include "files/images/pict_file.h"
#include "foundation/errors.h"
#include "foundation/stream_class.h"
#include "platform/offscreen_class.h"

void pict_exporter_class::write()
{
    // Refused before the zero header is written.
    if (image->width > 32767 || image->height > 32767)
        throw zolve_error(943, "source/pict", __LINE__);
    const uint8_t zeros[64] = {};
    for (int i = 0; i < 8; ++i)
        stream->write(64, zeros);
    write_pict_header(*image, *stream);
}
