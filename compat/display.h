#pragma once
// The display. The program starts headless; connect_display shows its
// windows through X11 when a display is there (DISPLAY set and ZOLVE_HEADLESS
// not set). Tests stay headless unless they connect.

// Answers whether windows are now shown on a display.
bool connect_display(const char* display_name = nullptr);
// Back to headless; windows still open lose their X windows.
void disconnect_display();
bool display_connected();
