/*
 * Stores the repeat kind and flags the tool box window for its next refresh.
 */
#include "scene/repeat_class.h"

#include "platform/tool_window_table.h"

void repeat_class::set_kind(int32_t new_kind)
{
    kind = new_kind;
    flag_tool_window(tool_box_entry);
}
