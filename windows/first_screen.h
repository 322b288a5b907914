#pragma once
// The picture of the program's first screen: the screen as the X server
// shows it when a display is connected, else the main frame with its menu bar.

// False when the picture cannot be taken or written.
bool save_first_screen(const char* path);
