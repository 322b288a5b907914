#pragma once
// The figure's current camera: its camera joint's record while it looks
// through one, else the camera list's current record.

class camera_class;
class figure_class;

camera_class& current_camera(figure_class& figure);
const camera_class& current_camera(const figure_class& figure);
