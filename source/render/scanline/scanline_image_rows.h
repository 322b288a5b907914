#pragma once
// Rows of samples into and out of the figure's rendered image, under its
// image lock: pixels by the byte rule, with the depth and real-colour
// buffers the image has.

#include <cstdint>

#include "foundation/rgb.h"

class figure_class;
struct ray_sample;

// n samples to image row y from column x.
void write_sample_row(figure_class& figure, int32_t x, int32_t y, const ray_sample* samples, int32_t n);

// Buffers for reading n pixels of a row back, kept by the caller so that a
// read allocates nothing.
struct sample_row_buffers {
    uint32_t* pixels;
    float* depths;
    rgb* real_colors;
};

// n pixels of image row y from column x as samples into every `stride`-th
// entry of out (state 0; depth 1.0 and real colour black where the image has
// no such buffer).
void read_sample_row(figure_class& figure, int32_t x, int32_t y, int32_t n, const sample_row_buffers& buffers,
                     ray_sample* out, int32_t stride);
