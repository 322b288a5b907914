#include "compat/message_box.h"

#include "compat/message_box_sink.h"

int AfxMessageBox(const char* text, UINT type, UINT help_id)
{
    return current_message_box_sink().show_box(text ? text : "", type);
}
