#pragma once
// The program's global shutdown, run when the main frame closes: the
// figures' trees go, the shortcuts and preferences are written, a drawing
// thread finishes, and the global objects and windows are freed.

void shutdown_program();
