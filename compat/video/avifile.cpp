#include "compat/video/avifile.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

struct avi_stream {
    std::string path;
    AVFormatContext* format = nullptr;
    int index = -1;
    int32_t length = 0;  // packets of the stream
};

struct avi_frame_reader {
    avi_stream* stream = nullptr;
    std::vector<uint8_t> dib;
};

namespace {

// Frames are counted by the stream's packets: containers' frame counts are
// not always there.
int32_t count_packets(avi_stream& s)
{
    AVPacket* packet = av_packet_alloc();
    int32_t count = 0;
    while (packet && av_read_frame(s.format, packet) >= 0) {
        if (packet->stream_index == s.index)
            ++count;
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    return count;
}

// The file opened afresh at its start, its best video stream found.
bool open_file(avi_stream& s, const char* path)
{
    if (avformat_open_input(&s.format, path, nullptr, nullptr) < 0)
        return false;
    return avformat_find_stream_info(s.format, nullptr) >= 0 &&
           (s.index = av_find_best_stream(s.format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0)) >= 0;
}

// The frame as a bottom-up 32-bit packed DIB.
bool frame_to_dib(const AVFrame* frame, std::vector<uint8_t>& dib)
{
    const int width = frame->width, height = frame->height;
    if (width <= 0 || height <= 0 || int64_t(width) * height > (int64_t(1) << 28))
        return false;
    SwsContext* scale = sws_getContext(width, height, AVPixelFormat(frame->format), width, height,
                                       AV_PIX_FMT_BGRA, SWS_POINT, nullptr, nullptr, nullptr);
    if (!scale)
        return false;
    const size_t row = size_t(width) * 4;
    dib.assign(sizeof(BITMAPINFOHEADER) + row * size_t(height), 0);
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biSizeImage = DWORD(row * size_t(height));
    std::memcpy(dib.data(), &header, sizeof header);
    // Bottom-up: the top picture row goes last.
    uint8_t* last_row = dib.data() + sizeof header + row * size_t(height - 1);
    uint8_t* planes[4] = {last_row, nullptr, nullptr, nullptr};
    int strides[4] = {-int(row), 0, 0, 0};
    sws_scale(scale, frame->data, frame->linesize, 0, height, planes, strides);
    sws_freeContext(scale);
    // The pictures are opaque: movies carry no alpha the images should keep.
    for (size_t i = sizeof header + 3; i < dib.size(); i += 4)
        dib[i] = 255;
    return true;
}

}  // namespace

// The libraries' own messages (deprecated formats and the like) stay quiet.
void AVIFileInit()
{
    av_log_set_level(AV_LOG_QUIET);
}
void AVIFileExit() {}

HRESULT AVIStreamOpenFromFile(PAVISTREAM* stream, const char* file, DWORD type, LONG index, UINT, void*)
{
    *stream = nullptr;
    if (!file || type != streamtypeVIDEO || index != 0)
        return AVIERR_NODATA;
    auto* s = new avi_stream;
    s->path = file;
    if (!open_file(*s, file)) {
        const HRESULT error = s->format ? AVIERR_NODATA : AVIERR_FILEOPEN;
        AVIStreamRelease(s);
        return error;
    }
    s->length = count_packets(*s);
    *stream = s;
    return AVIERR_OK;
}

uint32_t AVIStreamRelease(PAVISTREAM stream)
{
    if (stream) {
        avformat_close_input(&stream->format);
        delete stream;
    }
    return 0;
}

HRESULT AVIStreamReadFormat(PAVISTREAM stream, LONG, void* format, LONG* size)
{
    if (!stream || !size)
        return AVIERR_NODATA;
    const AVCodecParameters* p = stream->format->streams[stream->index]->codecpar;
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = p->width;
    header.biHeight = p->height;
    header.biPlanes = 1;
    header.biBitCount = WORD(p->bits_per_coded_sample);
    header.biCompression = p->codec_id == AV_CODEC_ID_RAWVIDEO ? 0 : p->codec_tag;
    const LONG n = std::min<LONG>(*size, LONG(sizeof header));
    if (format && n > 0)
        std::memcpy(format, &header, size_t(n));
    *size = n;
    return AVIERR_OK;
}

LONG AVIStreamLength(PAVISTREAM stream)
{
    return stream ? stream->length : 0;
}

HRESULT AVIStreamInfoA(PAVISTREAM stream, AVISTREAMINFOA* info, LONG)
{
    if (!stream || !info)
        return AVIERR_NODATA;
    const AVCodecParameters* p = stream->format->streams[stream->index]->codecpar;
    info->fccType = streamtypeVIDEO;
    info->fccHandler = p->codec_id == AV_CODEC_ID_RAWVIDEO ? mmio_fourcc('D', 'I', 'B', ' ') : p->codec_tag;
    info->dwLength = DWORD(stream->length);
    return AVIERR_OK;
}

PGETFRAME AVIStreamGetFrameOpen(PAVISTREAM stream, BITMAPINFOHEADER*)
{
    if (!stream)
        return nullptr;
    const AVCodecParameters* p = stream->format->streams[stream->index]->codecpar;
    if (!avcodec_find_decoder(p->codec_id))
        return nullptr;
    auto* reader = new avi_frame_reader;
    reader->stream = stream;
    return reader;
}

// Decodes from the start up to frame n (the files are read whole per frame anyway).
void* AVIStreamGetFrame(PGETFRAME reader, LONG position)
{
    if (!reader || position < 0 || position >= reader->stream->length)
        return nullptr;
    avi_stream s;
    if (!open_file(s, reader->stream->path.c_str())) {
        avformat_close_input(&s.format);
        return nullptr;
    }
    const AVCodecParameters* p = s.format->streams[s.index]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(p->codec_id);
    AVCodecContext* context = codec ? avcodec_alloc_context3(codec) : nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    bool done = false, ok = false;
    if (context && packet && frame && avcodec_parameters_to_context(context, p) >= 0 &&
        avcodec_open2(context, codec, nullptr) >= 0) {
        int32_t decoded = 0;
        auto drain = [&] {
            while (!done && avcodec_receive_frame(context, frame) >= 0) {
                if (decoded++ == position) {
                    ok = frame_to_dib(frame, reader->dib);
                    done = true;
                }
                av_frame_unref(frame);
            }
        };
        while (!done && av_read_frame(s.format, packet) >= 0) {
            if (packet->stream_index == s.index && avcodec_send_packet(context, packet) >= 0)
                drain();
            av_packet_unref(packet);
        }
        if (!done && avcodec_send_packet(context, nullptr) >= 0)
            drain();
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&context);
    avformat_close_input(&s.format);
    return ok ? reader->dib.data() : nullptr;
}

HRESULT AVIStreamGetFrameClose(PGETFRAME reader)
{
    delete reader;
    return AVIERR_OK;
}
