#pragma once
// The drawing shared by the control kinds: the 3-D frame and box, the text
// colour of a control, and pictures drawn plain or as a mask.

#include <cstdint>

#include "foundation/rgb.h"

class control_class;
class ktgraphic_context_class;
class ktoffscreen_class;
struct rectangle;

inline constexpr rgb white_color{1.0f, 1.0f, 1.0f};
inline constexpr rgb black_color{0.0f, 0.0f, 0.0f};
inline constexpr rgb mid_grey_color{0.5f, 0.5f, 0.5f};
inline constexpr rgb light_grey_color{0.85f, 0.85f, 0.85f};

// Right and bottom exclusive; the lit edges are top and left unless sunken.
void draw_3d_frame(ktgraphic_context_class* context, int32_t left, int32_t top, int32_t right, int32_t bottom,
                   bool sunken);
// face_color, then the frame.
void fill_3d_box(ktgraphic_context_class* context, int32_t left, int32_t top, int32_t right, int32_t bottom,
                 bool sunken);
inline void fill_3d_box(ktgraphic_context_class* context, const struct rectangle& r, bool sunken);
// text_color when enabled, else gray_text_color.
const rgb& text_color_of(const control_class& control);
void fill_rect_in(ktgraphic_context_class* context, const rectangle& r, const rgb& colour);
void frame_rect_in(ktgraphic_context_class* context, const rectangle& r, const rgb& colour);
void line_in(ktgraphic_context_class* context, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
             const rgb& colour);
// The picture stretched into the rectangle (content coordinates).
void draw_offscreen(ktgraphic_context_class* context, const ktoffscreen_class& picture, const rectangle& to);
// The picture's dark pixels in the colour at (x, y); its light pixels leave
// what is behind.
void draw_masked_picture(ktgraphic_context_class* context, const ktoffscreen_class& picture, int32_t x,
                         int32_t y, const rgb& colour);

#include "foundation/rectangle.h"

inline void fill_3d_box(ktgraphic_context_class* context, const rectangle& r, bool sunken)
{
    fill_3d_box(context, r.left, r.top, r.right, r.bottom, sunken);
}
