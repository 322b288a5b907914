#pragma once
// Reads the preview picture (record 27 holding record 74 or 47) of a binary
// document straight from its stream, without a chunk reader: the head
// decides the byte order, everything else is skipped. Malformed structure is
// 417 (source/imageextractortemplate); the result is null when the document
// has no preview pixels.

#include <cstdint>
#include <cstring>
#include <memory>

#include "files/chunk_kind.h"
#include "files/picture_pixel_block.h"
#include "files/picture_record.h"
#include "foundation/byte_swap.h"
#include "foundation/errors.h"
#include "foundation/rectangle.h"
#include "platform/offscreen_class.h"

template <typename stream_type> class image_extractor_template {
public:
    static constexpr const char* error_file = "source/imageextractortemplate";

    explicit image_extractor_template(stream_type& stream) : stream_(stream) {}

    // A new 32-bit image (reference count 0) or null.
    offscreen_class* extract()
    {
        uint8_t head[12];
        stream_.read(12, head);
        uint32_t mark;
        std::memcpy(&mark, head, 4);
        if (mark == chunk_foreign_byte_order_mark)
            swap_ = true;
        else if (mark != chunk_byte_order_mark)
            throw zolve_error(417, error_file, __LINE__);
        // Step by step: top level, then record 27, then the picture.
        int level = 0;
        while (next_head()) {
            if (level == 0) {
                if (kind_ == chunk_begin && tag_ == record_document_preview)
                    level = 1;
                else
                    skip_current();
            } else if (level == 1) {
                if (kind_ == chunk_begin && (tag_ == record_picture || tag_ == record_old_picture))
                    level = 2;
                else if (kind_ == chunk_end && tag_ == record_document_preview)
                    level = 0;
                else if (kind_ == chunk_end)
                    throw zolve_error(417, error_file, __LINE__);
                else
                    skip_current();
            } else {
                if (kind_ == chunk_end && (tag_ == record_picture || tag_ == record_old_picture))
                    level = 1;
                else if (kind_ == chunk_end)
                    throw zolve_error(417, error_file, __LINE__);
                else if (kind_ == chunk_rectangle && tag_ == 1)
                    read_rect();
                else if (kind_ == chunk_block && tag_ == 3 && !image_ && !rect_.is_empty())
                    image_.reset(decode_picture_pixels(stream_, size_, rect_, nullptr, 0, false, error_file));
                else
                    skip_current();
            }
        }
        return image_.release();
    }

private:
    // False at the end of the stream's chunks (kind 0).
    bool next_head()
    {
        uint8_t head[8];
        stream_.read(8, head);
        uint16_t kind, tag;
        uint32_t size;
        std::memcpy(&kind, head, 2);
        std::memcpy(&tag, head + 2, 2);
        std::memcpy(&size, head + 4, 4);
        if (swap_) {
            kind = byte_swap16(kind);
            tag = byte_swap16(tag);
            size = byte_swap32(size);
        }
        kind_ = static_cast<int16_t>(kind);
        tag_ = static_cast<int16_t>(tag);
        size_ = static_cast<int32_t>(size);
        if (kind_ == chunk_end_of_stream)
            return false;
        // A payload beyond the stream would be skipped or decoded from nothing.
        if (kind_ != chunk_begin && kind_ != chunk_end &&
            (size_ < 0 || size_ > int64_t(stream_.length()) - stream_.tell()))
            throw zolve_error(417, error_file, __LINE__);
        return true;
    }
    // The current chunk, or the whole record at a begin chunk.
    void skip_current()
    {
        int depth = 0;
        for (;;) {
            if (kind_ == chunk_begin)
                ++depth;
            else if (kind_ == chunk_end)
                --depth;
            else if (size_ > 0)
                stream_.skip(size_);
            if (depth <= 0)
                return;
            if (!next_head())
                throw zolve_error(417, error_file, __LINE__);
        }
    }
    void read_rect()
    {
        if (size_ < 8)
            throw zolve_error(417, error_file, __LINE__);
        uint8_t bytes[8];
        stream_.read(8, bytes);
        int16_t v[4];
        for (int i = 0; i < 4; ++i) {
            uint16_t u;
            std::memcpy(&u, bytes + 2 * i, 2);
            v[i] = static_cast<int16_t>(swap_ ? byte_swap16(u) : u);
        }
        rect_ = {v[1], v[0], v[3], v[2]};  // stored top, left, bottom, right
        if (size_ > 8)
            stream_.skip(size_ - 8);
    }

    stream_type& stream_;
    bool swap_ = false;
    int16_t kind_ = 0;
    int16_t tag_ = 0;
    int32_t size_ = 0;
    rectangle rect_;
    std::unique_ptr<offscreen_class> image_;
};
