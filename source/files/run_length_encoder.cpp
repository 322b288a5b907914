/*
 * Encodes an 8-bit or 32-bit image into the packets described in the header. rle_encode_image
 * walks the rows from the top and feeds each pixel, packed as its stored bytes, to a
 * run_length_encoder. The encoder gathers literals and runs and emits packets to a packet_writer.
 * The packet_writer buffers up to 8192 bytes and passes them on to the stream. finish and then
 * flush must run last, or the final packets never reach the stream.
 */
#include "files/run_length_encoder.h"

#include <cstdint>
#include <cstring>

#include "foundation/stream_class.h"
#include "platform/offscreen_class.h"

namespace {

// Packets gathered into a buffer and written in large pieces.
class packet_writer {
public:
    explicit packet_writer(stream_class& target) : target_(target) {}
    ~packet_writer() = default;

    void put(const uint8_t* bytes, int32_t n)
    {
        // The buffer is flushed only when the next piece would not fit; the largest piece, 128
        // four-byte literals, is 512 bytes.
        if (used_ + n > int32_t(sizeof buffer_))
            flush();
        std::memcpy(buffer_ + used_, bytes, size_t(n));
        used_ += n;
    }
    void put_byte(uint8_t b) { put(&b, 1); }
    void flush()
    {
        if (used_ > 0)
            target_.write(used_, buffer_);
        used_ = 0;
    }

private:
    stream_class& target_;
    uint8_t buffer_[8192];
    int32_t used_ = 0;
};

// A value as its stored bytes: one byte, or alpha, red, green, blue.
template <int value_bytes> struct packed_value {
    uint8_t bytes[value_bytes];
    bool operator==(const packed_value&) const = default;
};

template <int value_bytes> class run_length_encoder {
public:
    using value = packed_value<value_bytes>;
    explicit run_length_encoder(packet_writer& out) : out_(out) {}

    // run_ counts the pending copies of run_value_, and literal_ holds the values before them.
    // Example: A B B C gives the literal packet 0,A, then 0x81,B when C arrives, then 0x80,C from
    // finish.
    void add(const value& x)
    {
        if (run_ > 0 && x == run_value_) {
            // Pending literals are emitted first so that they precede the run in the stream.
            ++run_;
            if (literal_count_ > 0)
                emit_literal();
            // 128 is the largest count a header can hold, since (0x7f) + 1 = 128.
            if (run_ == 128) {
                emit_run();
                run_ = 0;
            }
        } else if (run_ == 1) {
            // A lone value followed by a different one joins the literals.
            literal_[literal_count_++] = run_value_;
            run_value_ = x;
            // A literal header h stands for h + 1 values, so 128 is the largest count.
            if (literal_count_ == 128)
                emit_literal();
        } else if (run_ >= 2) {
            emit_run();
            run_value_ = x;
            run_ = 1;
        } else {
            run_value_ = x;
            run_ = 1;
        }
    }
    // A single last pixel becomes a run of one.
    void finish()
    {
        if (literal_count_ > 0)
            emit_literal();
        if (run_ > 0)
            emit_run();
        run_ = 0;
    }

private:
    void emit_literal()
    {
        out_.put_byte(uint8_t(literal_count_ - 1));
        // The literal values are written as one contiguous block; the static_assert below checks
        // that they carry no padding.
        out_.put(reinterpret_cast<const uint8_t*>(literal_), literal_count_ * value_bytes);
        literal_count_ = 0;
    }
    void emit_run()
    {
        out_.put_byte(uint8_t((run_ - 1) | 0x80));
        out_.put(run_value_.bytes, value_bytes);
    }

    packet_writer& out_;
    value run_value_{};
    int32_t run_ = 0;
    value literal_[128];
    int32_t literal_count_ = 0;
};

static_assert(sizeof(packed_value<4>[2]) == 8, "literal values are written as one array");

}  // namespace

void rle_encode_image(stream_class& target, const offscreen_class& image)
{
    packet_writer out(target);
    if (image.bits_per_pixel() == 8) {
        run_length_encoder<1> encoder(out);
        for (int32_t y = 0; y < image.height; ++y) {
            const uint8_t* row = image.row_address(y + image.origin_y);
            for (int32_t x = 0; x < image.width; ++x)
                encoder.add({{row[x]}});
        }
        encoder.finish();
    } else if (image.bits_per_pixel() == 32) {
        run_length_encoder<4> encoder(out);
        for (int32_t y = 0; y < image.height; ++y) {
            const uint8_t* p = image.row_address(y + image.origin_y);
            for (int32_t x = 0; x < image.width; ++x, p += 4)
                encoder.add({{p[3], p[2], p[1], p[0]}});
        }
        encoder.finish();
    }
    // The flush runs even for other bit depths, which add nothing.
    out.flush();
}
