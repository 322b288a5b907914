#include "files/images/movie_files.h"

#include <cstring>
#include <memory>

#include "compat/video/avifile.h"
#include "files/images/image_file_size.h"
#include "files/images/image_files.h"
#include "foundation/errors.h"
#include "foundation/file_reference_class.h"
#include "foundation/file_type_entry.h"
#include "foundation/ktfile_class.h"
#include "foundation/list_template.h"
#include "platform/movie_source.h"
#include "platform/offscreen_class.h"

namespace {

constexpr const char* movie_file = "source/movie";

// The stream and the library, released on every way out.
class open_video_stream {
public:
    explicit open_video_stream(const file_reference_class& file)
    {
        const file_path_class path = file.resolve();  // 961 when missing
        AVIFileInit();
        if (AVIStreamOpenFromFile(&stream, path.c_str(), streamtypeVIDEO, 0, OF_READ, nullptr) != AVIERR_OK) {
            AVIFileExit();
            throw zolve_error(414, movie_file, __LINE__);
        }
    }
    ~open_video_stream()
    {
        if (reader)
            AVIStreamGetFrameClose(reader);
        AVIStreamRelease(stream);
        AVIFileExit();
    }
    open_video_stream(const open_video_stream&) = delete;
    open_video_stream& operator=(const open_video_stream&) = delete;

    PAVISTREAM stream = nullptr;
    PGETFRAME reader = nullptr;
};

// Frame n of the movie (a frame beyond the end gives the last) as a picture
// of its own, sized as the frame decoded; null when no frame decodes.
std::unique_ptr<offscreen_class> decode_frame(const file_reference_class& file, int32_t frame)
{
    open_video_stream video(file);
    const LONG length = AVIStreamLength(video.stream);
    if (length <= 0)
        return nullptr;
    const LONG index = frame < 0 ? 0 : frame >= length ? length - 1 : frame;
    // Uncompressed ('DIB ') streams too go through the frame reader, whose
    // raw decoder reads the sample and knows the rows' order and table.
    video.reader = AVIStreamGetFrameOpen(video.stream, nullptr);
    if (!video.reader)
        return nullptr;
    const void* dib = AVIStreamGetFrame(video.reader, index);
    if (!dib)
        return nullptr;
    // The frame reader's own block: its header, then exactly biSizeImage bytes of pixels.
    BITMAPINFOHEADER frame_header;
    std::memcpy(&frame_header, dib, sizeof frame_header);
    const size_t frame_bytes = size_t(frame_header.biSize) + frame_header.biSizeImage;
    return std::unique_ptr<offscreen_class>(offscreen_class::construct_from_dib(dib, frame_bytes));
}

class avi_movie_source final : public movie_source {
public:
    explicit avi_movie_source(offscreen_class& image) : image_(image) {}

    void load_frame(offscreen_class& image, int32_t frame) override
    {
        if (!image.avi_source)
            return;
        std::unique_ptr<offscreen_class> picture = decode_frame(*image.avi_source, frame);
        if (!picture)
            throw zolve_error(414, movie_file, __LINE__);
        image.copy_from(*picture);
    }
    // Points the source to the file the person chooses; Cancel is abort_error.
    void browse() override
    {
        if (!image_.avi_source)
            return;
        chosen_file chosen = choose_image_file({image_file_kind::avi, image_file_kind::all}, 1, false,
                                               image_.avi_source->path.c_str());
        image_.avi_source->set_path(chosen->path);
    }

private:
    offscreen_class& image_;
};

}  // namespace

offscreen_class* open_avi_movie(const file_reference_class& file)
{
    BITMAPINFOHEADER format{};
    {
        open_video_stream video(file);
        LONG size = LONG(sizeof format);
        if (AVIStreamReadFormat(video.stream, 0, &format, &size) != AVIERR_OK || size < 12)
            throw zolve_error(414, movie_file, __LINE__);
    }
    const int64_t height = format.biHeight < 0 ? -int64_t(format.biHeight) : format.biHeight;
    check_file_image_size(format.biWidth, height, movie_file, __LINE__);
    // The picture is made from the first frame once it decoded: a header
    // alone made pictures of hundreds of megabytes for a file of a few bytes.
    std::unique_ptr<offscreen_class> first = decode_frame(file, 0);
    if (!first)
        throw zolve_error(417, movie_file, __LINE__);  // its data cannot fill the picture it names
    std::unique_ptr<offscreen_class> image(new offscreen_class(first->width, first->height, 32));
    image->copy_from(*first);
    first.reset();
    image->avi_source.reset(new file_reference_class(file.path));
    image->movie.reset(new avi_movie_source(*image));
    return image.release();
}
