#pragma once
// The Pen and Part menus' tools in the maker table.

// Enters the makers of the shape creation tools and the Part commands (at
// start-up, from install_tool_commands).
void install_creation_tools();
