#pragma once
// The figure's camera view matrix and the projection fitted to its image and
// its drawing area.

struct mat4;
struct point;
class figure_class;

// Writes figure_class::camera_view_matrix from the camera joint's record or
// the current camera, and the fitted projection (the identity while the
// perspective pane is at most one pixel wide or high).
void update_view_matrices(figure_class& figure);

// Fits the projection of near value n and zoom z to the image size (its height
// taken by the pixel ratio of the current rendering settings) and a drawing
// area; gives the image scale (0 for the distant form).
float fit_view_projection(const point& image_size, const figure_class& figure, bool distant, float n, float z,
                          float area_width, float area_height, mat4& out);
