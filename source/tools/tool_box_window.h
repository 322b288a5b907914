#pragma once
// The tool box (tool-window entry 0), made once at start-up. Until its
// buttons exist it is an empty floating window titled "Tool Box".

void create_tool_box();
// Its buttons are re-evaluated at the next refresh pass (a tool changed).
void mark_tool_box_for_refresh();
