#pragma once
// Every window keeps its pixels (non-client area included) in its own surface;
// the drawing layer paints there. Top-level windows are composed with their
// visible children into a frame, which the presenter shows.

#include "compat/pixel_surface.h"
#include "compat/win_rect.h"

// The whole window: (0, 0) is the window's own top-left corner.
pixel_surface window_surface(HWND window);
// The client area inside the window's surface.
RECT client_area_of_surface(HWND window);
// Marks changed pixels (window coordinates) to be shown at the next present.
void damage_window_area(HWND window, const RECT& area);
// The same in client coordinates: the drawing layer calls it when a device
// context on the window is released.
void damage_window_client(HWND window, const RECT& area);
// Composes what changed in every top-level window and hands it to the presenter.
void present_windows();
// How many areas present_windows has handed to the presenter, for tests and
// benchmarks that count a step's presents (drawing outside OpenGL included).
long long& window_presents();
// Composes an area (window coordinates) of a top-level window into its frame.
void compose_window(HWND top, const RECT& area);
// The frame of a top-level window, composed up to the last present.
pixel_surface window_frame(HWND top);
