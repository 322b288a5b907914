// Packed DIBs (the clipboard's and movie frames' image blocks) over arbitrary
// bytes: every header, mask, colour count and size is an image or error 414,
// never an overrun or an allocation beyond what the block holds.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "compat/gdi/gdi.h"
#include "foundation/errors.h"
#include "foundation/rectangle.h"
#include "foundation/shared_pointer_template.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/ktoffscreen_class.h"

namespace {

void read_back(ktoffscreen_class& image)
{
    image.get_pixel(image.width - 1, 0);
    image.get_pixel(0, image.height - 1);
    image.palette();
    if (gdi_object* palette = image.create_palette())
        DeleteObject(palette);
    ktgraphic_context_class context(image);
    context.fill_rect({0, 0, image.width, image.height});
}

void try_block(const uint8_t* block, size_t size, const uint8_t* bits, size_t bits_size)
{
    try {
        shared_pointer_template<ktoffscreen_class> image(new ktoffscreen_class(block, size, bits, bits_size));
        read_back(*image);
    } catch (const zolve_error&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    // Copies of exactly the given length, so that a read past them is seen.
    const std::vector<uint8_t> whole(data, data + size);
    try_block(whole.data(), whole.size(), nullptr, 0);
    // The same bytes as a header block and pixels apart.
    const size_t split = size < 1064 ? size / 2 : 1064;
    const std::vector<uint8_t> head(data, data + split);
    const std::vector<uint8_t> bits(data + split, data + size);
    try_block(head.data(), head.size(), bits.data(), bits.size());
    return 0;
}
