#pragma once
// The creators of the tool windows, called once at start-up in the order the
// program makes them; each makes its window hidden, titled, sized and in its
// entry of the tool-window table.

void create_background_window();
void create_color_window();
void create_camera_window();
void create_distant_light_window();
void create_surface_window();
void create_backdrop_window();
void create_correction_window();
void create_ruler_window();
void create_motion_window();
void create_shortcut_window();
void create_skin_window();
