/*
 * Creates placeholder tool windows: make_plain_tool_window replaces the table entry's window with
 * a new hidden one, titled, sized and placed, and close only hides it so the object stays in the
 * table.
 */
#include "toolwindows/plain_tool_window_class.h"

#include "platform/tool_window_table.h"

plain_tool_window_class::plain_tool_window_class(bool sizable)
    : window_class(window_tool | window_hidden_with_tools | (sizable ? window_resizable : 0), nullptr)
{}

bool plain_tool_window_class::close()
{
    hide();
    return true;
}

plain_tool_window_class* make_plain_tool_window(int32_t entry, const char* title, int32_t width, int32_t height,
                                                bool sizable)
{
    delete tool_window_table[entry];
    auto* window = new plain_tool_window_class(sizable);
    tool_window_table[entry] = window;
    window->set_title(title);
    window->set_client_size(width, height, 0);
    place_tool_window(window);
    return window;
}
