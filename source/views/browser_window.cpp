#include "views/browser_window.h"

#include "foundation/string_table.h"
#include "platform/tool_window_table.h"
#include "toolwindows/plain_tool_window_class.h"

void create_browser_window()
{
    make_plain_tool_window(browser_entry, resource_text(39), 200, 200, true);
}
