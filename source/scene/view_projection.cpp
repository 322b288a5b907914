/*
 * Computes the figure's camera view matrix and a projection fitted to the rendered image and the
 * drawing area. update_view_matrices takes the camera from the camera joint when one is set,
 * otherwise from the figure's current camera. It then calls fit_view_projection, which chooses x
 * and y scales so that the image aspect fits the area, and builds either a scaled orthographic
 * form for distant cameras or a perspective form.
 */
#include "scene/view_projection.h"

#include "foundation/mat4.h"
#include "foundation/matrix_builders.h"
#include "foundation/point.h"
#include "scene/rendering_settings_record.h"
#include "scene/camera_class.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/view_matrices.h"
#include "scene/world_matrices.h"

void update_view_matrices(figure_class& figure)
{
    const rectangle pane = figure.pane_rects.pane_rect(figure_pane_rects::perspective_pane);
    part_class* joint = figure.camera_joint;
    // A camera joint's own camera record takes precedence, and its view is seen through the
    // joint's world matrix.
    const camera_class& camera = joint ? joint->camera : *figure.cameras.current_camera();
    mat4 placement = joint ? shape_world_matrix(joint) : mat4_identity;
    figure.camera_view_matrix = camera.transformed(placement).projection_matrix();
    // Fitting only happens for a pane more than one pixel wide and high.
    if (pane.left + 1 < pane.right && pane.top + 1 < pane.bottom) {
        const rendering_settings_record& settings = figure.current_rendering_settings();
        mat4 fitted;
        // The near value is a tenth of the camera distance: distance 50 gives n = 5.
        fit_view_projection({settings.width, settings.height}, figure, camera.distant != 0,
                            *camera.distance * 0.1f, *camera.zoom,
                            static_cast<float>(figure.pane_rects.first_view.width()),
                            static_cast<float>(figure.pane_rects.first_view.height()), fitted);
        figure.fitted_projection = fitted * scaling_matrix({camera.scale_factor, camera.scale_factor, 1.0f});
    } else {
        figure.fitted_projection = mat4_identity;
    }
}

float fit_view_projection(const point& image_size, const figure_class& figure, bool distant, float n, float z,
                          float area_width, float area_height, mat4& out)
{
    float w = static_cast<float>(image_size.x);
    float h = static_cast<float>(image_size.y) * figure.current_rendering_settings().pixel_ratio;
    float d = area_width, e = area_height;
    float fx, fy, t;
    // For a wide image, u = e/d is the area aspect. Image 200x100 in area 400x100: u = 0.25 < 0.5,
    // so fx = 2z and fy = 0.5z. In area 400x400: u = 1, so fx = fy = z.
    if (h < w) {
        float u = e / d;
        t = 1.0f / w;
        if (u < t * h) {
            fx = z * (t * h / u);
            fy = u * fx;
        } else {
            fx = z;
            fy = z * u;
        }
    } else {
        float u = d / e;
        t = 1.0f / h;
        fy = u < w * t ? z * (w * t / u) : z;
        fx = u * fy;
    }
    // The distant form is diagonal scaling only, with no perspective divide, and reports no image
    // scale.
    if (distant) {
        out = mat4_identity;
        out.m[0][0] = 0.1f / (fx * n);
        out.m[1][1] = 0.1f / (n * fy);
        out.m[2][2] = 1.0f / (20.0f * n);
        return 0.0f;
    }
    out = perspective_matrix(n, fx, fy);
    // t is the inverse of the larger image side, so this is the zoom per pixel along that side.
    return z * t;
}
