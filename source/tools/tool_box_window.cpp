#include "tools/tool_box_window.h"

#include "platform/tool_window_table.h"
#include "platform/window_class.h"
#include "toolwindows/plain_tool_window_class.h"

void create_tool_box()
{
    if (!tool_window_table[tool_box_entry])
        make_plain_tool_window(tool_box_entry, "Tool Box", 70, 240);
}

void mark_tool_box_for_refresh()
{
    if (window_class* window = tool_window_table[tool_box_entry])
        window->refresh_pending = 1;
}
