/*
 * Copies the converter's region bounds, buckets, states, smoothing and doubling flags and pixel
 * inverse into a sweep input, then runs one sweep over it to the end.
 */
#include "render/scanline/scanline_sweep.h"

#include "render/scanline/scanline_converter_class.h"
#include "render/scanline/scanline_sweep_class.h"

void sweep_scanline_rows(scanline_converter_class& converter)
{
    scanline_sweep_input in;
    in.renderer = converter.renderer;
    in.states = converter.states;
    in.buckets = &converter.buckets;
    in.left = converter.left;
    in.top = converter.top;
    in.right = converter.right;
    in.bottom = converter.bottom;
    in.smooth = converter.smooth;
    in.doubled = converter.doubled;
    in.pixel_inverse = converter.pixel_inverse;
    scanline_sweep_class sweep(in);
    sweep.run();
}
