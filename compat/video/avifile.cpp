/*
 * Serves movie frames through the AVIFile calls on top of FFmpeg, whose libraries are opened with
 * dlopen on first use and reached only through the function pointers in movie_libraries. Opening a
 * stream finds the file's best video stream and counts its packets as the frame count. A frame
 * reader reopens the file on each request and decodes from the start up to the wanted frame. It
 * converts that frame into a bottom-up 32-bit DIB held in the reader.
 */
#include "compat/video/avifile.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

// Every library function this file calls is listed here once. The list both declares a typed
// pointer per function and looks each one up by name, so a new call must be added here and must be
// declared by the included headers.
#define ZOLVE_MOVIE_FUNCTIONS(X) X(av_packet_alloc) X(av_read_frame) X(av_packet_unref) X(av_packet_free) \
    X(avformat_open_input) X(avformat_find_stream_info) X(av_find_best_stream) X(sws_getContext) X(sws_scale) \
    X(sws_freeContext) X(av_log_set_level) X(avformat_close_input) X(avcodec_find_decoder) \
    X(avcodec_alloc_context3) X(av_frame_alloc) X(avcodec_parameters_to_context) X(avcodec_open2) \
    X(avcodec_receive_frame) X(av_frame_unref) X(avcodec_send_packet) X(av_frame_free) X(avcodec_free_context)

namespace {

#define ZOLVE_STRINGIFY(x) #x
// The extra stringify step lets the version macro expand to its number before it becomes text. The
// result is "lib", the name, ".so." and the major version of the headers built against.
#define ZOLVE_SONAME(name, major) "lib" name ".so." ZOLVE_STRINGIFY(major)

// The movie libraries and the dozens they pull in take longer to load than
// the rest of the program: they are loaded when the first movie is opened,
// the versions the program was built against.
struct movie_libraries {
// Each pointer has the exact type of its library function, so calls through it are checked against
// the headers.
#define ZOLVE_MOVIE_FUNCTION(name) decltype(&::name) name = nullptr;
    ZOLVE_MOVIE_FUNCTIONS(ZOLVE_MOVIE_FUNCTION)
#undef ZOLVE_MOVIE_FUNCTION
    bool loaded = false;
};

movie_libraries load_movie_libraries()
{
    movie_libraries libraries;
    // RTLD_NOW resolves every symbol at once, so a missing dependency fails here rather than
    // mid-decode. RTLD_LOCAL keeps these symbols out of the global lookup. The handles are never
    // closed, so the libraries stay loaded for the rest of the run.
    void* handles[] = {dlopen(ZOLVE_SONAME("avutil", LIBAVUTIL_VERSION_MAJOR), RTLD_NOW | RTLD_LOCAL),
                       dlopen(ZOLVE_SONAME("avcodec", LIBAVCODEC_VERSION_MAJOR), RTLD_NOW | RTLD_LOCAL),
                       dlopen(ZOLVE_SONAME("avformat", LIBAVFORMAT_VERSION_MAJOR), RTLD_NOW | RTLD_LOCAL),
                       dlopen(ZOLVE_SONAME("swscale", LIBSWSCALE_VERSION_MAJOR), RTLD_NOW | RTLD_LOCAL)};
    // A library that failed to open gives a null handle and is skipped; each name is taken from
    // the first library that has it.
    auto find = [&](const char* name) -> void* {
        for (void* handle : handles)
            if (void* found = handle ? dlsym(handle, name) : nullptr)
                return found;
        return nullptr;
    };
    // loaded ends true only when every listed function was found, and callers test it before any
    // pointer is used.
    bool all = true;
#define ZOLVE_MOVIE_FUNCTION(name)                                      \
    libraries.name = reinterpret_cast<decltype(&::name)>(find(#name)); \
    all = all && libraries.name != nullptr;
    ZOLVE_MOVIE_FUNCTIONS(ZOLVE_MOVIE_FUNCTION)
#undef ZOLVE_MOVIE_FUNCTION
    libraries.loaded = all;
    if (all)
        libraries.av_log_set_level(AV_LOG_QUIET);
    return libraries;
}

const movie_libraries& av()
{
    // A function-local static is initialized once, on the first call, and the language makes that
    // initialization safe against concurrent first calls.
    static const movie_libraries libraries = load_movie_libraries();
    return libraries;
}

}  // namespace

struct avi_stream {
    // Kept so that each frame request can reopen the file from its start.
    std::string path;
    // Owned by the stream and closed in AVIStreamRelease.
    AVFormatContext* format = nullptr;
    int index = -1;
    int32_t length = 0;  // packets of the stream
};

struct avi_frame_reader {
    avi_stream* stream = nullptr;
    // Reused for every frame; the pointer AVIStreamGetFrame hands out points into it.
    std::vector<uint8_t> dib;
};

namespace {

// Frames are counted by the stream's packets: containers' frame counts are
// not always there.
int32_t count_packets(avi_stream& s)
{
    AVPacket* packet = av().av_packet_alloc();
    int32_t count = 0;
    // Reading runs to the end of the file and leaves the context spent, which is why frames are
    // read through a fresh open.
    while (packet && av().av_read_frame(s.format, packet) >= 0) {
        if (packet->stream_index == s.index)
            ++count;
        av().av_packet_unref(packet);
    }
    av().av_packet_free(&packet);
    return count;
}

// The file opened afresh at its start, its best video stream found.
bool open_file(avi_stream& s, const char* path)
{
    // s.format starts null and stays null when the open fails. The caller uses that to tell a file
    // that would not open from one without video.
    if (av().avformat_open_input(&s.format, path, nullptr, nullptr) < 0)
        return false;
    return av().avformat_find_stream_info(s.format, nullptr) >= 0 &&
           (s.index = av().av_find_best_stream(s.format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0)) >= 0;
}

// The frame as a bottom-up 32-bit packed DIB.
bool frame_to_dib(const AVFrame* frame, std::vector<uint8_t>& dib)
{
    const int width = frame->width, height = frame->height;
    // The cap of 2^28 pixels keeps the 4-bytes-per-pixel image within 1 GiB, so biSizeImage and
    // the int stride both fit.
    if (width <= 0 || height <= 0 || int64_t(width) * height > (int64_t(1) << 28))
        return false;
    // Source and target sizes are equal, so swscale only converts the pixel format, and SWS_POINT
    // avoids any filtering.
    SwsContext* scale = av().sws_getContext(width, height, AVPixelFormat(frame->format), width, height,
                                       AV_PIX_FMT_BGRA, SWS_POINT, nullptr, nullptr, nullptr);
    if (!scale)
        return false;
    const size_t row = size_t(width) * 4;
    // A 640 by 480 frame gives rows of 2560 bytes and a buffer of the header plus 1,228,800 zeroed
    // bytes.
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
    // Starting at the last row with a negative stride makes sws_scale write the picture upward,
    // the order a positive biHeight means.
    int strides[4] = {-int(row), 0, 0, 0};
    av().sws_scale(scale, frame->data, frame->linesize, 0, height, planes, strides);
    av().sws_freeContext(scale);
    // The pictures are opaque: movies carry no alpha the images should keep.
    for (size_t i = sizeof header + 3; i < dib.size(); i += 4)
        dib[i] = 255;
    return true;
}

}  // namespace

// The libraries' own messages (deprecated formats and the like) are
// silenced when they load, with the first movie.
void AVIFileInit() {}
void AVIFileExit() {}

HRESULT AVIStreamOpenFromFile(PAVISTREAM* stream, const char* file, DWORD type, LONG index, UINT, void*)
{
    *stream = nullptr;
    // Only the first video stream is served; the mode and handler arguments are ignored.
    if (!file || type != streamtypeVIDEO || index != 0)
        return AVIERR_NODATA;
    // When the libraries could not all be loaded, every open fails as if the file could not be
    // opened.
    if (!av().loaded)
        return AVIERR_FILEOPEN;
    auto* s = new avi_stream;
    s->path = file;
    if (!open_file(*s, file)) {
        // A format context that exists means the file opened but had no usable video stream, so it
        // is reported as no data.
        const HRESULT error = s->format ? AVIERR_NODATA : AVIERR_FILEOPEN;
        AVIStreamRelease(s);
        return error;
    }
    // Counting reads the whole file once at open, so a long file costs a full pass here.
    s->length = count_packets(*s);
    *stream = s;
    return AVIERR_OK;
}

uint32_t AVIStreamRelease(PAVISTREAM stream)
{
    if (stream) {
        av().avformat_close_input(&stream->format);
        delete stream;
    }
    // The answer is always 0.
    return 0;
}

HRESULT AVIStreamReadFormat(PAVISTREAM stream, LONG, void* format, LONG* size)
{
    if (!stream || !size)
        return AVIERR_NODATA;
    // The header comes from the container's codec parameters, not from a decoded frame. Its bit
    // count is therefore the coded one, not the 32 bits in which frames are delivered.
    const AVCodecParameters* p = stream->format->streams[stream->index]->codecpar;
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = p->width;
    header.biHeight = p->height;
    header.biPlanes = 1;
    header.biBitCount = WORD(p->bits_per_coded_sample);
    // 0 marks uncompressed pixels; any other value carries the codec's four-character tag.
    header.biCompression = p->codec_id == AV_CODEC_ID_RAWVIDEO ? 0 : p->codec_tag;
    // At most one header is copied. With a null format nothing is written, but *size is still cut
    // down to at most the header size.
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
    // Only these three fields are filled; the rest of info is left as the caller had it.
    info->fccHandler = p->codec_id == AV_CODEC_ID_RAWVIDEO ? mmio_fourcc('D', 'I', 'B', ' ') : p->codec_tag;
    info->dwLength = DWORD(stream->length);
    return AVIERR_OK;
}

PGETFRAME AVIStreamGetFrameOpen(PAVISTREAM stream, BITMAPINFOHEADER*)
{
    if (!stream)
        return nullptr;
    const AVCodecParameters* p = stream->format->streams[stream->index]->codecpar;
    // Checking for a decoder here makes an unsupported codec fail at open rather than on every
    // frame.
    if (!av().avcodec_find_decoder(p->codec_id))
        return nullptr;
    auto* reader = new avi_frame_reader;
    reader->stream = stream;
    return reader;
}

// Decodes from the start up to frame n (the files are read whole per frame anyway).
void* AVIStreamGetFrame(PGETFRAME reader, LONG position)
{
    // The bound uses the packet count. A position below it can still yield null when the decoder
    // gives fewer frames than there were packets.
    if (!reader || position < 0 || position >= reader->stream->length)
        return nullptr;
    // A local stream opened afresh, since the handle's own format context was read to its end when
    // packets were counted.
    avi_stream s;
    if (!open_file(s, reader->stream->path.c_str())) {
        av().avformat_close_input(&s.format);
        return nullptr;
    }
    const AVCodecParameters* p = s.format->streams[s.index]->codecpar;
    const AVCodec* codec = av().avcodec_find_decoder(p->codec_id);
    AVCodecContext* context = codec ? av().avcodec_alloc_context3(codec) : nullptr;
    AVPacket* packet = av().av_packet_alloc();
    AVFrame* frame = av().av_frame_alloc();
    bool done = false, ok = false;
    if (context && packet && frame && av().avcodec_parameters_to_context(context, p) >= 0 &&
        av().avcodec_open2(context, codec, nullptr) >= 0) {
        int32_t decoded = 0;
        auto drain = [&] {
            while (!done && av().avcodec_receive_frame(context, frame) >= 0) {
                // Frames are numbered from 0 in the order the decoder emits them, so position 3 is
                // the fourth frame received.
                if (decoded++ == position) {
                    ok = frame_to_dib(frame, reader->dib);
                    done = true;
                }
                av().av_frame_unref(frame);
            }
        };
        // Every packet is unreferenced after use, including those of other streams. Reading stops
        // as soon as the wanted frame is converted.
        while (!done && av().av_read_frame(s.format, packet) >= 0) {
            if (packet->stream_index == s.index && av().avcodec_send_packet(context, packet) >= 0)
                drain();
            av().av_packet_unref(packet);
        }
        // A null packet puts the decoder into draining mode and releases the frames it held back,
        // so the last frames of the file can still be reached.
        if (!done && av().avcodec_send_packet(context, nullptr) >= 0)
            drain();
    }
    av().av_frame_free(&frame);
    av().av_packet_free(&packet);
    av().avcodec_free_context(&context);
    av().avformat_close_input(&s.format);
    // The DIB stays in the reader until the next call or AVIStreamGetFrameClose.
    return ok ? reader->dib.data() : nullptr;
}

HRESULT AVIStreamGetFrameClose(PGETFRAME reader)
{
    // Frees the reader and its DIB; the stream it points at is left open.
    delete reader;
    return AVIERR_OK;
}
