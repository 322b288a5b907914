/*
 * Answers the item messages of list_items by editing its string_list and keeping current on the
 * same item. It sets changed only when the items or the selection moved, so the caller knows to
 * repaint.
 */
#include "compat/controls/list_requests.h"

#include <cstring>

LRESULT answer_list_request(list_items& list, list_request request, WPARAM wparam, LPARAM lparam,
                            bool& changed)
{
    constexpr LRESULT error = -1;
    changed = false;
    const char* text = reinterpret_cast<const char*>(lparam);
    int index = static_cast<int>(wparam);
    switch (request) {
    case list_request::add:
    case list_request::insert: {
        // Add passes -1 as the place and insert passes wparam; the string_list returns where the
        // text went. A selection at or after that place moves down one: with current 2, an insert
        // at 1 makes current 3.
        int at = list.items.insert(text, request == list_request::add ? -1 : index);
        if (list.current >= at)
            ++list.current;
        changed = true;
        return at;
    }
    case list_request::remove:
        if (!list.items.remove(index))
            return error;
        // Removing the selected item clears the selection, and removing one before it shifts it
        // up: with current 4, removing 2 makes current 3. The answer is the count left.
        if (list.current == index)
            list.current = -1;
        else if (list.current > index)
            --list.current;
        changed = true;
        return list.items.count();
    case list_request::reset:
        list.items.clear();
        list.current = -1;
        changed = true;
        return 0;
    case list_request::count: return list.items.count();
    case list_request::get_current: return list.current;
    case list_request::set_current:
        // An index out of range clears the selection and answers the error.
        changed = list.current != (list.items.valid(index) ? index : -1);
        list.current = list.items.valid(index) ? index : -1;
        return list.items.valid(index) ? index : error;
    case list_request::get_text:
        if (!list.items.valid(index) || !lparam)
            return error;
        // Copies the text and its terminator, size plus one bytes, so the buffer must hold the
        // length LB_GETTEXTLEN gives plus one.
        std::memcpy(reinterpret_cast<char*>(lparam), list.items.text(index).c_str(),
                    list.items.text(index).size() + 1);
        return static_cast<LRESULT>(list.items.text(index).size());
    case list_request::get_text_length:
        return list.items.valid(index) ? static_cast<LRESULT>(list.items.text(index).size()) : error;
    case list_request::find:
    case list_request::find_exact: return list.items.find(text, index, request == list_request::find_exact);
    case list_request::select_string: {
        int found = list.items.find(text, index, false);
        if (found < 0)
            return error;
        changed = list.current != found;
        list.current = found;
        return found;
    }
    case list_request::get_data: return list.items.valid(index) ? list.items.data(index) : error;
    case list_request::set_data:
        if (!list.items.valid(index))
            return error;
        list.items.set_data(index, lparam);
        return 0;
    }
    return error;
}
