#pragma once
// The tool box (tool-window entry 0), made once at start-up. Until its
// buttons exist it is an empty floating window titled "Tool Box".

void create_tool_box();
