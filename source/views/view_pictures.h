#pragma once
// What the modelling window's paint draws behind and over the panes besides
// the wireframes: the view pictures (reference images of a pane or of the
// whole drawing area) and the camera frame that dims what the perspective
// pane shows outside the rendered image. Both draw in the paint's pixel
// projection (integer coordinates at pixel centres, y downwards).

#include <cstdint>

class figure_class;
class offscreen_class;
struct rectangle;

// With Show Template: the pictures of the panes of the mask (-1 all).
void draw_view_pictures(figure_class& figure, int32_t pane_mask);
// Centred in the rectangle, cropped evenly when larger; 414 for a depth
// other than 8, 24 or 32 bits.
void draw_picture_in_rect(const figure_class& figure, const rectangle& r, const offscreen_class& picture);
void draw_camera_frame(figure_class& figure);
void draw_frame_arrows_vertical(figure_class& figure);
void draw_frame_arrows_horizontal(figure_class& figure);
// One filled quad from (left, top) to (right, bottom).
void fill_rect_quad(const rectangle& r);
