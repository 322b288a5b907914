#pragma once
// Where every rendering begins, and the drawing of a figure's rendered images.

#include <cstdint>

#include "foundation/rectangle.h"

class figure_class;
class ktgraphic_context_class;
struct animation_settings_record;

// What every starter passes: 300 frames at step 1, no frame range.
animation_settings_record default_rendering_parameters();

// Starts a rendering of the figure into its image window (shown and
// activated): resuming the stopped one, of the area in image pixels (empty:
// the whole image), of every shape or only the selection. Nothing while the
// figure renders or is not ready. The figure counts as rendering from here
// on, so a second start before the thread runs makes no second renderer.
// False when nothing was started.
bool start_rendering(figure_class* figure, bool resume_requested, const rectangle& area, bool render_all,
                     const animation_settings_record& parameters, bool quiet);
// Resume: continues the figure's stopped rendering when none runs.
void render_image(figure_class* figure);

// The figure's images in the window's client rectangle (device pixels): a
// grey field in an outline, the kept image at the display scale, and over
// it the image being rendered when that is another one.
void draw_rendered_images(ktgraphic_context_class& context, figure_class& figure, const rectangle& client);

// The rectangle's aspect in a square of side c: (0, 0, w', h') with the
// longer side c.
rectangle fit_aspect(const rectangle& r, int32_t c);

// The command executor's rendering commands (Render, Render Selected, Render
// All, Stop, Resume): installed at start-up.
void install_rendering_commands();
