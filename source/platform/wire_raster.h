#pragma once
// Opaque 1-pixel lines and square points drawn on the CPU into a pane-sized
// colour image with coverage, the way OpenGL draws them aliased: a line
// lights one pixel per column (or row, when steep) whose centre it passes,
// from its first end up to but not including its last; a point of size n
// lights the pixels whose centres lie in the n x n square around it. Later
// drawing covers earlier. Software OpenGL spends about 100 ns setting up
// each segment; a pane of a mesh's edges costs a fraction of that here.
//
// Positions are window coordinates inside the pane, in pixels from its
// bottom-left corner; rows are kept bottom first, as OpenGL stores them.

#include <cstddef>
#include <cstdint>
#include <vector>

class wire_raster {
public:
    // An empty pane of width x height pixels (what the last drawing touched
    // is cleared). Lines stay inside the pane; points larger than a pixel
    // may reach `margin` pixels past its edges, as OpenGL draws them, so
    // the image is that much larger on every side.
    void start(int32_t width, int32_t height, int32_t margin = 0);

    // Pixels outside this box (pane coordinates, right and top exclusive)
    // are not drawn: a scissor.
    void limit(int32_t left, int32_t bottom, int32_t right, int32_t top);

    // Colours are 0xAARRGGBB with A = 0xFF (a covered pixel).
    void segment(float x0, float y0, float x1, float y1, uint32_t colour);
    void point(float x, float y, int32_t size, uint32_t colour);

    // The box of the pixels drawn so far in the image (right and top
    // exclusive; the pane's corner is at margin, margin); empty when
    // right <= left.
    int32_t left() const { return touched_left_; }
    int32_t bottom() const { return touched_bottom_; }
    int32_t right() const { return touched_right_; }
    int32_t top() const { return touched_top_; }
    bool empty() const { return touched_right_ <= touched_left_; }

    // The image's size: the pane's and twice the margin.
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    int32_t margin() const { return margin_; }
    // Pixel (x, y), 0 where nothing was drawn.
    uint32_t at(int32_t x, int32_t y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    const uint32_t* row(int32_t y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }

    // 0xFFRRGGBB of an OpenGL colour, rounded as OpenGL stores 8 bits.
    static uint32_t colour_of(float red, float green, float blue);

private:
    void clear_touched();
    void touch(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
    {
        if (x0 < touched_left_)
            touched_left_ = x0;
        if (y0 < touched_bottom_)
            touched_bottom_ = y0;
        if (x1 > touched_right_)
            touched_right_ = x1;
        if (y1 > touched_top_)
            touched_top_ = y1;
    }
    template <bool shallow>
    void walk(int32_t u0, int32_t v0, int32_t u1, int32_t v1, uint32_t colour);

    std::vector<uint32_t> pixels_;
    int32_t width_ = 0, height_ = 0, margin_ = 0;
    int32_t pane_width_ = 0, pane_height_ = 0;
    // What lines may light (the pane within the limit) and what points may
    // (the image within it), in image pixels.
    int32_t clip_left_ = 0, clip_bottom_ = 0, clip_right_ = 0, clip_top_ = 0;
    int32_t point_left_ = 0, point_bottom_ = 0, point_right_ = 0, point_top_ = 0;
    int32_t touched_left_ = 0, touched_bottom_ = 0, touched_right_ = 0, touched_top_ = 0;
};
