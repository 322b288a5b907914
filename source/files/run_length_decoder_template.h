#pragma once
// Decoding the packets of stored pictures (see run_length_encoder.h) of one-
// or four-byte values. The rows go to a row target, which gives the memory of
// the current row (row_length values) and hears when it is full:
//   uint8_t* row_buffer();   void row_done();
// Decoding stops at the last pixel and at the end of the bytes it may read;
// what is left of the picture then stays as it was.

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "foundation/stream_class.h"

template <int value_bytes, typename row_target> class run_length_decoder_template_ {
public:
    run_length_decoder_template_(row_target& target, int32_t row_length, int32_t row_count)
        : target_(target), row_length_(row_length), row_count_(row_count)
    {}

    // Reads at most byte_limit bytes of packets; answers the bytes taken from
    // the stream (read ahead, so maybe more than the packets used).
    int64_t decode(stream_class& source, int64_t byte_limit)
    {
        source_ = &source;
        left_ = byte_limit;
        pulled_ = 0;
        if (row_length_ <= 0 || row_count_ <= 0)
            return 0;
        row_ = target_.row_buffer();
        uint8_t value[value_bytes];
        while (rows_done_ < row_count_) {
            uint8_t head;
            if (!take(&head, 1))
                break;
            if (head & 0x80) {
                if (!take(value, value_bytes))
                    break;
                for (int32_t n = (head & 0x7f) + 1; n > 0 && rows_done_ < row_count_; --n)
                    store(value);
            } else {
                for (int32_t n = head + 1; n > 0 && rows_done_ < row_count_; --n) {
                    if (!take(value, value_bytes))
                        return pulled_;
                    store(value);
                }
            }
        }
        return pulled_;
    }

private:
    bool take(uint8_t* bytes, int32_t n)
    {
        if (left_ < n)
            return false;
        if (buffered_ - position_ < n) {
            std::memmove(buffer_, buffer_ + position_, size_t(buffered_ - position_));
            buffered_ -= position_;
            position_ = 0;
            // Never ask the stream for more than the bytes we may read.
            const int32_t want = int32_t(std::min<int64_t>(int64_t(sizeof buffer_) - buffered_, left_ - buffered_));
            if (want > 0) {
                source_->read(want, buffer_ + buffered_);
                buffered_ += want;
                pulled_ += want;
            }
        }
        std::memcpy(bytes, buffer_ + position_, size_t(n));
        position_ += n;
        left_ -= n;
        return true;
    }
    void store(const uint8_t* value)
    {
        std::memcpy(row_ + int64_t(column_) * value_bytes, value, value_bytes);
        if (++column_ == row_length_) {
            column_ = 0;
            target_.row_done();
            if (++rows_done_ < row_count_)
                row_ = target_.row_buffer();
        }
    }

    row_target& target_;
    const int32_t row_length_;
    const int32_t row_count_;
    stream_class* source_ = nullptr;
    int64_t left_ = 0;  // bytes we may still take (buffered ones included)
    int64_t pulled_ = 0;
    uint8_t* row_ = nullptr;
    int32_t column_ = 0;
    int32_t rows_done_ = 0;
    uint8_t buffer_[4096];
    int32_t buffered_ = 0;
    int32_t position_ = 0;
};
