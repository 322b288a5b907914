/*
 * Writes Targa files from the program-wide targa_options. options() shows the dialog with those
 * options and stores the choice on OK. write() reads them, writes an 18-byte head, converts each
 * pixel of a 32-bit copy with file_value, and goes through rows from the bottom up, either writing
 * raw little-endian rows or feeding targa_packer. The packer keeps one run and one pending literal
 * across rows and writes the rest only at finish.
 */
#include "files/images/targa_exporter_class.h"

#include <cstring>
#include <memory>
#include <vector>

#include "compat/message_box.h"
#include "files/images/image_as_32_bits.h"
#include "files/images/little_endian.h"
#include "files/images/targa_dialog_class.h"
#include "files/images/targa_options.h"
#include "foundation/errors.h"
#include "foundation/stream_class.h"
#include "platform/offscreen_class.h"

namespace {

constexpr const char* targa_file = "source/targa";

// Packets of at most 16 pixels, carried over from row to row.
class targa_packer {
public:
    targa_packer(stream_class& stream, int32_t value_bytes) : stream_(stream), bytes_(value_bytes) {}

    // Example: A A B C C gives the run 0x81 A when B arrives, the literal 0x00 B when the second C
    // starts a run, and 0x81 C at finish; a run is written at 16 equal values as 0x8F and restarts
    // empty.
    void add(uint32_t d)
    {
        if (run_ == 0) {
            value_ = d;
            // `run_` counts repeats of `value_`; while it is 1, a different value pushes `value_`
            // into the literal and takes its place.
            run_ = 1;
        } else if (d == value_) {
            ++run_;
            if (literal_.size() > 0)
                write_literal();
            if (run_ > 15) {
                write_run();
                run_ = 0;
            }
        } else if (run_ == 1) {
            literal_.push_back(value_);
            value_ = d;
            if (literal_.size() == 16)
                write_literal();
        } else {
            write_run();
            value_ = d;
            run_ = 1;
        }
    }
    void finish()
    {
        if (!literal_.empty())
            write_literal();
        if (run_ > 0)
            write_run();
    }

private:
    void write_literal()
    {
        uint8_t packet[1 + 16 * 4];
        // The count byte holds count minus one with the top bit clear; run packets set 0x80.
        packet[0] = uint8_t(literal_.size() - 1);
        for (size_t i = 0; i < literal_.size(); ++i)
            put_le32_bytes(packet + 1 + i * size_t(bytes_), literal_[i]);
        stream_.write(1 + int32_t(literal_.size()) * bytes_, packet);
        literal_.clear();
    }
    void write_run()
    {
        uint8_t packet[5];
        packet[0] = uint8_t((run_ - 1) | 0x80);
        put_le32_bytes(packet + 1, value_);
        stream_.write(1 + bytes_, packet);
    }
    void put_le32_bytes(uint8_t* p, uint32_t v) const
    {
        // Only the low bytes_ bytes are written, so a 24-bit value takes 3 bytes and a 16-bit
        // value 2.
        for (int32_t i = 0; i < bytes_; ++i)
            p[i] = uint8_t(v >> (8 * i));
    }

    stream_class& stream_;
    const int32_t bytes_;
    uint32_t value_ = 0;
    int32_t run_ = 0;
    std::vector<uint32_t> literal_;
};

uint32_t file_value(uint32_t pixel, int32_t bits)
{
    // At 16 bits each channel keeps its top 5 bits, blue lowest, and alpha of 128 or more sets the
    // top bit: 0x80FF8040 gives 8 + 16 * 32 + 31 * 1024 + 32768 = 0xFE08. 24 bits drop alpha; 32
    // keep it.
    const uint32_t blue = pixel & 0xFF, green = pixel >> 8 & 0xFF, red = pixel >> 16 & 0xFF, alpha = pixel >> 24;
    if (bits == 16)
        return blue / 8 + green / 8 * 32 + red / 8 * 1024 + (alpha >= 128 ? 32768 : 0);
    return bits == 24 ? pixel & 0xFFFFFF : pixel;
}

}  // namespace

void targa_exporter_class::options(window_handle* owner)
{
    kttarga_dialog_class dialog;
    dialog.m_pParentWnd = owner ? CWnd::FromHandle(owner) : nullptr;
    targa_options& current = current_targa_options();
    dialog.resolution = current.resolution;
    dialog.compression = current.compression ? 1 : 0;
    // Cancel throws before the options are touched, so they keep their earlier values.
    if (dialog.DoModal() != IDOK)
        throw abort_error();
    current.resolution = dialog.resolution;
    current.compression = dialog.compression != 0;
}

void targa_exporter_class::write()
{
    const targa_options options = current_targa_options();
    // Plug-ins may set the resolution too, so anything outside 0 to 2 throws 414 before a byte is
    // written.
    if (options.resolution < 0 || options.resolution > 2)
        throw zolve_error(414, targa_file, __LINE__);
    // Resolution 0, 1 and 2 give 16, 24 and 32 bits.
    const int32_t bits = 16 + 8 * options.resolution;
    // The header holds sizes of 16 bits.
    if (image->width > 65535 || image->height > 65535)
        throw zolve_error(943, targa_file, __LINE__);
    std::unique_ptr<offscreen_class> copy;
    const offscreen_class* source = &image_as_32_bits(*image, copy);
    const int32_t width = source->width, height = source->height;

    uint8_t head[18] = {};
    // Type 10 is one this program's reader decodes as packets, type 2 as raw rows.
    head[2] = options.compression ? 10 : 2;
    put_le16(head + 12, uint32_t(width));
    put_le16(head + 14, uint32_t(height));
    head[16] = uint8_t(bits);
    // Neither descriptor value sets bit 0x20, which the reader takes as rows stored top first, so
    // the rows below go bottom first.
    head[17] = bits == 16 ? 1 : bits == 32 ? 8 : 0;
    stream->write(18, head);

    const int32_t value_bytes = bits / 8;
    targa_packer packer(*stream, value_bytes);
    std::vector<uint8_t> row(size_t(width) * size_t(value_bytes));
    // The last image row is written first.
    for (int32_t y = height - 1; y >= 0; --y) {
        const uint8_t* pixels = source->row_address(source->origin_y + y);
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t value = file_value(le32(pixels + 4 * x), bits);
            if (options.compression)
                packer.add(value);
            else
                for (int32_t i = 0; i < value_bytes; ++i)
                    row[size_t(x) * size_t(value_bytes) + size_t(i)] = uint8_t(value >> (8 * i));
        }
        if (!options.compression)
            stream->write(int32_t(row.size()), row.data());
    }
    // Packets may span rows, so only finish writes the last literal and run.
    if (options.compression)
        packer.finish();
}
