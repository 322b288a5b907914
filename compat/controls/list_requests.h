#pragma once
// The item messages list boxes and combo boxes share, answered once for both.

#include "compat/controls/string_list.h"

enum class list_request {
    add,
    insert,
    remove,
    reset,
    count,
    get_current,
    set_current,
    get_text,
    get_text_length,
    find,
    find_exact,
    select_string,
    get_data,
    set_data
};

// The items and the current selection (-1 for none) of one control.
struct list_items {
    string_list items;
    int current = -1;
};

// Answers the request as the platform does (-1 for errors); `changed` tells
// whether the items or the selection changed, so the control repaints.
LRESULT answer_list_request(list_items& list, list_request request, WPARAM wparam, LPARAM lparam,
                            bool& changed);
