#pragma once
// The control toolkit answers the calls that the windows and the key routing
// make through their hooks (focus, the active image box, right-click menus).

// Once at start-up; tests call it again after installing stand-ins.
void install_toolkit_hooks();
