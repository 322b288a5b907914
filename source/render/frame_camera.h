#pragma once
// The camera of one frame of a frame range: the figure's camera joint at the
// frame, or for an object movie an orbit around the target row by row; then
// the top-level control parts ("::zoom", "::distance", "::bank", "::cloud",
// "::phase") adjust the camera and two of the figure's values.

#include <cstdint>

class camera_class;
class figure_class;
struct animation_settings_record;

// last_frame is total_frames - 1.
void set_frame_camera(const animation_settings_record& settings, camera_class& camera, int32_t frame,
                      int32_t last_frame, figure_class& figure);
