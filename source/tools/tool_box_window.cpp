#include "tools/tool_box_window.h"

#include "platform/tool_window_table.h"
#include "toolwindows/plain_tool_window_class.h"

void create_tool_box()
{
    if (!tool_window_table[tool_box_entry])
        make_plain_tool_window(tool_box_entry, "Tool Box", 70, 240);
}
