#pragma once
// The scene browser (tool-window entry 5), made once at start-up. Until its
// tree view exists it is an empty floating window titled "Browser".

void create_browser_window();
