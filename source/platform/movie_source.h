#pragma once
// Where a movie-backed image takes its frames from. The reader of the movie
// format installs one on the image; the model only asks for frames.

#include <cstdint>

class offscreen_class;

class movie_source {
public:
    virtual ~movie_source() = default;
    // Replaces the image's pixels by frame n; filereference_error (961, with
    // the missing path) when the movie file is not found.
    virtual void load_frame(offscreen_class& image, int32_t frame) = 0;
    // Asks for the movie's new place and opens it there; abort_error when
    // the file dialog is cancelled.
    virtual void browse() = 0;
};
