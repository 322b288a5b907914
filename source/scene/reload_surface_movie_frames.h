#pragma once
// Before a frame is rendered: every movie-backed mapping layer of a surface
// loads the frame, asking what to do about a missing movie file.

#include <cstdint>

#include "scene/scene_forward.h"

// ignore_all (in and out) skips missing files without asking. "&Select" makes
// the shape the only selection, shows the layer and ends with abort_error.
void reload_surface_movie_frames(texture_class* surface, int32_t frame, bool& ignore_all, shape_class* shape);
