/*
 * Builds an image_extractor_template over the stream and returns what its extract() gives.
 */
#include "files/read_preview_image.h"

#include "files/image_extractor_template.h"
#include "foundation/stream_class.h"

offscreen_class* read_preview_image(stream_class& stream)
{
    return image_extractor_template<stream_class>(stream).extract();
}
